// An ellipse's evaluation for a view (its shape and connection point, or the
// circle it gives way to, its frame, its heads) and its painting from what
// the evaluation left.
#include "model/elements/TEllipse.h"

#include "model/elements/ConicFineStroke.h"
#include "model/elements/ConicShared.h"
#include "model/elements/ElementDrawing.h"
#include "model/elements/TPoint.h"
#include "model/KeptVertices.h"
#include "geometry/Angles.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "model/PaintContext.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace CGraphModule;

namespace {
// The corners of the four-sided form, the first repeated to close it. They
// are not evenly spaced; the hover test of that form uses the same ones.
const std::vector<double> kRectangleParams = {0.875, 0.25, 0.375, 0.75, 0.875};

// The numbers PointAt works the ellipse's points out from.
KeptVertices::Key EllipseVertexKey(const TEllipse& e) {
  return {e.PCenter.xx, e.PCenter.yy, e.Phi, e.Alpha, e.GrandAxe, e.ExcentricitySquare, e.CosTheta, e.SinTheta};
}

// Centre to origin, centre to extremity, focus to focus. The pixel fields
// hold no scroll offset: it is taken off here.
void DefinitionLines(const PaintContext& ctx, const TEllipse& e) {
  const TPt S = ctx.Shift;
  DrawDefToolSeg(ctx, e.PC - S, e.PO - S);
  DrawDefToolSeg(ctx, e.PC - S, e.PE - S);
  DrawDefToolSeg(ctx, e.Focus1 - S, e.Focus2 - S);
}
}  // namespace

void TEllipse::Evaluate(const PaintContext& ctx, TLayer& L) {
  if (IsOfKind(Kind, CanbeDeleted)) return;
  // A virtual ellipse is not drawn, like every other element, nor a drawing
  // aid while they are hidden; but an arc still ends where its points put
  // it: what is drawn from its connection point, and the file saved now,
  // read it there.
  const auto placeEndOnly = [&] {
    if (IsArc() && LayerWalks::IsLive(L.Points, PtConnect)) FixeEllipseIn(L, &ctx.Scale);
  };
  if (!IsVisible(Kind)) return placeEndOnly();
  Updated = false;
  QColor colour;
  int32_t size = 0;
  if (GetElementColorAndSize(ctx, StrokeRef(), Kind, colour, size)) return placeEndOnly();
  // Each point through a derivation while none holds: one that fails gives
  // way to a circle once and leaves the ellipse deleted.
  auto at = [&](double t) { return Evaluate(ctx, L, t); };
  if (NbrApproxSeg == 4) {
    Conic::BoxOfSides(Conic::ChainSides(Conic::PointsWith(at, kRectangleParams)), Extrema);
    return;
  }
  at(0);
  NbrApproxSeg = Conic::AtLeastThree(NbrApproxSeg);
  // The polygon's vertices go to the drawing that follows, where it keeps
  // them. Only the last one's tangent is left in Tang, so the others are
  // worked out without theirs: the point is PointAt's either way.
  KeptVertices* keep = ctx.Vertices;
  const KeptVertices::Key before = keep ? EllipseVertexKey(*this) : KeptVertices::Key{};
  const int32_t n = Conic::UsedSides(NbrApproxSeg);
  if (keep) keep->Begin();
  int32_t walked = 0;
  Conic::BoxOfPolygonWith(
      [&](double t) {
        const TPtDbl p = ++walked <= n && Updated ? PointAt(t) : at(t);
        if (keep) keep->Add(p);
        return p;
      },
      NbrApproxSeg, Extrema);
  if (keep) KeptRun = keep->Keep(n, before, EllipseVertexKey(*this));
  const bool ccw = IsOfKind(Kind, SensTrigonometrique);
  Conic::PlaceHeads(ctx, StrokeRef(), Kind, Zoom_, AdjustRotLeft, AdjustRotRight, [&](double pos, double adjust) {
    const TPtDbl P = at(pos);
    const double along = myAtan2(Tang.xx, Tang.yy);
    const double turn = adjust * Conic::kDegree;
    return std::pair{ctx.Pixel(P), ccw ? along + turn : along - turn};
  });
}

