/*
 * Builds circles and arcs through the layer and checks the derived shape, the points made with
 * them, the slots, the style and the information text. Each test starts from an empty sense flag,
 * and a helper turns a radius and angles in degrees into three points and hands them to AddCircle.
 * Shape values are cached in the circle: Evaluate derives them while Updated is false and then
 * reuses them. Tests that move a point therefore clear Updated first, or leave it set on purpose
 * to show what the cache still holds.
 */
#include "model/elements/ConicOrientation.h"
#include "model/elements/TArrow.h"
#include "model/elements/TCircle.h"
#include "geometry/KindWord.h"
#include "platform/FrameworkErrors.h"
#include "strings/ParlanCanvasContainer.h"
#include "model/style/CurrentStyle.h"
#include "support/DrawingFixture.h"

#include <cmath>

using namespace CGraphModule;

namespace {
// A full turn to eight digits, not 2 pi. Alpha is compared with it by EXPECT_EQ, so a more exact
// value here would make those checks fail.
constexpr double kTurn = 6.2831853;

class CircleElement : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    // The sense is a global that Make overwrites and leaves changed, so it is put back before each
    // test.
    TrigoOrientation = false;
  }
  int32_t Pt(double x, double y, uint64_t kind = Point) { return layer().AddPoint(x, y, kind); }
  TPtDbl PP(int32_t i) { return layer().PointAt(i).PP; }
  TCircle& Circ(int32_t i) { return *layer().Circles.at(static_cast<size_t>(i)); }
  // Counts the points not marked CanbeDeleted. PointsIndex is the last index, not a count, hence
  // the inclusive bound.
  int LivePoints() {
    int n = 0;
    for (int32_t i = 0; i <= layer().PointsIndex; ++i) n += !IsOfKind(layer().PointAt(i).Kind, CanbeDeleted);
    return n;
  }
  // A circle about (10, 10) through (10 + r cos a, 10 + r sin a), angles in
  // degrees; an arc when `to` is given.
  int32_t Make(double r, double fromDeg, std::optional<double> toDeg, bool ccw, double endDistance = 0) {
    TrigoOrientation = ccw;
    const double a = fromDeg * M_PI / 180;
    const int32_t c = Pt(10, 10);
    const int32_t o = Pt(10 + r * std::cos(a), 10 + r * std::sin(a));
    // A full circle is one whose extremity is the same point as its origin: the same index, not
    // merely the same place.
    int32_t e = o;
    if (toDeg) {
      // With endDistance the extremity leaves the circle but keeps its direction: r = 2, 90
      // degrees and a distance of 7 put it at (10, 17).
      const double b = *toDeg * M_PI / 180, d = endDistance > 0 ? endDistance : r;
      e = Pt(10 + d * std::cos(b), 10 + d * std::sin(b));
    }
    // The order is origin, extremity, centre; the centre comes last although it is created first.
    return layer().AddCircle(o, e, c, Circle | Standard);
  }
};

void ExpectNear(const TPtDbl& a, const TPtDbl& b, double tol = 1e-7) {
  EXPECT_NEAR(a.xx, b.xx, tol);
  EXPECT_NEAR(a.yy, b.yy, tol);
}
}  // namespace

