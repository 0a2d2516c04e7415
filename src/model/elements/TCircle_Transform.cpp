#include "model/elements/TCircle.h"

#include "model/HoverFrames.h"
#include "model/elements/ConicFineStroke.h"
#include "model/elements/ConicShared.h"
#include "model/elements/TPoint.h"
#include "geometry/KindWord.h"
#include "model/layers/TLayer.h"

#include <algorithm>
#include <cmath>

using namespace CGraphModule;

void TCircle::ClosestDistanceSquare(TLayer& L, const TEchelle& E, const TPt& mouse, int32_t index, double& best,
                                    uint64_t& bestKind, int32_t& bestIndex) {
  Kind = ResetBit(Kind, Selected);
  Updated = false;
  if (HoverFrameRejection) {
    // The walk along the polygon derives the shape at its first vertex; it
    // does so here, so that a circle passed over still leaves its radius,
    // angles, pixel fields and arc connection point as the walk would.
    Evaluate(L, 0.0);
    const TPtDbl c = L.PointAt(Center).PP;
    const HoverFrame frame = HoverFrame::OfUserBox(c.xx - Rayon, c.xx + Rayon, c.yy - Rayon, c.yy + Rayon, E);
    if (frame.Rejects(mouse, best)) {
      Evaluate(L, LastPolygonParam(NbrApproxSeg));  // Theta as the walk's last vertex leaves it
      return;
    }
  }
  // The stored side count as it is: unlike the drawing, the hover test does
  // not raise it to 3.
  const std::vector<double>& t = Conic::PolygonParams(NbrApproxSeg);
  // A mouse well inside the circle, or well outside it near its frame's
  // corners, is no nearer to a side than the best so far.
  if (HoverFrameRejection && t.size() > 1 &&
      RingRejects(L.PointAt(Center).PP, Rayon, Rayon, LargestTurn(t, Alpha, Org == Ext), E, mouse, best)) {
    Evaluate(L, LastPolygonParam(NbrApproxSeg));
    return;
  }
  const std::vector<TPtDbl> v = ApproxVertices(L, NbrApproxSeg);
  // A curve painted finer than its polygon (large on the screen) is found
  // where it is painted, not along the sides it is stored with.
  const auto n = static_cast<int32_t>(v.size()) - 1;
  const TPtDbl centre = L.PointAt(Center).PP;
  const double radius = std::abs(Rayon);
  const double lengthPx = radius * std::abs(Alpha) * std::max(std::abs(E.alpha.xx), std::abs(E.alpha.yy));
  if (n > 0 && Conic::HitCurve(
                   E, n, lengthPx, mouse, index, Circle, best, bestKind, bestIndex, TArg,
                   [&](int32_t j) { return v[static_cast<size_t>(j)]; }, [&](double u) { return PointAt(L, u); },
                   [&](double t0, double t1, double box[4]) {
                     Conic::SectorBox(centre, radius, radius, Rayon < 0 ? -1.0 : 1.0, 0.0, Phi + Alpha * t0,
                                      Phi + Alpha * t1, box);
                     return true;
                   }))
    return;
  Conic::HitSides(E, v, t, mouse, index, Circle, best, bestKind, bestIndex, TArg);
}

bool TCircle::IsPtInside(const TLayer& L, int32_t i) const {
  const TPtDbl M = L.PointAt(Center).PP;
  // The radius the points give now: the cached one may be older than a move.
  const double radius = (L.PointAt(Org).PP - M).Len();
  return (L.PointAt(i).PP - M).Len() - radius < 0;
}

void TCircle::Shift(TLayer& L, const TPt& d, const TEchelle& E) {
  Conic::WalkPoints(L, DefiningPoints(), [&](TPoint& p) { p.Shift(L, d, E); });
}

void TCircle::Shift(TLayer& L, const TPtDbl& d) {
  Conic::WalkPoints(L, DefiningPoints(), [&](TPoint& p) { p.Shift(L, d); });
}

void TCircle::Zoom(TLayer& L, const TPtDbl& factors, const TRectDbl& frame) {
  Conic::WalkPoints(L, DefiningPoints(), [&](TPoint& p) { p.Zoom(L, factors, frame); });
  Zoom_ *= std::max(factors.xx, factors.yy);
  L.AddModif();
}

void TCircle::Rotate(TLayer& L, double angle, const TPtDbl& centre) {
  Conic::WalkPoints(L, DefiningPoints(), [&](TPoint& p) { p.Rotate(L, angle, centre); });
  L.AddModif();
}

void TCircle::Flip(TLayer& L, int32_t direction, const TRectDbl& frame) {
  Conic::WalkPoints(L, DefiningPoints(), [&](TPoint& p) { p.Flip(L, direction, frame); });
  // A single mirror turns the arc's sense round; mirroring both ways is a
  // half turn, which keeps it. A full circle keeps its sense in any case.
  if ((direction == 1 || direction == 2) && IsArc()) Conic::ToggleOrientation(L, Kind);
  L.AddModif();
}

void TCircle::Swap(TLayer& L) {
  Updated = false;
  Evaluate(L, 0.0);  // derives the shape from the points as they are now
  const TPtDbl c = L.PointAt(Center).PP;
  const double r = (L.PointAt(Ext).PP - c).Len();
  const TPtDbl end = Evaluate(L, 1.0);
  // The new extremity keeps its distance from the centre and takes the old
  // origin's direction.
  const TPtDbl start(c.xx + r * std::cos(Phi), c.yy + r * std::sin(Phi));
  L.PointAt(Org).PP.Set(end);
  L.PointAt(Ext).PP.Set(start);
  Conic::ToggleOrientation(L, Kind);
  Kind = ToggleBit(Kind, Swapped);
  L.AddModif();
  Updated = false;
}
