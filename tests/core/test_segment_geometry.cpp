// The segment's hit test, intersections, evaluation, transforms, locking and
// centre.
#include "model/elements/TSegment.h"
#include "geometry/InterBuffers.h"
#include "geometry/KindWord.h"
#include "platform/FrameworkErrors.h"
#include "support/DrawingFixture.h"

#include <cmath>
#include <functional>

using namespace CGraphModule;

namespace {
// Fixture for the tests of the segment's geometry. Pt and Seg put real points and segments into
// the layer, because a segment holds just the indexes of its two ends and has to be given the
// layer to find their coordinates.
class SegmentGeometry : public DrawingFixture {
protected:
  // Gives the index of the new point, which is what Seg and the layer's other Add methods take.
  // Two calls at the same place are meant as two points; to share a point, pass one index twice.
  int32_t Pt(double x, double y) { return layer().AddPoint(x, y, Point); }
  // The tests hold on to these references while adding further segments, so they count on a
  // segment staying where it is as the layer grows.
  TSegment& Seg(int32_t a, int32_t b) { return layer().SegmentAt(layer().AddSegment(a, b, Segment)); }
  // Refers to the stored point itself, so a call after a transform sees the moved coordinates.
  // Copy the value to keep an earlier position.
  const TPtDbl& PP(int32_t i) { return layer().PointAt(i).PP; }
};
}  // namespace

// The hit test works in pixels and compares squared distances. For the mouse at (200, 190) the
// foot is (200, 200), 10 pixels away, so the distance is 100 and the parameter is (200 - 100) /
// (300 - 100) = 0.5. At (99, 200) the foot has parameter -0.005, and the segment is refused
// although its origin is one pixel away.
TEST_F(SegmentGeometry, HitTestTakesOnlyFeetOnTheSegmentAndStrictlyNearer) {
  // Pixels (100, 200) to (300, 200).
  TSegment& s = Seg(Pt(10, 10), Pt(30, 10));
  const struct {
    const char* name;
    TPt mouse;
    double startBest;
    bool chosen;
    // Expected squared distance and parameter of the foot. Rows with chosen false leave them at 0,
    // and the loop doesn't read them there.
    double d, t;
  } cases[] = {
      {"middle", TPt(200, 190), 1e9, true, 100, 0.5},
      {"foot on the origin", TPt(100, 195), 1e9, true, 25, 0.0},
      {"foot on the extremity", TPt(300, 205), 1e9, true, 25, 1.0},
      {"just before the origin", TPt(99, 200), 1e9, false, 0, 0},
      {"just after the extremity", TPt(301, 200), 1e9, false, 0, 0},
      {"farther than the best", TPt(200, 190), 50, false, 0, 0},
      {"as far as the best", TPt(200, 190), 100, false, 0, 0},
  };
  for (const auto& c : cases) {
    // Selected is set again for each row, so that the check after the call shows the hit test
    // clearing it both when it takes the segment and when it refuses it.
    s.Kind = Segment | Selected;
    // -7 can't be the parameter of a foot on the segment, so finding it afterwards proves that
    // TArg was not written.
    s.TArg = -7;
    double best = c.startBest;
    // The running best starts out as a point with index 42. A refused segment must leave distance,
    // kind and index as they were, since a search passes the same three variables from one element
    // to the next.
    uint64_t kind = Point;
    int32_t index = 42;
    s.ClosestDistanceSquare(layer(), LiveScale(), c.mouse, 3, best, kind, index);
    EXPECT_EQ(s.Kind, Segment) << c.name;  // cleared whatever the outcome
    if (c.chosen) {
      EXPECT_EQ(best, c.d) << c.name;
      EXPECT_EQ(index, 3) << c.name;
      EXPECT_EQ(kind, Segment) << c.name;
      EXPECT_DOUBLE_EQ(s.TArg, c.t) << c.name;
    } else {
      EXPECT_EQ(best, c.startBest) << c.name;
      EXPECT_EQ(index, 42) << c.name;
      EXPECT_EQ(kind, Point) << c.name;
      EXPECT_EQ(s.TArg, -7) << c.name;
    }
  }
}

