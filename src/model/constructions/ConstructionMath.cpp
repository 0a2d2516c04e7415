#include "model/constructions/ConstructionMath.h"

#include "geometry/Angles.h"
#include "geometry/Clipping.h"
#include "geometry/NearlyParallel.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"

#include <algorithm>
#include <cmath>

namespace ConstructionMath {
namespace {
constexpr double kQuarterTurn = 1.570796325;
// A side end this close (squared) to the vertex gives no direction.
constexpr double kOnVertex = 1e-6;
// Twice what the turn of 6.2831853 the angles of the lines are taken in
// lacks of 2 pi (7.2e-9): the sine below which two construction lines may be
// parallel.
constexpr double kLineDirection = 1.5e-8;
}  // namespace

std::optional<TPtDbl> ProjectOnLine(const TPtDbl& P, const TPtDbl& A, const TPtDbl& B) {
  const double dx = B.xx - A.xx;
  const double dy = B.yy - A.yy;
  const double L = dx * dx + dy * dy;
  if (L == 0.0) return std::nullopt;
  // A point already on the line stays exactly where it is: the foot worked
  // out again from a foot lies within rounding of it, not on it, and an
  // aligned point would creep by a last bit at every evaluation.
  const double across = dx * (P.yy - A.yy) - dy * (P.xx - A.xx);
  const double size = std::max({1.0, std::fabs(A.xx), std::fabs(A.yy), std::fabs(B.xx), std::fabs(B.yy),
                                std::fabs(P.xx), std::fabs(P.yy)});
  if (std::fabs(across) <= 1e-12 * size * std::sqrt(L)) return P;
  const double t = (dx * (P.xx - A.xx) + dy * (P.yy - A.yy)) / L;
  return TPtDbl(A.xx + dx * t, A.yy + dy * t);
}

TPtDbl PerpendicularFoot(const TPtDbl& P, const TPtDbl& A, const TPtDbl& B) {
  const double dx = B.xx - A.xx;
  const double dy = B.yy - A.yy;
  const double L = dx * dx + dy * dy;
  const double t = L == 0.0 ? 10000.0 : ((P.xx - A.xx) * dx + (P.yy - A.yy) * dy) / L;
  return {A.xx + dx * t, A.yy + dy * t};
}

std::optional<TPtDbl> SegmentCrossing(const TPtDbl& A, const TPtDbl& B, const TPtDbl& D, const TPtDbl& E) {
  TPtDbl I;
  if (!CGraphModule::SegSegIntersection(true, A, B, D, E, I)) return std::nullopt;
  return I;
}

std::optional<TPtDbl> SegmentCrossing(const TPtDbl& A, const TPtDbl& B, bool abLine, const TPtDbl& D, const TPtDbl& E,
                                      bool deLine) {
  if (!abLine && !deLine) return SegmentCrossing(A, B, D, E);
  const TPtDbl AB = B - A, DE = E - D, AD = D - A;
  const double den = CGraphModule::Det(DE, AB);
  // Parallel, or a line of no direction; or parallel as nearly as the
  // coordinates of the ends can say, which is how lines drawn from points
  // exactly on one line come out. A construction's line is laid at an angle
  // of a turn of 6.2831853, as stored drawings were drawn: its direction is
  // only known to within what that turn lacks of a true one, and two lines
  // closer to parallel than that may well be parallel.
  if (den == 0 || CGraphModule::ParallelWithinRounding(den, DE, AB, CGraphModule::SizeOfEnds(A, B, D, E)) ||
      std::fabs(den) <= kLineDirection * AB.Len() * DE.Len())
    return std::nullopt;
  const double t = CGraphModule::Det(DE, AD) / den;
  const double u = CGraphModule::Det(AB, AD) / den;
  if (std::isnan(t) || std::isnan(u)) return std::nullopt;
  if (!abLine && (t < 0 || t > 1)) return std::nullopt;
  if (!deLine && (u < 0 || u > 1)) return std::nullopt;
  const TPtDbl I = A + AB * t;
  if (!std::isfinite(I.xx) || !std::isfinite(I.yy)) return std::nullopt;
  return I;
}

double DirectionAngle(const TPtDbl& A, const TPtDbl& B) { return CGraphModule::myAtan2(B.xx - A.xx, B.yy - A.yy); }

double PerpendicularAngle(const TPtDbl& A, const TPtDbl& B) { return kQuarterTurn - DirectionAngle(A, B); }

LineEnds ClippedLine(const TPtDbl& P, double angle, const TRectDbl& window) {
  LineEnds e;
  CGraphModule::GetClippedSegment(P, angle, e.org.xx, e.org.yy, e.ext.xx, e.ext.yy, window);
  return e;
}

namespace {
double SideAngle(const TPtDbl& vertex, const TPtDbl& org, const TPtDbl& ext) {
  TPtDbl V = org - vertex;
  if (V.LenSquare() <= kOnVertex) V = ext - vertex;
  return CGraphModule::myAtan(V.yy, V.xx);
}
}  // namespace

AngleParts SplitAngle(const TPtDbl& A1, const TPtDbl& B1, const TPtDbl& A2, const TPtDbl& B2, int n) {
  AngleParts r;
  const std::optional<TPtDbl> I = SegmentCrossing(A1, B1, A2, B2);
  if (!I || n < 1) return r;
  r.found = true;
  r.vertex = *I;
  const double a1 = SideAngle(r.vertex, A1, B1);
  const double a2 = SideAngle(r.vertex, A2, B2);
  // The difference brought into (-pi, pi] through its cosine and sine.
  const double c = std::cos(a1) * std::cos(a2) + std::sin(a1) * std::sin(a2);
  const double s = (-std::sin(a1)) * std::cos(a2) + std::cos(a1) * std::sin(a2);
  r.start = a1;
  r.step = CGraphModule::myAtan(s, c) / static_cast<double>(n);
  return r;
}

std::vector<double> DivisionParameters(int n) {
  std::vector<double> t;
  if (n < 1) return t;
  const double step = 1.0 / static_cast<double>(n);
  for (int k = 0; k < n; ++k) t.push_back(step * k);
  return t;
}
}  // namespace ConstructionMath

bool CGraphModule::GetPtInterAndAngle(const TLayer& L, bool, int n, int first, int second, TPtDbl& vertex,
                                      double& start, double& step) {
  const TSegment& s1 = L.SegmentAt(first);
  const TSegment& s2 = L.SegmentAt(second);
  const ConstructionMath::AngleParts a =
      ConstructionMath::SplitAngle(L.PointAt(s1.Org).PP, L.PointAt(s1.Ext).PP, L.PointAt(s2.Org).PP,
                                   L.PointAt(s2.Ext).PP, n);
  vertex.Set(a.vertex);
  start = a.start;
  step = a.step;
  return a.found;
}
