#include "model/HoverFrames.h"

#include "model/elements/ConicShared.h"
#include "geometry/TEchelle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

using namespace CGraphModule;

namespace {
// Beyond this a curve's evaluation could overflow (a product of coordinates
// and weights) and give a vertex that is not a number, which rounds to pixel
// 0 wherever the frame lies. No drawing comes near it.
constexpr double kLargest = 1e150;

bool Usable(double v) { return std::isfinite(v) && std::fabs(v) < kLargest; }

// A pixel coordinate held the way ToInt32 holds it: within the Int32 range.
double ClampToPixels(double v) {
  constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  return std::clamp(v, lo, hi);
}

// The pixel span of user span [lo, hi] along one axis (the factor may be
// negative), grown by `margin` pixels and by the coordinates' last bits.
void Span(double lo, double hi, double alpha, double beta, double margin, double& from, double& to) {
  const double a = lo * alpha + beta, b = hi * alpha + beta;
  const double grow = margin + 1e-9 * (std::fabs(lo) + std::fabs(hi)) * std::fabs(alpha);
  from = ClampToPixels(std::min(a, b)) - grow;
  to = ClampToPixels(std::max(a, b)) + grow;
}
}  // namespace

HoverFrame HoverFrame::OfPixels(const TPt& a, const TPt& b) {
  HoverFrame f;
  f.usable_ = true;
  f.left_ = std::min(a.x, b.x) - 1.0;
  f.right_ = std::max(a.x, b.x) + 1.0;
  f.top_ = std::min(a.y, b.y) - 1.0;
  f.bottom_ = std::max(a.y, b.y) + 1.0;
  return f;
}

HoverFrame HoverFrame::OfUserBox(double xMin, double xMax, double yMin, double yMax, const TEchelle& E) {
  HoverFrame f;
  for (double v : {xMin, xMax, yMin, yMax, E.alpha.xx, E.alpha.yy, E.beta.xx, E.beta.yy})
    if (!Usable(v)) return f;
  // Each vertex is rounded to the nearest pixel: half a pixel at most; two
  // leave room to spare.
  constexpr double kMargin = 2.0;
  Span(xMin, xMax, E.alpha.xx, E.beta.xx, kMargin, f.left_, f.right_);
  Span(yMin, yMax, E.alpha.yy, E.beta.yy, kMargin, f.top_, f.bottom_);
  f.usable_ = true;
  return f;
}

HoverFrame HoverFrame::OfUserPoints(std::initializer_list<TPtDbl> points, const TEchelle& E) {
  if (points.size() == 0) return {};
  double xMin = points.begin()->xx, xMax = xMin, yMin = points.begin()->yy, yMax = yMin;
  for (const TPtDbl& p : points) {
    if (!Usable(p.xx) || !Usable(p.yy)) return {};
    xMin = std::min(xMin, p.xx), xMax = std::max(xMax, p.xx);
    yMin = std::min(yMin, p.yy), yMax = std::max(yMax, p.yy);
  }
  return OfUserBox(xMin, xMax, yMin, yMax, E);
}

bool HoverFrame::Rejects(const TPt& mouse, double best) const {
  if (!usable_) return false;
  const double mx = mouse.x, my = mouse.y;
  const double dx = std::max({left_ - mx, 0.0, mx - right_});
  const double dy = std::max({top_ - my, 0.0, my - bottom_});
  return dx * dx + dy * dy >= best;
}

bool CGraphModule::HullRejects(const TPtDbl (&points)[4], const TEchelle& E, const TPt& mouse, double best) {
  constexpr double kFarPixels = 1e8;
  double x[4], y[4];
  for (int k = 0; k < 4; ++k) {
    x[k] = points[k].xx * E.alpha.xx + E.beta.xx, y[k] = points[k].yy * E.alpha.yy + E.beta.yy;
    if (!Usable(x[k]) || !Usable(y[k]) || std::fabs(x[k]) > kFarPixels || std::fabs(y[k]) > kFarPixels) return false;
  }
  const double mx = mouse.x, my = mouse.y;
  // Inside one of the four triangles of the points: inside the hull.
  auto side = [&](int a, int b) { return (x[b] - x[a]) * (my - y[a]) - (y[b] - y[a]) * (mx - x[a]); };
  auto inTriangle = [&](int a, int b, int c) {
    const double s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
    return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
  };
  if (inTriangle(0, 1, 2) || inTriangle(0, 1, 3) || inTriangle(0, 2, 3) || inTriangle(1, 2, 3)) return false;
  // Outside, the hull's nearest point lies on an edge, one of the six
  // segments between the points (the others lie inside).
  double nearest = std::numeric_limits<double>::infinity();
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) {
      const double dx = x[b] - x[a], dy = y[b] - y[a], len2 = dx * dx + dy * dy;
      const double t = len2 > 0 ? std::clamp(((mx - x[a]) * dx + (my - y[a]) * dy) / len2, 0.0, 1.0) : 0.0;
      nearest = std::min(nearest, std::hypot(x[a] + t * dx - mx, y[a] + t * dy - my));
    }
  // Each end is rounded to its pixel: half a pixel's diagonal at most; two
  // leave room to spare, as for the ring.
  constexpr double kMargin = 2.0;
  const double gap = std::max(0.0, nearest - kMargin);
  return gap * gap >= best;
}

