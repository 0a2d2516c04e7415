// The curve intersections and the tangents, evaluated on a redraw: the
// named cases, and by property every shown crossing lies on both elements;
// and a drag on the canvas moving what depends on the dragged point.
#include "render/HoverState.h"
#include "support/FakeCanvasHost.h"
#include "test_evaluation_fixture.h"

#include <algorithm>
#include <functional>

using namespace CGraphModule;

namespace {
class CurveEvaluation : public EvaluationFixture {
protected:
  // How far p lies from an element, sampled densely along its parameter.
  template <typename E>
  static double DistanceTo(E& e, const TPtDbl& p) {
    double best = 1e300;
    TPtDbl prev = e.Evaluate(LayerModule::Current(), 0.0);
    for (int i = 1; i <= 4000; ++i) {
      const TPtDbl q = e.Evaluate(LayerModule::Current(), i / 4000.0);
      const TPtDbl d = q - prev;
      const double len2 = d * d;
      const double u = len2 > 0 ? std::clamp(((p - prev) * d) / len2, 0.0, 1.0) : 0.0;
      best = std::min(best, (p - (prev + d * u)).Len());
      prev = q;
    }
    return best;
  }
  double DistanceToElement(uint64_t type, int32_t i, const TPtDbl& p) {
    if (type == Segment) return DistanceTo(segment(i), p);
    if (type == Circle) return DistanceTo(circle(i), p);
    if (type == Ellipse) return DistanceTo(ellipse(i), p);
    return DistanceTo(curve(i), p);
  }
  std::vector<TPtDbl> Shown(int32_t f) {
    std::vector<TPtDbl> v;
    for (int32_t r : function(f).ResultatsIndex)
      if (!Hidden(point(r).Kind)) v.push_back(point(r).PP);
    return v;
  }
};
}  // namespace

TEST_F(CurveEvaluation, SegmentAcrossACircleInBothOrders) {
  const int32_t s = SegAt({-20, 5}, {20, 5});
  const int32_t c = CircleAt({0, 0}, 10);
  const int32_t f3 = Make(3, {s, c});
  const int32_t f6 = Make(6, {s, c});
  Redraw();
  for (int32_t f : {f3, f6}) {
    ASSERT_EQ(Shown(f).size(), 2u);
    // Along the segment's chord through the circle's polygon.
    EXPECT_TRUE(Near(Result(f, 0).PP, {-8.660, 5}, 0.1) || Near(Result(f, 0).PP, {8.660, 5}, 0.1));
    EXPECT_GT(std::fabs(Result(f, 0).PP.xx - Result(f, 1).PP.xx), 17);
    EXPECT_EQ(Result(f, 0).FunctionToken, function(f).FunctionToken);
    EXPECT_EQ(Result(f, 1).FromFunction, f);
  }
  EXPECT_TRUE(Near(Result(f3, 0).PP, Result(f6, 0).PP, 0));
  // Moved so that one crossing remains: it fills slot 0, slot 1 is hidden.
  MoveTo(segment(s).Org, 0, 5);
  Redraw();
  ASSERT_EQ(Shown(f3).size(), 1u);
  EXPECT_FALSE(Hidden(Result(f3, 0).Kind));
  EXPECT_TRUE(Hidden(Result(f3, 1).Kind));
  EXPECT_GT(Result(f3, 0).PP.xx, 0);
}

