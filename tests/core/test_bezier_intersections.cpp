// Crossings of curves with segments, circles, ellipses and other curves, by
// property (every point lies on both figures within the approximation's
// tolerance) and by example, and the tangents from a point.
#include "model/elements/BezierMath.h"
#include "geometry/Angles.h"
#include "geometry/InterBuffers.h"
#include "test_bezier_fixture.h"

#include <cmath>
#include <functional>

using namespace CGraphModule;

namespace {
// Distance from p to the curve c, by a dense search refined near the best
// sample.
double DistanceToCurve(const BezierMath::Cubic& c, const TPtDbl& p) {
  double bestT = 0, best = 1e300;
  for (int k = 0; k <= 20000; ++k) {
    const double t = k / 20000.0;
    const double d = (BezierMath::PointAt(c, t) - p).Len();
    if (d < best) best = d, bestT = t;
  }
  for (double h = 1e-4; h > 1e-12; h /= 2)
    for (double t : {bestT - h, bestT + h})
      if (t >= 0 && t <= 1) {
        const double d = (BezierMath::PointAt(c, t) - p).Len();
        if (d < best) best = d, bestT = t;
      }
  return best;
}

// The sagitta of 100 chords on these curves stays well under this.
constexpr double kTolerance = 2e-3;

std::vector<TPtDbl> Results(const TPtDblSlots& pts, const FlagSlots& flags, int n) {
  std::vector<TPtDbl> out;
  for (int k = 0; k < n; ++k) {
    EXPECT_TRUE(flags.at(static_cast<size_t>(k)));
    out.push_back(*pts.at(static_cast<size_t>(k)));
  }
  for (size_t k = static_cast<size_t>(n); k < flags.size(); ++k) EXPECT_FALSE(flags[k]);
  return out;
}

// A closed polygon of `sides` sides along the curve f(angle), as the circle
// and the ellipse walk theirs.
std::vector<TPtDbl> Ring(int sides, const std::function<TPtDbl(double)>& f) {
  std::vector<TPtDbl> v;
  for (int j = 0; j <= sides; ++j) v.push_back(f(j * (6.283185307179586 / sides)));
  return v;
}

class BezierIntersections : public CurveFixture {
protected:
  // The circle's or ellipse's walk: one call of the per-side routine for
  // each side of its polygon, as its own intersection entry makes it.
  bool WalkRing(const std::vector<TPtDbl>& ring, int32_t c, TPtDblSlots& pts, FlagSlots& flags, int32_t& n,
                bool (TBezier::*perSide)(const TLayer&, bool, const TPtDbl&, const TPtDbl&, int32_t&)) {
    PrepareInterBuffer(pts, flags, 6, n);
    bool found = false;
    for (size_t j = 1; j < ring.size(); ++j)
      if ((curve(c).*perSide)(layer(), true, ring[j - 1], ring[j], n)) found = true;
    return found;
  }
};
}  // namespace

TEST_F(BezierIntersections, SegmentAndCurve) {
  // An S-shaped curve crossing the x axis... the line y = 5 crosses it four
  // times when it waves enough.
  const int32_t wave = Curve({0, 5}, {10, 25}, {10, -15}, {20, 5});
  const BezierMath::Cubic c = curve(wave).ControlPoints(layer());
  struct Case {
    TPtDbl P, Q;
    int expected;
  };
  const Case cases[] = {
      {{-1, 5.5}, {21, 4.5}, 3},   // crosses three times
      {{-1, 50}, {21, 50}, 0},     // far away
      {{10.5, -30}, {10.5, 40}, 1},  // once, near the middle
      {{21, 0}, {30, 10}, 0},      // its line would cross, the piece does not
  };
  for (const Case& k : cases) {
    int32_t n = 9;
    const bool hit = SegPointsIntersectionFromBezIndex(layer(), true, k.P, k.Q, wave, n);
    EXPECT_EQ(hit, k.expected > 0);
    EXPECT_EQ(n, k.expected);
    ASSERT_EQ(InterSegBez.size(), 3u);
    for (const TPtDbl& p : Results(InterSegBez, InterSegBezExist, n)) {
      EXPECT_LT(DistanceToCurve(c, p), kTolerance);
      EXPECT_NEAR(Det(k.Q - k.P, p - k.P), 0, 1e-9);  // on the segment's line
    }
  }
  // The segment element reaches the same routine.
  const int32_t s = layer().AddSegment(Pt({10.5, -30}), Pt({10.5, 40}), Segment);
  int32_t n = 0;
  EXPECT_TRUE(segment(s).IntersectionWithBez(layer(), true, wave, n));
  EXPECT_EQ(n, 1);
  EXPECT_NEAR(InterSegBez[0]->xx, 10.5, 1e-9);
  EXPECT_LT(DistanceToCurve(c, *InterSegBez[0]), kTolerance);
}

