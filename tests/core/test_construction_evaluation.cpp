// Evaluating constructions on a redraw: the frame (slot order, skipped
// constructions, a broken construction) and the cases on points and
// segments, through the drawing of the layer.
#include "test_evaluation_fixture.h"

using namespace CGraphModule;

namespace {
class Evaluation : public EvaluationFixture {};

int32_t LivePoints(TLayer& L) {
  int32_t n = 0;
  for (int32_t i = 0; i <= L.PointsIndex; ++i) n += !IsOfKind(L.PointAt(i).Kind, CanbeDeleted);
  return n;
}
}  // namespace

TEST_F(Evaluation, AlignmentKeepsThePointOnTheLine) {
  const int32_t a = P(0, 0), b = P(10, 0), p = P(3, 4);
  const int32_t f = Make(0, {p, a, b});
  const int32_t before = layer().PointsIndex;
  Redraw();
  EXPECT_TRUE(Near(point(p).PP, {3, 0}, 1e-12));
  // The aligned point itself is the result: nothing is added.
  EXPECT_EQ(layer().PointsIndex, before);
  EXPECT_EQ(function(f).ResultatsIndex[0], p);
  EXPECT_TRUE(IsOfKind(point(p).Kind, Calculated));
  EXPECT_EQ(point(p).FromFunction, f);
  EXPECT_EQ(point(p).FunctionToken, 0);
  EXPECT_FALSE(function(f).Creation);
  // Moved off the line, beyond B: back to the foot of its perpendicular.
  MoveTo(p, 15, 2);
  Redraw();
  EXPECT_TRUE(Near(point(p).PP, {15, 0}, 1e-12));
  // B turns the line: the projection of where the point was.
  MoveTo(b, 10, 10);
  Redraw();
  EXPECT_TRUE(Near(point(p).PP, {7.5, 7.5}, 1e-12));
  // A and B together: no line, the point stays where it is.
  MoveTo(b, 0, 0);
  Redraw();
  EXPECT_TRUE(Near(point(p).PP, {7.5, 7.5}, 1e-12));
}

TEST_F(Evaluation, UnionKeepsTheCalculatedPointAndDeletesItself) {
  struct Case {
    bool firstCalculated, secondCalculated;
    int survivor;  // 0, 1, or -1 for both
  } cases[] = {{true, false, 0}, {false, true, 1}, {false, false, 0}, {true, true, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.firstCalculated << c.secondCalculated);
    const int32_t p0 = P(1, 1), p1 = P(2, 2), other = P(5, 5);
    if (c.firstCalculated) point(p0).Kind |= Calculated;
    if (c.secondCalculated) point(p1).Kind |= Calculated;
    const int32_t s = Seg(p1, other);
    const int32_t f = Make(1, {p0, p1});
    Redraw();
    EXPECT_TRUE(IsOfKind(function(f).Kind, CanbeDeleted));
    EXPECT_EQ(layer().LastCreatedFunction, -1);
    EXPECT_EQ(QorCanvasMode, ToolMode::None);
    if (c.survivor < 0) {
      EXPECT_FALSE(PointDeleted(p0) || PointDeleted(p1));
      continue;
    }
    const int32_t kept = c.survivor == 0 ? p0 : p1, gone = c.survivor == 0 ? p1 : p0;
    EXPECT_FALSE(PointDeleted(kept));
    EXPECT_TRUE(PointDeleted(gone));
    // A segment that used the deleted point now uses the survivor.
    if (gone == p1) EXPECT_EQ(segment(s).Org, p0);
  }
}

// United with a point the arc is drawn from, an arc's end would be the
// arc's own origin (or centre), moved by the arc at every redraw: such a
// union, and a union of a point with itself, leave the points as they are.
TEST_F(Evaluation, UnionLeavesAnArcsEndWithItsOwnPointsAndAPointWithItself) {
  const int32_t centre = P(0, 0), origin = P(4, 0), end = P(0, 4);
  const int32_t c = Circ(origin, end, centre);
  Redraw();
  const int32_t connection = layer().Circles[size_t(c)]->PtConnect;
  ASSERT_GE(connection, 0);
  for (const std::pair<int32_t, int32_t> pair : {std::pair{origin, connection}, {connection, centre}, {end, end}}) {
    const int32_t f = Make(1, {pair.first, pair.second});
    Redraw();
    EXPECT_TRUE(IsOfKind(function(f).Kind, CanbeDeleted));
    EXPECT_FALSE(PointDeleted(pair.first) || PointDeleted(pair.second));
  }
  const TCircle& arc = *layer().Circles[size_t(c)];
  EXPECT_EQ(arc.Center, centre);
  EXPECT_EQ(arc.Org, origin);
  EXPECT_EQ(arc.Ext, end);
  // The drawing settles: a second redraw moves nothing.
  const TPtDbl at = point(connection).PP;
  Redraw();
  EXPECT_EQ(point(connection).PP.xx, at.xx);
  EXPECT_EQ(point(connection).PP.yy, at.yy);
}