// The two segments join the same points in opposite directions and so lie equally far from the
// mouse, at 100. The comparison is strict, so the second can't replace the first.
TEST_F(SegmentGeometry, HitTestKeepsTheFirstOfEqualsAndNeverTakesAPointLikeSegment) {
  const int32_t a = Pt(10, 10), b = Pt(30, 10);
  TSegment& first = Seg(a, b);
  TSegment& second = Seg(b, a);
  TSegment& dot = Seg(a, a);
  // Even a segment that can't be hit has to lose its Selected bit, so the bit is set here and
  // checked at the end.
  dot.Kind |= Selected;
  double best = 1e9;
  uint64_t kind = 0;
  int32_t index = -1;
  first.ClosestDistanceSquare(layer(), LiveScale(), TPt(200, 190), 0, best, kind, index);
  second.ClosestDistanceSquare(layer(), LiveScale(), TPt(200, 190), 1, best, kind, index);
  EXPECT_EQ(index, 0);
  // Its foot is at the middle, so a hit would have stored 0.5. TArg still has its starting value.
  EXPECT_EQ(second.TArg, 0.0);
  best = 1e9;
  // The mouse is exactly on the point, at distance zero, and the segment is still refused: with
  // both ends the same it has no direction on which to place a foot.
  dot.ClosestDistanceSquare(layer(), LiveScale(), TPt(100, 200), 2, best, kind, index);
  EXPECT_EQ(best, 1e9);
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(IsOfKind(dot.Kind, Selected));
}

// With limited true the crossing must lie on both pieces; with false the two lines count. The
// short segment lies on y = 2 from x = 0 to 1, so its line meets AB at x = 2, beyond its end, and
// the two settings give different answers.
TEST_F(SegmentGeometry, SegmentIntersections) {
  const int32_t A = Pt(0, 0), B = Pt(4, 4), C = Pt(0, 4), D = Pt(4, 0);
  TSegment& ab = Seg(A, B);
  const int32_t cd = layer().AddSegment(C, D, Segment);
  const int32_t parallel = layer().AddSegment(Pt(0, 1), Pt(4, 5), Segment);
  const int32_t shortOne = layer().AddSegment(Pt(0, 2), Pt(1, 2), Segment);  // its line meets AB at (2, 2)
  // The index of ab itself, the first segment added. A segment met with itself counts as parallel,
  // so no point is given.
  const int32_t self = 0;
  // A place where no row has a crossing. When nothing is found the output point must keep this
  // value.
  const TPtDbl untouched(-99, -99);
  const struct {
    const char* name;
    bool limited;
    int32_t other;
    bool found;
    TPtDbl at;
  } cases[] = {
      {"crossing", true, cd, true, TPtDbl(2, 2)},
      {"parallel", true, parallel, false, untouched},
      {"parallel, lines", false, parallel, false, untouched},
      {"crossing off one piece", true, shortOne, false, untouched},
      {"crossing off one piece, lines", false, shortOne, true, TPtDbl(2, 2)},
      {"itself", true, self, false, untouched},
      {"itself, lines", false, self, false, untouched},
  };
  for (const auto& c : cases) {
    TPtDbl I = untouched;
    EXPECT_EQ(ab.IntersectionWithSeg(layer(), c.limited, c.other, I), c.found) << c.name;
    EXPECT_NEAR(I.xx, c.at.xx, 1e-12) << c.name;
    EXPECT_NEAR(I.yy, c.at.yy, 1e-12) << c.name;
    // The two-point form gives the same.
    const TSegment& o = layer().SegmentAt(c.other);
    TPtDbl J = untouched;
    // This form takes the other segment's ends as coordinates instead of an index, and has to
    // agree in the unlimited case and on the untouched output too.
    EXPECT_EQ(ab.IntersectionWithSeg(layer(), c.limited, PP(o.Org), PP(o.Ext), J), c.found) << c.name;
    EXPECT_EQ(J, I) << c.name;
  }
  TPtDbl I;
  // The test has added four segments, so 99 names none of them: a bad index throws instead of
  // being answered with false.
  EXPECT_THROW(ab.IntersectionWithSeg(layer(), true, 99, I), OutOfBoundsException);
}

