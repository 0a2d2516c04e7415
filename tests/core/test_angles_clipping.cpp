/*
 * Pins down the plane geometry helpers: angles, determinants, line intersections and clipping to a
 * rectangle. The clipping tests share one square window from 0 to 100 on both axes, and small
 * wrappers that clip a copy and compare it end by end. Edge cases carry most of the weight:
 * parallel or zero-length input, points on a bound, misses and values that are not a number.
 */
#include "geometry/Angles.h"
#include "geometry/Clipping.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace CGraphModule;

TEST(Angles, Atan2And) {
  EXPECT_DOUBLE_EQ(myAtan2(1, 0), 0);
  EXPECT_DOUBLE_EQ(myAtan2(0, 1), M_PI / 2);
  EXPECT_DOUBLE_EQ(myAtan2(-1, 0), M_PI);
  // About 7e-9 below 3π/2; EXPECT_DOUBLE_EQ allows only 4 units in the last place, so an exact
  // 3π/2 would fail here.
  EXPECT_DOUBLE_EQ(myAtan2(0, -1), 4.712388973205104);
  EXPECT_LT(myAtan2(1, -0.000001), 6.2831853);
  EXPECT_GT(myAtan2(1, -0.000001), 6.28318);
  // myAtan takes y first, unlike myAtan2, which takes x first. It gives π/4 at the origin, and π
  // for a negative zero y where std::atan2 would give -π.
  EXPECT_DOUBLE_EQ(myAtan(0, 0), M_PI / 4);
  EXPECT_DOUBLE_EQ(myAtan(1, 0), M_PI / 2);
  EXPECT_DOUBLE_EQ(myAtan(0, -1), M_PI);
  EXPECT_DOUBLE_EQ(myAtan(-0.0, -1), M_PI);
  EXPECT_DOUBLE_EQ(myAtan(-1, 0), -M_PI / 2);
  EXPECT_DOUBLE_EQ(myAtan(0, 1), 1e-30);
  // 1 * 4 - 2 * 3 = -2: swapping the two points would flip the sign.
  EXPECT_EQ(Det(TPtDbl(1, 2), TPtDbl(3, 4)), -2);
  EXPECT_EQ(Det(TPtDbl(0.1, 0.7), TPtDbl(0.1, 0.7)), 0);
}

TEST(SegSegIntersection, Cases) {
  const TPtDbl A(0, 0), B(10, 0);
  struct Case {
    const char* name;
    TPtDbl M, N;
    bool limited;
    bool found;
    TPtDbl I;
  };
  const Case cases[] = {
      {"crossing", {5, -5}, {5, 5}, true, true, {5, 0}},
      {"at the end, bounds inclusive", {10, -5}, {10, 5}, true, true, {10, 0}},
      {"beyond B, limited", {20, -5}, {20, 5}, true, false, {}},
      {"beyond B, lines", {20, -5}, {20, 5}, false, true, {20, 0}},
      {"parallel, limited", {0, 5}, {10, 5}, true, false, {}},
      {"parallel, lines", {0, 5}, {10, 5}, false, false, {}},
      {"overlapping", {2, 0}, {8, 0}, true, false, {}},
      {"overlapping, lines", {2, 0}, {8, 0}, false, false, {}},
      {"zero length", {5, 5}, {5, 5}, false, false, {}},
  };
  for (const Case& c : cases) {
    // A marker no case expects as a result: when nothing is found, the output point must keep it.
    TPtDbl I(-1, -1);
    EXPECT_EQ(SegSegIntersection(c.limited, A, B, c.M, c.N, I), c.found) << c.name;
    EXPECT_EQ(I, c.found ? c.I : TPtDbl(-1, -1)) << c.name;
  }
}

TEST(SegSegIntersection, FoundPointsLieOnBothLines) {
  // Nearly parallel lines: the point may be far away but always finite and
  // on both lines.
  for (double eps : {1e-3, 1e-9, 1e-15}) {
    TPtDbl I;
    const TPtDbl A(0, 0), B(1, 0), M(0, 1), N(1, 1 - eps);
    // Finding no intersection is accepted for such lines; only a point reported as found is
    // checked. For eps = 1e-3 the lines meet at x = 1 / eps = 1000.
    if (!SegSegIntersection(false, A, B, M, N, I)) continue;
    ASSERT_TRUE(std::isfinite(I.xx) && std::isfinite(I.yy));
    EXPECT_NEAR(I.yy, 0, 1e-6);
    EXPECT_NEAR(Det(N - M, I - M) / (N - M).Len(), 0, 1e-6 * std::max(1.0, std::fabs(I.xx)));
  }
}

