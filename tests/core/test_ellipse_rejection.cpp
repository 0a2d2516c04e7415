// The hover search passes over a curve's chords when the mouse lies outside
// the hull of its control points, farther than the best so far: never when a
// chord, its ends rounded to pixels, is nearer, and more often than the box
// of the control points does.
//
// The hover search passes over an ellipse's polygon when the mouse lies far
// from the ellipse itself, inside or outside, by the mouse's elliptic radius.
// Whatever the ellipse, its turn, the scale (axes of different sizes, y
// upwards) and the number of sides: never when a side, its vertices rounded
// to pixels as the measure rounds them, is nearer than the best so far; and
// it passes over mice inside a flat ellipse that the ring about the centre
// cannot.
#include "geometry/TEchelle.h"
#include "geometry/TPt.h"
#include "geometry/TPtDbl.h"
#include "model/HoverFrames.h"

#include <gtest/gtest.h>

#include <random>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

using namespace CGraphModule;

namespace {
struct EllipseCase {
  double cx, cy, major, minor, theta;
  double ax, ay;  // pixels per user unit
  int sides;
};

TEchelle Scale(double ax, double ay) {
  TEchelle E;
  E.alpha = TPtDbl(ax, ay);
  E.beta = TPtDbl(400.0, 300.0);
  return E;
}

// The polygon's vertices in pixels, rounded: at even turns from the major
// axis, on the ellipse.
std::vector<TPt> Vertices(const EllipseCase& c, const TEchelle& E) {
  std::vector<TPt> out;
  for (int k = 0; k <= c.sides; ++k) {
    const double th = 2.0 * std::numbers::pi * k / c.sides;
    const double u = c.major * std::cos(th), v = c.minor * std::sin(th);
    // A point of the ellipse at parameter th (its turn from the centre
    // differs, less than the parameter's step times major / minor).
    const double x = c.cx + u * std::cos(c.theta) - v * std::sin(c.theta);
    const double y = c.cy + u * std::sin(c.theta) + v * std::cos(c.theta);
    out.emplace_back(static_cast<int32_t>(std::lround(x * E.alpha.xx + E.beta.xx)),
                     static_cast<int32_t>(std::lround(y * E.alpha.yy + E.beta.yy)));
  }
  return out;
}

double SquaredDistanceToSides(const std::vector<TPt>& v, double mx, double my) {
  double best = std::numeric_limits<double>::infinity();
  for (size_t k = 1; k < v.size(); ++k) {
    const double ax = v[k - 1].x, ay = v[k - 1].y, bx = v[k].x, by = v[k].y;
    const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((mx - ax) * dx + (my - ay) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = ax + t * dx - mx, ey = ay + t * dy - my;
    best = std::min(best, ex * ex + ey * ey);
  }
  return best;
}

// The largest turn seen from the centre between consecutive vertices (in
// user units), as the element hands it over.
double LargestTurn(const EllipseCase& c) {
  double largest = 0;
  double last = 0;
  for (int k = 0; k <= c.sides; ++k) {
    const double th = 2.0 * std::numbers::pi * k / c.sides;
    const double dir = std::atan2(c.minor * std::sin(th), c.major * std::cos(th));
    if (k > 0) {
      double r = std::fmod(std::fabs(dir - last), 2.0 * std::numbers::pi);
      largest = std::max(largest, std::min(r, 2.0 * std::numbers::pi - r));
    }
    last = dir;
  }
  return largest;
}

TEST(EllipseRejection, NeverPassesOverASideNearerThanTheBest) {
  const EllipseCase cases[] = {
      {0, 0, 200, 20, 0.0, 1, -1, 64},         // flat, along x
      {10, -5, 150, 15, 0.7, 1, -1, 48},       // flat, turned
      {-20, 30, 120, 119, 2.1, 1, -1, 36},     // nearly round
      {5, 5, 90, 30, -1.2, 2.5, -1.5, 24},     // axes scaled apart
      {0, 0, 60, 6, 3.0, 0.5, -0.5, 100},      // thin, zoomed out
      {40, -40, 180, 45, 1.57, 1.3, -1.3, 12},  // few sides: the chords cut deep
  };
  for (const EllipseCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "major " << c.major << " minor " << c.minor << " turn " << c.theta);
    const TEchelle E = Scale(c.ax, c.ay);
    const std::vector<TPt> v = Vertices(c, E);
    const double turn = LargestTurn(c);
    const TPtDbl centre(c.cx, c.cy);
    int passedOver = 0, ringCannot = 0;
    for (int y = -20; y <= 620; y += 5)
      for (int x = -120; x <= 920; x += 5) {
        const TPt mouse(x, y);
        const double d2 = SquaredDistanceToSides(v, x, y);
        // A side strictly nearer than the best: never passed over.
        ASSERT_FALSE(EllipseRejects(centre, c.major, c.minor, std::cos(c.theta), std::sin(c.theta), turn, E, mouse,
                                    d2 + 1e-6))
            << "mouse " << x << ", " << y << ": a side lies at " << std::sqrt(d2);
        // With a best of 3 pixels: what it passes over that the ring does not.
        if (EllipseRejects(centre, c.major, c.minor, std::cos(c.theta), std::sin(c.theta), turn, E, mouse, 9.0)) {
          ++passedOver;
          ringCannot += !RingRejects(centre, c.major, c.minor, turn, E, mouse, 9.0);
        }
      }
    EXPECT_GT(passedOver, 0);
    // Inside a flat ellipse, between its axes, only the elliptic radius tells.
    if (c.minor < c.major / 2) EXPECT_GT(ringCannot, 0);
  }
}

TEST(CurveHullRejection, NeverPassesOverAChordNearerThanTheBest) {
  std::mt19937_64 rng(20261227);
  std::uniform_real_distribution<double> coordinate(-250.0, 250.0);
  const TEchelle scales[] = {Scale(1, -1), Scale(2.5, -1.5), Scale(0.4, -0.7)};
  int passedOver = 0, boxCannot = 0;
  for (int round = 0; round < 60; ++round) {
    const TEchelle& E = scales[round % 3];
    TPtDbl p[4];
    for (TPtDbl& q : p) q = TPtDbl(coordinate(rng), coordinate(rng));
    // The chords of the cubic, their ends rounded to pixels.
    std::vector<TPt> v;
    const int chords = 8 + round % 24;
    for (int k = 0; k <= chords; ++k) {
      const double t = double(k) / chords, s = 1.0 - t;
      const double x = s * s * s * p[0].xx + 3 * s * s * t * p[1].xx + 3 * s * t * t * p[2].xx + t * t * t * p[3].xx;
      const double y = s * s * s * p[0].yy + 3 * s * s * t * p[1].yy + 3 * s * t * t * p[2].yy + t * t * t * p[3].yy;
      v.emplace_back(static_cast<int32_t>(std::lround(x * E.alpha.xx + E.beta.xx)),
                     static_cast<int32_t>(std::lround(y * E.alpha.yy + E.beta.yy)));
    }
    const HoverFrame box = HoverFrame::OfUserPoints({p[0], p[1], p[2], p[3]}, E);
    for (int y = -400; y <= 1000; y += 9)
      for (int x = -400; x <= 1200; x += 9) {
        const TPt mouse(x, y);
        const double d2 = SquaredDistanceToSides(v, x, y);
        ASSERT_FALSE(HullRejects(p, E, mouse, d2 + 1e-6)) << "round " << round << ", mouse " << x << ", " << y;
        if (HullRejects(p, E, mouse, 9.0)) {
          ++passedOver;
          boxCannot += !box.Rejects(mouse, 9.0);
        }
      }
  }
  EXPECT_GT(passedOver, 0);
  EXPECT_GT(boxCannot, 0);
}

TEST(CurveHullRejection, CannotTellInsideOrWithNumbersThatAreNotNumbers) {
  const TEchelle E = Scale(1, -1);
  const TPtDbl p[4] = {TPtDbl(0, 0), TPtDbl(100, 0), TPtDbl(100, 100), TPtDbl(0, 100)};
  // The mouse at the middle of the square the points make.
  EXPECT_FALSE(HullRejects(p, E, TPt(450, 250), 1.0));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const TPtDbl q[4] = {TPtDbl(0, 0), TPtDbl(nan, 0), TPtDbl(100, 100), TPtDbl(0, 100)};
  EXPECT_FALSE(HullRejects(q, E, TPt(2000, 2000), 1.0));
  // Far outside: passed over.
  EXPECT_TRUE(HullRejects(p, E, TPt(2000, 2000), 1.0));
}

TEST(EllipseRejection, CannotTellWhatIsNotAnEllipse) {
  const TEchelle E = Scale(1, -1);
  const TPt mouse(400, 300);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const TPtDbl centre(100, 100);
  // Flat to a line, axes the wrong way round, a direction that is not one,
  // numbers that are not numbers, a scale that folds the paper flat.
  EXPECT_FALSE(EllipseRejects(centre, 100, 0, 1, 0, 0.1, E, mouse, 1.0));
  EXPECT_FALSE(EllipseRejects(centre, 50, 100, 1, 0, 0.1, E, mouse, 1.0));
  EXPECT_FALSE(EllipseRejects(centre, 100, 50, 2, 0, 0.1, E, mouse, 1.0));
  EXPECT_FALSE(EllipseRejects(centre, nan, 50, 1, 0, 0.1, E, mouse, 1.0));
  EXPECT_FALSE(EllipseRejects(TPtDbl(nan, 0), 100, 50, 1, 0, 0.1, E, mouse, 1.0));
  EXPECT_FALSE(EllipseRejects(centre, 100, 50, 1, 0, 0.1, Scale(0, -1), mouse, 1.0));
  // The same ellipse, well formed, far from the mouse: passed over.
  EXPECT_TRUE(EllipseRejects(centre, 100, 50, 1, 0, 0.1, E, mouse, 1.0));
}
}  // namespace