TEST_F(BezierIntersections, AVertexCrossingCountsOnceSoTheThirdCrossingFits) {
  // y = 5 cuts this wave three times, the middle time exactly on the vertex
  // at t = 0.5, which both chords meeting there report: four readings, of
  // which the slots keep the three distinct crossings in chord order.
  const int32_t wave = Curve({0, 0}, {10, 40}, {10, -30}, {20, 10});
  const auto all = BezierMath::PieceCrossings(true, {-5, 5}, {25, 5}, curve(wave).ApproxVertices(layer()), false);
  ASSERT_EQ(all.size(), 4u);
  int32_t n = 0;
  EXPECT_TRUE(SegPointsIntersectionFromBezIndex(layer(), true, {-5, 5}, {25, 5}, wave, n));
  ASSERT_EQ(n, 3);
  EXPECT_EQ(Results(InterSegBez, InterSegBezExist, n), (std::vector<TPtDbl>{all[0], all[1], all[3]}));
  EXPECT_LT(InterSegBez[0]->xx, 10);
  EXPECT_TRUE(Near(*InterSegBez[1], {10, 5}, 1e-12));
  EXPECT_GT(InterSegBez[2]->xx, 10);
}

TEST_F(BezierIntersections, CircleAndCurveByProperty) {
  const int32_t arch = Curve({0, 10}, {5, 30}, {15, 30}, {20, 10});
  const BezierMath::Cubic c = curve(arch).ControlPoints(layer());
  struct Case {
    TPtDbl centre;
    double radius;
    int expected;
  };
  const Case cases[] = {
      {{10, 18}, 5, 0},   // inside the arch, clear of it
      {{10, 25}, 5, 2},   // through the top
      {{0, 10}, 3, 1},    // round the origin
      {{10, 10}, 12, 2},  // round the whole arch's foot: both legs
      {{40, 40}, 3, 0},   // far away
  };
  for (const Case& k : cases) {
    const auto ring = Ring(100, [&](double a) { return k.centre + TPtDbl(std::cos(a), std::sin(a)) * k.radius; });
    int32_t n = 0;
    const bool hit = WalkRing(ring, arch, InterCirBez, InterCirBezExist, n, &TBezier::CirBezIntersection);
    EXPECT_EQ(hit, k.expected > 0);
    EXPECT_EQ(n, k.expected) << k.centre.xx << " " << k.centre.yy << " r " << k.radius;
    for (const TPtDbl& p : Results(InterCirBez, InterCirBezExist, n)) {
      EXPECT_LT(DistanceToCurve(c, p), kTolerance);
      EXPECT_NEAR((p - k.centre).Len(), k.radius, 0.01);  // the circle's own sagitta
    }
  }
}

TEST_F(BezierIntersections, EllipseAndCurveFillAllSixSlots) {
  // A wave across a flat ellipse crosses its outline six times.
  const int32_t wave = Curve({0, 9}, {16, 23}, {5, -5}, {20, 14});
  const BezierMath::Cubic c = curve(wave).ControlPoints(layer());
  const TPtDbl centre(10, 10);
  const auto ring = Ring(100, [&](double a) { return centre + TPtDbl(8 * std::cos(a), 3 * std::sin(a)); });
  int32_t n = 0;
  EXPECT_TRUE(WalkRing(ring, wave, InterEllBez, InterEllBezExist, n, &TBezier::EllBezIntersection));
  ASSERT_EQ(n, 6);
  for (const TPtDbl& p : Results(InterEllBez, InterEllBezExist, n)) {
    EXPECT_LT(DistanceToCurve(c, p), kTolerance);
    const TPtDbl q = p - centre;
    EXPECT_NEAR(q.xx * q.xx / 64 + q.yy * q.yy / 9, 1, 0.01);
  }
  // A full buffer takes no more: the call reports nothing and changes nothing.
  const TPtDbl first = *InterEllBez[0];
  EXPECT_FALSE(curve(wave).EllBezIntersection(layer(), true, ring[0], ring[1], n));
  EXPECT_FALSE(curve(wave).EllBezIntersection(layer(), true, {0, 0}, {20, 20}, n));
  EXPECT_EQ(n, 6);
  EXPECT_EQ(*InterEllBez[0], first);
}

