#include "geometry/Angles.h"

#include "geometry/NearlyParallel.h"

#include <algorithm>
#include <cmath>
#include <limits>

double CGraphModule::myAtan2(double a, double b) {
  double r = std::atan2(b, a);
  // The turn is 6.2831853 as the stored drawings know it, not 2 pi.
  if (r < 0) r += 6.2831853;
  return r;
}

double CGraphModule::myAtan(double p, double q) {
  if (std::fabs(q) < 1e-30) q = 1e-30;
  if (std::fabs(p) < 1e-30) p = 1e-30;
  const double r = std::atan2(p, q);
  if (std::isnan(r)) return p >= 0 ? 1.570796325 : -1.570796325;
  return r;
}

double CGraphModule::Det(const TPtDbl& P, const TPtDbl& Q) {
  // Two separately rounded products, so that parallel vectors with exact
  // coordinates give exactly 0.
  volatile double a = P.xx * Q.yy;
  volatile double b = P.yy * Q.xx;
  return a - b;
}

bool CGraphModule::ParallelWithinRounding(double det, const TPtDbl& u, const TPtDbl& v, double size) {
  // Each end is off by half a rounding of the largest coordinate, and the
  // lines of the constructions, placed through a turn's sine and cosine
  // and cut to the view, by a few more: 256 roundings leave room for those
  // and still tell apart any two directions a drawing can show. An exact 0
  // (a piece of no length) is parallel to everything.
  constexpr double kRoundings = 256 * std::numeric_limits<double>::epsilon();
  return std::fabs(det) <= kRoundings * size * (u.Len() + v.Len());
}

double CGraphModule::SizeOfEnds(const TPtDbl& A, const TPtDbl& B, const TPtDbl& M, const TPtDbl& N) {
  return std::max({std::fabs(A.xx), std::fabs(A.yy), std::fabs(B.xx), std::fabs(B.yy), std::fabs(M.xx),
                   std::fabs(M.yy), std::fabs(N.xx), std::fabs(N.yy)});
}

bool CGraphModule::SegSegIntersection(bool limited, const TPtDbl& A, const TPtDbl& B, const TPtDbl& M, const TPtDbl& N,
                                      TPtDbl& I) {
  const TPtDbl AB = B - A, MN = N - M, AM = M - A;
  const double den = Det(MN, AB);
  // Parallel or collinear pieces (or a piece of no length) have no single
  // meeting point; an infinite line parameter would put one at infinity,
  // and one that rounding alone keeps finite somewhere out of any drawing.
  if (den == 0 || ParallelWithinRounding(den, MN, AB, SizeOfEnds(A, B, M, N))) return false;
  const double t = Det(MN, AM) / den;
  if (std::isnan(t)) return false;
  const double u = Det(AB, AM) / den;
  if (limited && (t < 0 || t > 1 || u < 0 || u > 1)) return false;
  const TPtDbl P = A + AB * t;
  if (!std::isfinite(P.xx) || !std::isfinite(P.yy)) return false;
  I = P;
  return true;
}
