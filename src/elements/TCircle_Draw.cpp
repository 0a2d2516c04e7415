#include "elements/TCircle.h"

#include "canvas/ViewSwitches.h"
#include "elements/ConicShared.h"
#include "elements/ElementDrawing.h"
#include "elements/TPoint.h"
#include "geometry/KindWord.h"

#include <utility>

using namespace CGraphModule;

void TCircle::Draw() {
  if (!IsVisible(Kind)) return;
  Updated = false;
  QColor colour;
  int32_t size = 0;
  if (GetElementColorAndSize(StrokeRef(), Kind, colour, size)) return;
  size = Conic::ElementPenSize(size, Zoom_);
  const bool selected = IsOfKind(Kind, Selected);
  if (selected) {
    Conic::PointOf(Center).DrawThisPoint();
    Conic::PointOf(Org).DrawThisPoint();
    if (IsArc()) Conic::PointOf(Ext).DrawThisPoint();
  }
  FillPoly();
  FinishPoly(size, colour);
  if (selected) {
    // For a full circle PE is PO: the same line twice.
    DrawDefToolSeg(PC, PO);
    DrawDefToolSeg(PC, PE);
  }
  if (ShowAll && ShowExtrema) DrawExtrema();
}

void TCircle::FillPoly() {
  const TStroke& s = StrokeRef();
  if (!IsOfKind(s.StrokeKind, StrokeFillOpacity)) return;
  Evaluate(0);  // derives the shape and the pixel fields of this drawing
  NbrApproxSeg = Conic::AtLeastThree(NbrApproxSeg);
  const std::vector<TPtDbl> v = ApproxVertices(NbrApproxSeg);
  // An arc is filled as its sector: centre, origin, the arc, its end, centre.
  std::vector<std::pair<TPt, TPt>> lines;
  if (IsArc()) lines.emplace_back(PC, PO);
  for (const auto& line : Conic::PixelChain(v)) lines.push_back(line);
  if (IsArc()) lines.emplace_back(PC, PCnt);
  Conic::FillFigure(Poly, lines, s.FillColor, s.FillColor);
}

void TCircle::FinishPoly(int32_t size, const QColor& colour) {
  TStroke& s = StrokeRef();
  NbrApproxSeg = Conic::AtLeastThree(NbrApproxSeg);
  const std::vector<TPtDbl> v = ApproxVertices(NbrApproxSeg);
  // A selected circle shows its outline even when its stroke is hidden.
  const bool draw = IsOfKind(Kind, Selected) || IsOfKind(s.StrokeKind, StrokeVisible);
  Conic::StrokeSides(Conic::ChainSides(v), size, colour, draw, Extrema);
  const bool ccw = IsOfKind(Kind, SensTrigonometrique);
  // A head points along the circle: a quarter turn from the radius at its
  // place, the way the arc runs (a full circle: the way its sense bit says).
  Conic::DrawHeads(s, Kind, Zoom_, AdjustRotLeft, AdjustRotRight, [&](double pos, double adjust) {
    const TPtDbl P = Evaluate(pos);
    const double turn = Conic::kQuarterTurn + adjust * Conic::kDegree;
    return std::pair{Conic::PlainPixel(P), ccw ? Theta + turn : Theta - turn};
  });
}

void TCircle::DrawExtrema() const { Conic::DrawExtremaFrame(Extrema); }

void TCircle::FillStar() {
  const TStroke& s = StrokeRef();
  if (!IsOfKind(s.StrokeKind, StrokeFillOpacity)) return;
  const std::vector<TPtDbl> v = Conic::StarVertices(*this, NbrApproxSeg);
  std::vector<std::pair<TPt, TPt>> lines;
  for (const auto& [p, q] : Conic::StarSides(v)) lines.emplace_back(Conic::PlainPixel(p), Conic::PlainPixel(q));
  Conic::FillFigure(Poly, lines, s.FillColor, s.FillColor);
}

void TCircle::FinishStar(int32_t size, const QColor& colour) {
  const std::vector<TPtDbl> v = Conic::StarVertices(*this, NbrApproxSeg);
  Conic::StrokeSides(Conic::StarSides(v), size, colour, true, Extrema);
}

void TCircle::FillSquare() {
  const TStroke& s = StrokeRef();
  if (!IsOfKind(s.StrokeKind, StrokeFillOpacity)) return;
  const std::vector<TPtDbl> v = Conic::PointsAt(*this, {0.0, 0.25, 0.5, 0.75, 1.0});
  Conic::FillFigure(Poly, Conic::PixelChain(v), s.FillColor, s.FillColor);
}

void TCircle::FinishSquare(int32_t size, const QColor& colour) {
  // From a quarter on and back to it: on an arc the outline does not touch
  // the arc's start.
  const std::vector<TPtDbl> v = Conic::PointsAt(*this, {0.25, 0.5, 0.75, 1.0, 0.25});
  Conic::StrokeSides(Conic::ChainSides(v), size, colour, true, Extrema);
}