TEST_F(BezierIntersections, TwoCurves) {
  const int32_t a = Curve({0, 0}, {5, 20}, {15, 20}, {20, 0});
  const int32_t b = Curve({0, 15}, {5, -5}, {15, -5}, {20, 15});
  const BezierMath::Cubic ca = curve(a).ControlPoints(layer()), cb = curve(b).ControlPoints(layer());
  int32_t n = 0;
  EXPECT_TRUE(curve(a).IntersectionWithBez(layer(), true, b, n));
  ASSERT_EQ(InterBezBez.size(), 6u);
  ASSERT_EQ(n, 2);
  const auto found = Results(InterBezBez, InterBezBezExist, n);
  for (const TPtDbl& p : found) {
    EXPECT_LT(DistanceToCurve(ca, p), kTolerance);
    EXPECT_LT(DistanceToCurve(cb, p), kTolerance);
  }
  EXPECT_LT(found[0].xx, found[1].xx);  // in the first curve's order
  EXPECT_TRUE(Near(found[0] + found[1], {20, 2 * found[0].yy}, 1e-6));  // symmetric pair

  // Two curves that start together report that point once, first.
  const int32_t c = CurveOn(curve(a).Org, Pt({10, 0}), Pt({15, 5}), Pt({20, 20}));
  EXPECT_TRUE(curve(a).IntersectionWithBez(layer(), true, c, n));
  ASSERT_GE(n, 1);
  EXPECT_TRUE(Near(*InterBezBez[0], {0, 0}, 1e-12));
  for (int k = 1; k < n; ++k) EXPECT_FALSE(Near(*InterBezBez[static_cast<size_t>(k)], {0, 0}, 1e-6));

  // Disjoint curves, and a curve without chords.
  const int32_t far = Curve({30, 25}, {32, 29}, {35, 29}, {38, 25});
  EXPECT_FALSE(curve(a).IntersectionWithBez(layer(), true, far, n));
  EXPECT_EQ(n, 0);
  curve(b).NbrApproxSeg = 0;
  EXPECT_FALSE(curve(a).IntersectionWithBez(layer(), true, b, n));
  EXPECT_FALSE(curve(b).IntersectionWithBez(layer(), true, a, n));
  EXPECT_FALSE(SegPointsIntersectionFromBezIndex(layer(), true, {10, -5}, {10, 30}, b, n));
}

TEST_F(BezierIntersections, CrossingOnASharedVertexIsStoredOnce) {
  // A straight curve of two chords meeting at x = 10; a vertical segment
  // through that vertex touches both chords' ends: one crossing, one slot.
  const int32_t line = Curve({0, 5}, {20.0 / 3, 5}, {40.0 / 3, 5}, {20, 5});
  curve(line).NbrApproxSeg = 2;
  int32_t n = 0;
  EXPECT_TRUE(SegPointsIntersectionFromBezIndex(layer(), true, {10, 0}, {10, 10}, line, n));
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(Near(*InterSegBez[0], {10, 5}, 1e-12));
  EXPECT_FALSE(InterSegBezExist[1]);
}

TEST_F(BezierIntersections, PerSideRoutinesAfterAnUnsizedBuffer) {
  // Before any circle sized its buffer there is no slot: nothing is stored.
  const int32_t arch = Curve({0, 10}, {5, 30}, {15, 30}, {20, 10});
  InterCirBez.clear();
  InterCirBezExist.clear();
  int32_t n = 0;
  EXPECT_FALSE(curve(arch).CirBezIntersection(layer(), true, {10, 0}, {10, 40}, n));
  EXPECT_EQ(n, 0);
}

TEST_F(BezierIntersections, TangentsFromAPoint) {
  // Close to an upper half circle of radius 10 about (20, 10), from its left
  // end to its right end.
  const double k = 40.0 / 3;
  const int32_t arc = Curve({10, 10}, {10, 10 + k}, {30, 10 + k}, {30, 10});
  const BezierMath::Cubic c = curve(arc).ControlPoints(layer());
  const int32_t above = Pt({20, 25});
  int32_t n = 0;
  EXPECT_TRUE(curve(arc).TgWithBez(layer(), true, above, n));
  ASSERT_EQ(n, 2);
  const auto contacts = Results(InterTgBez, TgPtToBezExist, n);
  // The right contact first (the curve runs away from the point there), then
  // the left one, symmetric to it.
  EXPECT_GT(contacts[0].xx, 25);
  EXPECT_LT(contacts[1].xx, 15);
  EXPECT_NEAR(contacts[0].xx + contacts[1].xx, 40, 1e-6);
  const TPtDbl M(20, 25);
  for (const TPtDbl& p : contacts) {
    EXPECT_LT(DistanceToCurve(c, p), 0.01);
    // The line from the point runs along the curve there.
    double bestT = 0, best = 1e300;
    for (int j = 0; j <= 10000; ++j)
      if (const double d = (BezierMath::PointAt(c, j / 10000.0) - p).Len(); d < best) best = d, bestT = j / 10000.0;
    const TPtDbl tangent = BezierMath::DerivativeAt(c, bestT), line = p - M;
    EXPECT_LT(std::fabs(Det(tangent, line)) / (tangent.Len() * line.Len()), 0.02);
  }
  // From the centre no line touches the arc.
  EXPECT_FALSE(curve(arc).TgWithBez(layer(), true, Pt({20, 10}), n));
  EXPECT_EQ(n, 0);
  EXPECT_EQ(TgPtToBezExist, FlagSlots(2, false));
  // A curve without chords has no contact.
  curve(arc).NbrApproxSeg = 0;
  EXPECT_FALSE(curve(arc).TgWithBez(layer(), true, above, n));
}

