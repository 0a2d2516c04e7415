// A circle's evaluation for a view (its shape and connection point, its
// frame, its heads) and its painting from what the evaluation left.
#include "model/elements/TCircle.h"

#include "model/elements/ConicFineStroke.h"
#include "model/elements/ConicShared.h"
#include "model/elements/ElementDrawing.h"
#include "model/elements/TPoint.h"
#include "model/KeptVertices.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "model/PaintContext.h"

#include <cmath>
#include <utility>

using namespace CGraphModule;

namespace {
// The numbers OnCircle works the circle's points out from, its centre read
// from the layer.
KeptVertices::Key CircleVertexKey(const TCircle& c, const TLayer& L) {
  const TPtDbl centre = L.PointAt(c.Center).PP;
  return {centre.xx, centre.yy, c.Rayon, c.Phi, c.Alpha, 0.0, 0.0, 0.0};
}
}  // namespace

void TCircle::Evaluate(const PaintContext& ctx, TLayer& L) {
  if (IsOfKind(Kind, CanbeDeleted)) return;
  // Not drawn (a point it is drawn from does not exist for the moment, or
  // drawing aids are hidden), an arc still ends where its points put it:
  // what is drawn from its connection point, and the file saved now, read
  // it there.
  const auto placeEndOnly = [&] {
    if (IsArc() && LayerWalks::IsLive(L.Points, PtConnect)) FixeCircle(L, ctx.Scale, ctx.Shift);
  };
  if (!IsVisible(Kind)) return placeEndOnly();
  Updated = false;
  QColor colour;
  int32_t size = 0;
  if (GetElementColorAndSize(ctx, StrokeRef(), Kind, colour, size)) return placeEndOnly();
  FixeCircle(L, ctx.Scale, ctx.Shift);
  NbrApproxSeg = Conic::AtLeastThree(NbrApproxSeg);
  // Walked as the outline is, so that Theta ends where it always did; the
  // vertices go to the drawing that follows, where it keeps them.
  KeptVertices* keep = ctx.Vertices;
  const KeptVertices::Key before = keep ? CircleVertexKey(*this, L) : KeptVertices::Key{};
  if (keep) keep->Begin();
  Conic::BoxOfPolygonWith(
      [&](double t) {
        const TPtDbl p = At(L, t);
        if (keep) keep->Add(p);
        return p;
      },
      NbrApproxSeg, Extrema);
  if (keep) KeptRun = keep->Keep(Conic::UsedSides(NbrApproxSeg), before, CircleVertexKey(*this, L));
  const bool ccw = IsOfKind(Kind, SensTrigonometrique);
  // A head points along the circle: a quarter turn from the radius at its
  // place, the way the arc runs (a full circle: the way its sense bit says).
  Conic::PlaceHeads(ctx, StrokeRef(), Kind, Zoom_, AdjustRotLeft, AdjustRotRight, [&](double pos, double adjust) {
    const TPtDbl P = At(L, pos);
    const double turn = Conic::kQuarterTurn + adjust * Conic::kDegree;
    return std::pair{ctx.Pixel(P), ccw ? Theta + turn : Theta - turn};
  });
}