// The curve methods return whether there is a crossing, give the number through the last argument
// and leave the points in buffers shared by all segments. The buffers are therefore read right
// after each call, before the next row uses them again.
TEST_F(SegmentGeometry, CurveIntersectionsGoToTheirBuffers) {
  TLayer& L = layer();
  // A circle of radius 3 about (10, 10); an ellipse with foci (8, 10) and
  // (12, 10) through (14, 10); a cubic waving across y = 0 from 0 to 30.
  const int32_t centre = Pt(10, 10), rim = Pt(13, 10);
  const int32_t circle = L.AddCircle(rim, rim, centre, Circle);
  const int32_t f1 = Pt(8, 10), f2 = Pt(12, 10), onEllipse = Pt(14, 10);
  const int32_t ellipse = L.AddEllipse(f1, f2, onEllipse, onEllipse, Ellipse);
  // The ends come first, then the two control points. The curve meets y = 0 at x = 0, 15 and 30.
  // The crossing segment is tilted from 0.2 to -0.2 so that the outer two meetings fall just
  // inside the curve's ends and not exactly on them.
  const int32_t curve = L.AddBezier(Pt(0, 0), Pt(30, 0), Pt(10, 30), Pt(20, -30), Bezier);
  ASSERT_GE(circle, 0);
  ASSERT_GE(ellipse, 0);
  ASSERT_GE(curve, 0);
  // Distance from the centre less the radius. On y = 11 the circle is met at x = 10 ± 2.83, so a
  // segment from 5 to 15 crosses twice, and one starting at x = 10, inside the circle, crosses
  // once.
  auto onCircle = [](const TPtDbl& p) { return std::fabs((p - TPtDbl(10, 10)).Len() - 3) < 0.01; };
  // The distances to the two foci add up to 8 on this ellipse, as they do at (14, 10): 6 + 2.
  auto onEll = [](const TPtDbl& p) {
    return std::fabs((p - TPtDbl(8, 10)).Len() + (p - TPtDbl(12, 10)).Len() - 8) < 0.02;
  };
  // For the cubic, the number of crossings and their place on the segment are checked, not their
  // distance from the curve.
  auto anywhere = [](const TPtDbl&) { return true; };
  enum Curve { kCircle, kEllipse, kBezier };
  const struct {
    const char* name;
    Curve curve;
    TPtDbl from, to;
    int32_t found;
    std::function<bool(const TPtDbl&)> onCurve;
  } cases[] = {
      {"circle crossed twice", kCircle, TPtDbl(5, 11), TPtDbl(15, 11), 2, onCircle},
      {"circle missed", kCircle, TPtDbl(5, 20), TPtDbl(15, 20), 0, onCircle},
      {"circle entered once", kCircle, TPtDbl(10, 11), TPtDbl(15, 11), 1, onCircle},
      {"ellipse crossed twice", kEllipse, TPtDbl(10, 0), TPtDbl(10, 20), 2, onEll},
      {"ellipse missed", kEllipse, TPtDbl(20, 0), TPtDbl(20, 20), 0, onEll},
      {"curve crossed three times", kBezier, TPtDbl(-5, 0.2), TPtDbl(35, -0.2), 3, anywhere},
      {"curve missed", kBezier, TPtDbl(-5, 40), TPtDbl(35, 40), 0, anywhere},
  };
  for (const auto& c : cases) {
    TSegment& s = Seg(Pt(c.from.xx, c.from.yy), Pt(c.to.xx, c.to.yy));
    // Starts at 9, more than any of the curves can give, so a method that leaves the count unset
    // fails the row.
    int32_t n = 9;
    bool result = false;
    TPtDblSlots* pts = nullptr;
    FlagSlots* flags = nullptr;
    size_t size = 0;
    switch (c.curve) {
      case kCircle:
        result = s.IntersectionWithCir(layer(), true, circle, n);
        pts = &InterSegCir, flags = &InterSegCirExist, size = 2;
        break;
      case kEllipse:
        result = s.IntersectionWithEll(layer(), true, ellipse, n);
        pts = &InterSegEll, flags = &InterSegEllExist, size = 2;
        break;
      case kBezier:
        result = s.IntersectionWithBez(layer(), true, curve, n);
        pts = &InterSegBez, flags = &InterSegBezExist, size = 3;
        break;
    }
    EXPECT_EQ(result, c.found > 0) << c.name;
    EXPECT_EQ(n, c.found) << c.name;
    ASSERT_EQ(flags->size(), size) << c.name;
    for (size_t k = 0; k < size; ++k) {
      // The points found fill the slots from the first on, and the flags of the remaining slots
      // must be false, even where an earlier row had set them.
      EXPECT_EQ((*flags)[k], k < size_t(c.found)) << c.name << " " << k;
      if (k >= size_t(c.found)) continue;
      // Each point lies on the segment and on the curve.
      const TPtDbl p = *(*pts)[k];
      const TPtDbl u = c.to - c.from, w = p - c.from;
      // A cross product of zero puts the point on the segment's line. The two checks on the dot
      // product then keep it between the ends, from 0 at the origin to u * u at the extremity.
      EXPECT_NEAR(u.xx * w.yy - u.yy * w.xx, 0.0, 1e-9) << c.name;
      EXPECT_GE(w * u, -1e-9) << c.name;
      EXPECT_LE(w * u, u * u + 1e-9) << c.name;
      EXPECT_TRUE(c.onCurve(p)) << c.name << " " << p.xx << ", " << p.yy;
    }
  }
  int32_t n = 0;
  TSegment& s = Seg(Pt(0, 0), Pt(1, 1));
  EXPECT_THROW(s.IntersectionWithCir(layer(), true, 99, n), OutOfBoundsException);
}

