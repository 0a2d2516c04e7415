/*
 * Builds one window of fixed layout and uses it again for each update question that comes through
 * the shell. The registered handler fills in the texts, chooses the buttons and shows the window
 * modally. The buttons go through Answer, which leaves the reply in IsOk and hides the window, and
 * the handler then copies IsOk into the fields.
 */
#include "update/ui/UpdateDlg.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "controls/ModalDialog.h"
#include "platform/Shell.h"
#include "strings/ParlanBasic.h"
#include "update/SparkleModule.h"
#include "update/UpdateFields.h"
#include "update/UpdateGlobals.h"

namespace {
// The buttons share one row and size, and only the left edge differs. Without auto-default, Enter
// does not press one of them by accident.
QPushButton* Button(QWidget* parent, const char* name, int left) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  b->setGeometry(left, 204, 80, ParlanBasic::PBHeight);
  b->setAutoDefault(false);
  return b;
}
}  // namespace

// The window is never deleted, so its destructor cannot run after the QApplication has gone. The
// first call needs a running QApplication, as it creates widgets.
UpdateDlg& UpdateDlg::Instance() {
  static UpdateDlg* dialog = new UpdateDlg();
  return *dialog;
}

void UpdateDlg::RegisterDialog(Shell& shell) {
  shell.Register<UpdateFields>([](UpdateFields& fields) {
    UpdateDlg& d = Instance();
    // Repeated for each question, since the language may have changed after the constructor set
    // the captions.
    d.SetLangage();
    QString notes = fields.title.isEmpty() ? QString() : fields.title + "\n\n";
    notes += fields.notes;
    // Plain text: whatever markup the notes hold is shown, not obeyed.
    d.notesView_->setPlainText(notes);
    d.stProgramIsUpdate_->setText(fields.question);
    // Yes and No show together or Ok shows alone, and all three are set each time because the last
    // question may have left the other choice.
    d.pbYes_->setVisible(fields.offersPackage);
    d.pbNo_->setVisible(fields.offersPackage);
    d.pbOk_->setVisible(!fields.offersPackage);
    // The window is reused, so a Yes from the last question would still stand if this one were
    // dismissed with Escape, which does not pass through Answer.
    d.IsOk = false;
    ModalDialog::Show(d);
    fields.isOk = d.IsOk;
    return d.IsOk;
  });
}

UpdateDlg::UpdateDlg() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("UpdateDlg");
  setModal(true);
  resize(576, 240);
  setMinimumSize(64, 64);
  setWindowTitle("Checking update");

  notesView_ = new QPlainTextEdit(this);
  notesView_->setObjectName("NotesView");
  notesView_->setGeometry(20, 14, 536, 139);
  notesView_->setReadOnly(true);
  notesView_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  notesView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  notesView_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  pbNo_ = Button(this, "PBNo", 166);
  pbYes_ = Button(this, "PBYes", 340);
  pbOk_ = Button(this, "PBOk", 254);
  stProgramIsUpdate_ = new QLabel(this);
  stProgramIsUpdate_->setObjectName("STProgramIsUpdate");
  stProgramIsUpdate_->setGeometry(20, 160, 536, 40);
  stProgramIsUpdate_->setAlignment(Qt::AlignCenter);
  stProgramIsUpdate_->setWordWrap(true);
  stProgramIsUpdate_->setTextFormat(Qt::PlainText);
  progBarURL_ = new QProgressBar(this);
  progBarURL_->setObjectName("ProgBarURL");
  progBarURL_->setGeometry(20, 203, 134, ParlanBasic::PBHeight);
  progBarURL_->setRange(0, 100);
  progBarURL_->hide();
  // The window opens once the version file has been read, so there is no
  // wait to abort; the button is kept for the captions it carries.
  pbAbort_ = Button(this, "PBAbort", 476);
  pbAbort_->hide();

  connect(pbYes_, &QPushButton::clicked, this, [this] { Answer(true); });
  connect(pbNo_, &QPushButton::clicked, this, [this] { Answer(false); });
  connect(pbOk_, &QPushButton::clicked, this, [this] { Answer(false); });
  connect(pbAbort_, &QPushButton::clicked, this, [this] { Answer(false); });
  SetLangage();
}

// The reply is stored before hiding, since hiding ends a modal wait. The dialog's own result code
// is not set, so IsOk is what tells the answer.
void UpdateDlg::Answer(bool yes) {
  IsOk = yes;
  hide();
}

void UpdateDlg::SetLangage() {
  // An empty title would blank the title bar, so the one already there stays.
  if (!SparkleModule::UpdateDlgTitle.isEmpty()) setWindowTitle(SparkleModule::UpdateDlgTitle);
  pbOk_->setText(SparkleModule::PBOkCaption);
  pbYes_->setText(SparkleModule::PBYesCaption);
  pbNo_->setText(SparkleModule::PBNoCaption);
  pbAbort_->setText(SparkleModule::PBAbortCaption);
}

bool UpdateDlg::IsProgVersionLessThanWebVersion(const QString& program, const QString& web) {
  // The flag belongs to the window and outlives the call, which is how a second badly formed pair
  // stays silent.
  return UpdateGlobals::IsProgVersionLessThanWebVersion(program, web, MsgAlreadyPublished);
}

void UpdateDlg::CheckVersion() { UpdateGlobals::CheckVersion("UpdateDlg", "2.0.9", "2.0.9"); }
