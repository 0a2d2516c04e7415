#include "app/QtShell.h"

#include "app/AppDialogs.h"
#include "app/FileDialogTexts.h"
#include "app/QtProgress.h"
#include "app/WindowInUse.h"
#include "platform/Assets.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QColorDialog>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace {
// The window a dialog or a message opens over: the one the user works in
// (the log window, a dialog that asks for a file), else the main window.
// The dialog closed, that window is in front again, not the main window
// over it.
QWidget* Over(const std::function<QWidget*()>& mainWindow) {
  return WindowInUse::Now(mainWindow ? mainWindow() : nullptr);
}

QMessageBox::Icon IconOf(int code) {
  switch (MsgBoxCode::Icon(code)) {
    case MsgBoxCode::StopIcon: return QMessageBox::Critical;
    case MsgBoxCode::QuestionIcon: return QMessageBox::Question;
    case MsgBoxCode::CautionIcon: return QMessageBox::Warning;
    case MsgBoxCode::NoteIcon: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

struct ButtonSpec {
  QMessageBox::StandardButton button;
  int answer;
};

std::vector<ButtonSpec> ButtonsOf(int code) {
  switch (MsgBoxCode::Buttons(code)) {
    case MsgBoxCode::OKCancel: return {{QMessageBox::Ok, OKPressed}, {QMessageBox::Cancel, CancelPressed}};
    case MsgBoxCode::AbortRetryIgnore:
      return {{QMessageBox::Abort, AbortPressed}, {QMessageBox::Retry, RetryPressed}, {QMessageBox::Ignore, IgnorePressed}};
    case MsgBoxCode::YesNoCancel:
      return {{QMessageBox::Yes, YesPressed}, {QMessageBox::No, NoPressed}, {QMessageBox::Cancel, CancelPressed}};
    case MsgBoxCode::YesNo: return {{QMessageBox::Yes, YesPressed}, {QMessageBox::No, NoPressed}};
    case MsgBoxCode::RetryCancel: return {{QMessageBox::Retry, RetryPressed}, {QMessageBox::Cancel, CancelPressed}};
    default: return {{QMessageBox::Ok, OKPressed}};
  }
}
}  // namespace

int QtShell::MsgBox(const QString& text, int code, const QString& title) {
  if (!messageLog.isEmpty()) {
    QFile log(messageLog);
    if (log.open(QIODevice::WriteOnly | QIODevice::Append)) log.write(text.toUtf8() + "\n");
  }
  if (!scriptedAnswers.empty()) {
    const int answer = scriptedAnswers.front();
    scriptedAnswers.pop_front();
    return answer;
  }
  QMessageBox box(IconOf(code), title, text, QMessageBox::NoButton, Over(parentWindow));
  const std::vector<ButtonSpec> buttons = ButtonsOf(code);
  QMessageBox::StandardButtons all;
  for (const ButtonSpec& b : buttons) all |= b.button;
  box.setStandardButtons(all);
  size_t def = 0;
  if (code & MsgBoxCode::SecondDefault) def = 1;
  if (code & MsgBoxCode::ThirdDefault) def = 2;
  if (def < buttons.size()) box.setDefaultButton(buttons[def].button);
  const int pressed = box.exec();
  for (const ButtonSpec& b : buttons)
    if (b.button == pressed) return b.answer;
  // Closing the box answers as its escape button does.
  return buttons.size() == 1 ? buttons.front().answer : (buttons.back().answer == NoPressed ? NoPressed : CancelPressed);
}

namespace {
// What QFileDialog's static choosers do, with the dialog in the interface
// language (FileDialogTexts); empty when cancelled.
QString Chosen(QFileDialog& dialog) {
  FileDialogTexts::Apply(dialog);
  if (dialog.exec() != QDialog::Accepted) return QString();
  return dialog.selectedFiles().value(0);
}
}  // namespace

QString QtShell::ChooseOpenFile(const QString& title, const QString& filter, const QString& folder) {
  // The dialog opens in the folder asked for, else where the user last
  // chose a file.
  QFileDialog dialog(Over(parentWindow), title, folder.isEmpty() ? lastFolder_ : folder, filter);
  dialog.setFileMode(QFileDialog::ExistingFile);
  const QString path = Chosen(dialog);
  if (!path.isEmpty()) lastFolder_ = QFileInfo(path).absolutePath();
  return path;
}

QString QtShell::ChooseSaveFile(const QString& title, const QString& suggestedName, const QString& filter) {
  QFileDialog dialog(Over(parentWindow), title, suggestedName, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  return Chosen(dialog);
}

QString QtShell::ChooseFolder(const QString& title) {
  QFileDialog dialog(Over(parentWindow), title);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  return Chosen(dialog);
}

void QtShell::BeginBusy() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The dialog just closed leaves the screen and the windows it covered
  // are painted again before the work holds the event loop; no click or
  // key is taken meanwhile.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtShell::EndBusy() { QApplication::restoreOverrideCursor(); }

QtShell::QtShell() : progress_(std::make_unique<QtProgress>([this] { return Over(parentWindow); })) {
  WindowInUse::Follow();
  AppDialogs::RegisterAll(*this);
}

void QtShell::BeginProgress(const QString& what, int64_t total, bool cancellable) {
  progress_->Begin(what, total, cancellable);
}
bool QtShell::ProgressStep(int64_t done) { return progress_->Step(done); }
void QtShell::ProgressPhase(const QString& what, int64_t total) { progress_->Phase(what, total); }
void QtShell::EndProgress() { progress_->End(); }

QtShell::~QtShell() {
  // Qt's sound cache loads the click on a thread of its own and leaks that
  // load when the program ends in the middle of it: a click asked for just
  // before quitting is let finish loading first (for two seconds at most).
  if (click_ && click_->status() == QSoundEffect::Loading && QCoreApplication::instance()) {
    QEventLoop wait;
    QObject::connect(click_, &QSoundEffect::statusChanged, &wait, &QEventLoop::quit);
    QTimer::singleShot(2000, &wait, &QEventLoop::quit);
    if (click_->status() == QSoundEffect::Loading) wait.exec();
  }
  delete click_;
}

void QtShell::Beep() {
  if (!clickTried_) {
    clickTried_ = true;
    const QString path = Assets::ClickPath();
    if (!path.isEmpty()) {
      click_ = new QSoundEffect;
      click_->setSource(QUrl::fromLocalFile(path));
    }
  }
  if (click_) click_->play();
}

void QtShell::SetWindowTitle(const QString& title) {
  if (QWidget* w = parentWindow ? parentWindow() : nullptr) w->setWindowTitle(title);
}

void QtShell::AdjustMenus() {
  if (onAdjustMenus) onAdjustMenus();
}

void QtShell::RefreshCanvas() {
  if (onRefreshCanvas) onRefreshCanvas();
}

void QtShell::ShowLog(const QString& text) {
  if (onShowLog) onShowLog(text);
}

bool QtShell::ChooseColor(QColor& colour) {
  if (!scriptedColours.empty()) {
    colour = scriptedColours.front();
    scriptedColours.pop_front();
    return true;
  }
  const QColor chosen = QColorDialog::getColor(colour, Over(parentWindow));
  if (!chosen.isValid()) return false;
  colour = chosen;
  return true;
}
