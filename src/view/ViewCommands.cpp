#include "view/ViewCommands.h"

#include "model/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "model/elements/TPoint.h"
#include "geometry/KindWord.h"
#include "render/HoverState.h"
#include "model/layers/ChangeMarks.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "platform/Shell.h"
#include "canvas/ToolState.h"
#include "canvas/Paper.h"
#include "view/ScaleEditing.h"
#include "view/ScaleFields.h"
#include "view/UserUnits.h"

namespace CGraphModule {
namespace {

// Applies `move` to the position of every live point of `L`; true when the
// layer has a point slot at all.
template <typename Move>
bool MoveLivePoints(TLayer& L, Move move) {
  // The highest slot is read anew at each step, as a point could be added
  // while the loop gives the framework its turn.
  L.Changes.MarkEverything();
  for (int32_t k = 0; k <= L.PointsIndex && k < static_cast<int32_t>(L.Points.size()); ++k) {
    const std::shared_ptr<TPoint>& p = L.Points[static_cast<size_t>(k)];
    if (p && !IsOfKind(p->Kind, CanbeDeleted)) move(p->PP);
    Framework::YieldToFramework();
  }
  return !L.Points.empty();
}

// Runs `walk` on every drawing layer, each made current in turn; the
// clipboard layer is never walked.
template <typename Walk>
void ForEachDrawingLayer(Walk walk) {
  CurrentLayerKeeper keep;
  for (int32_t i = 1; i <= LayerModule::LayersIndex && static_cast<size_t>(i) < LayerModule::Layers.size(); ++i) {
    TLayer& L = *LayerModule::Layers[static_cast<size_t>(i)];
    LayerModule::CurrentLayer = &L;
    CurrentLayerIndex = i;
    walk(L);
    Framework::YieldToFramework();
  }
}

ScaleFields ScaleQuestion(const TCanvas& c) {
  ScaleFields f;
  const UserUnitNames names = UserUnits();
  f.UnitsX = names.x;
  f.UnitsY = names.y;
  f.UnitsL = names.length;
  f.Xmin = UserRect.xMin;
  f.Wmax = UserRect.Width();
  f.Ymin = UserRect.yMin;
  f.Hmax = UserRect.Height();
  f.UserFormat = UserFormat;
  f.KeepRatio = true;
  f.KeepSize = false;
  const double w = c.CSInitRect.Width(), h = c.CSInitRect.Height();
  f.RatioWsurH = h > 0 ? w / h : 1.0;
  f.PaperWidthInPixels = w;
  return f;
}

}  // namespace

void DoMenuChangeScale() {
  DoIdle();
  TCanvas& c = LiveCanvas();
  ScaleFields f = ScaleQuestion(c);
  if (!ShellModule::Ask(f)) return;
  // The dialog refuses a window without size; one reaching here would give
  // a scale that divides by zero.
  if (!ScaleEditing::Acceptable(f.Wmax, f.Hmax)) return;
  SetUserUnits({f.UnitsX, f.UnitsY, f.UnitsL}, f.UserFormat);
  ChangeMarks::MarkEveryLayer();

  TEchelle& scale = c.Scale.at(0);
  const TEchelle old = scale;
  TRect pixels;
  pixels.Set(old.iRect.LeftTop, old.iRect.RightBottom);
  UserRect.Set(f.Xmin, f.Xmin + f.Wmax, f.Ymin, f.Ymin + f.Hmax);
  scale.Set(pixels, UserRect, true);

  if (f.KeepSize) {
    // Each point goes where the new scale shows it on the pixel it had.
    const TEchelle& n = scale;
    const double kx = old.alpha.xx / n.alpha.xx, cx = (old.beta.xx - n.beta.xx) / n.alpha.xx;
    const double ky = old.alpha.yy / n.alpha.yy, cy = (old.beta.yy - n.beta.yy) / n.alpha.yy;
    ForEachDrawingLayer(
        [&](TLayer& L) { MoveLivePoints(L, [&](TPtDbl& p) { p.Set(p.xx * kx + cx, p.yy * ky + cy); }); });
  }
  LayerModule::Current().AddModif();
  // What was copied was copied at the old scale; emptying the clipboard
  // layer empties the clipboard.
  if (LayerModule::ClipLayer) LayerModule::ClipLayer->DeleteAll();
  c.UpdateDrawing();
}

void DoMenuCenter(bool allLayers) {
  const TRectDbl& E = allLayers ? LayerModule::Extrema : LayerModule::Current().Extrema;
  const TRectDbl& W = LiveScale().xRect;
  if (!(E.Width() > 0) || !(E.Height() > 0)) return;
  const double dx = (W.Width() - E.Width()) / 2.0 - (E.xMin - W.xMin);
  const double dy = (W.Height() - E.Height()) / 2.0 - (E.yMin - W.yMin);
  ShiftAllPoints(TPtDbl(dx, dy), allLayers);
}

void ShiftAllPoints(const TPtDbl& shift, bool allLayers) {
  const auto move = [&shift](TPtDbl& p) { p = p + shift; };
  if (allLayers) {
    ForEachDrawingLayer([&](TLayer& L) {
      if (MoveLivePoints(L, move)) L.AddModif();
    });
  } else {
    TLayer& L = LayerModule::Current();
    MoveLivePoints(L, move);
    L.AddModif();
  }
  LiveCanvas().UpdateDrawing();
}

bool AskPaperSize(PaperSizeRequest& request) { return ShellModule::Ask(request); }

void ChangePaperSize(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return;  // a paper without size has no scale
  TCanvas& c = LiveCanvas();
  const TRect P = c.CSInitRect;
  if (P.Width() > 0 && P.Height() > 0) {
    // The user units per pixel stay what they were on each axis.
    const double w = UserRect.Width() * width / P.Width();
    const double h = UserRect.Height() * height / P.Height();
    const double cx = (UserRect.xMin + UserRect.xMax) / 2.0, cy = (UserRect.yMin + UserRect.yMax) / 2.0;
    UserRect.Set(cx - w / 2.0, cx + w / 2.0, cy - h / 2.0, cy + h / 2.0);
  }
  ResetPaperSize(width, height);
  c.Scale.at(0).Set(c.CSInitRect, UserRect, true);
  DontSearchForTheMoment = false;
  SelectionRectIsOn = false;
  c.UpdateDrawing();
}

}  // namespace CGraphModule
