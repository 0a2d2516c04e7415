/*
 * Puts circles and ellipses through shifts, rotations, zooms, mirrors, swaps and the orientation
 * command, then through the hover test. A transform moves the layer's points that define the
 * element and may change its Kind bits, so the checks read both, and often compare points
 * evaluated on the curve before and after. Points already moved carry the AlreadyCopied tag and
 * stay put until Untag clears it, so a test chooses where one walk ends and the next begins.
 * Clearing Updated before Evaluate makes the curve follow its current points.
 */
#include "model/elements/ConicOrientation.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "geometry/KindWord.h"
#include "support/DrawingFixture.h"

#include <cmath>

using namespace CGraphModule;

namespace {
class ConicTransforms : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    TrigoOrientation = true;
    undoHook = StoreUndoStep;
  }
  void TearDown() override {
    // The undo module's own hook, which the tests after this one rely on.
    StoreUndoStep = undoHook;
    DrawingFixture::TearDown();
  }
  // Held from SetUp to TearDown because a test may put in a lambda that refers to its own locals,
  // which are gone once the test body ends.
  std::function<void(const QString&)> undoHook;
  int32_t Pt(double x, double y) { return layer().AddPoint(x, y, Point); }
  TPtDbl PP(int32_t i) { return layer().PointAt(i).PP; }
  // Takes the centre first, whereas AddCircle takes it third. Passing the same point as org and
  // ext gives a full circle.
  TCircle& Circ(int32_t centre, int32_t org, int32_t ext) {
    return *layer().Circles.at(static_cast<size_t>(layer().AddCircle(org, ext, centre, Circle)));
  }
  TEllipse& Ell(int32_t f1, int32_t f2, int32_t org, int32_t ext) {
    return *layer().Ellipses.at(static_cast<size_t>(layer().AddEllipse(f1, f2, org, ext, Ellipse)));
  }
  // Ends a walk: without it the next transform would take the points for already moved and leave
  // them where they are.
  void Untag() { layer().ResetTag(AlreadyCopied); }
};

void ExpectNear(const TPtDbl& a, const TPtDbl& b, double tol = 1e-9) {
  EXPECT_NEAR(a.xx, b.xx, tol);
  EXPECT_NEAR(a.yy, b.yy, tol);
}
}  // namespace

TEST_F(ConicTransforms, SharedPointsMoveOncePerWalk) {
  // Two circles about one centre, an ellipse with that centre as a focus.
  const int32_t c = Pt(10, 10), o1 = Pt(13, 10), o2 = Pt(10, 12), f2 = Pt(14, 10), eo = Pt(12, 13);
  TCircle& a = Circ(c, o1, o1);
  TCircle& b = Circ(c, o2, o2);
  TEllipse& e = Ell(c, f2, eo, eo);
  const TPtDbl d(1.5, -2);
  // No Untag between these three calls: c belongs to all three elements, yet must go from (10, 10)
  // to (11.5, 8) once, not to (14.5, 4).
  a.Shift(layer(), d);
  b.Shift(layer(), d);
  e.Shift(layer(), d);
  Untag();
  for (auto [i, at] : {std::pair{c, TPtDbl(11.5, 8)}, {o1, TPtDbl(14.5, 8)}, {o2, TPtDbl(11.5, 10)},
                       {f2, TPtDbl(15.5, 8)}, {eo, TPtDbl(13.5, 11)}})
    ExpectNear(PP(i), at);

  // A quarter turn about the origin takes (x, y) to (-y, x), so c goes from (11.5, 8) to (-8,
  // 11.5); a second turn through e would give (-11.5, -8).
  a.Rotate(layer(), M_PI / 2, TPtDbl(0, 0));
  e.Rotate(layer(), M_PI / 2, TPtDbl(0, 0));
  Untag();
  ExpectNear(PP(c), TPtDbl(-8, 11.5));
  ExpectNear(PP(o1), TPtDbl(-8, 14.5));
  ExpectNear(PP(o2), TPtDbl(11.5, 10));  // b was not walked
  ExpectNear(PP(f2), TPtDbl(-8, 15.5));

  // In pixels: a point between pixels lands on the grid, then moves.
  layer().PointAt(o2).PP.Set(10.04, 12.06);
  // At 10 pixels a unit with y downwards, (10.04, 12.06) is pixel (100.4, 179.4), taken as (100,
  // 179); adding (5, -10) gives (105, 169).
  b.Shift(layer(), TPt(5, -10), LiveScale());
  EXPECT_EQ(PP(o2), TPt(105, 169).InvScale(LiveScale()));
}

