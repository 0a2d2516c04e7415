#include "elements/TEllipse.h"

#include "elements/ConicShared.h"
#include "elements/ElementDrawing.h"
#include "elements/TPoint.h"
#include "geometry/Angles.h"
#include "geometry/KindWord.h"
#include "layers/TLayer.h"
#include "render/PaintContext.h"

#include <utility>

using namespace CGraphModule;

namespace {
// The corners of the four-sided form, the first repeated to close it. They
// are not evenly spaced; the hover test of that form uses the same ones.
const std::vector<double> kRectangleParams = {0.875, 0.25, 0.375, 0.75, 0.875};

// Centre to origin, centre to extremity, focus to focus. The pixel fields
// hold no scroll offset: it is taken off here.
void DefinitionLines(const PaintContext& ctx, const TEllipse& e) {
  const TPt S = ctx.Shift;
  DrawDefToolSeg(ctx, e.PC - S, e.PO - S);
  DrawDefToolSeg(ctx, e.PC - S, e.PE - S);
  DrawDefToolSeg(ctx, e.Focus1 - S, e.Focus2 - S);
}
}  // namespace

void TEllipse::Draw() { Draw(PaintContext::Live()); }

void TEllipse::Draw(const PaintContext& ctx) {
  // A deleted or virtual ellipse is not drawn, like every other element.
  if (!IsVisible(Kind)) return;
  Updated = false;
  QColor colour;
  int32_t size = 0;
  if (GetElementColorAndSize(ctx, StrokeRef(), Kind, colour, size)) return;
  size = Conic::ElementPenSize(ctx, size, Zoom_);
  if (IsOfKind(Kind, Selected)) {
    TLayer& L = ctx.L();
    Conic::PointOf(L, Foyer1).DrawThisPoint(ctx);
    Conic::PointOf(L, Foyer2).DrawThisPoint(ctx);
    Conic::PointOf(L, Org).DrawThisPoint(ctx);
    if (IsArc()) Conic::PointOf(L, Ext).DrawThisPoint(ctx);
  }
  if (NbrApproxSeg != 4) {
    FillPoly(ctx);
    FinishPoly(ctx, size, colour);
  } else {
    FillRectangle(ctx);
    FinishRectangle(ctx, size, colour);
  }
  if (ctx.ShowAll && ctx.ShowExtrema) DrawExtrema(ctx);
}

void TEllipse::FillPoly(const PaintContext& ctx) {
  const TStroke& s = StrokeRef();
  if (!IsOfKind(s.StrokeKind, StrokeFillOpacity)) return;
  NbrApproxSeg = Conic::AtLeastThree(NbrApproxSeg);
  // The open chain of an arc is filled between the arc and its chord.
  const std::vector<TPtDbl> v = ApproxVertices(ctx, NbrApproxSeg);
  Conic::FillFigure(ctx, Poly, Conic::PixelChain(ctx, v), s.FillColor, s.FillColor);
}

void TEllipse::FinishPoly(const PaintContext& ctx, int32_t size, const QColor& colour) {
  TStroke& s = StrokeRef();
  // Derived before the definition lines, so that they show the points as
  // they are now also when no fill came first.
  Evaluate(ctx, 0);
  if (IsOfKind(Kind, Selected)) DefinitionLines(ctx, *this);
  NbrApproxSeg = Conic::AtLeastThree(NbrApproxSeg);
  const std::vector<TPtDbl> v = ApproxVertices(ctx, NbrApproxSeg);
  const bool draw = IsOfKind(Kind, Selected) || IsOfKind(s.StrokeKind, StrokeVisible);
  Conic::StrokeSides(ctx, Conic::ChainSides(v), size, colour, draw, Extrema);
  const bool ccw = IsOfKind(Kind, SensTrigonometrique);
  Conic::DrawHeads(ctx, s, Kind, Zoom_, AdjustRotLeft, AdjustRotRight, [&](double pos, double adjust) {
    const TPtDbl P = Evaluate(ctx, pos);
    const double along = myAtan2(Tang.xx, Tang.yy);
    const double turn = adjust * Conic::kDegree;
    return std::pair{ctx.Pixel(P), ccw ? along + turn : along - turn};
  });
}

void TEllipse::FillRectangle(const PaintContext& ctx) {
  const TStroke& s = StrokeRef();
  if (!IsOfKind(s.StrokeKind, StrokeFillOpacity)) return;
  const std::vector<TPtDbl> v = Conic::PointsWith([&](double t) { return Evaluate(ctx, t); }, kRectangleParams);
  Conic::FillFigure(ctx, Poly, Conic::PixelChain(ctx, v), s.FillColor, s.FillColor);
}

void TEllipse::FinishRectangle(const PaintContext& ctx, int32_t size, const QColor& colour) {
  // The four-sided form always shows its outline and its definition lines,
  // and never arrow heads.
  const std::vector<TPtDbl> v = Conic::PointsWith([&](double t) { return Evaluate(ctx, t); }, kRectangleParams);
  Conic::StrokeSides(ctx, Conic::ChainSides(v), size, colour, true, Extrema);
  DefinitionLines(ctx, *this);
}

void TEllipse::DrawExtrema() const { DrawExtrema(PaintContext::Live()); }

void TEllipse::DrawExtrema(const PaintContext& ctx) const { Conic::DrawExtremaFrame(ctx, Extrema); }

void TEllipse::FillStar(const PaintContext& ctx) {
  const TStroke& s = StrokeRef();
  if (!IsOfKind(s.StrokeKind, StrokeFillOpacity)) return;
  const std::vector<Conic::Side> sides =
      Conic::StarSides(Conic::StarVerticesWith([&](double t) { return Evaluate(ctx, t); }, NbrApproxSeg));
  std::vector<std::pair<TPt, TPt>> lines;
  for (const auto& [p, q] : sides) lines.emplace_back(ctx.Pixel(p), ctx.Pixel(q));
  Conic::BoxOfSides(sides, Extrema);
  // Bordered in the stroke colour, unlike every other fill.
  Conic::FillFigure(ctx, Poly, lines, s.StrokeColor, s.FillColor);
}

void TEllipse::FinishStar(const PaintContext& ctx, int32_t size, const QColor& colour) {
  // Drawn with the last derivation's positions, before the walk evaluates.
  DefinitionLines(ctx, *this);
  const std::vector<TPtDbl> v =
      Conic::StarVerticesWith([&](double t) { return Evaluate(ctx, t); }, NbrApproxSeg);
  Conic::StrokeSides(ctx, Conic::StarSides(v), size, colour, true, Extrema);
}

void TEllipse::FillPoly() { FillPoly(PaintContext::Live()); }

void TEllipse::FinishPoly(int32_t size, const QColor& colour) { FinishPoly(PaintContext::Live(), size, colour); }

void TEllipse::FillStar() { FillStar(PaintContext::Live()); }

void TEllipse::FinishStar(int32_t size, const QColor& colour) { FinishStar(PaintContext::Live(), size, colour); }

void TEllipse::FillRectangle() { FillRectangle(PaintContext::Live()); }

void TEllipse::FinishRectangle(int32_t size, const QColor& colour) { FinishRectangle(PaintContext::Live(), size, colour); }