TEST_F(Evaluation, SegmentCrossingIsShownOrHiddenInItsOneSlot) {
  const int32_t a = P(0, 0), b = P(4, 4);
  const int32_t s1 = Seg(a, b), s2 = SegAt({0, 4}, {4, 0});
  const int32_t f = Make(2, {s1, s2});
  Redraw();
  const int32_t r = function(f).ResultatsIndex[0];
  EXPECT_TRUE(Near(point(r).PP, {2, 2}, 1e-12));
  EXPECT_FALSE(Hidden(point(r).Kind));
  EXPECT_TRUE(IsOfKind(point(r).Kind, Point | Standard | Calculated));
  EXPECT_EQ(point(r).FromFunction, f);
  EXPECT_EQ(point(r).FunctionToken, 2);
  // The crossing leaves the first segment: hidden, at its last place.
  MoveTo(b, 1, 1);
  Redraw();
  EXPECT_TRUE(Hidden(point(r).Kind));
  EXPECT_TRUE(Near(point(r).PP, {2, 2}, 1e-12));
  // Back again: the same point, at the new crossing.
  MoveTo(b, 4, 2);
  const int32_t before = layer().PointsIndex;
  Redraw();
  EXPECT_EQ(function(f).ResultatsIndex[0], r);
  EXPECT_EQ(layer().PointsIndex, before);
  EXPECT_FALSE(Hidden(point(r).Kind));
  EXPECT_TRUE(Near(point(r).PP, {8.0 / 3, 4.0 / 3}, 1e-12));
}

TEST_F(Evaluation, SegmentsThatNeverCrossKeepAHiddenPointAtTheCanvasOrigin) {
  const int32_t f = Make(2, {SegAt({0, 0}, {4, 0}), SegAt({0, 1}, {4, 1})});
  Redraw();
  const TPoint& r = Result(f, 0);
  EXPECT_TRUE(Hidden(r.Kind));
  const TPtDbl origin = point(layer().AddPoint(int32_t{0}, int32_t{0}, Point)).PP;
  EXPECT_TRUE(Near(r.PP, origin, 0));
}

TEST_F(Evaluation, PerpendicularLineThroughThePointCutToTheView) {
  Window(0, 100, 0, 100);
  const int32_t p = P(30, 40), a = P(0, 0), b = P(10, 0);
  const int32_t f = Make(18, {p, Seg(a, b)});
  const int32_t start = LivePoints(layer());
  Redraw();
  const int32_t points = LivePoints(layer()), segments = layer().SegmentsIndex;
  EXPECT_EQ(points, start + 2);
  EXPECT_TRUE(Near(Result(f, 0).PP, {30, 100}, 1e-6));
  EXPECT_TRUE(Near(Result(f, 1).PP, {30, 0}, 1e-6));
  const TSegment& line = ResultSegment(f, 2);
  EXPECT_EQ(line.Org, function(f).ResultatsIndex[0]);
  EXPECT_EQ(line.Ext, function(f).ResultatsIndex[1]);
  EXPECT_TRUE(IsOfKind(line.Kind, Segment | Standard | Calculated | DrawingTool));
  EXPECT_EQ(line.FunctionToken, 18);
  EXPECT_EQ(Result(f, 0).FunctionToken, 18);
  EXPECT_FALSE(Hidden(Result(f, 0).Kind) || Hidden(line.Kind));
  // Turning the segment turns the line at the next redraw; nothing is added.
  MoveTo(b, 10, 10);
  Redraw();
  EXPECT_TRUE(Near(Result(f, 0).PP, {0, 70}, 1e-6));
  EXPECT_TRUE(Near(Result(f, 1).PP, {70, 0}, 1e-6));
  EXPECT_EQ(LivePoints(layer()), points);
  EXPECT_EQ(layer().SegmentsIndex, segments);
}

