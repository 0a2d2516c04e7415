#include "listing/ui/LogWindow.h"

#include "model/GraphModuleDefaults.h"
#include "controls/ModalDialog.h"
#include "controls/WindowFrames.h"
#include "listing/ListingSearch.h"
#include "listing/ui/DlgSearch.h"
#include "listing/ui/ListingView.h"
#include "platform/MemoryPolicy.h"
#include "platform/Shell.h"
#include "strings/ListingTexts.h"
#include "strings/ParlanBasic.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QResizeEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <vector>

namespace {
LogWindow* gWindow = nullptr;
std::optional<LogWindow::Hooks> gHooks;

// Hands the model's calls to the window, which is made when first needed.
class LazyView : public LogW::View {
public:
  void ShowListing() override {
    if (LogWindow* w = LogWindow::Instance()) w->ShowListing();
  }
  void ShowReport(const QString& text) override {
    if (LogWindow* w = LogWindow::Instance()) w->ShowReport(text);
  }
  bool BeginListing() override {
    LogWindow* w = LogWindow::Instance();
    return w && w->BeginListing();
  }
  void TakeLines(std::vector<ListingLine>& lines) override {
    if (LogWindow* w = LogWindow::Instance()) w->TakeLines(lines);
  }
};
LazyView gLazyView;

constexpr int kMargin = 20;
constexpr int kButtonHeight = 20;
constexpr int kCloseWidth = 80;
constexpr int kExamineWidth = 116;
}  // namespace

void LogWindow::Register(Hooks hooks) {
  gHooks = std::move(hooks);
  LogW::TheView = &gLazyView;
}

LogWindow* LogWindow::Instance() {
  if (!gWindow && gHooks) gWindow = new LogWindow(*gHooks);
  return gWindow;
}

LogWindow::LogWindow(Hooks hooks) : QMainWindow(nullptr), hooks_(std::move(hooks)) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setMinimumSize(64, 64);
  auto* central = new QWidget(this);
  central->setAutoFillBackground(true);
  QPalette ground = central->palette();
  ground.setColor(QPalette::Window, Qt::black);
  central->setPalette(ground);
  setCentralWidget(central);

  text_ = new ListingView(central);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette p = text_->palette();
  p.setColor(QPalette::Base, QColor(63, 63, 63));
  p.setColor(QPalette::Text, Qt::white);
  text_->setPalette(p);
  close_ = new QPushButton(central);
  label_ = new QLabel(central);
  QPalette lp = label_->palette();
  lp.setColor(QPalette::WindowText, Qt::white);
  label_->setPalette(lp);
  examine_ = new QPushButton(central);
  examine_->setVisible(false);
  connect(text_, &ListingView::selectionChanged, this, [this] { SelectionChanged(); });
  connect(close_, &QPushButton::clicked, this, [this] {
    LogW::CloseButton();
    ShowState();
    hide();
    LetGoOfTheLines();
  });
  connect(examine_, &QPushButton::clicked, this, [this] {
    LogW::Examine(text_->SelectedText());
    ShowState();
  });
  BuildMenus();
  ResetLangage();
  resize(489, 591 + menuBar()->sizeHint().height());
  ResizeWindow();
}

void LogWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  fileMenu_ = bar->addMenu(QString());
  save_ = fileMenu_->addAction(QString(), this, [] { LogW::SaveLog(); });
  save_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  pageSetup_ = fileMenu_->addAction(QString(), this, [] { LogW::DoPageSetup(); });
  print_ = fileMenu_->addAction(QString(), this, [] { LogW::DoPrintText(); });
  print_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  editMenu_ = bar->addMenu(QString());
  search_ = editMenu_->addAction(QString(), this, [this] { DoSearch(); });
  search_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  searchNext_ = editMenu_->addAction(QString(), this, [this] {
    FindNext();
    searchNext_->setVisible(!LogW::Get().searchText.isEmpty());
  });
  searchNext_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  helpMenu_ = bar->addMenu(QString());
  help_ = helpMenu_->addAction(QString(), this, [this] {
    if (hooks_.help) hooks_.help();
  });
  help_->setShortcut(QKeySequence(Qt::Key_F1));
  prefs_ = helpMenu_->addAction(QString(), this, [this] {
    if (hooks_.preferences) hooks_.preferences();
  });
  about_ = helpMenu_->addAction(QString(), this, [this] {
    if (hooks_.about) hooks_.about();
  });
}

void LogWindow::ResetLangage() {
  ListingTexts::SetLangage(ParlanBasic::Langage);
  setWindowTitle(ListingTexts::StrLogTitle);
  fileMenu_->setTitle(ListingTexts::StrFileMenu);
  save_->setText(ListingTexts::StrSaveLog);
  pageSetup_->setText(ListingTexts::StrPageSetupLog);
  print_->setText(ListingTexts::StrPrintLog);
  editMenu_->setTitle(ListingTexts::StrEditMenu);
  search_->setText(ListingTexts::StrSearch);
  searchNext_->setText(ListingTexts::StrSearchNext);
  helpMenu_->setTitle(ListingTexts::StrHelpMenu);
  help_->setText(ListingTexts::StrLogHelp);
  prefs_->setText(ListingTexts::StrLogPreferences);
  about_->setText(ParlanBasic::AboutDlgTitle + "Quillora...");
  close_->setText(ListingTexts::StrClose);
  examine_->setText(ListingTexts::StrExamine);
  searchNext_->setVisible(!LogW::Get().searchText.isEmpty());
}

