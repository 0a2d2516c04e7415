/*
 * Checks where segments, circles, ellipses and a Bezier curve cross one another. Shapes are added
 * to the fixture's layer and addressed by index; a crossing call then writes its points, flags and
 * count into shared buffers such as InterSegCir or InterCirEll. A later call of the same kind
 * writes over that buffer, so a test reads it right after the call. Crossings are computed on
 * approximating polygons, so many checks compare them with a densely sampled curve, within a
 * tolerance measured from the polygon itself, and not with exact coordinates.
 */
#include "model/elements/ConicGeometry.h"
#include "model/elements/ConicOrientation.h"
#include "model/elements/TBezier.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "geometry/InterBuffers.h"
#include "geometry/KindWord.h"
#include "platform/FrameworkErrors.h"
#include "support/DrawingFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace CGraphModule;

namespace {
// Projects p onto the line a b and clamps the position u to the side, so beyond an end the
// distance is to that end: for p (3, 1) and the side (0, 0) to (2, 0), u = 6 / 4 becomes 1 and the
// result is sqrt(2). A side of no length takes u = 0, which avoids dividing by zero and measures
// to a.
double DistanceToSide(const TPtDbl& p, const TPtDbl& a, const TPtDbl& b) {
  const TPtDbl d = b - a;
  const double len2 = d * d;
  const double u = len2 > 0 ? std::clamp(((p - a) * d) / len2, 0.0, 1.0) : 0.0;
  return (p - (a + d * u)).Len();
}

constexpr int kDense = 20000;

// The curve (the arc itself) sampled densely in its parameter.
template <typename Curve>
std::vector<TPtDbl> Dense(Curve& c) {
  std::vector<TPtDbl> v;
  // Sample i is the curve at parameter i / kDense, both ends included. PolygonTolerance relies on
  // this to turn a side's number into a range of samples.
  for (int i = 0; i <= kDense; ++i) v.push_back(c.Evaluate(LayerModule::Current(), double(i) / kDense));
  return v;
}

// How far p lies from the densely sampled curve, over samples first..last.
double DistanceToDense(const std::vector<TPtDbl>& d, const TPtDbl& p, size_t first = 0, size_t last = kDense) {
  // This huge value is also the result when the range holds no side, so an empty sample list fails
  // a distance check instead of passing it.
  double best = 1e300;
  // Starts at 1 at the earliest because a step uses the sample before it.
  for (size_t i = std::max<size_t>(first, 1); i <= last && i < d.size(); ++i)
    best = std::min(best, DistanceToSide(p, d[i - 1], d[i]));
  return best;
}

// How far the approximating polygon strays from its curve (at most at a
// side's middle, from the arc between the side's ends): a crossing of two
// polygons lies within this of each curve.
template <typename Curve>
double PolygonTolerance(Curve& c, const std::vector<TPtDbl>& d) {
  const int32_t n = c.NbrApproxSeg;
  const std::vector<TPtDbl> v = c.ApproxVertices(LayerModule::Current(), n);
  double worst = 0;
  for (size_t i = 1; i < v.size(); ++i) {
    // Side i spans parameters (i - 1) / n to i / n: with 100 sides, side 3 covers samples 400 to
    // 600. Searching the whole curve could pick up another stretch that happens to pass nearby and
    // make the tolerance too small.
    const size_t first = (i - 1) * kDense / size_t(n), last = i * kDense / size_t(n);
    worst = std::max(worst, DistanceToDense(d, (v[i - 1] + v[i]) * 0.5, first, last));
  }
  // The factor allows for sampling error. The added 1e-9 keeps a straight Piece, whose polygon
  // does not stray at all, from demanding exact equality. A circle of radius 5 with 100 sides
  // gives about 5 * (1 - cos(1.8 degrees)) = 0.0025.
  return worst * 1.01 + 1e-9;
}

// Copies the first count points out of a result buffer, and checks that exactly those slots are
// flagged. A flag left set by an earlier call beyond count fails here.
std::vector<TPtDbl> Found(const TPtDblSlots& pts, const FlagSlots& flags, int32_t count) {
  std::vector<TPtDbl> out;
  for (int32_t k = 0; k < count; ++k) {
    EXPECT_TRUE(flags.at(static_cast<size_t>(k)));
    out.push_back(*pts.at(static_cast<size_t>(k)));
  }
  for (size_t k = static_cast<size_t>(count); k < flags.size(); ++k) EXPECT_FALSE(flags[k]);
  return out;
}

class Intersections : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    // Arcs run counter-clockwise, so one from 0 to 90 degrees is the upper right quarter. The
    // expected counts on arcs and the order of crossings depend on it.
    TrigoOrientation = true;
  }
  int32_t Pt(double x, double y) { return layer().AddPoint(x, y, Point); }
  // Full circle about c through c + (r, 0), or an arc from `from` to `to`
  // degrees.
  int32_t Circ(TPtDbl c, double r, double from = 0, std::optional<double> to = std::nullopt) {
    const int32_t m = Pt(c.xx, c.yy);
    const int32_t o = Pt(c.xx + r * std::cos(from * M_PI / 180), c.yy + r * std::sin(from * M_PI / 180));
    // Without `to`, the end is the origin's own point index, not a second point at the same place;
    // this is how a full circle is given.
    const int32_t e = to ? Pt(c.xx + r * std::cos(*to * M_PI / 180), c.yy + r * std::sin(*to * M_PI / 180)) : o;
    return layer().AddCircle(o, e, m, Circle);
  }
  // Full ellipse with foci f1, f2 through o.
  int32_t Ell(TPtDbl f1, TPtDbl f2, TPtDbl o) {
    const int32_t a = Pt(f1.xx, f1.yy), b = Pt(f2.xx, f2.yy), p = Pt(o.xx, o.yy);
    return layer().AddEllipse(a, b, p, p, Ellipse);
  }
  TCircle& C(int32_t i) { return *layer().Circles.at(static_cast<size_t>(i)); }
  TEllipse& E(int32_t i) { return *layer().Ellipses.at(static_cast<size_t>(i)); }
};
}  // namespace

