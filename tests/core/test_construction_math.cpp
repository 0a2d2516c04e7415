// The geometry of the constructions as pure functions of positions.
#include "model/constructions/ConstructionMath.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ConstructionMath;

namespace {
bool Near(const TPtDbl& a, const TPtDbl& b, double tol) {
  return std::fabs(a.xx - b.xx) <= tol && std::fabs(a.yy - b.yy) <= tol;
}
}  // namespace

TEST(ConstructionMath, ProjectionAndFoot) {
  struct Case {
    TPtDbl P, A, B, foot;
  } cases[] = {
      {{3, 4}, {0, 0}, {10, 0}, {3, 0}},
      {{15, 2}, {0, 0}, {10, 0}, {15, 0}},  // beyond B: the line is unbounded
      {{3, 4}, {0, 0}, {10, 10}, {3.5, 3.5}},
      {{3, 4}, {10, 10}, {0, 0}, {3.5, 3.5}},
      {{7, -1}, {2, 1}, {6, 4}, {4.24, 2.68}},
      {{30, 40}, {0, 0}, {10, 0}, {30, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.P.xx << "," << c.P.yy);
    EXPECT_TRUE(Near(PerpendicularFoot(c.P, c.A, c.B), c.foot, 1e-12));
    ASSERT_TRUE(ProjectOnLine(c.P, c.A, c.B));
    EXPECT_TRUE(Near(*ProjectOnLine(c.P, c.A, c.B), c.foot, 1e-12));
  }
  // Coinciding line points: the foot is their place, the alignment has none.
  EXPECT_TRUE(Near(PerpendicularFoot({1, 2}, {5, 5}, {5, 5}), {5, 5}, 0));
  EXPECT_FALSE(ProjectOnLine({1, 2}, {5, 5}, {5, 5}));
}

TEST(ConstructionMath, SegmentCrossings) {
  struct Case {
    const char* name;
    TPtDbl A, B, D, E;
    bool found;
    TPtDbl at;
  } cases[] = {
      {"an X", {0, 0}, {4, 4}, {0, 4}, {4, 0}, true, {2, 2}},
      {"a cross", {0, 2}, {4, 2}, {2, 0}, {2, 4}, true, {2, 2}},
      {"the cross exchanged", {2, 0}, {2, 4}, {0, 2}, {4, 2}, true, {2, 2}},
      {"a common end", {0, 0}, {4, 0}, {0, 0}, {0, 3}, true, {0, 0}},
      {"outside the first", {0, 0}, {1, 1}, {3, 0}, {3, 5}, false, {}},
      {"parallel", {0, 0}, {4, 0}, {0, 1}, {4, 1}, false, {}},
      {"collinear", {0, 0}, {4, 0}, {2, 0}, {6, 0}, false, {}},
      {"no length", {2, 1}, {2, 1}, {0, 1}, {4, 1}, false, {}},
      {"the same segment", {0, 0}, {4, 4}, {0, 0}, {4, 4}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto I = SegmentCrossing(c.A, c.B, c.D, c.E);
    ASSERT_EQ(I.has_value(), c.found);
    if (I) EXPECT_TRUE(Near(*I, c.at, 1e-12));
  }
}

// A construction's line stands for the whole line: the crossing may lie
// past its ends, but never past the ends of a plain segment.
TEST(ConstructionMath, CrossingsOfLines) {
  struct Case {
    const char* name;
    TPtDbl A, B;
    bool abLine;
    TPtDbl D, E;
    bool deLine;
    bool found;
    TPtDbl at;
  } cases[] = {
      {"two lines past both ends", {0, 0}, {1, 1}, true, {3, 0}, {3, 1}, true, true, {3, 3}},
      {"a line past its ends, on the segment", {0, 0}, {1, 1}, true, {3, 0}, {3, 5}, false, true, {3, 3}},
      {"a line, the segment not reached", {0, 0}, {1, 1}, true, {3, 0}, {3, 2}, false, false, {}},
      {"the segment first", {3, 0}, {3, 5}, false, {0, 0}, {1, 1}, true, true, {3, 3}},
      {"parallel lines", {0, 0}, {4, 0}, true, {0, 1}, {4, 1}, true, false, {}},
      {"a line of no direction", {2, 2}, {2, 2}, true, {0, 1}, {4, 1}, true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto I = SegmentCrossing(c.A, c.B, c.abLine, c.D, c.E, c.deLine);
    ASSERT_EQ(I.has_value(), c.found);
    if (I) EXPECT_TRUE(Near(*I, c.at, 1e-12));
  }
}

TEST(ConstructionMath, PerpendicularAndParallelLinesCutToTheWindow) {
  TRectDbl window;
  window.Set(0, 100, 0, 100);
  struct Case {
    TPtDbl P, A, B, org, ext;
  } cases[] = {
      {{30, 40}, {0, 0}, {10, 0}, {30, 100}, {30, 0}},
      {{30, 40}, {0, 0}, {10, 10}, {0, 70}, {70, 0}},
      {{30, 40}, {10, 0}, {0, 0}, {30, 0}, {30, 100}},
      {{50, 150}, {0, 0}, {10, 0}, {50, 100}, {50, 0}},  // the point outside the window
      {{30, 40}, {5, 5}, {5, 5}, {30, 100}, {30, 0}},    // no length: as along +x
  };
  for (const Case& c : cases) {
    const LineEnds e = ClippedLine(c.P, PerpendicularAngle(c.A, c.B), window);
    EXPECT_TRUE(Near(e.org, c.org, 1e-6)) << e.org.xx << "," << e.org.yy;
    EXPECT_TRUE(Near(e.ext, c.ext, 1e-6)) << e.ext.xx << "," << e.ext.yy;
  }
  // The quarter turn as stored drawings know it, in a window that holds the
  // whole 5000-unit stretch.
  TRectDbl wide;
  wide.Set(-10000, 10000, -10000, 10000);
  const LineEnds w = ClippedLine({3, 4}, PerpendicularAngle({0, 0}, {10, 0}), wide);
  EXPECT_NEAR(w.org.xx, 2.999991026, 1e-8);
  EXPECT_NEAR(w.org.yy, 5004.0, 1e-6);
  EXPECT_NEAR(w.ext.xx, 3.000008974, 1e-8);
  // The parallel: end 1 behind P, end 2 towards B.
  const LineEnds par = ClippedLine({30, 40}, -DirectionAngle({0, 0}, {10, 0}), window);
  EXPECT_TRUE(Near(par.org, {0, 40}, 1e-6));
  EXPECT_TRUE(Near(par.ext, {100, 40}, 1e-6));
}

TEST(ConstructionMath, SplitAngle) {
  const double pi = std::acos(-1.0);
  struct Case {
    const char* name;
    TPtDbl A1, B1, A2, B2;
    int n;
    bool found;
    TPtDbl vertex;
    double start, step;
  } cases[] = {
      {"+x then +y in three", {0, 0}, {10, 0}, {0, 0}, {0, 10}, 3, true, {0, 0}, 0, pi / 6},
      {"+x then -y in two: the smaller turn", {0, 0}, {10, 0}, {0, 0}, {0, -10}, 2, true, {0, 0}, 0, -pi / 4},
      {"first side from its origin", {-10, 0}, {0, 0}, {0, 0}, {0, 10}, 2, true, {0, 0}, pi, -pi / 4},
      {"an X divides the angle of the origins", {-5, 0}, {5, 0}, {0, -5}, {0, 5}, 2, true, {0, 0}, pi, pi / 4},
      {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, 2, false, {0, 0}, 0, 0},
      {"lines meeting outside", {0, 0}, {1, 1}, {3, 0}, {3, 5}, 2, false, {0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AngleParts a = SplitAngle(c.A1, c.B1, c.A2, c.B2, c.n);
    EXPECT_EQ(a.found, c.found);
    EXPECT_TRUE(Near(a.vertex, c.vertex, 1e-12));
    EXPECT_NEAR(a.start, c.start, 1e-12);
    EXPECT_NEAR(a.step, c.step, 1e-12);
  }
  // The first segment's origin lies 0.0009 or 0.0011 short of the vertex on
  // the second segment; only the nearer one gives way to the extremity.
  const AngleParts near = SplitAngle({-0.0009, 0}, {10, 0}, {0, -5}, {0, 5}, 2);
  const AngleParts far = SplitAngle({-0.0011, 0}, {10, 0}, {0, -5}, {0, 5}, 2);
  ASSERT_TRUE(near.found && far.found);
  EXPECT_NEAR(near.start, 0, 1e-12);
  EXPECT_NEAR(far.start, pi, 1e-12);
}

TEST(ConstructionMath, DivisionStartsAtTheElementsStart) {
  const std::vector<double> t = DivisionParameters(4);
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0], 0.0);
  EXPECT_DOUBLE_EQ(t[1], 0.25);
  EXPECT_DOUBLE_EQ(t[3], 0.75);
  EXPECT_TRUE(DivisionParameters(0).empty());
}

// The perpendicular bisectors of AB and BC as the evaluation lays them (a
// stretch through each middle at the bisector's angle, cut to the window),
// and their crossing. C exactly on AB, or within rounding of it, gives
// lines that the arithmetic leaves a hair off parallel: they do not meet,
// at any size of coordinates, rather than meeting at 10^18. A triangle
// barely off flat still has its circumcentre where it belongs.
TEST(ConstructionMath, BisectorsOfAFlatTriangleDoNotMeet) {
  struct Case {
    const char* name;
    TPtDbl A, B, C;
    bool found;
  } cases[] = {
      {"C exactly on AB", {10, 10}, {30, 10}, {22, 10}, false},
      {"C on AB beyond B", {10, 10}, {30, 10}, {41, 10}, false},
      {"C on a slanting AB", {10, 10}, {30, 25}, {18, 16}, false},
      {"C within 1e-15 of AB", {10, 10}, {30, 10}, {22, 10 * (1 + 1e-15)}, false},
      {"huge coordinates, C on AB", {1e7 + 10, 1e7 + 10}, {1e7 + 30, 1e7 + 25}, {1e7 + 18, 1e7 + 16}, false},
      {"C a pixel off AB", {10, 10}, {30, 10}, {22, 10.1}, true},
      {"huge coordinates, C a pixel off AB", {1e7 + 10, 1e7 + 10}, {1e7 + 30, 1e7 + 10}, {1e7 + 22, 1e7 + 10.1},
       true},
      {"a triangle", {10, 10}, {30, 10}, {24, 24}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRectDbl window;
    window.Set(c.A.xx - 50, c.A.xx + 100, c.A.yy - 100, c.A.yy + 100);
    const auto bisector = [&](const TPtDbl& P, const TPtDbl& Q) {
      return ClippedLine((P + Q) * 0.5, PerpendicularAngle(P, Q), window);
    };
    const LineEnds ab = bisector(c.A, c.B), bc = bisector(c.B, c.C);
    const auto O = SegmentCrossing(ab.org, ab.ext, true, bc.org, bc.ext, true);
    ASSERT_EQ(O.has_value(), c.found) << (O ? O->xx : 0) << "," << (O ? O->yy : 0);
    if (!O) continue;
    // Equally far from the three vertices, as far as the coordinates' size
    // lets the lines be placed.
    const double ra = (*O - c.A).Len(), rb = (*O - c.B).Len(), rc = (*O - c.C).Len();
    EXPECT_NEAR(rb, ra, 1e-6 * ra);
    EXPECT_NEAR(rc, ra, 1e-6 * ra);
  }
}
