/*
 * Lets the user confirm or replace the background picture, with a preview drawn in the window.
 * Load must come before each showing: it sets the path and arms wasAsleep_, and the first show
 * event then opens that file or, without a path, puts a request in the tool window. OpenAPicture
 * repeats until a picture loads or the user gives up. OK, Cancel and closing all pass through
 * Finish, which resets the tools, arms wasAsleep_ again and hides the window.
 */
#include "pictures/ui/DlgAskForBkImage.h"

#include "controls/ModalDialog.h"
#include "platform/DoubleToInt.h"
#include "model/pictures/AskForBkImageFields.h"
#include "model/pictures/PictureFiles.h"
#include "pictures/ui/MissingPicture.h"
#include "pictures/ui/PicturePreview.h"
#include "platform/Shell.h"
#include "canvas/ToolSigns.h"
#include "canvas/ToolState.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "strings/PictureTexts.h"

#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace {
// While the dialog waits for a picture, the tool window asks for one.
void AskInToolWindow(const QString* help) {
  // The hint window may not exist; the request is then skipped.
  if (!CGraphModule::HintWindow) return;
  CGraphModule::ToolSigns signs;
  signs.picture = QStringLiteral("Interrogation64x64");
  signs.help = help;
  CGraphModule::HintWindow->ShowToolSigns(signs);
}
}  // namespace

DlgAskForBkImage& DlgAskForBkImage::Instance() {
  // Built at first use and never deleted, so it does not outlive the QApplication only to be
  // destroyed at exit.
  static DlgAskForBkImage* dialog = new DlgAskForBkImage();
  return *dialog;
}

void DlgAskForBkImage::RegisterDialog(Shell& shell) {
  shell.Register<AskForBkImageFields>([](AskForBkImageFields& fields) {
    DlgAskForBkImage& d = Instance();
    d.Load(fields.PicturePathName);
    ModalDialog::Show(d);
    // OK with no picture loaded counts as a refusal, and the caller's fields stay as they were.
    if (!d.IsOk || d.APicture.isNull()) return false;
    fields.APicture = d.APicture;
    fields.PicturePathName = d.PicturePathName;
    return true;
  });
}

DlgAskForBkImage::DlgAskForBkImage()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("DlgAskForBkImage");
  setModal(true);
  setFixedSize(440, 362);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  pbOk_ = new QPushButton(this);
  pbOk_->setObjectName("PBOk");
  pbOk_->setGeometry(20, 322, 80, ParlanBasic::PBHeight);
  pbOk_->setDefault(true);
  pbCancel_ = new QPushButton(this);
  pbCancel_->setObjectName("PBCancel");
  pbCancel_->setGeometry(340, 322, 80, ParlanBasic::PBHeight);
  pbCancel_->setAutoDefault(false);
  canvas1_ = new PicturePreview(this);
  canvas1_->setObjectName("Canvas1");
  canvas1_->setGeometry(20, 14, 400, 290);
  pbNewPict_ = new QPushButton(this);
  pbNewPict_->setObjectName("PBNewPict");
  pbNewPict_->setGeometry(163, 322, 115, ParlanBasic::PBHeight);
  pbNewPict_->setAutoDefault(false);
  connect(pbOk_, &QPushButton::clicked, this, [this] { Finish(true); });
  connect(pbCancel_, &QPushButton::clicked, this, [this] { Finish(false); });
  connect(pbNewPict_, &QPushButton::clicked, this, &DlgAskForBkImage::PBNewPict_Action);
  SetLangage();
}

void DlgAskForBkImage::SetLangage() {
  // The title and the new picture button change only when this call returns true; the OK and
  // Cancel texts are set every time.
  if (PictureTexts::SetLangage(ParlanBasic::Langage)) {
    setWindowTitle(PictureTexts::StrAddAPicture);
    pbNewPict_->setText(PictureTexts::StrNewPicture);
  }
  pbOk_->setText(ParlanBasic::StrOk);
  pbCancel_->setText(ParlanBasic::StrCancel);
}

void DlgAskForBkImage::Load(const QString& path) {
  PicturePathName = path;
  // The window is shared between showings, so the last picture and answer are cleared or they
  // would pass for the new ones.
  APicture = QImage();
  IsOk = false;
  wasAsleep_ = true;
  canvas1_->Show(QImage(), {});
}

void DlgAskForBkImage::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The zero timer runs the loading from the event loop, after this show event has returned,
  // because loading may bring up a file dialog or a question of its own.
  if (wasAsleep_) QTimer::singleShot(0, this, [this] { Event_Activate(); });
}

void DlgAskForBkImage::Event_Activate() {
  // Further show events or queued calls do nothing until Load or Finish arms the flag again.
  if (!wasAsleep_) return;
  wasAsleep_ = false;
  SetLangage();
  if (PicturePathName.isEmpty()) {
    AskInToolWindow(&ParlanCanvasContainer::StrAskPict);
    canvas1_->Show(QImage(), {});
  } else
    OpenAPicture();
}

void DlgAskForBkImage::OpenAPicture() {
  for (;;) {
    // A known path is tried once without asking; an empty one brings up the file dialog. The local
    // copy keeps the name for the question below, after the member is cleared.
    const QString path = PicturePathName.isEmpty() ? PictureFiles::AskOpen() : PicturePathName;
    if (!path.isEmpty()) APicture = PictureFiles::Open(path);
    if (!path.isEmpty() && !APicture.isNull()) {
      PicturePathName = path;
      // The preview keeps the picture's proportions from the canvas's width.
      const double ratio = double(APicture.width()) / APicture.height();
      // A picture of 1600 x 800 on the canvas of 400 has ratio 2 and becomes 400 x 200. One of
      // 1000 x 3 gets height 1, and its width is then recomputed from that height as 333 to keep
      // the proportions.
      int thumbW = std::min(canvas1_->width(), APicture.width());
      const int thumbH = std::max(ToInt32(thumbW / ratio), 1);
      thumbW = std::max(ToInt32(ratio * thumbH), 1);
      canvas1_->Show(APicture, {thumbW, thumbH});
      return;
    }
    // Without this the next turn would try the same failing file again instead of asking for
    // another.
    PicturePathName.clear();
    if (!MissingPicture::AskLookForAnother(path)) {
      Finish(false);
      return;
    }
  }
}

void DlgAskForBkImage::PBNewPict_Action() {
  // The empty path is what makes OpenAPicture ask for a file rather than reload the current one.
  PicturePathName.clear();
  OpenAPicture();
}

void DlgAskForBkImage::Finish(bool ok) {
  IsOk = ok;
  // The tool window shows the current tool again, which is ended.
  CGraphModule::ResetToolsCheck();
  CGraphModule::DoIdle();
  // Armed here so that the next showing loads its picture again.
  wasAsleep_ = true;
  hide();
}

void DlgAskForBkImage::reject() { Finish(false); }
