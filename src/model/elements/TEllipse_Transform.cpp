#include "model/elements/TEllipse.h"

#include "model/HoverFrames.h"
#include "model/elements/ConicFineStroke.h"
#include "model/elements/ConicShared.h"
#include "model/elements/TPoint.h"
#include "geometry/KindWord.h"
#include "model/layers/TLayer.h"

#include <algorithm>
#include <cmath>

using namespace CGraphModule;

void TEllipse::ClosestDistanceSquare(TLayer& L, const TEchelle& E, const TPt& mouse, int32_t index, double& best,
                                     uint64_t& bestKind, int32_t& bestIndex) {
  Kind = ResetBit(Kind, Selected);
  Updated = false;
  Evaluate(L, 0);  // derives the shape from the points as they are now
  // Every vertex lies within the semi-major axis of the centre, the
  // four-sided form's too. An ellipse that gave way to a circle keeps older
  // axes: it is always walked.
  if (HoverFrameRejection && Updated) {
    const double a = GrandAxe;
    const HoverFrame frame =
        HoverFrame::OfUserBox(PCenter.xx - a, PCenter.xx + a, PCenter.yy - a, PCenter.yy + a, E);
    if (frame.Rejects(mouse, best)) {
      // Tang as the walk's last vertex leaves it.
      Evaluate(L, NbrApproxSeg == 4 ? 0.875 : LastPolygonParam(NbrApproxSeg));
      return;
    }
  }
  // The four-sided form is hit along the sides it is drawn with; every other
  // count along the polygon, as stored (no raising to 3).
  static const std::vector<double> fourSided{0.875, 0.25, 0.375, 0.75, 0.875};
  const std::vector<double>& t = NbrApproxSeg == 4 ? fourSided : Conic::PolygonParams(NbrApproxSeg);
  // A mouse well inside the ellipse, or well outside it, is no nearer to a
  // side than the best so far.
  if (HoverFrameRejection && Updated && t.size() > 1 &&
      [&] {
        const double minor = GrandAxe * std::sqrt(1.0 - ExcentricitySquare), turn = LargestTurn(t, Alpha, false);
        return RingRejects(PCenter, GrandAxe, minor, turn, E, mouse, best) ||
               EllipseRejects(PCenter, GrandAxe, minor, CosTheta, SinTheta, turn, E, mouse, best);
      }()) {
    Evaluate(L, NbrApproxSeg == 4 ? 0.875 : LastPolygonParam(NbrApproxSeg));  // Tang as the walk leaves it
    return;
  }
  const std::vector<TPtDbl> v = Conic::PointsWith([&](double u) { return Evaluate(L, u); }, t);
  // A curve painted finer than its polygon (large on the screen) is found
  // where it is painted, not along the sides it is stored with.
  const auto n = static_cast<int32_t>(v.size()) - 1;
  const double lengthPx = std::abs(GrandAxe * Alpha) * std::max(std::abs(E.alpha.xx), std::abs(E.alpha.yy));
  if (NbrApproxSeg != 4 && n > 0 &&
      Conic::HitCurve(
          E, n, lengthPx, mouse, index, Ellipse, best, bestKind, bestIndex, TArg,
          [&](int32_t j) { return v[static_cast<size_t>(j)]; }, [&](double u) { return PointAt(u); },
          [&](double t0, double t1, double box[4]) { return ArcBox(Phi + Alpha * t0, Phi + Alpha * t1, box); }))
    return;
  Conic::HitSides(E, v, t, mouse, index, Ellipse, best, bestKind, bestIndex, TArg);
}

bool TEllipse::IsPtInside(const TLayer& L, int32_t i) const {
  const TPtDbl P = L.PointAt(i).PP;
  const TPtDbl F1 = L.PointAt(Foyer1).PP;
  const TPtDbl F2 = L.PointAt(Foyer2).PP;
  const TPtDbl O = L.PointAt(Org).PP;
  return (P - F1).Len() + (P - F2).Len() < (O - F1).Len() + (O - F2).Len();
}

void TEllipse::Shift(TLayer& L, const TPt& d, const TEchelle& E) {
  Conic::WalkPoints(L, DefiningPoints(), [&](TPoint& p) { p.Shift(L, d, E); });
}

void TEllipse::Shift(TLayer& L, const TPtDbl& d) {
  Conic::WalkPoints(L, DefiningPoints(), [&](TPoint& p) { p.Shift(L, d); });
}

void TEllipse::Zoom(TLayer& L, const TPtDbl& factors, const TRectDbl& frame) {
  Conic::WalkPoints(L, DefiningPoints(), [&](TPoint& p) { p.Zoom(L, factors, frame); });
  Zoom_ *= std::max(factors.xx, factors.yy);
  L.AddModif();
}

void TEllipse::Rotate(TLayer& L, double angle, const TPtDbl& centre) {
  Conic::WalkPoints(L, DefiningPoints(), [&](TPoint& p) { p.Rotate(L, angle, centre); });
  L.AddModif();
}

void TEllipse::Flip(TLayer& L, int32_t direction, const TRectDbl& frame) {
  Conic::WalkPoints(L, DefiningPoints(), [&](TPoint& p) { p.Flip(L, direction, frame); });
  // A single mirror turns the sense round (for a full ellipse, the way its
  // heads point); mirroring both ways is a half turn, which keeps it.
  if (direction == 1 || direction == 2) Conic::ToggleOrientation(L, Kind);
  L.AddModif();
}

void TEllipse::Swap(TLayer& L) {
  Updated = false;
  Evaluate(L, 0.0);  // derives the shape from the points as they are now
  const double r = (L.PointAt(Ext).PP - PCenter).Len();
  const TPtDbl end = Evaluate(L, 1.0);
  // The new extremity keeps its distance from the centre and takes the old
  // origin's direction (Phi is measured from the major axis).
  const TPtDbl start = PCenter + TPtDbl(r * std::cos(Phi), r * std::sin(Phi)).Rotate(TPtDbl(CosTheta, SinTheta));
  L.PointAt(Org).PP.Set(end);
  L.PointAt(Ext).PP.Set(start);
  Conic::ToggleOrientation(L, Kind);
  Kind = ToggleBit(Kind, Swapped);
  L.AddModif();
  Updated = false;
}
