// The curve element: set-up by the layer and the slot rules of its table,
// evaluation, Set, Swap, the table searches, the hover test, the centre, the
// transforms and the lock.
#include "model/elements/TArrow.h"
#include "geometry/Angles.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "model/style/CurrentStyle.h"
#include "test_bezier_fixture.h"

using namespace CGraphModule;

namespace {
class BezierElement : public CurveFixture {
protected:
  void SetUp() override {
    CurveFixture::SetUp();
    // P0 (0, 0), P1 (1, 2), P2 (3, 2), P3 (4, 0).
    b = Curve({0, 0}, {1, 2}, {3, 2}, {4, 0});
  }
  int32_t b = 0;
};
}  // namespace

TEST_F(BezierElement, EvaluationAtWorkedParameters) {
  TBezier& c = curve(b);
  struct Case {
    double t;
    TPtDbl point, tangent;
  };
  const Case cases[] = {
      {0.0, {0, 0}, {3, 6}},        // 3 (P1 - P0)
      {1.0, {4, 0}, {3, -6}},       // 3 (P3 - P2)
      {0.5, {2, 1.5}, {4.5, 0}},    // (P0 + 3 P1 + 3 P2 + P3) / 8
      {0.25, {0.90625, 1.125}, {4.125, 3}},
      {2.0, {2, -12}, {-9, -18}},  // the polynomial beyond the extremity
  };
  for (const Case& k : cases) {
    EXPECT_TRUE(Near(c.Evaluate(layer(), k.t), k.point)) << "t " << k.t;
    EXPECT_TRUE(Near(c.Tang, k.tangent)) << "t " << k.t;
    EXPECT_NEAR(c.angleTg, myAtan2(k.tangent.xx, k.tangent.yy), 1e-12);
  }
}

TEST_F(BezierElement, TangentDirectionsAndDegenerateCurves) {
  struct Case {
    TPtDbl handle;  // the origin's handle; the origin is (5, 5)
    double angle;
  };
  for (const Case& k : {Case{{6, 5}, 0.0}, Case{{5, 6}, 1.5708}, Case{{5, 4}, 4.7124}, Case{{4, 5}, 3.1416}}) {
    const int32_t i = Curve({5, 5}, k.handle, {9, 9}, {10, 10});
    curve(i).Evaluate(layer(), 0);
    EXPECT_NEAR(curve(i).angleTg, k.angle, 1e-4);
  }
  // A handle on its end point gives no direction there; four coinciding
  // points give that position everywhere.
  const int32_t flat = Curve({2, 3}, {2, 3}, {5, 5}, {6, 6});
  curve(flat).Evaluate(layer(), 0);
  EXPECT_EQ(curve(flat).Tang, TPtDbl(0, 0));
  const int32_t dot = Curve({2, 3}, {2, 3}, {2, 3}, {2, 3});
  for (double t : {0.0, 0.3, 1.0}) {
    EXPECT_TRUE(Near(curve(dot).Evaluate(layer(), t), {2, 3}, 1e-12));
    EXPECT_TRUE(Near(curve(dot).Tang, {0, 0}, 1e-12));
  }
}

TEST_F(BezierElement, PixelCachesRefreshOnlyWhenStale) {
  TBezier& c = curve(b);
  c.Evaluate(layer(), 0.3);
  EXPECT_TRUE(c.Updated);
  EXPECT_EQ(c.PO, PixelOf(0, 0));
  EXPECT_EQ(c.PE, PixelOf(4, 0));
  EXPECT_EQ(c.P1, PixelOf(1, 2));
  EXPECT_EQ(c.P2, PixelOf(3, 2));
  // A scroll changes nothing until the drawing marks the caches stale.
  canvas().Shift = TPt(5, 7);
  c.Evaluate(layer(), 0.6);
  EXPECT_EQ(c.PO, PixelOf(0, 0) + TPt(5, 7));
  c.Updated = false;
  c.Evaluate(layer(), 0.6);
  EXPECT_EQ(c.PO, PixelOf(0, 0));
  EXPECT_EQ(c.P2, PixelOf(3, 2));
}