void TCircle::Draw(const PaintContext& ctx) const {
  if (!IsVisible(Kind)) return;
  QColor colour;
  int32_t size = 0;
  const TStroke& s = StrokeRef();
  if (GetElementColorAndSize(ctx, s, Kind, colour, size)) return;
  size = Conic::ElementPenSize(ctx, size, Zoom_);
  const bool selected = IsOfKind(Kind, Selected);
  const TLayer& L = ctx.L();
  if (selected) {
    L.PointAt(Center).DrawThisPoint(ctx);
    L.PointAt(Org).DrawThisPoint(ctx);
    if (IsArc()) L.PointAt(Ext).DrawThisPoint(ctx);
  }
  // The pixels of the points in this view (a scroll since the evaluation
  // moves them), as the evaluation's pixel fields hold them in its own.
  const TPt pc = ctx.Pixel(L.PointAt(Center).PP);
  const TPt po = ctx.Pixel(L.PointAt(Org).PP);
  // The vertices of ApproxVertices, at j * (1.0 / n), as the evaluation
  // kept them when it could. The fill takes every vertex; the outline works
  // out those it strokes.
  const int32_t n = Conic::UsedSides(Conic::AtLeastThree(NbrApproxSeg));
  const TPtDbl* vertices = ctx.Vertices ? ctx.Vertices->Find(KeptRun, n, CircleVertexKey(*this, L)) : nullptr;
  size_t count = vertices ? static_cast<size_t>(n) + 1 : 0;
  std::vector<TPtDbl> worked;  // when none were kept
  const double step = 1.0 / n;
  const TPtDbl centre = L.PointAt(Center).PP;
  const double radius = std::abs(Rayon);
  const double lengthPx = radius * std::abs(Alpha) * Conic::PixelsPerUnit(ctx);
  const auto vertexAt = [&](int32_t j) { return vertices ? vertices[j] : PointAt(L, j * step); };
  const auto pointAt = [&](double t) { return PointAt(L, t); };
  const auto sectorAt = [&](double t0, double t1, double box[4]) {
    // A negative radius puts every point half a turn round.
    Conic::SectorBox(centre, radius, radius, Rayon < 0 ? -1.0 : 1.0, 0.0, Phi + Alpha * t0, Phi + Alpha * t1, box);
    return true;
  };
  if (IsOfKind(s.StrokeKind, StrokeFillOpacity) && ctx.Fills) {
    // A curve cut finer than its polygon on the screen is filled along the
    // pieces its outline is painted with.
    std::vector<std::pair<TPt, TPt>> arc = Conic::FillSides(ctx, n, lengthPx, vertexAt, pointAt, sectorAt);
    if (arc.empty()) {
      if (!vertices) {
        worked = ApproxVertices(ctx, Conic::AtLeastThree(NbrApproxSeg));
        vertices = worked.data();
        count = worked.size();
      }
      arc = Conic::PixelChain(ctx, vertices, count);
    }
    // An arc is filled as its sector: centre, origin, the arc, its end, centre.
    std::vector<std::pair<TPt, TPt>> lines;
    lines.reserve(arc.size() + 2);
    if (IsArc()) lines.emplace_back(pc, po);
    lines.insert(lines.end(), arc.begin(), arc.end());
    if (IsArc()) lines.emplace_back(pc, ctx.Pixel(L.PointAt(PtConnect).PP));
    Conic::FillFigure(ctx, lines, s.FillColor, s.FillColor);
  }
  // A selected circle shows its outline even when its stroke is hidden.
  const bool draw = selected || IsOfKind(s.StrokeKind, StrokeVisible);
  Conic::StrokeCurve(ctx, n, lengthPx, size, colour, draw, vertexAt, pointAt, sectorAt);
  Conic::DrawHeads(ctx, s, Zoom_, [&](double pos) { return ctx.Pixel(PointAt(L, pos)); });
  if (selected) {
    // For a full circle PE is PO: the same line twice.
    DrawDefToolSeg(ctx, pc, po);
    DrawDefToolSeg(ctx, pc, ctx.Pixel(L.PointAt(Ext).PP));
  }
  if (ctx.ShowAll && ctx.ShowExtrema) DrawExtrema(ctx);
}

void TCircle::DrawExtrema(const PaintContext& ctx) const { Conic::DrawExtremaFrame(ctx, Extrema); }

void TCircle::FillStar(const PaintContext& ctx, TLayer& L) {
  const TStroke& s = StrokeRef();
  if (!IsOfKind(s.StrokeKind, StrokeFillOpacity)) return;
  const std::vector<TPtDbl> v =
      Conic::StarVerticesWith([&](double t) { return Evaluate(ctx, L, t); }, NbrApproxSeg);
  std::vector<std::pair<TPt, TPt>> lines;
  for (const auto& [p, q] : Conic::StarSides(v)) lines.emplace_back(ctx.Pixel(p), ctx.Pixel(q));
  Conic::FillFigure(ctx, Poly, lines, s.FillColor, s.FillColor);
}

void TCircle::FinishStar(const PaintContext& ctx, TLayer& L, int32_t size, const QColor& colour) {
  const std::vector<TPtDbl> v =
      Conic::StarVerticesWith([&](double t) { return Evaluate(ctx, L, t); }, NbrApproxSeg);
  Conic::StrokeSides(ctx, Conic::StarSides(v), size, colour, true, Extrema);
}

void TCircle::FillSquare(const PaintContext& ctx, TLayer& L) {
  const TStroke& s = StrokeRef();
  if (!IsOfKind(s.StrokeKind, StrokeFillOpacity)) return;
  const std::vector<TPtDbl> v =
      Conic::PointsWith([&](double t) { return Evaluate(ctx, L, t); }, {0.0, 0.25, 0.5, 0.75, 1.0});
  Conic::FillFigure(ctx, Poly, Conic::PixelChain(ctx, v), s.FillColor, s.FillColor);
}

void TCircle::FinishSquare(const PaintContext& ctx, TLayer& L, int32_t size, const QColor& colour) {
  // From a quarter on and back to it: on an arc the outline does not touch
  // the arc's start.
  const std::vector<TPtDbl> v =
      Conic::PointsWith([&](double t) { return Evaluate(ctx, L, t); }, {0.25, 0.5, 0.75, 1.0, 0.25});
  Conic::StrokeSides(ctx, Conic::ChainSides(v), size, colour, true, Extrema);
}