TEST_F(CurveEvaluation, EveryShownCrossingLiesOnBothElements) {
  struct Case {
    const char* name;
    int32_t token;
    std::function<std::pair<int32_t, int32_t>()> make;
    uint64_t first, second;
    int shown;  // -1: whatever the polygons give near a tangency
  };
  const Case cases[] = {
      {"segment-ellipse", 4, [this] { return std::pair{SegAt({-20, 1}, {20, 1}), EllipseAt({-6, 0}, {6, 0}, {0, 8})}; }, Segment, Ellipse, 2},
      {"segment-curve three times", 5, [this] { return std::pair{SegAt({-5, 5}, {25, 5}), Curve({0, 0}, {10, 40}, {10, -30}, {20, 10})}; }, Segment, Bezier, 3},
      {"curve-segment keeps two", 14, [this] { return std::pair{SegAt({-5, 5}, {25, 5}), Curve({0, 0}, {10, 40}, {10, -30}, {20, 10})}; }, Segment, Bezier, 2},
      {"circle-circle", 7, [this] { return std::pair{CircleAt({0, 0}, 10), CircleAt({12, 0}, 8)}; }, Circle, Circle, 2},
      {"circles touching", 7, [this] { return std::pair{CircleAt({0, 0}, 5), CircleAt({10, 0}, 5)}; }, Circle, Circle, -1},
      {"concentric circles", 7, [this] { return std::pair{CircleAt({0, 0}, 5), CircleAt({0, 0}, 8)}; }, Circle, Circle, 0},
      {"disjoint circles", 7, [this] { return std::pair{CircleAt({0, 0}, 5), CircleAt({30, 0}, 5)}; }, Circle, Circle, 0},
      {"circle-ellipse", 8, [this] { return std::pair{CircleAt({0, 0}, 7), EllipseAt({-6, 0}, {6, 0}, {0, 5})}; }, Circle, Ellipse, 4},
      {"circle-curve", 9, [this] { return std::pair{CircleAt({10, 25}, 5), Curve({0, 10}, {5, 30}, {15, 30}, {20, 10})}; }, Circle, Bezier, 2},
      {"ellipse-ellipse", 12, [this] { return std::pair{EllipseAt({-6, 0}, {6, 0}, {0, 5}), EllipseAt({0, -6}, {0, 6}, {5, 0})}; }, Ellipse, Ellipse, 4},
      {"ellipse-curve", 13, [this] { return std::pair{EllipseAt({4, 25}, {16, 25}, {10, 28}), Curve({0, 10}, {5, 30}, {15, 30}, {20, 10})}; }, Ellipse, Bezier, 2},
      {"curve-curve", 17, [this] { return std::pair{Curve({0, 0}, {10, 40}, {10, -30}, {20, 10}), Curve({0, 10}, {7, -20}, {13, 30}, {20, 0})}; }, Bezier, Bezier, -1},
      {"parallel segment and curve line", 5, [this] { return std::pair{SegAt({0, 6}, {20, 6}), Curve({0, 5}, {7, 5}, {13, 5}, {20, 5})}; }, Segment, Bezier, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [a, b] = c.make();
    const int32_t f = Make(c.token, {a, b});
    Redraw();
    const std::vector<TPtDbl> shown = Shown(f);
    if (c.shown >= 0) EXPECT_EQ(shown.size(), static_cast<size_t>(c.shown));
    // 100 chords of elements about 10 units across stray less than 0.02.
    for (const TPtDbl& p : shown) {
      EXPECT_LT(DistanceToElement(c.first, a, p), 0.02) << p.xx << "," << p.yy;
      EXPECT_LT(DistanceToElement(c.second, b, p), 0.02) << p.xx << "," << p.yy;
    }
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j) EXPECT_GT((shown[i] - shown[j]).Len(), 1e-6) << "one crossing twice";
  }
}