TEST_F(CircleElement, FullCircleRunsCounterClockwiseInEitherSense) {
  for (bool ccw : {false, true}) {
    SCOPED_TRACE(ccw);
    const int points = LivePoints();
    TCircle& c = Circ(Make(3, 0, std::nullopt, ccw));
    EXPECT_EQ(LivePoints(), points + 2);  // centre and origin, no connection point
    // Zero is also a valid point index, so PtConnect alone does not tell a full circle from an
    // arc.
    EXPECT_EQ(c.PtConnect, 0);
    EXPECT_FALSE(c.Updated);
    EXPECT_EQ(c.Alpha, kTurn);
    ExpectNear(c.Evaluate(layer(), 0), TPtDbl(13, 10));
    EXPECT_TRUE(c.Updated);
    ExpectNear(c.Evaluate(layer(), 0.25), TPtDbl(10, 13), 1e-6);
    EXPECT_EQ(c.Alpha, kTurn);
    // The stored turn falls short of 2 pi by about 7.2e-9.
    const TPtDbl back = c.Evaluate(layer(), 1);
    // The gap is radius times shortfall, 3 * 7.2e-9 = 2.2e-8, just inside the bound.
    EXPECT_LT((back - TPtDbl(13, 10)).Len(), 3 * 1e-8);
    EXPECT_NE(back, c.Evaluate(layer(), 0));
    ExpectNear(c.Evaluate(layer(), 2), TPtDbl(13, 10), 1e-6);
    // The parameter is neither clamped nor wrapped: 2 gives an angle of two turns, 12.5663706.
    EXPECT_NEAR(c.Theta, 2 * kTurn, 1e-12);
  }
}

TEST_F(CircleElement, ArcExtentFollowsItsSense) {
  struct Case {
    const char* name;
    double from, to;
    bool ccw;
    double alpha;
  };
  // Counter-clockwise, the extent is end minus start, plus a turn if negative: 90 to 0 gives -90 +
  // 360 = 270 degrees. Clockwise, a turn is taken off if it is positive: 0 to 90 gives 90 - 360 =
  // -270. Equal directions give 0, not a full turn, because the two ends are separate points here.
  const Case cases[] = {
      {"three quarters counter-clockwise", 90, 0, true, 4.71238898},
      {"quarter clockwise", 90, 0, false, -1.57079633},
      {"quarter counter-clockwise", 0, 90, true, 1.57079633},
      {"three quarters clockwise", 0, 90, false, -4.71238898},
      {"end in the start's direction, ccw", 30, 30, true, 0},
      {"end in the start's direction, cw", 30, 30, false, 0},
      {"origin below the centre", 270, 0, true, kTurn - 4.71238898},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TCircle& c = Circ(Make(2, k.from, k.to, k.ccw));
    // The layer's own derivation and the circle's agree.
    EXPECT_NEAR(c.Alpha, k.alpha, 1e-6);
    EXPECT_EQ(IsOfKind(c.Kind, SensTrigonometrique), k.ccw);
    c.FixeCircle(layer(), LiveCanvas().Scale.at(0), LiveCanvas().Shift);
    EXPECT_NEAR(c.Alpha, k.alpha, 1e-6);
    EXPECT_GE(c.Phi, 0);
    EXPECT_LT(c.Phi, kTurn);
    // Exact for the connection point; within the shortfall of the stored
    // turn (about 7.2e-9 radian) for the origin.
    const TPtDbl end = c.Evaluate(layer(), 1);
    ExpectNear(end, PP(c.PtConnect), 1e-12);
    ExpectNear(c.Evaluate(layer(), 0), PP(c.Org), 1e-7);
    EXPECT_EQ(layer().PointAt(c.PtConnect).Kind, Point | Calculated | CircleConnexion);
  }
}

// One extremity lies inside the circle and one outside, both straight above the centre; either way
// the connection point falls at distance 2, on (10, 12).
TEST_F(CircleElement, ConnectionPointLiesOnTheCircleInTheExtremitysDirection) {
  for (double d : {0.5, 7.0}) {
    TCircle& c = Circ(Make(2, 0, 90, true, d));
    ExpectNear(PP(c.PtConnect), TPtDbl(10, 12));
    // Moving the extremity moves the connection point at the next derivation.
    layer().PointAt(c.Ext).PP.Set(10 - d, 10);
    // Without this the next Evaluate would reuse the old extent and leave the connection point
    // where it was.
    c.Updated = false;
    c.Evaluate(layer(), 0);
    ExpectNear(PP(c.PtConnect), TPtDbl(8, 10));
    EXPECT_NEAR(c.Alpha, M_PI, 1e-6);
  }
}