// Every crossing reported lies on both curves, as closely as their
// polygons allow; the result says whether any was found.
template <typename A, typename B>
void ExpectOnBoth(const char* name, bool result, int32_t count, const std::vector<TPtDbl>& found, A& a, B& b) {
  SCOPED_TRACE(name);
  EXPECT_EQ(result, count > 0);
  EXPECT_EQ(found.size(), static_cast<size_t>(count));
  const std::vector<TPtDbl> da = Dense(a), db = Dense(b);
  // A reported point lies on both polygons, so it is held to each curve by that curve's own
  // tolerance.
  const double ta = PolygonTolerance(a, da), tb = PolygonTolerance(b, db);
  for (const TPtDbl& p : found) {
    EXPECT_LE(DistanceToDense(da, p), ta) << p.xx << "," << p.yy;
    EXPECT_LE(DistanceToDense(db, p), tb) << p.xx << "," << p.yy;
  }
  // A crossing at a vertex belongs to two neighbouring sides, so this pairwise check catches one
  // that was stored for both.
  for (size_t i = 0; i < found.size(); ++i)
    for (size_t j = i + 1; j < found.size(); ++j) EXPECT_GT((found[i] - found[j]).Len(), 1e-6) << "one crossing twice";
}

// A straight piece as a curve, for the property check.
struct Piece {
  TPtDbl P, Q;
  // Piece offers the members that Dense and PolygonTolerance use, so a segment goes through the
  // same check as a curve. The layer is ignored.
  TPtDbl Evaluate(const TLayer&, double t) { return P + (Q - P) * t; }
  std::vector<TPtDbl> ApproxVertices(const TLayer&, int32_t) { return {P, Q}; }
  int32_t NbrApproxSeg = 1;
};