TEST_F(CurveEvaluation, TangentsFromInsideAreHiddenAndFromOutsideTouch) {
  Window(-100, 100, -100, 100);
  const int32_t c = CircleAt({0, 0}, 10);
  const int32_t p = P(0, 0);
  const int32_t f = Make(23, {p, c});
  Redraw();
  ASSERT_EQ(function(f).ResultatsIndex.size(), 8u);
  for (int k = 0; k < 8; ++k) {
    const bool isSegment = k % 4 == 3;
    EXPECT_TRUE(Hidden(isSegment ? ResultSegment(f, k).Kind : Result(f, k).Kind)) << k;
    // Each result names its own construction.
    EXPECT_EQ(isSegment ? ResultSegment(f, k).FunctionToken : Result(f, k).FunctionToken, 23);
  }
  MoveTo(p, 20, 0);
  Redraw();
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const TPtDbl touch = Result(f, 4 * k + 2).PP;
    EXPECT_FALSE(Hidden(Result(f, 4 * k + 2).Kind) || Hidden(ResultSegment(f, 4 * k + 3).Kind));
    EXPECT_NEAR(touch.Len(), 10, 0.05);
    EXPECT_NEAR(std::fabs(touch.yy), 8.660, 0.2);
    // The line through the point and the contact is at right angles to the
    // radius there, and its extremity lies on the contact's side.
    const TPtDbl toTouch = touch - TPtDbl(20, 0);
    EXPECT_NEAR((toTouch * touch) / (toTouch.Len() * touch.Len()), 0, 0.02);
    const TSegment& line = ResultSegment(f, 4 * k + 3);
    EXPECT_GT((point(line.Ext).PP - TPtDbl(20, 0)) * toTouch, 0);
    EXPECT_LT((point(line.Org).PP - TPtDbl(20, 0)) * toTouch, 0);
  }
  EXPECT_LT(Result(f, 2).PP.yy * Result(f, 6).PP.yy, 0);  // one tangent each side
}

TEST_F(CurveEvaluation, TangentsToAnEllipseAndACurveKeepTheirOwnToken) {
  Window(-100, 100, -100, 100);
  const int32_t fe = Make(24, {P(0, 20), EllipseAt({-6, 0}, {6, 0}, {0, 5})});
  const int32_t fb = Make(25, {P(10, 40), Curve({0, 10}, {5, 30}, {15, 30}, {20, 10})});
  Redraw();
  EXPECT_EQ(Result(fe, 2).FunctionToken, 24);
  EXPECT_EQ(ResultSegment(fb, 3).FunctionToken, 25);
  EXPECT_FALSE(Hidden(Result(fe, 2).Kind) || Hidden(Result(fe, 6).Kind));
  EXPECT_FALSE(Hidden(Result(fb, 2).Kind));
}

TEST_F(CurveEvaluation, DraggingAnArgumentPointMovesTheResultsOnTheNextRedraw) {
  FakeCanvasPane pane(canvas());
  const int32_t a = P(5, 5), b = P(25, 25);
  const int32_t s1 = Seg(a, b);
  const int32_t s2 = SegAt({5, 25}, {25, 5});
  const int32_t f = Make(2, {s1, s2});
  const int32_t c = Make(3, {s1, CircleAt({15, 15}, 5)});
  Redraw();
  ASSERT_TRUE(Near(Result(f, 0).PP, {15, 15}, 1e-9));
  // Drag the far end of the first segment ten pixels down.
  Hover(Point, b);
  const TPt from = PixelOf(25, 25);
  canvas().Event_MouseDown(from.x, from.y, Qt::NoModifier);
  canvas().Event_MouseDrag(from.x, from.y + 10, Qt::NoModifier);
  canvas().Event_MouseUp(from.x, from.y + 10, Qt::NoModifier);
  const TPtDbl B = point(b).PP;
  ASSERT_FALSE(Near(B, {25, 25}, 1e-9));
  // The crossing of the moved segment with the line x + y = 30.
  const TPtDbl d = B - TPtDbl(5, 5);
  const double t = (30 - 10) / (d.xx + d.yy);
  EXPECT_TRUE(Near(Result(f, 0).PP, TPtDbl(5, 5) + d * t, 1e-9));
  for (const TPtDbl& p : Shown(c)) EXPECT_LT(DistanceTo(segment(s1), p), 1e-9);
}