TEST_F(ConicTransforms, ZoomMultipliesTheElementsOwnFactor) {
  const int32_t c = Pt(10, 10), o = Pt(13, 14);
  TCircle& k = Circ(c, o, o);
  ZoomCenter = TPtDbl(10, 10);
  // The offset (3, 4) from the zoom centre becomes (6, 2), hence (16, 12). Zoom_ becomes 2, not
  // the product of the two factors.
  k.Zoom(layer(), TPtDbl(2, 0.5), TRectDbl());
  EXPECT_EQ(k.Zoom_, 2);
  EXPECT_EQ(PP(o), TPtDbl(16, 12));
  k.Updated = false;
  k.Evaluate(layer(), 0);
  EXPECT_DOUBLE_EQ(k.Rayon, std::sqrt(36.0 + 4.0));  // still a circle, through the moved origin
  // Every point already moved in this walk: nothing moves, the factor grows.
  layer().Modified = false;
  // The points are still tagged from the first Zoom, but Zoom_ goes from 2 to 2 * 3 = 6, and that
  // alone must mark the layer modified.
  k.Zoom(layer(), TPtDbl(3, 1), TRectDbl());
  EXPECT_EQ(PP(o), TPtDbl(16, 12));
  EXPECT_EQ(k.Zoom_, 6);
  EXPECT_TRUE(layer().Modified);
}