TEST_F(BezierElement, SwapRunsTheCurveBackwards) {
  TBezier& c = curve(b);
  const TPtDbl before = c.Evaluate(layer(), 0.3);
  const TPtDbl tangent = c.Tang;
  const int32_t org = c.Org, ext = c.Ext, t1 = c.Tend1, t2 = c.Tend2;
  layer().Modified = false;
  c.Swap(layer());
  EXPECT_TRUE(layer().Modified);
  EXPECT_EQ(c.Org, ext);
  EXPECT_EQ(c.Tend1, t2);
  EXPECT_TRUE(IsOfKind(c.Kind, Swapped));
  EXPECT_TRUE(Near(c.Evaluate(layer(), 0.7), before, 1e-12));
  EXPECT_TRUE(Near(c.Tang, tangent * -1.0, 1e-12));
  c.Swap(layer());
  EXPECT_EQ(c.Org, org);
  EXPECT_EQ(c.Ext, ext);
  EXPECT_EQ(c.Tend1, t1);
  EXPECT_FALSE(IsOfKind(c.Kind, Swapped));
}

TEST_F(BezierElement, LayerSetsANewCurveUpInTheCurrentStyle) {
  CurrentStrokeColor = QColor(0, 0, 255);
  CurrentStrokeSize = 3;
  CurrentStrokeKind = StrokeVisible | StrokeHasLeftArrow;
  CurrentFillColor = QColor(10, 20, 30);
  CurrentLeftArrowPos = 0.25;  // segments only: a curve's heads sit at 0 and 1
  CurrentZoomLeftValue = 1.5;
  CurrentZoomRightValue = 2.0;
  TLayer& L = layer();
  L.Modified = false;
  const int32_t i = L.GetNewBeziersIndex();
  L.SetBezier(i, 0, 3, 1, 2, Bezier | Standard);
  const TBezier& c = curve(i);
  EXPECT_TRUE(L.Modified);
  EXPECT_EQ(c.Org, 0);
  EXPECT_EQ(c.Ext, 3);
  EXPECT_EQ(c.Tend1, 1);
  EXPECT_EQ(c.Tend2, 2);
  EXPECT_EQ(c.Kind, Bezier | Standard);
  EXPECT_EQ(c.FromFunction, -1);
  EXPECT_EQ(c.FunctionToken, -1);
  EXPECT_EQ(c.NbrApproxSeg, 100);
  EXPECT_TRUE(c.FillThisBezier);
  EXPECT_FALSE(c.Updated);
  EXPECT_EQ(c.DrawingOrder, -1);
  EXPECT_EQ(c.AnimatedBy, -1);
  EXPECT_EQ(c.Zoom_, 1.0);
  EXPECT_EQ(c.BelongingTo->BelongsToNbrObjects, 0);
  EXPECT_EQ(c.Stroke->StrokeColor, QColor(0, 0, 255));
  EXPECT_EQ(c.Stroke->Size, 3);
  EXPECT_EQ(c.Stroke->StrokeKind, StrokeVisible | StrokeHasLeftArrow);
  EXPECT_EQ(c.Stroke->FillColor, QColor(10, 20, 30));
  const TArrow& left = c.Stroke->ArrowAt(0);
  const TArrow& right = c.Stroke->ArrowAt(1);
  EXPECT_EQ(left.ArrowPos, 0.0);
  EXPECT_EQ(right.ArrowPos, 1.0);
  EXPECT_EQ(left.ZoomValue, 1.5);
  EXPECT_EQ(right.ZoomValue, 2.0);
  EXPECT_EQ(left.FillingColor, QColor(0, 0, 255));
  EXPECT_EQ(left.Thickness, 3);
  EXPECT_FALSE(left.WithOutline);
  EXPECT_EQ(left.NbrPt, 4);
}