TEST_F(Evaluation, ParallelThroughThePointSpansTheView) {
  Window(0, 100, 0, 100);
  const int32_t p = P(30, 40), b = P(10, 0);
  const int32_t f = Make(19, {p, Seg(P(0, 0), b)});
  Redraw();
  EXPECT_TRUE(Near(Result(f, 0).PP, {0, 40}, 1e-6));
  EXPECT_TRUE(Near(Result(f, 1).PP, {100, 40}, 1e-6));
  EXPECT_TRUE(IsOfKind(ResultSegment(f, 2).Kind, DrawingTool | Calculated));
  EXPECT_EQ(Result(f, 1).FunctionToken, 19);
  MoveTo(b, 10, 10);
  MoveTo(p, 50, 40);
  Redraw();
  EXPECT_TRUE(Near(Result(f, 0).PP, {10, 0}, 1e-6));
  EXPECT_TRUE(Near(Result(f, 1).PP, {100, 90}, 1e-6));
}

TEST_F(Evaluation, PerpendicularSegmentToItsFoot) {
  const int32_t p = P(7, -1), a = P(2, 1), b = P(6, 4);
  const int32_t f = Make(22, {p, Seg(a, b)});
  Redraw();
  EXPECT_TRUE(Near(Result(f, 0).PP, {7, -1}, 1e-12));
  EXPECT_TRUE(Near(Result(f, 1).PP, {4.24, 2.68}, 1e-12));
  // Only the foot is computed: the start is an ordinary point.
  EXPECT_EQ(Result(f, 0).FromFunction, -1);
  EXPECT_FALSE(IsOfKind(Result(f, 0).Kind, Calculated));
  EXPECT_EQ(Result(f, 1).FromFunction, f);
  EXPECT_EQ(Result(f, 1).FunctionToken, 22);
  EXPECT_FALSE(IsOfKind(ResultSegment(f, 2).Kind, DrawingTool));
  // A segment of no length: the foot is its place.
  MoveTo(a, 5, 5);
  MoveTo(b, 5, 5);
  MoveTo(p, 1, 2);
  Redraw();
  EXPECT_TRUE(Near(Result(f, 0).PP, {1, 2}, 1e-12));
  EXPECT_TRUE(Near(Result(f, 1).PP, {5, 5}, 1e-12));
}

TEST_F(Evaluation, DivisionOfASegmentIntoFour) {
  const int32_t a = P(0, 0), b = P(8, 4);
  const int32_t f = Make(21, {Seg(a, b)}, 4, Segment);
  Redraw();
  const TPtDbl expected[] = {{0, 0}, {2, 1}, {4, 2}, {6, 3}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(Near(Result(f, k).PP, expected[k], 1e-12)) << k;
    EXPECT_EQ(Result(f, k).FunctionToken, 21);
    EXPECT_FALSE(Hidden(Result(f, k).Kind));
  }
  // The points follow the segment; a second run adds nothing.
  const int32_t points = layer().PointsIndex;
  MoveTo(b, 4, 8);
  Redraw();
  EXPECT_TRUE(Near(Result(f, 2).PP, {2, 4}, 1e-12));
  EXPECT_EQ(layer().PointsIndex, points);
}

TEST_F(Evaluation, DivisionOfAFullCircleStartsAtItsStart) {
  const int32_t c = CircleAt({10, 10}, 5);
  const int32_t f = Make(21, {c}, 4, Circle);
  Redraw();
  const TPtDbl expected[] = {{15, 10}, {10, 15}, {5, 10}, {10, 5}};
  // Within the rounding of the stored drawings' full turn, 6.2831853.
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(Near(Result(f, k).PP, expected[k], 1e-6)) << k;
}

