#include "elements/TCircle.h"

#include "elements/ConicShared.h"
#include "elements/ElementDrawing.h"
#include "elements/TPoint.h"
#include "geometry/KindWord.h"
#include "layers/TLayer.h"
#include "render/PaintContext.h"

#include <utility>

using namespace CGraphModule;

void TCircle::Draw() { Draw(PaintContext::Live()); }

void TCircle::Draw(const PaintContext& ctx) {
  if (!IsVisible(Kind)) return;
  Updated = false;
  QColor colour;
  int32_t size = 0;
  if (GetElementColorAndSize(ctx, StrokeRef(), Kind, colour, size)) return;
  size = Conic::ElementPenSize(ctx, size, Zoom_);
  const bool selected = IsOfKind(Kind, Selected);
  TLayer& L = ctx.L();
  if (selected) {
    Conic::PointOf(L, Center).DrawThisPoint(ctx);
    Conic::PointOf(L, Org).DrawThisPoint(ctx);
    if (IsArc()) Conic::PointOf(L, Ext).DrawThisPoint(ctx);
  }
  FillPoly(ctx);
  FinishPoly(ctx, size, colour);
  if (selected) {
    // For a full circle PE is PO: the same line twice.
    DrawDefToolSeg(ctx, PC, PO);
    DrawDefToolSeg(ctx, PC, PE);
  }
  if (ctx.ShowAll && ctx.ShowExtrema) DrawExtrema(ctx);
}

void TCircle::FillPoly(const PaintContext& ctx) {
  const TStroke& s = StrokeRef();
  if (!IsOfKind(s.StrokeKind, StrokeFillOpacity)) return;
  Evaluate(ctx, 0);  // derives the shape and the pixel fields of this drawing
  NbrApproxSeg = Conic::AtLeastThree(NbrApproxSeg);
  const std::vector<TPtDbl> v = ApproxVertices(ctx, NbrApproxSeg);
  // An arc is filled as its sector: centre, origin, the arc, its end, centre.
  std::vector<std::pair<TPt, TPt>> lines;
  if (IsArc()) lines.emplace_back(PC, PO);
  for (const auto& line : Conic::PixelChain(ctx, v)) lines.push_back(line);
  if (IsArc()) lines.emplace_back(PC, PCnt);
  Conic::FillFigure(ctx, Poly, lines, s.FillColor, s.FillColor);
}

void TCircle::FinishPoly(const PaintContext& ctx, int32_t size, const QColor& colour) {
  TStroke& s = StrokeRef();
  NbrApproxSeg = Conic::AtLeastThree(NbrApproxSeg);
  const std::vector<TPtDbl> v = ApproxVertices(ctx, NbrApproxSeg);
  // A selected circle shows its outline even when its stroke is hidden.
  const bool draw = IsOfKind(Kind, Selected) || IsOfKind(s.StrokeKind, StrokeVisible);
  Conic::StrokeSides(ctx, Conic::ChainSides(v), size, colour, draw, Extrema);
  const bool ccw = IsOfKind(Kind, SensTrigonometrique);
  // A head points along the circle: a quarter turn from the radius at its
  // place, the way the arc runs (a full circle: the way its sense bit says).
  Conic::DrawHeads(ctx, s, Kind, Zoom_, AdjustRotLeft, AdjustRotRight, [&](double pos, double adjust) {
    const TPtDbl P = Evaluate(ctx, pos);
    const double turn = Conic::kQuarterTurn + adjust * Conic::kDegree;
    return std::pair{ctx.Pixel(P), ccw ? Theta + turn : Theta - turn};
  });
}

void TCircle::DrawExtrema() const { DrawExtrema(PaintContext::Live()); }

void TCircle::DrawExtrema(const PaintContext& ctx) const { Conic::DrawExtremaFrame(ctx, Extrema); }

void TCircle::FillStar(const PaintContext& ctx) {
  const TStroke& s = StrokeRef();
  if (!IsOfKind(s.StrokeKind, StrokeFillOpacity)) return;
  const std::vector<TPtDbl> v =
      Conic::StarVerticesWith([&](double t) { return Evaluate(ctx, t); }, NbrApproxSeg);
  std::vector<std::pair<TPt, TPt>> lines;
  for (const auto& [p, q] : Conic::StarSides(v)) lines.emplace_back(ctx.Pixel(p), ctx.Pixel(q));
  Conic::FillFigure(ctx, Poly, lines, s.FillColor, s.FillColor);
}

void TCircle::FinishStar(const PaintContext& ctx, int32_t size, const QColor& colour) {
  const std::vector<TPtDbl> v =
      Conic::StarVerticesWith([&](double t) { return Evaluate(ctx, t); }, NbrApproxSeg);
  Conic::StrokeSides(ctx, Conic::StarSides(v), size, colour, true, Extrema);
}

void TCircle::FillSquare(const PaintContext& ctx) {
  const TStroke& s = StrokeRef();
  if (!IsOfKind(s.StrokeKind, StrokeFillOpacity)) return;
  const std::vector<TPtDbl> v =
      Conic::PointsWith([&](double t) { return Evaluate(ctx, t); }, {0.0, 0.25, 0.5, 0.75, 1.0});
  Conic::FillFigure(ctx, Poly, Conic::PixelChain(ctx, v), s.FillColor, s.FillColor);
}

void TCircle::FinishSquare(const PaintContext& ctx, int32_t size, const QColor& colour) {
  // From a quarter on and back to it: on an arc the outline does not touch
  // the arc's start.
  const std::vector<TPtDbl> v =
      Conic::PointsWith([&](double t) { return Evaluate(ctx, t); }, {0.25, 0.5, 0.75, 1.0, 0.25});
  Conic::StrokeSides(ctx, Conic::ChainSides(v), size, colour, true, Extrema);
}

void TCircle::FillPoly() { FillPoly(PaintContext::Live()); }

void TCircle::FinishPoly(int32_t size, const QColor& colour) { FinishPoly(PaintContext::Live(), size, colour); }

void TCircle::FillStar() { FillStar(PaintContext::Live()); }

void TCircle::FinishStar(int32_t size, const QColor& colour) { FinishStar(PaintContext::Live(), size, colour); }

void TCircle::FillSquare() { FillSquare(PaintContext::Live()); }

void TCircle::FinishSquare(int32_t size, const QColor& colour) { FinishSquare(PaintContext::Live(), size, colour); }