TEST_F(ConicTransforms, MirrorsReverseTheSenseAndHalfTurnsKeepIt) {
  TRectDbl frame;
  // The order is xMin, xMax, yMin, yMax, so a mirror across takes x to 10 - x and one up-down
  // takes y to 20 - y.
  frame.Set(0, 10, 0, 20);
  struct Case {
    const char* name;
    bool ellipse, arc;
    // 1 mirrors across, 2 up-down, 3 does both, which is a half turn. 7 also has the bits of 1 and
    // 2 set, but must do nothing.
    int32_t direction;
    bool toggles;
  };
  // One mirror reverses the sense and two cancel out. A full circle keeps its sense even under one
  // mirror, while a full ellipse does not.
  const Case cases[] = {
      {"full circle, across", false, false, 1, false},   {"full circle, both ways", false, false, 3, false},
      {"circle arc, across", false, true, 1, true},       {"circle arc, up-down", false, true, 2, true},
      {"circle arc, half turn", false, true, 3, false},   {"full ellipse, across", true, false, 1, true},
      {"full ellipse, half turn", true, false, 3, false}, {"ellipse arc, up-down", true, true, 2, true},
      {"ellipse arc, half turn", true, true, 3, false},   {"no such direction", true, true, 7, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const int32_t a = Pt(3, 4), b = Pt(4, 4), o = Pt(3, 7), e = k.arc ? Pt(6, 4) : o;
    // These three let one set of checks serve both types. The lambdas outlive the branch that
    // makes them, but what they refer to is the element in the layer, not a local copy.
    SlotKind* kind = nullptr;
    std::function<TPtDbl(double)> at;
    std::function<void()> flip;
    if (k.ellipse) {
      TEllipse& el = Ell(a, b, o, e);
      kind = &el.Kind;
      at = [&el](double t) { el.Updated = false; return el.Evaluate(LayerModule::Current(), t); };
      flip = [&el, &frame, &k] { el.Flip(LayerModule::Current(), k.direction, frame); };
    } else {
      TCircle& ci = Circ(a, o, e);
      kind = &ci.Kind;
      at = [&ci](double t) { ci.Updated = false; return ci.Evaluate(LayerModule::Current(), t); };
      flip = [&ci, &frame, &k] { ci.Flip(LayerModule::Current(), k.direction, frame); };
    }
    const bool before = IsOfKind(*kind, SensTrigonometrique);
    // Taken before the flip, which moves the points this is derived from.
    const TPtDbl middle = at(0.5);
    flip();
    Untag();
    EXPECT_EQ(IsOfKind(*kind, SensTrigonometrique), before != k.toggles);
    if (k.direction == 1) {
      EXPECT_EQ(PP(a).xx, 7);
    }
    if (k.direction == 3 && k.arc) {
      // A half turn about the frame's centre (5, 10) carries the arc along:
      // its middle goes where the middle's image is.
      ExpectNear(at(0.5), TPtDbl(10 - middle.xx, 20 - middle.yy), 1e-7);
    }
    if (k.direction == 7) {
      EXPECT_EQ(PP(a), TPtDbl(3, 4));
    }
  }
}

// The Untag between the flips matters: with the tags left on, the second one would leave the
// centre at x = 7.
TEST_F(ConicTransforms, MirroringAnArcTwiceBringsItBack) {
  TRectDbl frame;
  frame.Set(0, 10, 0, 10);
  const int32_t c = Pt(3, 3), o = Pt(5, 3), e = Pt(3, 6);
  TCircle& k = Circ(c, o, e);
  const uint64_t kind = k.Kind;
  k.Flip(layer(), 1, frame);
  Untag();
  k.Flip(layer(), 1, frame);
  Untag();
  EXPECT_EQ(k.Kind, kind);
  EXPECT_EQ(PP(o), TPtDbl(5, 3));
}

TEST_F(ConicTransforms, SwapRunsTheSameArcTheOtherWay) {
  {
    // The end point lies 8 from the centre while the radius is 5: it sets the direction in which
    // the arc stops, at (10, 15), not a point on the circle.
    const int32_t c = Pt(10, 10), o = Pt(15, 10), e = Pt(10, 18);  // a quarter, counter-clockwise
    TCircle& k = Circ(c, o, e);
    std::vector<TPtDbl> before;
    for (int i = 0; i <= 4; ++i) before.push_back(k.Evaluate(layer(), i / 4.0));
    k.Swap(layer());
    EXPECT_TRUE(IsOfKind(k.Kind, Swapped));
    EXPECT_FALSE(IsOfKind(k.Kind, SensTrigonometrique));
    ExpectNear(PP(o), TPtDbl(10, 15), 1e-7);
    ExpectNear(PP(e), TPtDbl(18, 10), 1e-7);  // the old distance, the old origin's direction
    // The sample at i / 4 must match the old one at (4 - i) / 4: the start is now (10, 15) and the
    // sense is reversed, so the same quarter is covered.
    for (int i = 0; i <= 4; ++i) ExpectNear(k.Evaluate(layer(), i / 4.0), before[static_cast<size_t>(4 - i)], 1e-6);
    k.Swap(layer());
    // Masking both bits checks in one go that Swapped is off again and the sense is back.
    EXPECT_EQ(k.Kind & (Swapped | SensTrigonometrique), SensTrigonometrique);
    ExpectNear(PP(o), TPtDbl(15, 10), 1e-6);
    ExpectNear(PP(e), TPtDbl(10, 18), 1e-6);
  }
  {
    // Centre (20, 15), half axes 5 and 4; the end point is 10 from the centre, well off the curve,
    // and Swap must keep that distance.
    const int32_t f1 = Pt(17, 15), f2 = Pt(23, 15), o = Pt(20, 19), e = Pt(30, 15);
    TEllipse& k = Ell(f1, f2, o, e);
    std::vector<TPtDbl> before;
    for (int i = 0; i <= 4; ++i) before.push_back(k.Evaluate(layer(), i / 4.0));
    k.Swap(layer());
    EXPECT_FALSE(k.Updated);
    for (int i = 0; i <= 4; ++i) ExpectNear(k.Evaluate(layer(), i / 4.0), before[static_cast<size_t>(4 - i)], 1e-6);
    ExpectNear(PP(e), TPtDbl(20, 25), 1e-6);  // distance 10 from the centre, towards the old origin
    EXPECT_EQ(PP(f1), TPtDbl(17, 15));
  }
}

TEST_F(ConicTransforms, OrientationCommandStoresAnUndoStepFirst) {
  std::vector<std::pair<QString, uint64_t>> steps;
  const int32_t c = Pt(10, 10), o = Pt(15, 10), e = Pt(10, 18);
  TCircle& k = Circ(c, o, e);
  // Records Kind at the moment of the call, which shows whether the step was stored before or
  // after the change.
  StoreUndoStep = [&](const QString& label) { steps.emplace_back(label, k.Kind); };
  layer().Modified = false;
  ChangeOrientation(layer(), k);
  EXPECT_FALSE(IsOfKind(k.Kind, SensTrigonometrique));
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].first, "Undo until Orientation change");
  EXPECT_TRUE(IsOfKind(steps[0].second, SensTrigonometrique));  // taken before the change
  EXPECT_TRUE(layer().Modified);
  EXPECT_EQ(PP(o), TPtDbl(15, 10));
  k.Updated = false;
  EXPECT_NEAR(k.Evaluate(layer(), 1).yy, 15, 1e-9);  // the complementary arc, same ends
  // From 0 degrees to 90 the clockwise way covers 270 degrees, where the arc before the change
  // covered +90.
  EXPECT_NEAR(k.Alpha, -3 * M_PI / 2, 1e-6);
  SetLanguage(1);
  const int32_t f1 = Pt(17, 15), f2 = Pt(23, 15), eo = Pt(20, 19);
  TEllipse& el = Ell(f1, f2, eo, eo);
  ChangeOrientation(layer(), el);
  ChangeOrientation(layer(), el);
  EXPECT_TRUE(IsOfKind(el.Kind, SensTrigonometrique));
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[2].first, "Annuler jusqu'avant Changement d'orientation");
}