TEST_F(CurveEvaluation, SegmentCurveTokensShareTheirFirstTwoCrossings) {
  // The wave meets y = 5 three times, once exactly on a polygon vertex: that
  // crossing fills one slot, so the third one still fits.
  const int32_t s = SegAt({-5, 5}, {25, 5});
  const int32_t b = Curve({0, 0}, {10, 40}, {10, -30}, {20, 10});
  const int32_t f5 = Make(5, {s, b});
  const int32_t f14 = Make(14, {s, b});
  Redraw();
  ASSERT_EQ(function(f5).ResultatsIndex.size(), 3u);
  ASSERT_EQ(function(f14).ResultatsIndex.size(), 2u);
  for (int k = 0; k < 2; ++k) EXPECT_TRUE(Near(Result(f5, k).PP, Result(f14, k).PP, 0));
  EXPECT_FALSE(Hidden(Result(f5, 2).Kind));
  EXPECT_TRUE(Near(Result(f5, 1).PP, {10, 5}, 1e-9));
  EXPECT_GT(Result(f5, 2).PP.xx, 10);
}

TEST_F(CurveEvaluation, ATangentAlongTheXAxisIsFound) {
  // From (-20, 10) one tangent runs along y = 10, at angle 0, to the top of
  // the circle, the other to (-8, -6); contacts are found at the middle of a
  // side of the polygon, up to 0.32 from the circle's own.
  Window(-100, 100, -100, 100);
  const int32_t f = Make(23, {P(-20, 10), CircleAt({0, 0}, 10)});
  Redraw();
  const TPtDbl a = Result(f, 2).PP, b = Result(f, 6).PP;
  EXPECT_FALSE(Hidden(Result(f, 2).Kind) || Hidden(Result(f, 6).Kind));
  EXPECT_TRUE(Near(b, {0, 10}, 0.35)) << b.xx << "," << b.yy;
  EXPECT_TRUE(Near(a, {-8, -6}, 0.35)) << a.xx << "," << a.yy;
}

// Circles, arcs, ellipses and elliptic arcs whose defining points move at
// random: after one redraw every shown result lies on both elements as they
// are drawn now, not where they were before the move.
TEST_F(CurveEvaluation, AfterOneRedrawResultsFollowMovedCirclesAndEllipses) {
  const int32_t s = SegAt({-30, 1}, {30, 1});
  const int32_t whole = CircleAt({0, 0}, 10);
  const int32_t arcOrg = P(8, 0), arcEnd = P(-8, 0.5);
  const int32_t arc = Circ(arcOrg, arcEnd, P(0, 0));
  const int32_t ell = EllipseAt({-6, 0}, {6, 0}, {0, 8});
  const int32_t ellArc = Ell(P(-5, 0), P(5, 0), P(0, 7), P(-9, 1));
  const struct {
    int32_t token;
    int32_t element;
    uint64_t type;
  } made[] = {{3, whole, Circle}, {3, arc, Circle}, {4, ell, Ellipse}, {4, ellArc, Ellipse}};
  std::vector<int32_t> fs;
  for (const auto& m : made) fs.push_back(Make(m.token, {s, m.element}));
  Redraw();
  // The defining points of the four curves (centres, foci, origins, ends).
  std::vector<int32_t> movable = {circle(whole).Org, circle(whole).Center, arcOrg, arcEnd,
                                  ellipse(ell).Foyer1, ellipse(ell).Org, ellipse(ellArc).Foyer2, ellipse(ellArc).Org};
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<double>(seed >> 8) / static_cast<double>(1u << 24);
  };
  for (int step = 0; step < 40; ++step) {
    SCOPED_TRACE(step);
    const int32_t moved = movable[static_cast<size_t>(step) % movable.size()];
    const TPtDbl at = point(moved).PP;
    const double dx = (next() - 0.5) * 2;
    MoveTo(moved, at.xx + dx, at.yy + (next() - 0.5) * 2);
    Redraw();
    for (size_t k = 0; k < fs.size(); ++k) {
      if (IsOfKind(function(fs[k]).Kind, CanbeDeleted)) continue;
      for (const TPtDbl& q : Shown(fs[k])) {
        EXPECT_LT(DistanceTo(segment(s), q), 1e-6) << k;
        EXPECT_LT(DistanceToElement(made[k].type, made[k].element, q), 0.05) << k << ": " << q.xx << "," << q.yy;
      }
    }
  }
}
