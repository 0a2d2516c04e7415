// Painting one layer through a paint context, from what its evaluation
// (model/layers/TLayer_Evaluate.cpp) left.
#include "model/elements/ElementDrawing.h"
#include "model/elements/ExtremaFrame.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "platform/Graphics.h"
#include "render/DisplayList.h"
#include "model/PaintContext.h"
#include "render/ToolProgress.h"

using namespace CGraphModule;

namespace {
// A group whose frame its members give: one with a drawable member.
bool HasDrawableMember(const TGroup& g) {
  for (int32_t j = 0; j < g.NbrElementsInGroup && static_cast<size_t>(j) < g.ElementKind.size(); ++j) {
    const uint64_t kind = g.ElementKind[static_cast<size_t>(j)];
    if (kind == Segment || kind == Circle || kind == Ellipse || kind == Bezier || kind == Polygone || kind == PolyBezier)
      return true;
  }
  return false;
}
}  // namespace

void TLayer::Draw(const PaintContext& ctx) const {
  if (!Visible) return;
  DisplayList::LayerRecorder record(*this, ctx);
  DrawCursor at;
  DrawOn(ctx, record, at, [] { return true; });
}

bool TLayer::DrawOn(const PaintContext& ctx, DisplayList::LayerRecorder& record, DrawCursor& at,
                    const std::function<bool()>& more) const {
  if (!Visible) return true;
  if (at.pass == 0) {
    if (record.DrawEntriesApart(ctx, at.next, more) && at.next < DrawingOrderList.size()) return false;
    for (; at.next < DrawingOrderList.size(); ++at.next) {
      if (!more()) return false;
      const TDrawingOrder& entry = *DrawingOrderList[at.next];
      if (record.SkipEntry(at.next, entry)) continue;
      record.BeginItem();
      DrawEntry(ctx, entry);
      record.EndEntry(entry);
      Framework::YieldToFramework();
    }
    at = DrawCursor{1, 0};
  }
  if (at.pass == 1) {
    if (!more()) return false;
    DrawGroupFrames(ctx);
    at = DrawCursor{2, 0};
  }
  if (at.pass == 2) {
    for (const int32_t last = LayerWalks::LastSlot(Points, PointsIndex); static_cast<int64_t>(at.next) <= last;
         ++at.next) {
      if (!more()) return false;
      const auto i = static_cast<int32_t>(at.next);
      if (record.SkipPoint(i)) continue;
      record.BeginItem();
      DrawPointAt(ctx, i);
      record.EndPoint(i);
      Framework::YieldToFramework();
    }
    at = DrawCursor{3, 0};
  }
  if (at.pass == 3) {
    if (!more()) return false;
    record.BeginItem();
    DrawCurveToolHandle(ctx);
    record.EndToolHandle();
    at = DrawCursor{4, 0};
  }
  return true;
}

void TLayer::DrawEntry(const PaintContext& ctx, const TDrawingOrder& entry) const {
  WithDrawable(entry.Type, entry.Index, [&ctx](const auto& e) {
    if (IsOfKind(e.Kind, CanbeDeleted)) return;
    // Its filled figures' outlines are kept for it while they stay the same.
    ctx.G.SetFigureOwner(&e);
    e.Draw(ctx);
    ctx.G.SetFigureOwner(nullptr);
  });
}

void TLayer::DrawGroupFrames(const PaintContext& ctx) const {
  if (!(ctx.ShowAll && ctx.ShowExtrema)) return;
  for (int32_t i = 0, last = LayerWalks::LastSlot(Groups, GroupsIndex); i <= last; ++i) {
    const TGroup& g = *Groups[static_cast<size_t>(i)];
    if (!IsOfKind(g.Kind, CanbeDeleted) && HasDrawableMember(g)) ExtremaFrame::Draw(ctx, g.Extrema, ctx.ColourExtremaGroup);
    Framework::YieldToFramework();
  }
}

void TLayer::DrawPointAt(const PaintContext& ctx, int32_t i) const {
  const TPoint& p = *Points[static_cast<size_t>(i)];
  if (!IsOfKind(p.Kind, CanbeDeleted)) p.Draw(ctx);
}

// While the curve or path tool waits for a curve's extremity or second
// control point, the line from its origin to its first control point stays
// in view, in the layer the curve was begun in.
void TLayer::DrawCurveToolHandle(const PaintContext& ctx) const {
  if ((QorCanvasMode != ToolMode::Curve && QorCanvasMode != ToolMode::Path) || (BezierState != 3 && BezierState != 4)) return;
  if (Name != BezierLayerName || !LayerWalks::IsLive(Points, Origine) || !LayerWalks::IsLive(Points, Tendeur1)) return;
  DrawDefToolSeg(ctx, ctx.Pixel(PointAt(Origine).PP), ctx.Pixel(PointAt(Tendeur1).PP));
}