TEST_F(Intersections, SegmentAndCircleOrEllipse) {
  // Circles about (20, 15) of radius 5 from `from` degrees; the ellipse with
  // foci (17, 15), (23, 15) through (20, 19).
  struct Case {
    const char* name;
    bool ellipse;
    TPtDbl P, Q;
    int32_t count;
    double from = 0;
    std::optional<double> to = std::nullopt;
    int32_t sides = 100;
  };
  // The ellipse has half axes 5 and 4: (20, 19) is 5 from both foci, which lie 3 from the centre.
  // In the tangent case the circle starts at 90 degrees, which puts vertex 25 at 180 degrees, on
  // (15, 15), where the segment touches two sides at once.
  const Case cases[] = {
      {"crossing twice", false, {5, 15}, {35, 15}, 2},
      {"one end inside", false, {20, 15}, {35, 15}, 1},
      {"wholly inside", false, {18, 15}, {22, 15}, 0},
      {"wholly outside", false, {0, 0}, {5, 5}, 0},
      {"tangent through a vertex, counted once", false, {15, 5}, {15, 25}, 1, 90},
      // The seam of a whole curve is one point, met once.
      {"tangent at the circle's seam, counted once", false, {25, 5}, {25, 25}, 1},
      {"ellipse's seam, counted once", true, {20, 19}, {20, 30}, 1},
      {"crossing the circle off the arc", false, {10, 15}, {17, 15}, 0, 0, 90},
      {"a circle without sides", false, {5, 15}, {35, 15}, 0, 0, std::nullopt, 0},
      {"ellipse crossed twice", true, {10, 15}, {30, 15}, 2},
      {"ellipse, one end inside", true, {20, 15}, {20, 30}, 1},
      {"ellipse missed", true, {26, 15}, {30, 30}, 0},
  };
  for (const Case& k : cases) {
    Piece seg{k.P, k.Q};
    // No call can leave this as a valid count, so a call that finds nothing must still set n to 0.
    int32_t n = -7;
    if (k.ellipse) {
      const int32_t i = Ell({17, 15}, {23, 15}, {20, 19});
      E(i).NbrApproxSeg = k.sides;
      const bool r = SegPointsIntersectionFromEllIndex(layer(), true, k.P, k.Q, i, n);
      ExpectOnBoth(k.name, r, n, Found(InterSegEll, InterSegEllExist, n), E(i), seg);
      // The buffer keeps its two slots whatever the count, so callers may look at both flags.
      EXPECT_EQ(InterSegEll.size(), 2u);
    } else {
      const int32_t i = Circ({20, 15}, 5, k.from, k.to);
      C(i).NbrApproxSeg = k.sides;
      const bool r = SegPointsIntersectionFromCirIndex(layer(), true, k.P, k.Q, i, n);
      ExpectOnBoth(k.name, r, n, Found(InterSegCir, InterSegCirExist, n), C(i), seg);
      EXPECT_EQ(InterSegCir.size(), 2u);
    }
    EXPECT_EQ(n, k.count) << k.name;
  }
}

TEST_F(Intersections, CrossingsComeInTheCurvesWalkOrder) {
  // The circle starts on the right and runs counter-clockwise; the ellipse
  // starts at its top: the left crossing comes first, whatever the segment's
  // direction.
  int32_t n = 0;
  SegPointsIntersectionFromCirIndex(layer(), true, {5, 15}, {35, 15}, Circ({20, 15}, 5), n);
  // The segment reaches x = 25 last, yet this crossing comes first because it is the circle's
  // vertex 0.
  EXPECT_NEAR(InterSegCir[0]->xx, 25, 1e-9);
  EXPECT_NEAR(InterSegCir[1]->xx, 15, 1e-2);
  SegPointsIntersectionFromEllIndex(layer(), true, {30, 15}, {10, 15}, Ell({17, 15}, {23, 15}, {20, 19}), n);
  EXPECT_LT(InterSegEll[0]->xx, 20);
  EXPECT_GT(InterSegEll[1]->xx, 20);
  // An unlimited segment is its line.
  EXPECT_TRUE(SegPointsIntersectionFromCirIndex(layer(), false, {0, 15}, {1, 15}, 0, n));
  // The segment ends at x = 1, far short of the circle; with the limit off, its line still gives
  // both crossings.
  EXPECT_EQ(n, 2);
  EXPECT_THROW(SegPointsIntersectionFromCirIndex(layer(), true, {0, 15}, {1, 15}, 99, n), OutOfBoundsException);
}