TEST_F(BezierIntersections, EachWalkGivesOneContactAtMost) {
  const double k = 40.0 / 3;
  const int32_t arc = Curve({10, 10}, {10, 10 + k}, {30, 10 + k}, {30, 10});
  struct Case {
    TPtDbl M;
    int contacts;
    TPtDbl first;
  };
  const Case cases[] = {
      // Right of the arc's end: only the way back touches; the point is
      // given once, not once per slot.
      {{31, 8}, 1, {29.58982, 13.11}},
      // Far right: the way back comes within 0.1 rad of the line without an
      // immediate contact; its best chord is still the contact.
      {{40, 10.5}, 1, {25.29618, 18.63}},
  };
  for (const Case& c : cases) {
    int32_t n = 0;
    EXPECT_TRUE(curve(arc).TgWithBez(layer(), true, Pt(c.M), n));
    ASSERT_EQ(n, c.contacts) << c.M.xx;
    EXPECT_TRUE(Near(*InterTgBez[0], c.first, 1e-4)) << InterTgBez[0]->xx << " " << InterTgBez[0]->yy;
    EXPECT_FALSE(TgPtToBezExist[1]);
  }
}

TEST(BezierMath, AngleGapIsTakenModuloATurn) {
  struct Case {
    double a1, a2, gap;
  };
  for (const Case& k : {Case{0.001, 6.2821853, 0.002}, Case{6.28, 0.0, 0.0031853}, Case{1.0, 1.5, 0.5},
                        Case{0.0, 3.14159265, 3.14159265}, Case{5.0, 1.0, 2.2831853}}) {
    EXPECT_NEAR(BezierMath::AngleGap(k.a1, k.a2), k.gap, 1e-9) << k.a1 << " " << k.a2;
  }
}

TEST(BezierMath, TangentWalksOnAPolygon) {
  // From (-1, 0) the first two chords lie on the line through the point and
  // give no candidate; the last one turns away too far in both walks.
  const std::vector<TPtDbl> v = {{0, 0}, {1, 0}, {2, 0}, {3, 1}};
  EXPECT_TRUE(BezierMath::TangentContacts({-1, 0}, v, v.back()).empty());
  // One chord nearly along the line from the point: the forward walk keeps it
  // as its best (under 0.1 rad); backwards it points the other way.
  const std::vector<TPtDbl> one = {{0, 0}, {10, 0.5}};
  const auto found = BezierMath::TangentContacts({-10, -1}, one, one.back());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], TPtDbl(5, 0.25));
}

TEST(BezierMath, VerticesAndCrossings) {
  const BezierMath::Cubic c{{0, 0}, {0, 3}, {3, 3}, {3, 0}};
  EXPECT_EQ(BezierMath::Vertices(c, 0).size(), 1u);
  EXPECT_EQ(BezierMath::Vertices(c, -4).size(), 1u);
  const auto v = BezierMath::Vertices(c, 4);
  ASSERT_EQ(v.size(), 5u);
  EXPECT_EQ(v[2], BezierMath::PointAt(c, 0.5));
  // Parallel and collinear pieces give nothing; the point lies on the
  // piece the caller puts first.
  const std::vector<TPtDbl> flat = {{0, 0}, {10, 0}};
  EXPECT_TRUE(BezierMath::PieceCrossings(true, {0, 1}, {10, 1}, flat, true).empty());
  EXPECT_TRUE(BezierMath::PieceCrossings(true, {2, 0}, {5, 0}, flat, false).empty());
  const auto hit = BezierMath::PieceCrossings(true, {4, -1}, {6, 1}, flat, false);
  ASSERT_EQ(hit.size(), 1u);
  EXPECT_EQ(hit[0], TPtDbl(5, 0));
  EXPECT_TRUE(BezierMath::PieceCrossings(true, {4, 1}, {6, 3}, flat, true).empty());
  EXPECT_EQ(BezierMath::PieceCrossings(false, {4, 1}, {6, 3}, flat, true).size(), 1u);
}