// The point is origin + t * (extremity - origin) for any t. Here the difference is (2, 4), so t =
// 2 gives (5, 10) and t = -1 gives (-1, -2), both beyond the ends.
TEST_F(SegmentGeometry, EvaluateIsNotClampedAndGivesNewPoints) {
  TSegment& s = Seg(Pt(1, 2), Pt(3, 6));
  const struct {
    double t;
    TPtDbl at;
  } cases[] = {{0, TPtDbl(1, 2)}, {1, TPtDbl(3, 6)}, {0.5, TPtDbl(2, 4)}, {2, TPtDbl(5, 10)}, {-1, TPtDbl(-1, -2)}};
  for (const auto& c : cases) EXPECT_EQ(s.Evaluate(layer(), c.t), c.at) << c.t;
  TPtDbl copy = s.Evaluate(layer(), 0);
  // At t = 0 the result equals the origin, yet changing it must not move the stored point.
  copy.xx = 50;
  EXPECT_EQ(PP(s.Org), TPtDbl(1, 2));
}

// A point shared by two segments is reached twice when a selection is transformed. The
// AlreadyCopied tag on the point lets the first visit move it and makes later ones pass it by,
// until the tag is reset.
TEST_F(SegmentGeometry, TransformsMoveSharedPointsOncePerWalk) {
  TRectDbl frame;
  frame.Set(0, 10, 0, 10);
  ZoomCenter = TPtDbl(1, 1);
  const struct {
    const char* name;
    std::function<void(TSegment&)> onSegment;
    std::function<void(TPoint&)> onPoint;
  } cases[] = {
      {"shift in user units", [](TSegment& s) { s.Shift(LayerModule::Current(), TPtDbl(1.5, -2)); },
       [](TPoint& p) { p.Shift(LayerModule::Current(), TPtDbl(1.5, -2)); }},
      {"shift in pixels", [](TSegment& s) { s.Shift(LayerModule::Current(), TPt(10, 20), LiveScale()); }, [](TPoint& p) { p.Shift(LayerModule::Current(), TPt(10, 20), LiveScale()); }},
      {"zoom", [&](TSegment& s) { s.Zoom(LayerModule::Current(), TPtDbl(2, 3), frame); }, [&](TPoint& p) { p.Zoom(LayerModule::Current(), TPtDbl(2, 3), frame); }},
      {"rotate", [](TSegment& s) { s.Rotate(LayerModule::Current(), 0.3, TPtDbl(2, 2)); }, [](TPoint& p) { p.Rotate(LayerModule::Current(), 0.3, TPtDbl(2, 2)); }},
      {"flip", [&](TSegment& s) { s.Flip(layer(), 3, frame); }, [&](TPoint& p) { p.Flip(layer(), 3, frame); }},
  };
  for (const auto& c : cases) {
    const int32_t a = Pt(1, 1), b = Pt(3, 1), d = Pt(3, 4);
    TSegment& s1 = Seg(a, b);
    TSegment& s2 = Seg(b, d);  // b is shared
    // Set takes xMin first and then xMax. The transforms leave this rectangle alone, as the check
    // of xMax shows, so it no longer follows the points after a move.
    s1.Extrema->Set(1, 2, 3, 4);
    // Where each point goes when moved once.
    std::vector<TPtDbl> once;
    // The expected places come from applying the same transform to loose copies of the points,
    // before the layer's own points are touched or tagged.
    for (int32_t i : {a, b, d}) {
      TPoint p;
      p.PP = PP(i);
      c.onPoint(p);
      once.push_back(p.PP);
    }
    // Adding elements may have set the flag, so it is cleared to show that the transform sets it.
    layer().Modified = false;
    c.onSegment(s1);
    c.onSegment(s2);
    c.onSegment(s1);  // again in the same walk: nothing more moves
    EXPECT_EQ(PP(a), once[0]) << c.name;
    EXPECT_EQ(PP(b), once[1]) << c.name;
    EXPECT_EQ(PP(d), once[2]) << c.name;
    EXPECT_TRUE(layer().Modified) << c.name;
    EXPECT_EQ(s1.Extrema->xMax, 2.0) << c.name;
    // Ends the walk. A point that keeps its tag would stay where it is at the next transform.
    layer().ResetTag(AlreadyCopied);
  }
}

