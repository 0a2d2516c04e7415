#include "commands/TransformCommands.h"

#include <algorithm>

#include "model/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "document/UndoModule.h"
#include "model/editing/TObject.h"
#include "platform/DoubleToInt.h"
#include "hover/BandSearch.h"
#include "render/HoverState.h"
#include "hover/SelectionBand.h"
#include "hover/TSelection.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "platform/Shell.h"
#include "strings/ParlanCanvasContainer.h"
#include "canvas/ToolState.h"
#include "canvas/Paper.h"
#include "view/TransformEditing.h"
#include "view/TransformFields.h"

namespace CGraphModule {
namespace {
namespace P = ParlanCanvasContainer;

// The hover search stays off while the object is being worked on, so that
// the layer's selected object cannot change under the command.
struct HoverSearchSuspended {
  HoverSearchSuspended() { DontSearchForTheMoment = true; }
  ~HoverSearchSuspended() { DontSearchForTheMoment = false; }
};

// The band with its upper-left corner first, whichever way it was dragged.
TRect BandRect() {
  const TRect& s = SelectionRect;
  TRect r;
  r.Set(std::min(s.LeftTop.x, s.RightBottom.x), std::min(s.LeftTop.y, s.RightBottom.y),
        std::max(s.LeftTop.x, s.RightBottom.x), std::max(s.LeftTop.y, s.RightBottom.y));
  return r;
}

// The end of both crops: the new paper shows the user window, the band and
// its selection are gone, and the drawing is redrawn.
void FinishCrop(int32_t width, int32_t height) {
  ResetPaperSize(width, height);
  TCanvas& c = LiveCanvas();
  c.Scale.at(0).Set(c.CSInitRect, UserRect, true);
  DontSearchForTheMoment = false;
  if (Selection) Selection->Init();
  SelectionRectIsOn = false;
  c.UpdateDrawing();
}
}  // namespace

void SetTransform(const TObject& o) {
  HoverSearchSuspended suspended;
  if (!o.OwnedBy || o.Index < 0) return;
  TObject work;
  work.Set(o);
  const TEchelle& S = LiveScale();
  const double ax = S.alpha.xx, ay = S.alpha.yy, bx = S.beta.xx, by = S.beta.yy;
  TRectDbl& box = work.Extrema;
  const double W = box.Width(), H = box.Height();

  TransformFields f;
  f.ElementType = work.Type;
  f.TopMax = S.iRect.RightBottom.y;
  f.LeftMax = S.iRect.RightBottom.x;
  f.TopLeftX = ToInt32(box.xMin * ax + bx);
  f.TopLeftY = ToInt32(box.yMax * ay + by);
  f.Largeur = ToInt32(W * ax);
  f.Hauteur = ToInt32(-H * ay);
  f.Size = 100;
  f.Rotation = 0;
  const TransformFields asked = f;
  if (!ShellModule::Ask(f)) return;

  const TransformEditing::Steps steps = TransformEditing::Plan(asked, f, W * ax, -H * ay);
  // One undo step for the whole transformation, taken before its first
  // change.
  UndoModule::StoreCommandForUndo(P::CMTransform);
  TLayer& L = LayerModule::Current();
  if (steps.flip != 0) {
    work.Flip(steps.flip);
    L.AddModif();
  }
  if (steps.shift.x != 0 || steps.shift.y != 0) {
    work.Shift(steps.shift, S);
    const double ux = steps.shift.x / ax, uy = steps.shift.y / ay;
    box.Set(box.xMin + ux, box.xMax + ux, box.yMin + uy, box.yMax + uy);
    L.AddModif();
  }
  if (steps.zoom) {
    const double cx = (box.xMin + box.xMax) / 2.0, cy = (box.yMin + box.yMax) / 2.0;
    ZoomCenter.Set(cx, cy);
    work.Zoom(steps.factors);
    const double w = box.Width() * steps.factors.xx, h = box.Height() * steps.factors.yy;
    box.Set(cx - w / 2.0, cx + w / 2.0, cy - h / 2.0, cy + h / 2.0);
    L.AddModif();
  }
  if (f.Rotation != 0) {
    work.Rotate(steps.angle);
    L.AddModif();
  }
  LiveCanvas().UpdateDrawing();
}

void CMCropDown() {
  DoIdle();
  UndoModule::StoreCommandForUndo(P::StrCMCrop);
  const TRect band = BandRect();
  if (band.Width() <= 0 || band.Height() <= 0) return;
  UserRect.Set(band.GetRectInUserUnit(LiveScale()));
  FinishCrop(band.Width(), band.Height());
}

void CMCropUp() {
  DoIdle();
  const TRect band = BandRect();
  if (band.Width() <= 0 || band.Height() <= 0) return;
  const TRectDbl R = band.GetRectInUserUnit(LiveScale());
  const double w2 = 2.0 * R.Width(), h2 = 2.0 * R.Height();
  const double cx = (R.xMax + R.xMin) / 2.0, cy = (R.yMax + R.yMin) / 2.0;
  // Twice the band about its centre, and never less than the workspace in
  // use: a band smaller than half the paper would otherwise shrink it.
  TRectDbl grown;
  grown.Set(std::min(cx - w2 / 2.0, UserRect.xMin), std::max(cx + w2 / 2.0, UserRect.xMax),
            std::min(cy - h2 / 2.0, UserRect.yMin), std::max(cy + h2 / 2.0, UserRect.yMax));
  if (grown.xMin == UserRect.xMin && grown.xMax == UserRect.xMax && grown.yMin == UserRect.yMin &&
      grown.yMax == UserRect.yMax) {
    // Nothing to add: the band goes, the workspace and the undo steps stay.
    DontSearchForTheMoment = false;
    if (Selection) Selection->Init();
    SelectionRectIsOn = false;
    LiveCanvas().UpdateDrawing();
    return;
  }
  UndoModule::StoreCommandForUndo(P::StrCMCropUp);
  // The paper keeps its pixels per user unit, whatever the zoom in use: it
  // grows as the workspace does.
  const TRect& paper = LiveCanvas().CSInitRect;
  const int32_t w = std::max(paper.Width(), ToInt32(paper.Width() * grown.Width() / UserRect.Width()));
  const int32_t h = std::max(paper.Height(), ToInt32(paper.Height() * grown.Height() / UserRect.Height()));
  UserRect.Set(grown);
  FinishCrop(w, h);
}

}  // namespace CGraphModule
