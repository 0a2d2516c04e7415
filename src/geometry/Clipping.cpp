#include "geometry/Clipping.h"

#include "platform/DoubleToInt.h"
#include "geometry/TEchelle.h"
#include "platform/Framework.h"

#include <cmath>

void CGraphModule::Code(double x, double y, int& c, double xmin, double xmax, double ymin, double ymax) {
  c = 0;
  if (x < xmin) c |= 1;
  if (x > xmax) c |= 2;
  if (y < ymin) c |= 4;
  if (y > ymax) c |= 8;
}

void CGraphModule::Ecrete(double& x1, double& y1, double& x2, double& y2, const TRectDbl& window) {
  const double xmin = window.xMin, xmax = window.xMax, ymin = window.yMin, ymax = window.yMax;
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
  double X1 = x1, Y1 = y1, X2 = x2, Y2 = y2;
  int c1, c2;
  Code(X1, Y1, c1, xmin, xmax, ymin, ymax);
  Code(X2, Y2, c2, xmin, xmax, ymin, ymax);
  for (int passes = 0; (c1 != 0 || c2 != 0) && passes < 1000; ++passes) {
    // Both ends beyond one side: the segment misses the window. This also
    // rules out every division below by a zero difference, since an end can
    // only be beyond a side the segment runs parallel to if both are.
    if ((c1 & c2) != 0) return;
    const int c = c1 != 0 ? c1 : c2;
    double x = 0, y = 0;
    // The candidate of the last set bit is kept, as the stored constructions
    // were drawn with.
    if (c & 1) { x = xmin; y = Y1 + ((Y2 - Y1) * (xmin - X1)) / (X2 - X1); }
    if (c & 2) { x = xmax; y = Y1 + ((Y2 - Y1) * (xmax - X1)) / (X2 - X1); }
    if (c & 4) { y = ymin; x = X1 + ((X2 - X1) * (ymin - Y1)) / (Y2 - Y1); }
    if (c & 8) { y = ymax; x = X1 + ((X2 - X1) * (ymax - Y1)) / (Y2 - Y1); }
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (c == c1) {
      X1 = x;
      Y1 = y;
      Code(X1, Y1, c1, xmin, xmax, ymin, ymax);
    } else {
      X2 = x;
      Y2 = y;
      Code(X2, Y2, c2, xmin, xmax, ymin, ymax);
    }
    Framework::YieldToFramework();
  }
  if (c1 != 0 || c2 != 0) return;  // never settled inside: leave the segment as it was
  x1 = X1;
  y1 = Y1;
  x2 = X2;
  y2 = Y2;
}

void CGraphModule::GetClippedSegment(const TPtDbl& P, double angle, double& x1, double& y1, double& x2, double& y2,
                                     const TRectDbl& window) {
  const double dx = std::cos(angle) * 5000, dy = std::sin(angle) * 5000;
  x1 = P.xx - dx;
  y1 = P.yy + dy;
  x2 = P.xx + dx;
  y2 = P.yy - dy;
  Ecrete(x1, y1, x2, y2, window);
}

void CGraphModule::ScaleLine(const TPtDbl& a, const TPtDbl& b, const TEchelle& E, TPt& A, TPt& B) {
  constexpr double kReach = kPixelReach;
  double x1 = a.xx * E.alpha.xx + E.beta.xx, y1 = a.yy * E.alpha.yy + E.beta.yy;
  double x2 = b.xx * E.alpha.xx + E.beta.xx, y2 = b.yy * E.alpha.yy + E.beta.yy;
  const auto within = [](double x, double y) { return std::abs(x) <= kReach && std::abs(y) <= kReach; };
  if (!within(x1, y1) || !within(x2, y2)) {
    TRectDbl reach;
    reach.xMin = reach.yMin = -kReach;
    reach.xMax = reach.yMax = kReach;
    // A line that misses the reach, or one not a number, stays as it was:
    // clamped, it is out of every view all the same.
    Ecrete(x1, y1, x2, y2, reach);
  }
  A.Set(ToInt32(x1), ToInt32(y1));
  B.Set(ToInt32(x2), ToInt32(y2));
}

bool CGraphModule::WithinPixelReach(const TPtDbl& p, const TEchelle& E) {
  const double x = p.xx * E.alpha.xx + E.beta.xx, y = p.yy * E.alpha.yy + E.beta.yy;
  return std::abs(x) <= kPixelReach && std::abs(y) <= kPixelReach;
}
