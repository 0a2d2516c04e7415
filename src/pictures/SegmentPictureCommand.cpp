#include "pictures/SegmentPictureCommand.h"

#include "canvas/TCanvas.h"
#include "document/UndoModule.h"
#include "model/editing/TObject.h"
#include "model/elements/TSegment.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "model/pictures/AdjustPictFields.h"
#include "model/pictures/AskForPictFields.h"
#include "model/pictures/PictureBudget.h"
#include "model/pictures/PictureKit.h"
#include "model/pictures/TPicture.h"
#include "platform/Shell.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "canvas/ToolState.h"

#include <algorithm>

namespace {
// The dialog holds the size within its bounds; a caller that does not is
// held to them here, so that no picture of an absurd size is made.
int32_t ShownSide(int32_t side) { return std::clamp(side, int32_t{1}, TPicture::kMaxShownSide); }
}  // namespace

bool CGraphModule::PictureFits(int32_t segment, int32_t width, int32_t height, const QString& path) {
  TLayer& L = LayerModule::Current();
  if (!LayerWalks::IsLive(L.Segments, segment)) return false;
  const TPicture& pict = L.SegmentAt(segment).PictureRef();
  width = ShownSide(width);
  height = ShownSide(height);
  // The drawing may not come to hold more pictures than its own document
  // could read back: the picture is refused, and the user told why.
  const auto keptBy = [](int64_t w, int64_t h) { return PictureBudget::Bytes(w, h, 4) + PictureBudget::Bytes(w, h, 1); };
  const int64_t replaced = pict.Pix ? keptBy(pict.Pix->Image.width(), pict.Pix->Image.height()) : 0;
  if (PictureBudget::FitsBesideHeld(keptBy(width, height), replaced)) return true;
  ShellModule::Get().MsgBox(ParlanCanvasContainer::StrThePicture + "(" + path + ")" +
                                ParlanCanvasContainer::StrIsTooLargeToShow,
                            MsgBoxCode::NoteIcon, ParlanBasic::Warning + " !");
  return false;
}

void CGraphModule::FillPict(int32_t segment, const QImage& picture, int32_t width, int32_t height,
                            const QString& path, bool keepProportions, int32_t verticalShift) {
  if (segment < 0 || picture.isNull()) return;
  if (!PictureFits(segment, width, height, path)) return;
  TLayer& L = LayerModule::Current();
  TPicture& pict = L.SegmentAt(segment).PictureRef();
  width = ShownSide(width);
  height = ShownSide(height);
  pict.PictPath = path;
  pict.KeepProportions = keepProportions;
  pict.VerticalPictShift = verticalShift;
  pict.AskedWidth = 0;
  pict.AskedHeight = 0;
  // Scaled exactly as the segment's reader scales the file's picture.
  const QImage scaled = PictureKit::Scaled(picture, width, height);
  pict.HasAMask = PictureKit::HasTransparency(picture);
  const QImage mask = pict.HasAMask ? PictureKit::ScaledMask(picture, width, height) : QImage();
  const QImage* m = pict.HasAMask ? &mask : nullptr;

  AdjustPictFields f;
  f.OriginalPic = scaled;
  f.ForPattern = false;
  f.Settings = pict.Settings();
  f.WasModified = true;
  const QImage preview = pict.AjustPict(scaled, m);
  f.Pic = preview;
  QImage result = preview;
  if (ShellModule::Ask(f)) {
    pict.SetSettings(f.Settings);
    result = pict.AjustPict(scaled, m);
  }
  pict.Pix = std::make_unique<PixmapShape>(result);
  pict.PixShadow = std::make_unique<PixmapShape>(PictureKit::Plain(width, height, TPicture::kShadowGrey));
}

namespace CanvasCommands {
void CMAddImage(TCanvas& canvas) {
  using namespace CGraphModule;
  TLayer& L = LayerModule::Current();
  const int32_t i = L.SelectedObject ? L.SelectedObject->Index : -1;
  // The menu offers the item on a segment only; anything else is left alone.
  if (LayerWalks::IsLive(L.Segments, i)) {
    const TPicture& pict = L.SegmentAt(i).PictureRef();
    AskForPictFields f;
    f.PicturePathName = pict.PictPath.endsWith(':') ? QString() : pict.PictPath;
    f.SelectedSameRatio = pict.KeepProportions;
    f.SelectedPictVerPos = pict.VerticalPictShift;
    if (!f.PicturePathName.isEmpty() && pict.Pix) {
      f.SelectedPictWidth = static_cast<int32_t>(pict.Pix->Width());
      f.SelectedPictHeight = static_cast<int32_t>(pict.Pix->Height());
    }
    // Kept only once a picture that the drawing can hold is chosen, so that
    // Cancel or a refused picture leaves no undo step behind; it holds the
    // segment as it was before the picture.
    if (ShellModule::Ask(f) && !f.APicture.isNull() &&
        PictureFits(i, f.SelectedPictWidth, f.SelectedPictHeight, f.PicturePathName)) {
      UndoModule::StoreCommandForUndo(ParlanCanvasContainer::CMPict);
      FillPict(i, f.APicture, f.SelectedPictWidth, f.SelectedPictHeight, f.PicturePathName, f.SelectedSameRatio,
               f.SelectedPictVerPos);
      L.Changes.MarkElement(Segment, i);
      L.AddModif();
    }
  }
  // The dialog showed its own picture and help line in the tool window.
  ResetToolsCheck();
  DoIdle();
  canvas.UpdateDrawing();
}
}  // namespace CanvasCommands
