#include "geometry/Angles.h"

#include <cmath>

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

bool CGraphModule::SegSegIntersection(bool limited, const TPtDbl& A, const TPtDbl& B, const TPtDbl& M, const TPtDbl& N,
                                      TPtDbl& I) {
  const TPtDbl AB = B - A, MN = N - M, AM = M - A;
  const double den = Det(MN, AB);
  // Parallel or collinear pieces (or a piece of no length) have no single
  // meeting point; an infinite line parameter would put one at infinity.
  if (den == 0) return false;
  const double t = Det(MN, AM) / den;
  if (std::isnan(t)) return false;
  const double u = Det(AB, AM) / den;
  if (limited && (t < 0 || t > 1 || u < 0 || u > 1)) return false;
  const TPtDbl P = A + AB * t;
  if (!std::isfinite(P.xx) || !std::isfinite(P.yy)) return false;
  I = P;
  return true;
}