TEST_F(CircleElement, CachedShapeFollowsOnlyTheCentre) {
  TCircle& c = Circ(Make(3, 0, std::nullopt, true));
  c.Evaluate(layer(), 0);
  layer().PointAt(c.Center).PP.Set(20, 20);
  layer().PointAt(c.Org).PP.Set(30, 20);  // radius 10, not yet seen
  // The centre is read afresh but the radius is still 3, so the result is 20 + 3. Once Updated is
  // cleared, the new radius gives 20 + 10.
  ExpectNear(c.Evaluate(layer(), 0), TPtDbl(23, 20));
  c.Updated = false;
  ExpectNear(c.Evaluate(layer(), 0), TPtDbl(30, 20));
}

TEST_F(CircleElement, TangentDirectionFollowsTheParameter) {
  TCircle& full = Circ(Make(3, 0, std::nullopt, false));
  // EvaluateTg is not given the layer, so it can't look up the points; Evaluate has to fill the
  // cached angles first.
  full.Evaluate(layer(), 0);
  EXPECT_NEAR(full.EvaluateTg(0), kTurn / 4, 1e-7);
  TCircle& cw = Circ(Make(3, 0, 270, false));
  cw.Evaluate(layer(), 0);
  // Clockwise, the tangent is the point's angle minus 90 degrees, brought into the positive range:
  // 0 - 90 becomes 270 at the start, and 270 - 90 = 180 at the end.
  EXPECT_NEAR(cw.EvaluateTg(0), 3 * kTurn / 4, 1e-6);
  EXPECT_NEAR(cw.EvaluateTg(1), M_PI, 1e-6);
}

TEST_F(CircleElement, LayerSetsUpSlotsAndDrawingOrder) {
  TLayer& L = layer();
  const int32_t first = Make(3, 0, std::nullopt, false);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(L.CirclesIndex, 4);
  // Both slots point to the same object, so a write through one would show in the other. A spare
  // slot has to be given its own circle before it is changed.
  EXPECT_EQ(L.Circles[1], L.Circles[4]);  // one shared placeholder
  const TCircle& ph = *L.Circles[1];
  EXPECT_EQ(ph.Kind, Circle | CanbeDeleted);
  EXPECT_EQ(ph.Org, -1);
  EXPECT_EQ(ph.Center, -1);
  EXPECT_EQ(ph.PtConnect, -1);
  EXPECT_EQ(ph.NbrApproxSeg, 100);
  EXPECT_EQ(ph.Stroke, nullptr);

  TCircle& c = Circ(first);
  EXPECT_EQ(c.DrawingOrder, 0);
  ASSERT_EQ(L.OrdreDaffichage, 1);
  EXPECT_EQ(L.DrawingOrderList[0]->Type, Circle);
  EXPECT_EQ(L.DrawingOrderList[0]->Index, 0);
  EXPECT_EQ(L.DrawingOrderList[0]->Name, "Circle");
  EXPECT_EQ(c.FromFunction, -1);
  EXPECT_EQ(c.AnimatedBy, -1);
  EXPECT_EQ(c.BelongToNbrPaths, 0);
  ASSERT_NE(c.BelongingTo, nullptr);
  EXPECT_EQ(c.BelongingTo->BelongsToNbrObjects, 0);
  EXPECT_TRUE(L.Modified);

  // While reading, a new circle gets no entry in the drawing order and keeps -1. The flag is
  // global and is cleared at once so that later additions are ordered again.
  ReadingMode = true;
  const int32_t second = Make(3, 0, std::nullopt, false);
  ReadingMode = false;
  EXPECT_EQ(second, 1);
  EXPECT_EQ(Circ(second).DrawingOrder, -1);
  EXPECT_EQ(L.OrdreDaffichage, 1);
}