TEST_F(BezierElement, SetKeepsExistingHeadsAndEmptiesTheMemberships) {
  TBezier& c = curve(b);
  c.Stroke->ArrowToChange(1).ArrowPos = 0.8;
  c.Stroke->ArrowToChange(1).FillingColor = QColor(1, 2, 3);
  c.BelongingTo->SetBelonging(PolyBezier, 2, Bezier);
  c.AdjustRotLeft = 30;
  c.Zoom_ = 2.5;
  c.DrawingOrder = 4;
  CurrentStrokeColor = QColor(200, 0, 0);
  CurrentStrokeSize = 5;
  c.Set(c);
  EXPECT_EQ(c.Stroke->StrokeColor, QColor(200, 0, 0));
  EXPECT_EQ(c.Stroke->Size, 5);
  EXPECT_EQ(c.Stroke->ArrowAt(1).ArrowPos, 0.8);
  EXPECT_EQ(c.Stroke->ArrowAt(1).FillingColor, QColor(1, 2, 3));
  EXPECT_EQ(c.BelongingTo->BelongsToNbrObjects, 0);
  EXPECT_EQ(c.AdjustRotLeft, 0.0);
  EXPECT_EQ(c.Zoom_, 2.5);
  EXPECT_EQ(c.DrawingOrder, 4);

  // From another curve: geometry, identity, frame and chord count.
  TBezier other;
  other.Set(c);
  EXPECT_EQ(other.Org, c.Org);
  EXPECT_EQ(other.Tend2, c.Tend2);
  EXPECT_EQ(other.Kind, c.Kind);
  EXPECT_EQ(other.NbrApproxSeg, c.NbrApproxSeg);
  EXPECT_NE(other.Stroke->AnArrow[0], c.Stroke->AnArrow[0]);
}

TEST_F(BezierElement, TableSlotsAndDrawingOrder) {
  TLayer& L = layer();
  // The first curve took slot 0 of five; the other four share a placeholder.
  EXPECT_EQ(L.BeziersIndex, 4);
  EXPECT_EQ(L.Beziers[1], L.Beziers[4]);
  const TBezier& ph = *L.Beziers[1];
  EXPECT_EQ(ph.Kind, CanbeDeleted);
  EXPECT_EQ(ph.Org, -1);
  EXPECT_EQ(ph.Tend2, -1);
  EXPECT_EQ(ph.NbrApproxSeg, 100);
  EXPECT_EQ(curve(b).DrawingOrder, 0);
  ASSERT_EQ(L.OrdreDaffichage, 1);
  EXPECT_EQ(L.DrawingOrderList[0]->Type, Bezier);
  EXPECT_EQ(L.DrawingOrderList[0]->Index, b);
  EXPECT_EQ(L.DrawingOrderList[0]->Name, "Bezier");

  // A curve of a path being built gets no entry; reading mode appends none.
  L.PolyBezierIsOpen = true;
  const int32_t member = Curve({1, 1}, {2, 2}, {3, 2}, {4, 1});
  EXPECT_EQ(member, 1);
  EXPECT_EQ(curve(member).DrawingOrder, -1);
  const int32_t path = L.AddPolyBezier();
  EXPECT_EQ(SlotTable::Slot(L.PolyBeziers, path).DrawingOrder, 1);  // a path still gets its entry
  L.PolyBezierIsOpen = false;
  ReadingMode = true;
  Curve({1, 1}, {2, 2}, {3, 2}, {4, 1});
  ReadingMode = false;
  EXPECT_EQ(L.OrdreDaffichage, 2);

  // The lowest free slot is taken again; growth by five after a full table.
  LayerWalks::MarkDeleted(curve(member).Kind);
  EXPECT_EQ(Curve({0, 0}, {1, 1}, {2, 1}, {3, 0}), 1);
  for (int k = 0; k < 2; ++k) Curve({0, 0}, {1, 1}, {2, 1}, {3, 0});
  EXPECT_EQ(Curve({0, 0}, {1, 1}, {2, 1}, {3, 0}), 5);
  EXPECT_EQ(L.BeziersIndex, 9);
}

