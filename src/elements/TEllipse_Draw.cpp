#include "elements/TEllipse.h"

#include "canvas/TCanvas.h"
#include "canvas/ViewSwitches.h"
#include "elements/ConicShared.h"
#include "elements/ElementDrawing.h"
#include "elements/TPoint.h"
#include "geometry/Angles.h"
#include "geometry/KindWord.h"

#include <utility>

using namespace CGraphModule;

namespace {
// The corners of the four-sided form, the first repeated to close it. They
// are not evenly spaced; the hover test of that form uses the same ones.
const std::vector<double> kRectangleParams = {0.875, 0.25, 0.375, 0.75, 0.875};

// Centre to origin, centre to extremity, focus to focus. The pixel fields
// hold no scroll offset: it is taken off here.
void DefinitionLines(const TEllipse& e) {
  const TPt S = LiveCanvas().Shift;
  DrawDefToolSeg(e.PC - S, e.PO - S);
  DrawDefToolSeg(e.PC - S, e.PE - S);
  DrawDefToolSeg(e.Focus1 - S, e.Focus2 - S);
}
}  // namespace

void TEllipse::Draw() {
  // A deleted or virtual ellipse is not drawn, like every other element.
  if (!IsVisible(Kind)) return;
  Updated = false;
  QColor colour;
  int32_t size = 0;
  if (GetElementColorAndSize(StrokeRef(), Kind, colour, size)) return;
  size = Conic::ElementPenSize(size, Zoom_);
  if (IsOfKind(Kind, Selected)) {
    Conic::PointOf(Foyer1).DrawThisPoint();
    Conic::PointOf(Foyer2).DrawThisPoint();
    Conic::PointOf(Org).DrawThisPoint();
    if (IsArc()) Conic::PointOf(Ext).DrawThisPoint();
  }
  if (NbrApproxSeg != 4) {
    FillPoly();
    FinishPoly(size, colour);
  } else {
    FillRectangle();
    FinishRectangle(size, colour);
  }
  if (ShowAll && ShowExtrema) DrawExtrema();
}

void TEllipse::FillPoly() {
  const TStroke& s = StrokeRef();
  if (!IsOfKind(s.StrokeKind, StrokeFillOpacity)) return;
  NbrApproxSeg = Conic::AtLeastThree(NbrApproxSeg);
  // The open chain of an arc is filled between the arc and its chord.
  const std::vector<TPtDbl> v = ApproxVertices(NbrApproxSeg);
  Conic::FillFigure(Poly, Conic::PixelChain(v), s.FillColor, s.FillColor);
}

void TEllipse::FinishPoly(int32_t size, const QColor& colour) {
  TStroke& s = StrokeRef();
  // Derived before the definition lines, so that they show the points as
  // they are now also when no fill came first.
  Evaluate(0);
  if (IsOfKind(Kind, Selected)) DefinitionLines(*this);
  NbrApproxSeg = Conic::AtLeastThree(NbrApproxSeg);
  const std::vector<TPtDbl> v = ApproxVertices(NbrApproxSeg);
  const bool draw = IsOfKind(Kind, Selected) || IsOfKind(s.StrokeKind, StrokeVisible);
  Conic::StrokeSides(Conic::ChainSides(v), size, colour, draw, Extrema);
  const bool ccw = IsOfKind(Kind, SensTrigonometrique);
  Conic::DrawHeads(s, Kind, Zoom_, AdjustRotLeft, AdjustRotRight, [&](double pos, double adjust) {
    const TPtDbl P = Evaluate(pos);
    const double along = myAtan2(Tang.xx, Tang.yy);
    const double turn = adjust * Conic::kDegree;
    return std::pair{Conic::PlainPixel(P), ccw ? along + turn : along - turn};
  });
}

void TEllipse::FillRectangle() {
  const TStroke& s = StrokeRef();
  if (!IsOfKind(s.StrokeKind, StrokeFillOpacity)) return;
  const std::vector<TPtDbl> v = Conic::PointsAt(*this, kRectangleParams);
  Conic::FillFigure(Poly, Conic::PixelChain(v), s.FillColor, s.FillColor);
}

void TEllipse::FinishRectangle(int32_t size, const QColor& colour) {
  // The four-sided form always shows its outline and its definition lines,
  // and never arrow heads.
  const std::vector<TPtDbl> v = Conic::PointsAt(*this, kRectangleParams);
  Conic::StrokeSides(Conic::ChainSides(v), size, colour, true, Extrema);
  DefinitionLines(*this);
}

void TEllipse::DrawExtrema() const { Conic::DrawExtremaFrame(Extrema); }

void TEllipse::FillStar() {
  const TStroke& s = StrokeRef();
  if (!IsOfKind(s.StrokeKind, StrokeFillOpacity)) return;
  const std::vector<Conic::Side> sides = Conic::StarSides(Conic::StarVertices(*this, NbrApproxSeg));
  std::vector<std::pair<TPt, TPt>> lines;
  for (const auto& [p, q] : sides) lines.emplace_back(Conic::PlainPixel(p), Conic::PlainPixel(q));
  Conic::BoxOfSides(sides, Extrema);
  // Bordered in the stroke colour, unlike every other fill.
  Conic::FillFigure(Poly, lines, s.StrokeColor, s.FillColor);
}

void TEllipse::FinishStar(int32_t size, const QColor& colour) {
  // Drawn with the last derivation's positions, before the walk evaluates.
  DefinitionLines(*this);
  const std::vector<TPtDbl> v = Conic::StarVertices(*this, NbrApproxSeg);
  Conic::StrokeSides(Conic::StarSides(v), size, colour, true, Extrema);
}