// The segment's own factor isn't guarded by the tag as the points are. Two zooms in one walk take
// Zoom_ from 1 to 2 and then 4, while the points move once; after the reset, a zoom by 0.5 brings
// it back to 2.
TEST_F(SegmentGeometry, ZoomMultipliesTheSegmentsFactorOnEveryCall) {
  TRectDbl frame;
  TSegment& s = Seg(Pt(1, 1), Pt(2, 2));
  s.Zoom(layer(), TPtDbl(2.0, 0.5), frame);
  EXPECT_EQ(s.Zoom_, 2.0);
  const TPtDbl moved = PP(s.Org);
  s.Zoom(layer(), TPtDbl(2.0, 0.5), frame);
  EXPECT_EQ(s.Zoom_, 4.0);
  EXPECT_EQ(PP(s.Org), moved);
  layer().ResetTag(AlreadyCopied);
  s.Zoom(layer(), TPtDbl(0.5, 0.5), frame);
  EXPECT_EQ(s.Zoom_, 2.0);
}

// The tags are set by hand here, as if other elements had already moved both ends. Both forms of
// Shift, in user units and in pixels, have to respect them.
TEST_F(SegmentGeometry, PointsAlreadyMovedInTheWalkStay) {
  TSegment& s = Seg(Pt(1, 1), Pt(2, 2));
  layer().PointAt(s.Org).Kind |= AlreadyCopied;
  layer().PointAt(s.Ext).Kind |= AlreadyCopied;
  s.Shift(layer(), TPtDbl(5, 5));
  s.Shift(layer(), TPt(5, 5), LiveScale());
  EXPECT_EQ(PP(s.Org), TPtDbl(1, 1));
  EXPECT_EQ(PP(s.Ext), TPtDbl(2, 2));
}

// Locking sets the PointLocked bit in three kind words: the segment's and those of its two ends.
TEST_F(SegmentGeometry, LockingMarksTheSegmentAndBothPoints) {
  TSegment& s = Seg(Pt(1, 1), Pt(2, 2));
  auto words = [&] {
    return std::vector<uint64_t>{s.Kind, layer().PointAt(s.Org).Kind, layer().PointAt(s.Ext).Kind};
  };
  // Unlocking what isn't locked changes nothing, so the bit is cleared and not toggled.
  s.LockUnlock(layer(), false);
  EXPECT_EQ(words(), (std::vector<uint64_t>{Segment, Point, Point}));
  layer().Modified = false;
  s.LockUnlock(layer(), true);
  EXPECT_EQ(words(), (std::vector<uint64_t>{Segment | PointLocked, Point | PointLocked, Point | PointLocked}));
  // Locking alone doesn't mark the layer as modified, unlike the transforms.
  EXPECT_FALSE(layer().Modified);
  s.LockUnlock(layer(), false);
  EXPECT_EQ(words(), (std::vector<uint64_t>{Segment, Point, Point}));
}

TEST_F(SegmentGeometry, CentreIsTheMiddle) {
  EXPECT_EQ(Seg(Pt(0, 0), Pt(2, 4)).GetCDg(layer()), TPtDbl(1, 2));
  // Both ends on one point give that point: the mean of the ends needs no division by the length.
  const int32_t p = Pt(3, -1);
  EXPECT_EQ(Seg(p, p).GetCDg(layer()), TPtDbl(3, -1));
}