TEST_F(BezierElement, TableSearches) {
  TLayer& L = layer();
  const int32_t second = Curve({1, 1}, {2, 2}, {3, 2}, {4, 1});
  TBezier& c = curve(b);
  EXPECT_EQ(c.GetFirstNonEmpty(layer(), 0), 0);
  EXPECT_EQ(c.GetFirstNonEmpty(layer(), 1), second);
  EXPECT_EQ(c.GetFirstNonEmpty(layer(), 2), -1);  // placeholders only
  EXPECT_EQ(c.GetFirstNonEmpty(layer(), L.BeziersIndex + 1), -1);
  EXPECT_EQ(c.GetFirstEmpty(layer()), 2);
  LayerWalks::MarkDeleted(curve(second).Kind);
  EXPECT_EQ(c.GetFirstEmpty(layer()), 1);
  EXPECT_THROW(c.GetFirstNonEmpty(layer(), -1), OutOfBoundsException);

  // A table with no deleted curve, or no curve at all.
  for (int k = 0; k < 4; ++k) Curve({1, 1}, {2, 2}, {3, 2}, {4, 1});
  EXPECT_EQ(c.GetFirstEmpty(layer()), -1);
  L.Beziers.clear();
  L.BeziersIndex = -1;
  EXPECT_EQ(c.GetFirstEmpty(layer()), -1);
}

TEST_F(BezierElement, HoverTestAgainstTheChords) {
  // A straight curve along y = 10 from x = 10 to x = 30, in three chords:
  // vertices at x = 10, 16.67, 23.33, 30 (pixels 100 .. 300).
  const int32_t line = Curve({10, 10}, {10 + 20.0 / 3, 10}, {10 + 40.0 / 3, 10}, {30, 10});
  TBezier& c = curve(line);
  c.NbrApproxSeg = 3;
  c.Kind |= Selected;
  double best = 1000.0;
  uint64_t kind = 0;
  int32_t winner = -1;
  // Over a vertex: the chord that ends there wins, its end's parameter kept.
  c.ClosestDistanceSquare(layer(), LiveScale(), PixelOf(10 + 20.0 / 3, 10) + TPt(0, -3), line, best, kind, winner);
  EXPECT_FALSE(IsOfKind(c.Kind, Selected));
  EXPECT_EQ(winner, line);
  EXPECT_EQ(kind, Bezier);
  EXPECT_EQ(best, 9.0);
  EXPECT_NEAR(c.TArg, 1.0 / 3, 1e-12);

  struct Miss {
    TPt mouse;
    double best;
  };
  // Beyond the origin the foot leaves the chord; an equal distance keeps the
  // earlier candidate.
  for (const Miss& m : {Miss{PixelOf(5, 10), 1000.0}, Miss{PixelOf(20, 10) + TPt(0, 3), 9.0}}) {
    best = m.best;
    winner = -1;
    c.ClosestDistanceSquare(layer(), LiveScale(), m.mouse, line, best, kind, winner);
    EXPECT_EQ(winner, -1);
    EXPECT_EQ(best, m.best);
  }
  // Without chords the curve is never found, and still loses Selected.
  c.NbrApproxSeg = 0;
  c.Kind |= Selected;
  best = 1000.0;
  c.ClosestDistanceSquare(layer(), LiveScale(), PixelOf(20, 10), line, best, kind, winner);
  EXPECT_EQ(winner, -1);
  EXPECT_FALSE(IsOfKind(c.Kind, Selected));
}

TEST_F(BezierElement, CentreIsTheMeanOfTheDefiningPoints) {
  const int32_t square = Curve({0, 0}, {0, 4}, {4, 4}, {4, 0});
  EXPECT_EQ(curve(square).GetCdg(layer()), TPtDbl(2, 2));
  const int32_t dot = Curve({3, 7}, {3, 7}, {3, 7}, {3, 7});
  EXPECT_EQ(curve(dot).GetCdg(layer()), TPtDbl(3, 7));
}