TEST_F(Evaluation, NSectorsOfARightAngle) {
  Window(0, 100, 0, 100);
  const double pi = std::acos(-1.0);
  for (int n : {2, 3}) {
    SCOPED_TRACE(n);
    const int32_t v = P(10, 10);
    const int32_t f = Make(20, {Seg(v, P(30, 10)), Seg(v, P(10, 30))}, n);
    Redraw();
    for (int j = 0; j + 1 < n; ++j) {
      const TSegment& line = ResultSegment(f, 3 * j + 2);
      const TPtDbl o = point(line.Org).PP, e = point(line.Ext).PP;
      // Through the vertex, at (j + 1) / n of the right angle, its extremity
      // on the side of the angle.
      const double expected = pi / 2 * (j + 1) / n;
      EXPECT_NEAR(std::atan2(e.yy - o.yy, e.xx - o.xx), expected, 1e-9);
      EXPECT_NEAR(std::atan2(e.yy - 10, e.xx - 10), expected, 1e-9);
      EXPECT_TRUE(IsOfKind(line.Kind, DrawingTool | Calculated));
      EXPECT_FALSE(Hidden(line.Kind) || Hidden(point(line.Org).Kind));
      EXPECT_EQ(line.FunctionToken, 20);
    }
    if (n == 2) {
      EXPECT_TRUE(Near(Result(f, 0).PP, {0, 0}, 1e-6));
      EXPECT_TRUE(Near(Result(f, 1).PP, {100, 100}, 1e-6));
    }
  }
}

TEST_F(Evaluation, NSectorsOfSegmentsThatDoNotMeetAreHidden) {
  Window(0, 100, 0, 100);
  const int32_t start = P(10, 11);
  const int32_t f = Make(20, {SegAt({10, 10}, {30, 10}), Seg(start, P(10, 30))}, 2);
  Redraw();
  const TSegment& line = ResultSegment(f, 2);
  EXPECT_TRUE(Hidden(line.Kind));
  EXPECT_TRUE(Hidden(point(line.Org).Kind) && Hidden(point(line.Ext).Kind));
  // Once they meet, the bisector shows.
  MoveTo(start, 10, 10);
  Redraw();
  EXPECT_FALSE(Hidden(line.Kind) || Hidden(point(line.Ext).Kind));
  EXPECT_TRUE(Near(point(line.Ext).PP, {100, 100}, 1e-6));
}

TEST_F(Evaluation, SkippedConstructionsAndUndefinedTokens) {
  const int32_t s1 = SegAt({0, 0}, {4, 4}), s2 = SegAt({0, 4}, {4, 0});
  const int32_t waiting = Make(2, {s1, s2});
  function(waiting).Wait = true;
  const int32_t deleted = Make(2, {s1, s2});
  function(deleted).Kind |= CanbeDeleted;
  const int32_t undefined = Make(2, {s1, s2});
  function(undefined).FunctionToken = 27;
  const int32_t points = layer().PointsIndex;
  Redraw();
  EXPECT_EQ(layer().PointsIndex, points);
  EXPECT_TRUE(function(waiting).Creation && function(deleted).Creation && function(undefined).Creation);
}

TEST_F(Evaluation, ABrokenConstructionHidesItsResultsAndTheRestGoesOn) {
  const int32_t s1 = SegAt({0, 0}, {4, 4}), s2 = SegAt({0, 4}, {4, 0});
  const int32_t broken = Make(2, {s1, s2});
  const int32_t good = Make(2, {s1, s2});
  Redraw();
  const int32_t r = function(broken).ResultatsIndex[0];
  ASSERT_FALSE(Hidden(point(r).Kind));
  // Its second segment's slot is now outside the table (a damaged record).
  function(broken).ArgumentElementsIndex[1] = 99;
  layer().Changes.MarkConstruction(broken);
  MoveTo(function(good).ResultatsIndex[0], 0, 0);
  image().fill(Qt::white);
  Redraw();

  EXPECT_TRUE(Hidden(point(r).Kind));
  EXPECT_TRUE(Near(Result(good, 0).PP, {2, 2}, 1e-12));
  EXPECT_FALSE(Hidden(Result(good, 0).Kind));
  // The layer's elements are still drawn: the first segment, within a pixel.
  const TPt on = PixelOf(1, 1);
  bool drawn = false;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) drawn = drawn || ColourAt(TPt(on.x + dx, on.y + dy)) != QColor(Qt::white);
  EXPECT_TRUE(drawn);
}

TEST_F(Evaluation, AFirstRunThatFailsIsNotTriedAgain) {
  const int32_t s = SegAt({0, 0}, {4, 4});
  const int32_t f = Make(18, {P(1, 1), s});
  function(f).ResultatsIndex.resize(2);  // no slot for the result segment
  Redraw();
  const int32_t live = LivePoints(layer());
  EXPECT_TRUE(IsOfKind(function(f).Kind, Virtual));
  for (int k = 0; k < 2; ++k) EXPECT_TRUE(Hidden(Result(f, k).Kind));
  Redraw();
  EXPECT_EQ(LivePoints(layer()), live);
}