TEST_F(Intersections, CircleAndCircle) {
  struct Case {
    const char* name;
    TPtDbl c1;
    double r1;
    TPtDbl c2;
    double r2;
    int32_t count;  // -1: touching curves, found only where the polygons cross
  };
  const Case cases[] = {
      {"crossing twice", {10, 10}, 5, {16, 10}, 5, 2},
      {"tangent from outside", {10, 10}, 5, {20, 10}, 5, -1},
      {"tangent from inside", {10, 10}, 5, {12, 10}, 3, -1},
      {"concentric", {10, 10}, 5, {10, 10}, 3, 0},
      {"disjoint", {10, 10}, 3, {30, 20}, 3, 0},
      {"nested", {10, 10}, 5, {11, 10}, 2, 0},
  };
  for (const Case& k : cases) {
    // Starting the second circle at 30 degrees keeps its vertices from lining up with the first
    // one's, since 30 is no multiple of the 3.6 degrees between vertices.
    const int32_t a = Circ(k.c1, k.r1), b = Circ(k.c2, k.r2, 30);
    int32_t n = -1;
    const bool r = C(a).IntersectionWithCir(layer(), true, b, n);
    ExpectOnBoth(k.name, r, n, Found(InterCirCir, InterCirCirExist, n), C(a), C(b));
    EXPECT_EQ(InterCirCir.size(), 2u);
    if (k.count >= 0) {
      EXPECT_EQ(n, k.count) << k.name;
    } else {
      // Where circles merely touch, the polygons may miss each other or cross near the contact, so
      // any count the buffer can hold passes.
      EXPECT_LE(n, 2) << k.name;
    }
  }
}

TEST_F(Intersections, CirclesAndEllipses) {
  const TPtDbl f1(17, 15), f2(23, 15), top(20, 19);  // a = 5, b = 4
  struct Case {
    const char* name;
    std::function<bool(int32_t&)> run;
    int32_t count;
  };
  const int32_t wide = Ell(f1, f2, top);
  const int32_t tall = Ell({20, 12}, {20, 18}, {24, 15});
  const int32_t inner = Ell({19, 15}, {21, 15}, {20, 17});
  // Radius 4.5 lies between the wide ellipse's half axes 4 and 5, hence four crossings; radius 2
  // stays inside both.
  const int32_t crossing = Circ({20, 15}, 4.5), small = Circ({20, 15}, 2), far = Circ({35, 25}, 1);
  const Case cases[] = {
      {"circle crossing the ellipse four times", [&](int32_t& n) { return C(crossing).IntersectionWithEll(layer(), true, wide, n); }, 4},
      {"circle nested in the ellipse", [&](int32_t& n) { return C(small).IntersectionWithEll(layer(), true, wide, n); }, 0},
      {"circle and ellipse disjoint", [&](int32_t& n) { return C(far).IntersectionWithEll(layer(), true, wide, n); }, 0},
      {"two ellipses crossing four times", [&](int32_t& n) { return E(wide).IntersectionWithEll(layer(), true, tall, n); }, 4},
      {"concentric nested ellipses", [&](int32_t& n) { return E(wide).IntersectionWithEll(layer(), true, inner, n); }, 0},
  };
  for (const Case& k : cases) {
    int32_t n = -1;
    const bool r = k.run(n);
    EXPECT_EQ(n, k.count) << k.name;
    EXPECT_EQ(r, k.count > 0) << k.name;
  }
  // The table's last runs found nothing and left their buffers without crossings, so the crossing
  // pairs are run again before their points are read.
  int32_t n = 0;
  EXPECT_TRUE(C(crossing).IntersectionWithEll(layer(), true, wide, n));
  ExpectOnBoth("circle and ellipse", true, n, Found(InterCirEll, InterCirEllExist, n), C(crossing), E(wide));
  EXPECT_TRUE(E(wide).IntersectionWithEll(layer(), true, tall, n));
  // The ellipses are one shape turned by a quarter, so they meet on the diagonals: x^2 / 25 + x^2
  // / 16 = 1 gives x of about 3.12. The loop below reads the slots this call filled.
  ExpectOnBoth("ellipse and ellipse", true, n, Found(InterEllEll, InterEllEllExist, n), E(wide), E(tall));
  // The four crossings of the two ellipses: (+-x, +-x) with x^2 = 400 / 41.
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(std::fabs(InterEllEll[k]->xx - 20), std::sqrt(400.0 / 41), 0.02);
}