bool CGraphModule::RingRejects(const TPtDbl& centre, double major, double minor, double turn, const TEchelle& E,
                               const TPt& mouse, double best) {
  for (double v : {centre.xx, centre.yy, major, minor, turn, E.alpha.xx, E.alpha.yy, E.beta.xx, E.beta.yy})
    if (!Usable(v)) return false;
  if (minor < 0 || major < minor || turn < 0) return false;
  const double sx = std::fabs(E.alpha.xx), sy = std::fabs(E.alpha.yy);
  // Pixels far beyond any screen: no rejection rather than arithmetic near
  // the edge of the pixel range.
  constexpr double kFarPixels = 1e8;
  const double cx = centre.xx * E.alpha.xx + E.beta.xx, cy = centre.yy * E.alpha.yy + E.beta.yy;
  const double outer = major * std::max(sx, sy);
  if (std::fabs(cx) + outer > kFarPixels || std::fabs(cy) + outer > kFarPixels) return false;
  const double squeezed = minor > 0 ? turn * (major / minor) : std::numeric_limits<double>::infinity();
  const double inner = squeezed < std::numbers::pi ? minor * std::cos(squeezed / 2.0) * std::min(sx, sy) : 0.0;
  const double d = std::hypot(double(mouse.x) - cx, double(mouse.y) - cy);
  // Each vertex is rounded to its pixel: half a pixel's diagonal at most;
  // two leave room to spare.
  constexpr double kMargin = 2.0;
  const double gap = std::max({0.0, d - outer - kMargin, inner - kMargin - d});
  return gap * gap >= best;
}

bool CGraphModule::EllipseRejects(const TPtDbl& centre, double major, double minor, double cosTheta,
                                  double sinTheta, double turn, const TEchelle& E, const TPt& mouse, double best) {
  for (double v : {centre.xx, centre.yy, major, minor, cosTheta, sinTheta, turn, E.alpha.xx, E.alpha.yy, E.beta.xx,
                   E.beta.yy})
    if (!Usable(v)) return false;
  if (minor <= 0 || major < minor || turn < 0 || E.alpha.xx == 0 || E.alpha.yy == 0) return false;
  // Directions that are not of unit length would bend the elliptic radius.
  if (std::fabs(cosTheta * cosTheta + sinTheta * sinTheta - 1.0) > 1e-9) return false;
  const double sx = std::fabs(E.alpha.xx), sy = std::fabs(E.alpha.yy);
  constexpr double kFarPixels = 1e8;
  const double cx = centre.xx * E.alpha.xx + E.beta.xx, cy = centre.yy * E.alpha.yy + E.beta.yy;
  const double outer = major * std::max(sx, sy);
  if (std::fabs(cx) + outer > kFarPixels || std::fabs(cy) + outer > kFarPixels) return false;
  // The mouse back in user units, about the centre, along the axes.
  const double px = (double(mouse.x) - cx) / E.alpha.xx, py = (double(mouse.y) - cy) / E.alpha.yy;
  const double u = px * cosTheta + py * sinTheta, v = -px * sinTheta + py * cosTheta;
  const double s = std::hypot(u / major, v / minor);
  if (!std::isfinite(s)) return false;
  const double squeezed = turn * (major / minor);
  const double shrunk = squeezed < std::numbers::pi ? std::cos(squeezed / 2.0) : 0.0;
  const double inradius = minor * std::min(sx, sy);
  // The last bits of the arithmetic above, beside the rounding of the
  // vertices.
  const double margin = 2.0 + 1e-9 * (std::fabs(cx) + std::fabs(cy) + outer);
  const double gap = std::max({0.0, (s - 1.0) * inradius - margin, (shrunk - s) * inradius - margin});
  return gap * gap >= best;
}

double CGraphModule::LargestTurn(const std::vector<double>& t, double alpha, bool closed) {
  double largest = 0;
  auto between = [&](double from, double to) {
    // The angle between the two directions, the smaller way round.
    const double r = std::fmod(std::fabs(alpha * (to - from)), 2.0 * std::numbers::pi);
    largest = std::max(largest, std::min(r, 2.0 * std::numbers::pi - r));
  };
  for (size_t k = 1; k < t.size(); ++k) between(t[k - 1], t[k]);
  if (closed && t.size() > 1) between(t[t.size() - 2], t.front());
  return largest;
}

double CGraphModule::LastPolygonParam(int32_t n) {
  n = Conic::UsedSides(n);
  if (n <= 0) return 0.0;
  // As Conic::PolygonParams computes it, to the last bit.
  const double h = 1.0 / n;
  return n * h;
}