TEST_F(BezierElement, TransformsMoveTheFourPointsOncePerWalk) {
  TBezier& c = curve(b);
  auto positions = [&] {
    return std::vector<TPtDbl>{point(c.Org).PP, point(c.Tend1).PP, point(c.Tend2).PP, point(c.Ext).PP};
  };
  TLayer& L = layer();
  TRectDbl frame;
  frame.Set(0, 10, 0, 4);

  ZoomCenter.Set(0, 0);
  c.Zoom(layer(), TPtDbl(2, 3), frame);
  EXPECT_EQ(positions(), (std::vector<TPtDbl>{{0, 0}, {2, 6}, {6, 6}, {8, 0}}));
  EXPECT_EQ(c.Zoom_, 3.0);
  // Within one walk the points stay put, but the factor still multiplies.
  c.Zoom(layer(), TPtDbl(0.5, 0.25), frame);
  EXPECT_EQ(positions()[1], TPtDbl(2, 6));
  EXPECT_EQ(c.Zoom_, 1.5);
  L.ResetTag(AlreadyCopied);

  c.Flip(layer(), 3, frame);  // (x, y) -> (10 - x, 4 - y)
  EXPECT_EQ(positions(), (std::vector<TPtDbl>{{10, 4}, {8, -2}, {4, -2}, {2, 4}}));
  L.ResetTag(AlreadyCopied);

  L.Modified = false;
  c.Flip(layer(), 7, frame);  // no such mode: nothing moves, the walk still counts
  EXPECT_EQ(positions()[0], TPtDbl(10, 4));
  EXPECT_TRUE(L.Modified);
  EXPECT_TRUE(IsOfKind(point(c.Org).Kind, AlreadyCopied));
  L.ResetTag(AlreadyCopied);

  c.Shift(layer(), TPtDbl(-10, -4));
  c.Rotate(layer(), M_PI / 2, TPtDbl(0, 0));  // already moved in this walk: stays
  EXPECT_EQ(positions()[0], TPtDbl(0, 0));
  EXPECT_EQ(positions()[3], TPtDbl(-8, 0));
  L.ResetTag(AlreadyCopied);
  c.Rotate(layer(), M_PI / 2, TPtDbl(0, 0));
  EXPECT_TRUE(Near(positions()[3], {0, -8}, 1e-12));
  L.ResetTag(AlreadyCopied);
  c.Shift(layer(), TPt(10, -20), LiveScale());  // pixels: one unit right, two up
  EXPECT_TRUE(Near(positions()[3], {1, -6}, 1e-9));
  EXPECT_FALSE(IsOfKind(c.Kind, AlreadyCopied));
  EXPECT_FALSE(IsOfKind(c.Kind, Swapped));
}

TEST_F(BezierElement, LockReachesTheSharedJoint) {
  TBezier& first = curve(b);
  const int32_t next = CurveOn(first.Ext, Pt({5, 1}), Pt({6, 1}), Pt({7, 0}));
  TBezier& second = curve(next);
  first.LockUnlock(layer(), false);  // not locked: nothing changes
  EXPECT_FALSE(IsOfKind(first.Kind, PointLocked));
  first.LockUnlock(layer(), true);
  EXPECT_TRUE(IsOfKind(first.Kind, PointLocked));
  for (int32_t p : {first.Org, first.Tend1, first.Tend2, first.Ext}) EXPECT_TRUE(IsOfKind(point(p).Kind, PointLocked));
  EXPECT_TRUE(IsOfKind(point(second.Org).Kind, PointLocked));  // the joint
  EXPECT_FALSE(IsOfKind(point(second.Ext).Kind, PointLocked));
  layer().Modified = false;
  second.LockUnlock(layer(), false);
  EXPECT_FALSE(IsOfKind(point(first.Ext).Kind, PointLocked));
  EXPECT_FALSE(layer().Modified);
}