namespace {
TRectDbl Window() {
  TRectDbl w;
  w.Set(0, 100, 0, 100);
  return w;
}
struct Seg { double x1, y1, x2, y2; };
// Takes the segment by value, so Ecrete rewrites the copy and the caller's ends stay available for
// comparison.
Seg Clip(Seg s) {
  Ecrete(s.x1, s.y1, s.x2, s.y2, Window());
  return s;
}
void ExpectSeg(const Seg& s, const Seg& e) {
  EXPECT_NEAR(s.x1, e.x1, 1e-9);
  EXPECT_NEAR(s.y1, e.y1, 1e-9);
  EXPECT_NEAR(s.x2, e.x2, 1e-9);
  EXPECT_NEAR(s.y2, e.y2, 1e-9);
}
}  // namespace

TEST(Clipping, RegionCode) {
  int c = -1;
  Code(0, 100, c, 0, 100, 0, 100);
  EXPECT_EQ(c, 0);
  Code(-1, 101, c, 0, 100, 0, 100);
  // 9 is 8 + 1: one bit for x below its minimum, one for y above its maximum. Points on a bound
  // give 0, as above.
  EXPECT_EQ(c, 9);
  Code(std::nan(""), 50, c, 0, 100, 0, 100);
  EXPECT_EQ(c, 0);
}

TEST(Clipping, LongLinesThroughAPoint) {
  Seg s;
  GetClippedSegment(TPtDbl(50, 50), 0, s.x1, s.y1, s.x2, s.y2, Window());
  ExpectSeg(s, {0, 50, 100, 50});
  GetClippedSegment(TPtDbl(50, 50), M_PI / 2, s.x1, s.y1, s.x2, s.y2, Window());
  // The order of the ends counts: at π/2 the line runs from y = 100 to y = 0, so angles grow
  // towards smaller y.
  ExpectSeg(s, {50, 100, 50, 0});
  GetClippedSegment(TPtDbl(50, 50), M_PI / 4, s.x1, s.y1, s.x2, s.y2, Window());
  ExpectSeg(s, {0, 100, 100, 0});
}

TEST(Clipping, SegmentsInsideCrossingAndMissing) {
  ExpectSeg(Clip({10, 10, 90, 90}), {10, 10, 90, 90});
  // The slope is 10 / 200 = 0.05, so y is 50 + 50 * 0.05 = 52.5 at x = 0 and 57.5 at x = 100.
  ExpectSeg(Clip({-50, 50, 150, 60}), {0, 52.5, 100, 57.5});
  // Segments that miss the window come back unchanged, never as infinities
  // or values that are not a number.
  for (Seg miss : {Seg{-50, 200, 50, 300}, Seg{-4800, 200, 5200, 200}, Seg{-10, 90, 10, 130}, Seg{200, -5, 200, 500}}) {
    // The third segment passes just outside a corner: it reaches x = 0 at y = 110, though its ends
    // share no outer side.
    const Seg out = Clip(miss);
    EXPECT_EQ(out.x1, miss.x1);
    EXPECT_EQ(out.y1, miss.y1);
    EXPECT_EQ(out.x2, miss.x2);
    EXPECT_EQ(out.y2, miss.y2);
  }
}

TEST(Clipping, ResultsAreAlwaysFiniteAndInside) {
  // Lines through the window at many angles, from many points.
  for (int a = 0; a < 72; ++a)
    for (double px : {-30.0, 0.0, 50.0, 100.0, 140.0}) {
      Seg s;
      GetClippedSegment(TPtDbl(px, 50), a * M_PI / 36, s.x1, s.y1, s.x2, s.y2, Window());
      for (double v : {s.x1, s.y1, s.x2, s.y2}) ASSERT_TRUE(std::isfinite(v));
      // From a point within the window the line must cross it, so the ends have to lie inside;
      // from -30 or 140 it may miss, and only finite values are required.
      if (px >= 0 && px <= 100)
        for (double v : {s.x1, s.y1, s.x2, s.y2}) {
          EXPECT_GE(v, -1e-6);
          EXPECT_LE(v, 100 + 1e-6);
        }
    }
}