void TEllipse::Draw(const PaintContext& ctx) const {
  if (!IsVisible(Kind)) return;
  const TStroke& s = StrokeRef();
  QColor colour;
  int32_t size = 0;
  if (GetElementColorAndSize(ctx, s, Kind, colour, size)) return;
  size = Conic::ElementPenSize(ctx, size, Zoom_);
  const bool selected = IsOfKind(Kind, Selected);
  if (selected) {
    const TLayer& L = ctx.L();
    L.PointAt(Foyer1).DrawThisPoint(ctx);
    L.PointAt(Foyer2).DrawThisPoint(ctx);
    L.PointAt(Org).DrawThisPoint(ctx);
    if (IsArc()) L.PointAt(Ext).DrawThisPoint(ctx);
  }
  const bool filled = IsOfKind(s.StrokeKind, StrokeFillOpacity) && ctx.Fills;
  if (NbrApproxSeg != 4) {
    // The open chain of an arc is filled between the arc and its chord. The
    // fill takes every vertex; the outline works out those it strokes.
    // The vertices of DrawnVertices, at j * (1.0 / n), as the evaluation
    // kept them when it could.
    const int32_t n = Conic::UsedSides(Conic::AtLeastThree(NbrApproxSeg));
    const TPtDbl* vertices = ctx.Vertices ? ctx.Vertices->Find(KeptRun, n, EllipseVertexKey(*this)) : nullptr;
    size_t count = vertices ? static_cast<size_t>(n) + 1 : 0;
    std::vector<TPtDbl> worked;  // when none were kept
    const double step = 1.0 / n;
    const double lengthPx = std::abs(GrandAxe * Alpha) * Conic::PixelsPerUnit(ctx);
    const auto vertexAt = [&](int32_t j) { return vertices ? vertices[j] : PointAt(j * step); };
    const auto pointAt = [&](double t) { return PointAt(t); };
    const auto sectorAt = [&](double t0, double t1, double box[4]) {
      return ArcBox(Phi + Alpha * t0, Phi + Alpha * t1, box);
    };
    if (filled) {
      // Cut finer than its polygon on the screen, it is filled along the
      // pieces its outline is painted with.
      std::vector<std::pair<TPt, TPt>> sides = Conic::FillSides(ctx, n, lengthPx, vertexAt, pointAt, sectorAt);
      if (sides.empty()) {
        if (!vertices) {
          worked = DrawnVertices(Conic::AtLeastThree(NbrApproxSeg));
          vertices = worked.data();
          count = worked.size();
        }
        sides = Conic::PixelChain(ctx, vertices, count);
      }
      Conic::FillFigure(ctx, sides, s.FillColor, s.FillColor);
    }
    if (selected) DefinitionLines(ctx, *this);
    const bool draw = selected || IsOfKind(s.StrokeKind, StrokeVisible);
    Conic::StrokeCurve(ctx, n, lengthPx, size, colour, draw, vertexAt, pointAt, sectorAt);
    Conic::DrawHeads(ctx, s, Zoom_, [&](double pos) { return ctx.Pixel(PointAt(pos)); });
  } else {
    // The four-sided form always shows its outline and its definition lines,
    // and never arrow heads.
    const std::vector<TPtDbl> v = Conic::PointsWith([&](double t) { return PointAt(t); }, kRectangleParams);
    if (filled) Conic::FillFigure(ctx, Conic::PixelChain(ctx, v), s.FillColor, s.FillColor);
    Conic::StrokeSides(ctx, Conic::ChainSides(v), size, colour, true);
    DefinitionLines(ctx, *this);
  }
  if (ctx.ShowAll && ctx.ShowExtrema) DrawExtrema(ctx);
}

bool TEllipse::ArcBox(double th0, double th1, double box[4]) const {
  const double e2 = ExcentricitySquare;
  if (!(e2 >= 0 && e2 < 1) || !(GrandAxe >= 0)) return false;
  if (th1 < th0) std::swap(th0, th1);
  // The distance from the centre, as PointAt works it out, grows with the
  // square of the angle's cosine: the least and the most over the arc are
  // at its ends or where it crosses an axis of the ellipse.
  const double k = std::sqrt(1 - e2);
  const auto radius = [&](double c2) {
    const double D = std::sqrt(1 - e2 * c2);
    return D > 0 ? GrandAxe * k / D : GrandAxe;
  };
  constexpr double kPi = 3.14159265358979323846;
  const double c0 = std::cos(th0), c1 = std::cos(th1);
  double c2Min = std::min(c0 * c0, c1 * c1), c2Max = std::max(c0 * c0, c1 * c1);
  const double lo = th0 - 1e-9, hi = th1 + 1e-9;
  if (std::ceil(lo / kPi) * kPi <= hi) c2Max = 1;
  if (std::ceil((lo - kPi / 2) / kPi) * kPi + kPi / 2 <= hi) c2Min = 0;
  Conic::SectorBox(PCenter, radius(c2Min), radius(c2Max), CosTheta, SinTheta, th0, th1, box);
  return true;
}

void TEllipse::DrawExtrema(const PaintContext& ctx) const { Conic::DrawExtremaFrame(ctx, Extrema); }

void TEllipse::FillStar(const PaintContext& ctx, TLayer& L) {
  const TStroke& s = StrokeRef();
  if (!IsOfKind(s.StrokeKind, StrokeFillOpacity)) return;
  const std::vector<Conic::Side> sides =
      Conic::StarSides(Conic::StarVerticesWith([&](double t) { return Evaluate(ctx, L, t); }, NbrApproxSeg));
  std::vector<std::pair<TPt, TPt>> lines;
  for (const auto& [p, q] : sides) lines.emplace_back(ctx.Pixel(p), ctx.Pixel(q));
  Conic::BoxOfSides(sides, Extrema);
  // Bordered in the stroke colour, unlike every other fill.
  Conic::FillFigure(ctx, Poly, lines, s.StrokeColor, s.FillColor);
}

void TEllipse::FinishStar(const PaintContext& ctx, TLayer& L, int32_t size, const QColor& colour) {
  // Drawn with the last derivation's positions, before the walk evaluates.
  DefinitionLines(ctx, *this);
  const std::vector<TPtDbl> v =
      Conic::StarVerticesWith([&](double t) { return Evaluate(ctx, L, t); }, NbrApproxSeg);
  Conic::StrokeSides(ctx, Conic::StarSides(v), size, colour, true, Extrema);
}