TEST_F(Intersections, InnerWalksContinueTheCountUntilTheBufferIsFull) {
  const int32_t c = Circ({20, 15}, 5);
  int32_t n = 0;
  PrepareInterBuffer(InterCirCir, InterCirCirExist, 2, n);
  EXPECT_TRUE(C(c).CirCirIntersection(layer(), true, {10, 15}, {20, 15}, n));
  EXPECT_EQ(n, 1);
  // n goes in as 1 and is not reset: the crossing at (25, 15) is added after the one at (15, 15).
  EXPECT_TRUE(C(c).CirCirIntersection(layer(), true, {20, 15}, {30, 15}, n));
  EXPECT_EQ(n, 2);
  // The result tells whether this call added a point, so it is false here although the segment
  // does meet the circle.
  EXPECT_FALSE(C(c).CirCirIntersection(layer(), true, {20, 10}, {20, 30}, n));  // full: nothing more
  EXPECT_EQ(n, 2);

  const int32_t e = Ell({17, 15}, {23, 15}, {20, 19});
  // Preparing the buffer also sets n back to 0; otherwise the next count would be 4 and not 2.
  PrepareInterBuffer(InterCirEll, InterCirEllExist, 4, n);
  EXPECT_TRUE(E(e).EllCirIntersection(layer(), true, {10, 15}, {30, 15}, n));
  EXPECT_EQ(n, 2);
  PrepareInterBuffer(InterEllEll, InterEllEllExist, 4, n);
  EXPECT_FALSE(E(e).EllEllIntersection(layer(), true, {19, 15}, {21, 15}, n));
  EXPECT_EQ(n, 0);
}

TEST_F(Intersections, CurvesCrossCirclesAndEllipses) {
  // A flat curve along y = 15 from x = 10 to x = 30.
  const int32_t p0 = layer().AddPoint(10.0, 15.0, Point), p1 = layer().AddPoint(15.0, 15.0, Point);
  const int32_t p2 = layer().AddPoint(25.0, 15.0, Point), p3 = layer().AddPoint(30.0, 15.0, Point);
  // The two end points come first, then the inner control points. With the four on one line, the
  // curve is a straight piece whose crossings are known.
  const int32_t b = layer().AddBezier(p0, p3, p1, p2, Bezier);
  ASSERT_GE(b, 0);
  const int32_t c = Circ({20, 15}, 5);
  const int32_t e = Ell({17, 15}, {23, 15}, {20, 19});
  int32_t n = 0;
  EXPECT_TRUE(C(c).IntersectionWithBez(layer(), true, b, n));
  // Stops the test on a wrong count, because the loop dereferences the slots.
  ASSERT_EQ(n, 2);
  for (int k = 0; k < n; ++k) {
    EXPECT_NEAR(InterCirBez[k]->yy, 15, 1e-9);
    EXPECT_NEAR(std::fabs(InterCirBez[k]->xx - 20), 5, 0.02);
  }
  EXPECT_TRUE(E(e).IntersectionWithBez(layer(), true, b, n));
  ASSERT_EQ(n, 2);
  for (int k = 0; k < n; ++k) EXPECT_NEAR(std::fabs(InterEllBez[k]->xx - 20), 5, 0.05);
  EXPECT_THROW(C(c).IntersectionWithBez(layer(), true, b + 1, n), OutOfBoundsException);
  EXPECT_THROW(E(e).IntersectionWithBez(layer(), true, b + 1, n), OutOfBoundsException);
}

TEST(ConicCrossings, DuplicatesCountOnceAndAFullBufferStops) {
  TPtDblSlots pts;
  FlagSlots flags;
  int32_t n = 0;
  PrepareInterBuffer(pts, flags, 2, n);
  const TPtDbl a(1, 1), b(3, 4);
  // The second point is within 1e-12 of a and is skipped as a duplicate, so b takes the second
  // slot and (9, 9) finds no room.
  EXPECT_TRUE(Conic::StoreCrossings(pts, flags, n, {a, TPtDbl(1 + 1e-12, 1), b, TPtDbl(9, 9)}));
  EXPECT_EQ(n, 2);
  EXPECT_EQ(*pts[0], a);
  EXPECT_EQ(*pts[1], b);
  EXPECT_FALSE(Conic::StoreCrossings(pts, flags, n, {TPtDbl(5, 5)}));
  // Sides in walk order; parallel and collinear sides give nothing.
  const std::vector<TPtDbl> zig = {{0, 0}, {2, 2}, {4, 0}};
  const std::vector<TPtDbl> flat = {{-1, 1}, {5, 1}};
  const auto found = Conic::Crossings(true, zig, flat, false);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], TPtDbl(1, 1));
  EXPECT_EQ(found[1], TPtDbl(3, 1));
  // The piece is parallel to the first side and would meet the second side's line at (1.5, 2.5),
  // before that side begins at x = 2.
  EXPECT_TRUE(Conic::Crossings(true, zig, {{0, 1}, {2, 3}}, false).empty());
  EXPECT_TRUE(Conic::Crossings(true, {{0, 0}}, flat, false).empty());
}
