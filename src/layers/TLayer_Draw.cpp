// Painting one layer into the live canvas's backdrop.
#include "canvas/TCanvas.h"
#include "tools/ToolState.h"
#include "elements/ElementDrawing.h"
#include "canvas/ViewSwitches.h"
#include "elements/ExtremaFrame.h"
#include "geometry/KindWord.h"
#include "render/DisplayList.h"
#include "layers/LayerWalks.h"
#include "layers/TLayer.h"
#include "platform/Framework.h"
#include "preferences/DisplayColours.h"

#include <cmath>

using namespace CGraphModule;

namespace {
// Rebuilds a group's frame from its members' frames, as the element pass
// just left them; a group without a drawable member keeps its frame.
bool CollectGroupExtrema(const TLayer& L, TGroup& g) {
  bool counted = false;
  for (int32_t j = 0; j < g.NbrElementsInGroup && static_cast<size_t>(j) < g.ElementKind.size(); ++j) {
    const uint64_t kind = g.ElementKind[static_cast<size_t>(j)];
    const bool drawable = kind == Segment || kind == Circle || kind == Ellipse || kind == Bezier ||
                          kind == Polygone || kind == PolyBezier;
    if (drawable) {
      L.WithDrawable(kind, At(g.ElementIndex, j), [&](const auto& e) {
        const TRectDbl& frame = ExtremaOf(e);
        if (!counted)
          g.Extrema.Set(frame);
        else
          g.Extrema = g.Extrema.UnionRect(frame);
        counted = true;
      });
    }
    Framework::YieldToFramework();
  }
  return counted;
}
}  // namespace

void TLayer::Draw() {
  if (!Visible) return;
  RunConstructions();
  DisplayList::LayerRecorder record(*this);
  for (size_t k = 0; k < DrawingOrderList.size(); ++k) {
    const TDrawingOrder& entry = *DrawingOrderList[k];
    if (record.SkipEntry(k, entry)) continue;
    record.BeginItem();
    DrawEntry(entry);
    record.EndEntry(entry);
    Framework::YieldToFramework();
  }
  DrawGroupFrames();
  for (int32_t i = 0, last = LayerWalks::LastSlot(Points, PointsIndex); i <= last; ++i) {
    if (record.SkipPoint(i)) continue;
    record.BeginItem();
    DrawPointAt(i);
    record.EndPoint(i);
    Framework::YieldToFramework();
  }
  record.BeginItem();
  DrawCurveToolHandle();
  record.EndToolHandle();
}

void TLayer::RunConstructions() {
  // The constructions first, in slot order, so that the elements drawn
  // after them stand where they compute them. A construction shows its
  // results as it places them (for the tools that make one); while the
  // drawing is redrawn the points' own pass draws them on top of
  // everything, so nothing is painted here.
  DisplayList::PaintingSuspended quiet;
  for (int32_t i = 0; i <= LayerWalks::LastSlot(Functions, FunctionsIndex); ++i) {
    // Held while it runs: an evaluation may change the table.
    const std::shared_ptr<TFunction> f = Functions[static_cast<size_t>(i)];
    if (f && f->IsEvaluated()) f->Execute(i);
    Framework::YieldToFramework();
  }
}

void TLayer::DrawEntry(const TDrawingOrder& entry) const {
  WithDrawable(entry.Type, entry.Index, [](auto& e) {
    if (!IsOfKind(e.Kind, CanbeDeleted)) e.Draw();
  });
}

void TLayer::DrawGroupFrames() {
  for (int32_t i = 0, last = LayerWalks::LastSlot(Groups, GroupsIndex); i <= last; ++i) {
    TGroup& g = *Groups[static_cast<size_t>(i)];
    if (!IsOfKind(g.Kind, CanbeDeleted) && CollectGroupExtrema(*this, g) && ShowAll && ShowExtrema)
      ExtremaFrame::Draw(g.Extrema, gColorExtremaGroup);
    Framework::YieldToFramework();
  }
}

void TLayer::DrawPointAt(int32_t i) const {
  const TPoint& p = *Points[static_cast<size_t>(i)];
  if (!IsOfKind(p.Kind, CanbeDeleted)) p.Draw();
}

// While the curve or path tool waits for a curve's extremity or second
// control point, the line from its origin to its first control point stays
// in view, in the layer the curve was begun in.
void TLayer::DrawCurveToolHandle() const {
  if ((QorCanvasMode != ToolMode::Curve && QorCanvasMode != ToolMode::Path) || (BezierState != 3 && BezierState != 4)) return;
  if (Name != BezierLayerName || !LayerWalks::IsLive(Points, Origine) || !LayerWalks::IsLive(Points, Tendeur1)) return;
  const TPt shift = LiveCanvas().Shift;
  DrawDefToolSeg(PointAt(Origine).PP.Scale(LiveScale()) - shift, PointAt(Tendeur1).PP.Scale(LiveScale()) - shift);
}

void TLayer::Erase() { EraseCnvs(LiveCanvas().BackgroundColor); }

void TLayer::EraseCnvs(const QColor& c) {
  TCanvas& canvas = LiveCanvas();
  Graphics& g = canvas.BackdropGraphics();
  g.ForeColor = c;
  const QSizeF size = canvas.Backdrop().deviceIndependentSize();
  g.FillRect(0, 0, int(std::ceil(size.width())), int(std::ceil(size.height())));
}