TEST_F(CircleElement, NewCircleTakesTheCurrentStyleWithHeadsAtItsEnds) {
  CurrentStrokeColor = QColor(1, 2, 3);
  CurrentStrokeSize = 4;
  CurrentStrokeKind = StrokeVisible | StrokeHasLeftArrow;
  CurrentFillColor = QColor(9, 8, 7);
  CurrentLeftArrowPos = 0.3;  // segments only
  CurrentZoomLeftValue = 1.5;
  CurrentZoomRightValue = 2.5;
  TCircle& c = Circ(Make(3, 0, std::nullopt, false));
  const TStroke& s = c.StrokeRef();
  EXPECT_EQ(s.StrokeColor, QColor(1, 2, 3));
  EXPECT_EQ(s.Size, 4);
  EXPECT_EQ(s.FillColor, QColor(9, 8, 7));
  // The heads stand at the two ends, so the 0.3 set above is ignored. Both are set up although
  // only the left arrow is switched on.
  EXPECT_EQ(s.ArrowAt(0).ArrowPos, 0.0);
  EXPECT_EQ(s.ArrowAt(1).ArrowPos, 1.0);
  EXPECT_EQ(s.ArrowAt(0).ZoomValue, 1.5);
  EXPECT_EQ(s.ArrowAt(1).ZoomValue, 2.5);
  // A head is filled with the stroke's colour, not with the current fill colour.
  EXPECT_EQ(s.ArrowAt(0).FillingColor, QColor(1, 2, 3));

  // Set with itself: only the turns, the stroke's style and missing heads.
  c.AdjustRotLeft = 12;
  // A position that no default gives, so that a head rebuilt by Set would be noticed.
  c.Stroke->ArrowToChange(1).ArrowPos = 0.7;
  CurrentStrokeColor = QColor(100, 0, 0);
  const double alpha = c.Alpha;
  c.Set(c);
  EXPECT_EQ(c.AdjustRotLeft, 0);
  EXPECT_EQ(c.Stroke->StrokeColor, QColor(100, 0, 0));
  EXPECT_EQ(c.Stroke->ArrowAt(1).ArrowPos, 0.7);
  EXPECT_EQ(c.Stroke->ArrowAt(0).FillingColor, QColor(1, 2, 3));
  EXPECT_EQ(c.Alpha, alpha);
}

TEST_F(CircleElement, KindWordAndBadPoints) {
  TLayer& L = layer();
  const int32_t c = Pt(1, 1), o = Pt(2, 1), e = Pt(1, 2);
  TrigoOrientation = false;
  TCircle& kept = Circ(L.AddCircle(o, e, c, Circle | SensTrigonometrique));
  EXPECT_TRUE(IsOfKind(kept.Kind, SensTrigonometrique));  // a circle keeps a given bit
  TrigoOrientation = true;
  // The sense bit is set if either the given kind or the global flag asks for it.
  EXPECT_TRUE(IsOfKind(Circ(L.AddCircle(o, e, c, Circle)).Kind, SensTrigonometrique));

  const int32_t points = L.PointsIndex;
  const auto before = L.Points;
  EXPECT_THROW(L.AddCircle(o, 99, c, Circle), OutOfBoundsException);
  // The indices have to be checked before the connection point is made, or a refused circle would
  // leave a stray point behind.
  EXPECT_EQ(L.Points, before);  // no connection point was added
  EXPECT_EQ(L.PointsIndex, points);
}

TEST_F(CircleElement, SlotSearchesAndCentre) {
  TLayer& L = layer();
  for (int i = 0; i < 3; ++i) Make(1, 0, std::nullopt, false);
  TCircle& any = Circ(0);
  // The searches look through the layer's slots, whichever circle they are called on. Three
  // circles fill 0 to 2, so 3 is the first free one; a deleted slot is then found before it.
  EXPECT_EQ(any.GetFirstEmpty(layer()), 3);
  Circ(1).Kind |= CanbeDeleted;
  EXPECT_EQ(any.GetFirstEmpty(layer()), 1);
  EXPECT_EQ(any.GetFirstNonEmpty(layer(), 1), 2);
  EXPECT_EQ(any.GetFirstNonEmpty(layer(), 3), -1);
  // A start beyond the last slot gives -1 as well, instead of throwing.
  EXPECT_EQ(any.GetFirstNonEmpty(layer(), L.CirclesIndex + 1), -1);
  EXPECT_EQ(any.GetCdg(layer()), TPtDbl(10, 10));
}