TEST_F(ConicTransforms, HoverTestAlongThePolygon) {
  // Circle about (20, 15) of radius 10: the point at 45 degrees, 1 pixel out.
  const int32_t c = Pt(20, 15), o = Pt(30, 15);
  TCircle& k = Circ(c, o, o);
  k.Kind |= Selected;
  k.Updated = true;
  double best = 1e9;
  uint64_t kind = 0;
  int32_t index = -1;
  const double r = 10.1, t = M_PI / 4;
  const TPt mouse = TPtDbl(20 + r * std::cos(t), 15 + r * std::sin(t)).Scale(LiveScale());
  // best, kind and index go in as the nearest element so far and are overwritten when this one is
  // nearer; the 3 passed in comes back as index. best is in squared pixels, so below 4 means
  // within 2 pixels.
  k.ClosestDistanceSquare(layer(), LiveScale(), mouse, 3, best, kind, index);
  EXPECT_FALSE(IsOfKind(k.Kind, Selected));
  EXPECT_TRUE(k.Updated);  // derived again by the test itself
  EXPECT_EQ(kind, Circle);
  EXPECT_EQ(index, 3);
  EXPECT_LT(best, 4.0);
  // 45 degrees is 0.125 of the turn; with 100 sides of 0.01 it falls on the side from 0.12 to
  // 0.13.
  EXPECT_NEAR(k.TArg, 0.13, 1e-12);  // the end of the side that won, not the foot
  // An equally near element tested later does not take over.
  TCircle& twin = Circ(c, o, o);
  twin.ClosestDistanceSquare(layer(), LiveScale(), mouse, 4, best, kind, index);
  EXPECT_EQ(index, 3);
  // Without sides nothing can win.
  twin.NbrApproxSeg = 0;
  best = 1e9;
  index = -1;
  twin.ClosestDistanceSquare(layer(), LiveScale(), mouse, 4, best, kind, index);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(twin.NbrApproxSeg, 0);

  // The four-sided ellipse is hit along the sides it is drawn with.
  const int32_t f1 = Pt(14, 15), f2 = Pt(26, 15), eo = Pt(20, 23);
  TEllipse& e = Ell(f1, f2, eo, eo);
  e.NbrApproxSeg = 4;
  best = 1e9;
  e.ClosestDistanceSquare(layer(), LiveScale(), TPtDbl(10, 15).Scale(LiveScale()), 5, best, kind, index);  // the corner at 0.25
  EXPECT_EQ(kind, Ellipse);
  EXPECT_EQ(index, 5);
  // The corner belongs to two sides, both at distance 0, so either may win; their ends lie an
  // eighth of a turn apart.
  EXPECT_TRUE(e.TArg == 0.25 || e.TArg == 0.375);
  EXPECT_EQ(best, 0);
}
