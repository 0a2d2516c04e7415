#include "pictures/BackgroundCommands.h"

#include "canvas/TCanvas.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "model/pictures/AdjustPictFields.h"
#include "model/pictures/AskForBkImageFields.h"
#include "model/pictures/Background.h"
#include "model/pictures/BkColorFields.h"
#include "model/pictures/PictureBudget.h"
#include "model/pictures/PictureFiles.h"
#include "model/pictures/TBkImage.h"
#include "platform/Shell.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {
void Finish() {
  LayerModule::Current().AddModif();
  CGraphModule::LiveCanvas().UpdateDrawing();
}

// The background pictures kept now, put back when a new background is
// refused.
struct KeptBackground {
  std::shared_ptr<TBkImage> settings = LayerModule::TheBkPict;
  std::shared_ptr<QImage> picture = LayerModule::BackGroundPicture;
  std::shared_ptr<QImage> pattern = LayerModule::MotifPicture;
  int64_t Bytes() const { return (picture ? picture->sizeInBytes() : 0) + (pattern ? pattern->sizeInBytes() : 0); }
  void PutBack() const {
    LayerModule::TheBkPict = settings;
    LayerModule::BackGroundPicture = picture;
    LayerModule::MotifPicture = pattern;
  }
};

// Whether the background just built from `decoded` (the file's picture) may
// stay: reading the document back decodes the file again beside the
// drawing's other pictures, then keeps what was built, so both must fit
// where the old background was. Otherwise the old one is put back and the
// user told that the picture is too large.
bool KeepIfItFits(const KeptBackground& old, const QImage& decoded, const QString& path) {
  // What the drawing holds now counts the new background already.
  const int64_t built = KeptBackground{}.Bytes();
  const int64_t read = PictureBudget::Bytes(decoded.width(), decoded.height(), 4);
  if (PictureBudget::FitsBesideHeld(std::max(built, read), built)) return true;
  old.PutBack();
  ShellModule::Get().MsgBox(ParlanCanvasContainer::StrThePicture + "(" + path + ")" +
                                ParlanCanvasContainer::StrIsTooLargeToShow,
                            MsgBoxCode::NoteIcon, ParlanBasic::Warning + " !");
  return false;
}

// The file the user picks and its picture; false when the user cancelled
// or the file does not read as a picture (reported).
bool PickPicture(QString& path, QImage& picture) {
  path = PictureFiles::AskOpen();
  if (path.isEmpty()) return false;
  picture = PictureFiles::Open(path);
  if (picture.isNull()) {
    PictureFiles::ReportUnreadable(path);
    return false;
  }
  return true;
}

void NewBackground() {
  QString path;
  QImage p;
  if (!PickPicture(path, p)) return;
  auto bk = std::make_shared<TBkImage>();
  bk->Create();
  bk->IsAMotiv = false;
  bk->FilePath = path;
  AdjustPictFields f;
  f.OriginalPic = p;
  f.Pic = p;
  f.ForPattern = false;
  f.WasModified = false;
  if (ShellModule::Ask(f)) {
    const KeptBackground old;
    bk->SetSettings(f.Settings);
    LayerModule::TheBkPict = bk;
    bk->CreateBkPict(p);
    KeepIfItFits(old, p, path);
  }
  Finish();
}

void EditBackground() {
  TBkImage& bk = *LayerModule::TheBkPict;
  // A file whose folder is gone cannot be offered again: the settings go,
  // and with them the picture they were built into, so that what is saved
  // is what is shown.
  if (bk.FilePath.isEmpty() || !QFileInfo(bk.FilePath).absoluteDir().exists()) {
    LayerModule::TheBkPict.reset();
    LayerModule::BackGroundPicture.reset();
    LayerModule::MotifPicture.reset();
    Finish();
    return;
  }
  AskForBkImageFields chooser;
  chooser.PicturePathName = bk.FilePath;
  if (ShellModule::Ask(chooser) && !chooser.APicture.isNull()) {
    const QImage p = chooser.APicture;
    AdjustPictFields f;
    f.ForPattern = false;
    f.OriginalPic = p;
    f.Settings = bk.Settings();
    f.Pic = bk.CreateBkTempoPict(p);
    f.WasModified = true;
    if (ShellModule::Ask(f)) {
      // Built on a copy, so that a refused picture leaves the settings too.
      const KeptBackground old;
      auto edited = std::make_shared<TBkImage>(bk);
      edited->FilePath = chooser.PicturePathName;
      edited->IsAMotiv = false;
      edited->SetSettings(f.Settings);
      edited->Missing = false;
      LayerModule::TheBkPict = edited;
      edited->CreateBkPict(p);
      KeepIfItFits(old, p, chooser.PicturePathName);
    }
  }
  Finish();
}
}  // namespace

bool LayerModule::ChooseBackgroundColour(QColor& colour) {
  Shell& shell = ShellModule::Get();
  // Without the dialog's window (running without windows, or scripted) the
  // colour chooser, which the dialog opens, answers directly.
  if (!shell.Registered<BkColorFields>()) return shell.ChooseColor(colour);
  BkColorFields f{colour};
  if (!shell.Ask(f)) return false;
  colour = f.colour;
  return true;
}

void LayerModule::SelectBkImage() {
  if (TheBkPict)
    EditBackground();
  else
    NewBackground();
}

void LayerModule::SelectPatternImage() {
  QString path;
  QImage picture;
  if (!PickPicture(path, picture)) return;
  const QImage c = picture.convertToFormat(QImage::Format_ARGB32);
  auto bk = std::make_shared<TBkImage>();
  bk->Create();
  bk->FilePath = path;
  bk->IsAMotiv = true;
  AdjustPictFields f;
  f.Pic = c;
  f.OriginalPic = c;
  f.ForPattern = true;
  f.NbrPatterns = 5;
  f.WasModified = false;
  if (ShellModule::Ask(f)) {
    const KeptBackground old;
    bk->NbrPatterns = std::max(f.NbrPatterns, int32_t{1});
    bk->SetSettings(f.Settings);
    TheBkPict = bk;
    bk->CreateBkPattern(c);
    KeepIfItFits(old, picture, path);
  }
  Finish();
}