TEST_F(CircleElement, InsideTestUsesTheRadiusOfThePointsAsTheyAreNow) {
  TCircle& c = Circ(Make(3, 0, 90, true));  // an arc: the whole circle counts
  c.Evaluate(layer(), 0);
  // Their distances from the centre are 4, 3 and about 2.24 against a radius of 3; a point exactly
  // on the circle counts as outside.
  const int32_t p = Pt(14, 10), onCircle = Pt(10, 7), across = Pt(8, 9);
  EXPECT_FALSE(c.IsPtInside(layer(), p));
  EXPECT_FALSE(c.IsPtInside(layer(), onCircle));
  EXPECT_TRUE(c.IsPtInside(layer(), across));  // outside the arc's sector, inside the circle
  layer().PointAt(c.Org).PP.Set(15, 10);  // the cache still says radius 3
  // The radius is measured from the moved origin, now 5, so the point at distance 4 is inside
  // without Updated being cleared.
  EXPECT_TRUE(c.IsPtInside(layer(), p));
}

TEST_F(CircleElement, LockSetsAndClearsTheBitOnEveryDefiningPoint) {
  TCircle& c = Circ(Make(3, 0, 90, true));
  const uint64_t connection = layer().PointAt(c.PtConnect).Kind;
  c.LockUnlock(layer(), true);
  EXPECT_TRUE(IsOfKind(c.Kind, PointLocked));
  for (int32_t i : {c.Center, c.Org, c.Ext}) EXPECT_TRUE(IsOfKind(layer().PointAt(i).Kind, PointLocked));
  EXPECT_EQ(layer().PointAt(c.PtConnect).Kind, connection);
  c.LockUnlock(layer(), false);
  // Unlocking twice shows that the bit is cleared and not toggled.
  c.LockUnlock(layer(), false);
  EXPECT_FALSE(IsOfKind(c.Kind, PointLocked));
  for (int32_t i : {c.Center, c.Org, c.Ext}) EXPECT_EQ(layer().PointAt(i).Kind, Point);

  TCircle& full = Circ(Make(3, 0, std::nullopt, false));
  // Origin and extremity are one point here, so a toggle applied to each in turn would leave it
  // unlocked.
  full.LockUnlock(layer(), true);
  EXPECT_EQ(layer().PointAt(full.Org).Kind, Point | PointLocked);
}

TEST_F(CircleElement, InformationTextInBothLanguages) {
  TCircle& c = Circ(Make(3, 0, std::nullopt, false));
  // An order of -1 means not in the drawing order, and that part of the text is left out.
  c.DrawingOrder = -1;
  EXPECT_EQ(c.GetInfos(), "");
  c.DrawingOrder = 0;
  EXPECT_EQ(c.GetInfos(), "drawing order:0");
  c.Kind |= Selected | BelongToAGroup;
  c.BelongingTo->SetBelonging(Group, 2, Circle);
  c.DrawingOrder = 5;
  EXPECT_EQ(c.GetInfos(), ", Selected, Belong to a group, Group #2, drawing order:5");
  SetLanguage(1);
  EXPECT_EQ(c.GetInfos(), ", Sélectionné, Appartient à un groupe, Groupe n°2, ordre d'affichage:5");
  c.Kind = Circle | Calculated;
  // The text must also work for a circle with no belonging record at all.
  c.BelongingTo.reset();
  c.DrawingOrder = -1;
  EXPECT_EQ(c.GetInfos(), "Calculé par la fonction(");
}