void LogWindow::ResizeWindow() {
  QWidget* c = centralWidget();
  const int W = c->width(), H = c->height();
  const int textHeight = std::max(0, H - 2 * kMargin - kButtonHeight - 5);
  text_->setGeometry(kMargin, kMargin, std::max(0, W - 2 * kMargin), textHeight);
  const int row = kMargin + textHeight + 5;
  const int closeLeft = (W - kCloseWidth) / 2;
  close_->setGeometry(closeLeft, row, kCloseWidth, kButtonHeight);
  label_->setGeometry(kMargin, row, std::max(0, closeLeft - 2 * kMargin), 22);
  examine_->setGeometry(W - kMargin - kExamineWidth, row, kExamineWidth, kButtonHeight);
}

void LogWindow::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  ResizeWindow();
}

void LogWindow::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
    LogW::Activated();
    ResetLangage();
  }
}

void LogWindow::closeEvent(QCloseEvent* e) {
  LogW::WindowClosed();
  ShowState();
  QMainWindow::closeEvent(e);
  if (e->isAccepted()) LetGoOfTheLines();
}

void LogWindow::LetGoOfTheLines() {
  writing_ = true;
  text_->Clear();
  gathered_.Clear();
  gathering_ = false;
  writing_ = false;
  // The text was one block mapped of its own, which went back at once; what
  // the rest freed lies between blocks that stay, which the heap does not
  // hand back of itself.
  MemoryPolicy::GiveBackFree();
}

LogWindow::~LogWindow() = default;

bool LogWindow::BeginListing() {
  // The listing shown before goes first: the two are never held at once.
  writing_ = true;
  text_->Clear();
  writing_ = false;
  gathered_.Clear();
  gathering_ = true;
  return true;
}

void LogWindow::TakeLines(std::vector<ListingLine>& lines) {
  if (gathering_) gathered_.Add(lines, CGraphModule::VisuTextColor);
  lines.clear();
}

void LogWindow::ShowListing() {
  ListingTexts::SetLangage(ParlanBasic::Langage);
  DrawingListing& listing = LogW::Get().listing;
  writing_ = true;
  QFont font = text_->font();
  font.setPointSize(CGraphModule::VisuTextSize);
  text_->setFont(font);
  // The last lines, then the text whole.
  if (!gathering_) gathered_.Clear();
  gathered_.Add(listing.lines, CGraphModule::VisuTextColor);
  gathering_ = false;
  text_->Clear();
  text_->SetText(std::move(gathered_));
  gathered_.Clear();
  // The lines are the window's now: of the listing the state keeps the
  // bounds of the layers' blocks, which a selected line is read against, and
  // not a second copy of every line (a hundred megabytes at 100,000
  // elements).
  std::vector<ListingLine>().swap(listing.lines);
  writing_ = false;
  ResizeWindow();
  ShowState();
  PlaceAndShow();
}

void LogWindow::ShowReport(const QString& text) {
  writing_ = true;
  ListingText plain;
  plain.SetPlain(text);
  text_->SetText(std::move(plain));
  writing_ = false;
  PlaceAndShow();
}

void LogWindow::FitTheLongestLine() {
  const int longest = text_->LongestLineWidth();
  const int around = 2 * kMargin + 2 * text_->frameWidth() + text_->verticalScrollBar()->sizeHint().width() +
                     2 * ListingView::kTextMargin + 4;
  const QScreen* shown = screen();
  if (!shown) return;
  const QRect available = shown->availableGeometry();
  const int frame = std::max(0, frameGeometry().width() - width());
  // Wide enough for the lines of a small drawing, never wider than a width
  // one reads at (two thirds of the screen, or eighty characters on a
  // small one): a longer line, the header of a layer with a long name or
  // the members of a large polygon, is reached with the horizontal scroll
  // bar.
  const int reading =
      std::max({width(), available.width() * 2 / 3, 80 * text_->fontMetrics().averageCharWidth() + around});
  const int wanted = std::min({std::max(width(), longest + around), reading, available.width() - frame});
  if (wanted != width()) resize(wanted, height());
  // Kept on the screen, widened or not.
  const int overRight = x() + width() + frame - (available.left() + available.width());
  if (overRight > 0) move(std::max(available.left(), x() - overRight), y());
}

void LogWindow::PlaceAndShow() {
  ResetLangage();
  // At the main window's corner, wholly on the screen, its title bar
  // included.
  if (hooks_.mainWindow)
    if (QWidget* mw = hooks_.mainWindow()) WindowFrames::PlaceFrame(*this, mw->frameGeometry().topLeft());
  FitTheLongestLine();
  show();
  // Its frame is known once shown.
  FitTheLongestLine();
  WindowFrames::KeepOnScreen(*this);
  raise();
  activateWindow();
}

void LogWindow::SelectionChanged() {
  if (writing_) return;
  const QString selected = text_->SelectedText();
  const int line = text_->Text().LineOfPosition(text_->SelectionStart() + 1);
  LogW::SelectionChanged(selected, line);
  ShowState();
}

void LogWindow::ShowState() {
  label_->setText(LogW::Label());
  // The label is narrow: the whole selection shows in its tip.
  label_->setToolTip(LogW::Label());
  examine_->setVisible(LogW::Get().examineVisible);
}

void LogWindow::FindNext() {
  LogW::State& s = LogW::Get();
  const QString needle = s.searchText;
  const int32_t found = ListingSearch::FindNext(text_->Text().Text(), needle, s.searchPos);
  if (found < 0) {
    ShellModule::Get().Beep();
    return;
  }
  text_->SetSelection(found, found + static_cast<int32_t>(needle.size()));
  text_->EnsureCaretVisible();
  text_->setFocus();
}

void LogWindow::DoSearch() {
  if (!search_dialog_) search_dialog_ = new DlgSearch(this, [this] { FindNext(); });
  search_dialog_->ResetLangage();
  ModalDialog::Show(*search_dialog_);
  searchNext_->setVisible(!LogW::Get().searchText.isEmpty());
}
