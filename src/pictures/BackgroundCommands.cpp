#include "pictures/BackgroundCommands.h"

#include "canvas/TCanvas.h"
#include "layers/LayerModule.h"
#include "layers/TLayer.h"
#include "pictures/AdjustPictFields.h"
#include "pictures/AskForBkImageFields.h"
#include "pictures/Background.h"
#include "pictures/BkColorFields.h"
#include "pictures/PictureFiles.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {
void Finish() {
  LayerModule::Current().AddModif();
  CGraphModule::LiveCanvas().UpdateDrawing();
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
    bk->SetSettings(f.Settings);
    LayerModule::TheBkPict = bk;
    bk->CreateBkPict(p);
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
      bk.FilePath = chooser.PicturePathName;
      bk.IsAMotiv = false;
      bk.SetSettings(f.Settings);
      bk.CreateBkPict(p);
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
    bk->NbrPatterns = std::max(f.NbrPatterns, int32_t{1});
    bk->SetSettings(f.Settings);
    TheBkPict = bk;
    bk->CreateBkPattern(c);
  }
  Finish();
}
