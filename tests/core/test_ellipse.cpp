#include "model/elements/ConicOrientation.h"
#include "model/elements/TArrow.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "geometry/Angles.h"
#include "geometry/KindWord.h"
#include "platform/FrameworkErrors.h"
#include "model/style/CurrentStyle.h"
#include "support/DrawingFixture.h"
#include "support/TestSupport.h"

#include <cmath>
#include <cstring>

using namespace CGraphModule;

namespace {
constexpr double kTurn = 6.2831853;

// The ellipse with foci (17, 15) and (23, 15) through (20, 19): centre
// (20, 15), a = 5, b = 4, c = 3.
class EllipseElement : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    TrigoOrientation = false;
    f1 = Pt(17, 15);
    f2 = Pt(23, 15);
    org = Pt(20, 19);
  }
  int32_t Pt(double x, double y, uint64_t kind = Point) { return layer().AddPoint(x, y, kind); }
  TPtDbl PP(int32_t i) { return layer().PointAt(i).PP; }
  TEllipse& Ell(int32_t i) { return *layer().Ellipses.at(static_cast<size_t>(i)); }
  TEllipse& Make(std::optional<TPtDbl> end, bool ccw, uint64_t kind = Ellipse | Standard) {
    TrigoOrientation = ccw;
    const int32_t e = end ? Pt(end->xx, end->yy) : org;
    const int32_t i = layer().AddEllipse(f1, f2, org, e, kind);
    EXPECT_GE(i, 0);
    return Ell(i);
  }
  // Sum of the distances to the foci, 2a on the curve.
  double FocalSum(const TPtDbl& p) { return (p - PP(f1)).Len() + (p - PP(f2)).Len(); }
  int LivePoints() {
    int n = 0;
    for (int32_t i = 0; i <= layer().PointsIndex; ++i) n += !IsOfKind(layer().PointAt(i).Kind, CanbeDeleted);
    return n;
  }
  int32_t f1 = 0, f2 = 0, org = 0;
};

void ExpectNear(const TPtDbl& a, const TPtDbl& b, double tol = 1e-9) {
  EXPECT_NEAR(a.xx, b.xx, tol);
  EXPECT_NEAR(a.yy, b.yy, tol);
}
}  // namespace

TEST_F(EllipseElement, FullEllipseDerivesItsAxesAndPassesThroughItsOrigin) {
  const int points = LivePoints();
  TEllipse& e = Make(std::nullopt, false);
  EXPECT_EQ(LivePoints(), points);  // no connection point
  EXPECT_EQ(e.PtConnect, -1);
  EXPECT_TRUE(e.Updated);
  EXPECT_EQ(e.PCenter, TPtDbl(20, 15));
  EXPECT_DOUBLE_EQ(e.GrandAxe, 5);
  EXPECT_DOUBLE_EQ(e.PetitAxe, 4);
  EXPECT_DOUBLE_EQ(e.DistanceFoyers, 6);
  EXPECT_DOUBLE_EQ(e.Excentricity, 0.6);
  EXPECT_EQ(e.Theta, 0);
  EXPECT_NEAR(e.Phi, M_PI / 2, 1e-12);
  EXPECT_EQ(e.Alpha, kTurn);
  EXPECT_EQ(e.PC, TPtDbl(20, 15).Scale(LiveScale()));
  ExpectNear(e.Evaluate(layer(), 0), TPtDbl(20, 19));
  ExpectNear(e.Evaluate(layer(), 0.25), TPtDbl(15, 15), 1e-7);  // counter-clockwise whatever the sense
  for (int k = 0; k <= 20; ++k) EXPECT_NEAR(FocalSum(e.Evaluate(layer(), k / 20.0)), 10, 1e-9) << k;
}

TEST_F(EllipseElement, EveryPointOfATurnedEllipseIsOnTheCurve) {
  // Foci on a diagonal, origin anywhere: the curve keeps the focal sum.
  layer().PointAt(f1).PP.Set(12, 9);
  layer().PointAt(f2).PP.Set(19, 16);
  layer().PointAt(org).PP.Set(11, 18);
  TEllipse& e = Make(TPtDbl(30, 4), true);
  const double sum = FocalSum(PP(org));
  for (int k = 0; k <= 50; ++k) EXPECT_NEAR(FocalSum(e.Evaluate(layer(), k / 50.0)), sum, 1e-9) << k;
  ExpectNear(e.Evaluate(layer(), 0), PP(org), 1e-7);
  // The arc ends where the ray from the centre through the extremity meets it.
  const TPtDbl end = e.Evaluate(layer(), 1);
  ExpectNear(end, PP(e.PtConnect), 1e-12);
  const TPtDbl toEnd = end - e.PCenter, toExt = TPtDbl(30, 4) - e.PCenter;
  EXPECT_NEAR(myAtan2(toEnd.xx, toEnd.yy), myAtan2(toExt.xx, toExt.yy), 1e-7);
}

TEST_F(EllipseElement, ArcExtentFollowsItsSense) {
  struct Case {
    const char* name;
    TPtDbl ext;
    bool ccw;
    double alpha;
  };
  const Case cases[] = {
      {"three quarters counter-clockwise", TPtDbl(30, 15), true, 3 * M_PI / 2},
      {"quarter clockwise", TPtDbl(30, 15), false, -M_PI / 2},
      {"quarter counter-clockwise", TPtDbl(10, 15), true, M_PI / 2},
      {"three quarters clockwise", TPtDbl(10, 15), false, -3 * M_PI / 2},
      {"in the origin's direction", TPtDbl(20, 40), true, 0},
      {"in the origin's direction, clockwise", TPtDbl(20, 40), false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TEllipse& e = Make(k.ext, k.ccw);
    EXPECT_NEAR(e.Alpha, k.alpha, 1e-6);
    EXPECT_EQ(layer().PointAt(e.PtConnect).Kind, Point | Calculated | EllipseConnexion);
    // The extremity need not lie on the curve: the end does.
    EXPECT_NEAR(FocalSum(PP(e.PtConnect)), 10, 1e-9);
  }
  ExpectNear(PP(Ell(0).PtConnect), TPtDbl(25, 15), 1e-7);
}

TEST_F(EllipseElement, TangentPointsTheWayTheArcRuns) {
  for (bool ccw : {true, false}) {
    SCOPED_TRACE(ccw);
    TEllipse& e = Make(TPtDbl(30, 15), ccw);
    const double t = 0.3, h = 1e-6;
    const TPtDbl d = (e.Evaluate(layer(), t + h) - e.Evaluate(layer(), t - h)) * (1 / (2 * h * e.Alpha));
    e.Evaluate(layer(), t);
    // Per radian of polar angle, along the travel: the derivative in t over
    // the (signed) extent, turned round for a clockwise arc.
    const TPtDbl along = ccw ? d : d * -1.0;
    ExpectNear(e.Tang, along, 1e-5);
    e.Evaluate(layer(), 0);
    EXPECT_EQ(e.Tang.xx < 0, ccw);  // at the top: leftwards counter-clockwise
  }
  // A full ellipse runs counter-clockwise; its tangent follows the bit alone.
  TEllipse& full = Make(std::nullopt, false);
  full.Evaluate(layer(), 0);
  EXPECT_GT(full.Tang.xx, 0);
}

TEST_F(EllipseElement, DegenerateDefinitionsGiveFinitePoints) {
  struct Case {
    const char* name;
    TPtDbl a, b, o;
  };
  const Case cases[] = {
      {"coincident foci", {20, 15}, {20, 15}, {23, 19}},
      {"all points together", {5, 5}, {5, 5}, {5, 5}},
      {"origin between the foci", {17, 15}, {23, 15}, {19, 15}},
      {"origin on a focus", {17, 15}, {23, 15}, {23, 15}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    layer().PointAt(f1).PP.Set(k.a);
    layer().PointAt(f2).PP.Set(k.b);
    layer().PointAt(org).PP.Set(k.o);
    TEllipse& e = Make(std::nullopt, true);
    EXPECT_FALSE(e.GaveWayToCircle());
    for (int i = 0; i <= 8; ++i) {
      const TPtDbl p = e.Evaluate(layer(), i / 8.0);
      EXPECT_TRUE(std::isfinite(p.xx) && std::isfinite(p.yy)) << i;
      EXPECT_TRUE(std::isfinite(e.Tang.xx) && std::isfinite(e.Tang.yy)) << i;
    }
  }
  // Coincident foci: the circle about the focus through the origin.
  layer().PointAt(f1).PP.Set(20, 15);
  layer().PointAt(f2).PP.Set(20, 15);
  layer().PointAt(org).PP.Set(23, 19);
  TEllipse& e = Make(std::nullopt, true);
  EXPECT_EQ(e.Theta, 0);
  EXPECT_EQ(e.Excentricity, 0);
  EXPECT_DOUBLE_EQ(e.PetitAxe, 5);
  ExpectNear(e.Evaluate(layer(), 0.5), TPtDbl(17, 11), 1e-7);
}

TEST_F(EllipseElement, LayerSetsUpSlotsDrawingOrderAndKind) {
  TLayer& L = layer();
  TEllipse& e = Make(std::nullopt, false, Ellipse | Standard | SensTrigonometrique);
  EXPECT_FALSE(IsOfKind(e.Kind, SensTrigonometrique));  // an ellipse takes the tools' sense
  EXPECT_EQ(L.EllipsesIndex, 4);
  EXPECT_EQ(L.Ellipses[1], L.Ellipses[4]);
  EXPECT_EQ(L.Ellipses[1]->Kind, CanbeDeleted);
  EXPECT_EQ(L.Ellipses[1]->Foyer1, -1);
  EXPECT_EQ(L.Ellipses[1]->PtConnect, -1);
  EXPECT_EQ(e.DrawingOrder, 0);
  EXPECT_EQ(L.DrawingOrderList.at(0)->Name, "Ellipse");
  EXPECT_EQ(L.DrawingOrderList.at(0)->Type, Ellipse);
  EXPECT_EQ(e.NbrApproxSeg, 100);
  EXPECT_EQ(e.StrokeRef().ArrowAt(1).ArrowPos, 1.0);
  EXPECT_TRUE(IsOfKind(Make(std::nullopt, true).Kind, SensTrigonometrique));
  EXPECT_EQ(e.GetCdg(layer()), TPtDbl(20, 15));
  layer().PointAt(f2).PP.Set(30, 15);
  EXPECT_EQ(e.GetCdg(layer()), TPtDbl(23.5, 15));  // from the points, not the cache
  EXPECT_EQ(e.GetFirstEmpty(layer()), 2);
  EXPECT_EQ(e.GetFirstNonEmpty(layer(), 2), -1);
}

TEST_F(EllipseElement, FailedSetUpLeavesTheSlotAndGivesWayToACircle) {
  TLayer& L = layer();
  Make(std::nullopt, false);  // slot 0; slots 1..4 share the placeholder
  const auto placeholder = L.Ellipses[1];
  const int32_t order = L.OrdreDaffichage;
  L.PointAt(f1).Kind = Point | SegOrg;
  // Without a scale the shape cannot be placed in pixels: the derivation fails.
  std::vector<TEchelle> scales = canvas().Scale;
  canvas().Scale.clear();
  const int32_t circles = L.CirclesIndex;
  EXPECT_EQ(L.AddEllipse(f1, f2, org, org, Ellipse | Standard), -1);
  canvas().Scale = scales;
  EXPECT_EQ(L.Ellipses[1], placeholder);
  EXPECT_EQ(placeholder->DrawingOrder, 0);  // untouched, as in every free slot
  EXPECT_EQ(placeholder->Kind, CanbeDeleted);
  EXPECT_EQ(L.OrdreDaffichage, order + 1);  // the circle's entry only
  ASSERT_GT(L.CirclesIndex, circles);
  const TCircle& c = *L.Circles.at(0);
  EXPECT_EQ(c.Center, f1);
  EXPECT_EQ(c.Org, org);
  EXPECT_EQ(L.DrawingOrderList.back()->Type, Circle);
  // The focus keeps its other roles and gains the circle's.
  EXPECT_EQ(L.PointAt(f1).Kind, Point | SegOrg | CircleCenter);
  EXPECT_TRUE(IsOfKind(L.PointAt(org).Kind, CircleOrg));

  // An arc whose extremity is no point: the error reaches the caller and the
  // connection point made for it is deleted again.
  EXPECT_THROW(L.AddEllipse(f1, f2, org, 999, Ellipse), OutOfBoundsException);
  int32_t made = -1;
  for (int32_t i = 0; i <= L.PointsIndex; ++i)
    if (IsOfKind(L.PointAt(i).Kind, EllipseConnexion)) made = i;
  ASSERT_GE(made, 0);
  EXPECT_TRUE(IsOfKind(L.PointAt(made).Kind, CanbeDeleted));
  EXPECT_EQ(L.Ellipses[1], placeholder);
}

TEST_F(EllipseElement, StoredEllipseGivesWayOnce) {
  TEllipse& e = Make(TPtDbl(30, 15), true);
  e.PtConnect = 9999;  // the arc's end can no longer be placed
  const int32_t before = layer().CirclesIndex;
  e.Updated = false;
  e.Evaluate(layer(), 0.5);
  EXPECT_TRUE(e.GaveWayToCircle());
  EXPECT_TRUE(IsOfKind(e.Kind, CanbeDeleted));
  EXPECT_FALSE(e.Updated);
  const TCircle& c = *layer().Circles.at(0);
  EXPECT_EQ(c.Ext, e.Ext);
  EXPECT_TRUE(IsOfKind(layer().PointAt(e.Ext).Kind, CircleExt));
  const int32_t after = layer().CirclesIndex;
  EXPECT_GT(after, before);
  e.Evaluate(layer(), 0.5);
  e.FixeEllipse(layer(), nullptr);
  EXPECT_EQ(layer().Circles.at(1)->Kind, Circle | CanbeDeleted);  // no second circle
}

TEST_F(EllipseElement, ReadEllipseIsDerivedAgainBeforeUse) {
  TEllipse& src = Make(TPtDbl(30, 15), true);
  const QByteArray bytes = WriteToBytes([&] { src.Write(); });
  // The layer makes the slot on point 0 for all four points, then reads.
  ReadingMode = true;
  TEllipse& back = Ell(layer().AddEllipse(0, 0, 0, 0, Ellipse));
  ReadingMode = false;
  EXPECT_TRUE(back.Updated);
  ReadFromBytes(bytes, [&] { back.Read(); });
  EXPECT_FALSE(back.Updated);
  ExpectNear(back.Evaluate(layer(), 0), TPtDbl(20, 19), 1e-7);
  EXPECT_DOUBLE_EQ(back.GrandAxe, 5);
  ExpectNear(back.Evaluate(layer(), 1), TPtDbl(25, 15), 1e-7);
}

TEST_F(EllipseElement, InsideTestLockAndSet) {
  TEllipse& e = Make(TPtDbl(30, 15), true);
  EXPECT_TRUE(e.IsPtInside(layer(), Pt(15.5, 15)));   // in the part the arc does not cover
  EXPECT_FALSE(e.IsPtInside(layer(), Pt(25, 15)));    // on the curve
  EXPECT_FALSE(e.IsPtInside(layer(), Pt(20, 19.5)));

  e.LockUnlock(layer(), true);
  for (int32_t i : {f1, f2, org, e.Ext}) EXPECT_TRUE(IsOfKind(layer().PointAt(i).Kind, PointLocked));
  EXPECT_FALSE(IsOfKind(layer().PointAt(e.PtConnect).Kind, PointLocked));
  e.LockUnlock(layer(), false);
  EXPECT_EQ(layer().PointAt(f1).Kind, Point);

  e.AdjustRotRight = 30;
  e.BelongToNbrPaths = 0;
  CurrentStrokeSize = 6;
  const double phi = e.Phi;
  e.Set(e);
  EXPECT_EQ(e.AdjustRotRight, 0);
  EXPECT_EQ(e.StrokeRef().Size, 6);
  EXPECT_EQ(e.StrokeRef().ArrowAt(0).Thickness, 1);  // existing heads keep theirs
  EXPECT_EQ(e.Phi, phi);
}

TEST_F(EllipseElement, InformationTextInBothLanguages) {
  TEllipse& e = Make(std::nullopt, false);
  e.DrawingOrder = -1;
  EXPECT_EQ(e.GetInfos(), "Ellipse");
  e.Kind |= Calculated;
  EXPECT_EQ(e.GetInfos(), "Ellipse, Calculated by function(");
  e.Kind = Ellipse | Selected;
  e.DrawingOrder = 3;
  // The list separator and the text's own leading comma both stay.
  EXPECT_EQ(e.GetInfos(), "Ellipse, , Selected, drawing order:3");
  SetLanguage(1);
  e.BelongingTo->SetBelonging(Group, 1, Ellipse);
  EXPECT_EQ(e.GetInfos(), "Ellipse, , Sélectionné, Groupe n°1, ordre d'affichage:3");
}

// The point is the centre plus the turned local vector, the vector summed
// first: other writers of the format get the same last bits in the frames
// and connection points they store.
TEST_F(EllipseElement, EvaluateAddsTheTurnedVectorToTheCentre) {
  const struct {
    TPtDbl a, b, o;
  } shapes[] = {{{17, 15}, {23, 15}, {20, 19}},
                {{1.1, 2.3}, {7.7, 9.1}, {3.3, 0.7}},
                {{-12.345, 6.789}, {0.123, -4.56}, {10.01, 10.02}},
                {{0.1, 0.2}, {0.3, 0.7}, {-0.9, 0.4}}};
  int differing = 0;
  for (const auto& k : shapes) {
    TEllipse& e = Ell(layer().AddEllipse(Pt(k.a.xx, k.a.yy), Pt(k.b.xx, k.b.yy), Pt(k.o.xx, k.o.yy),
                                         Pt(k.o.xx, k.o.yy), Ellipse | Standard));
    for (int i = 0; i <= 100; ++i) {
      const double t = i * (1.0 / 100);
      const TPtDbl got = e.Evaluate(layer(), t);
      const double th = e.Phi + e.Alpha * t;
      const double c = std::cos(th), s = std::sin(th);
      const double r = e.GrandAxe * std::sqrt(1 - e.ExcentricitySquare) / std::sqrt(1 - e.ExcentricitySquare * c * c);
      const double qx = r * c, qy = r * s;
      const double vx = qx * e.CosTheta - qy * e.SinTheta, vy = qx * e.SinTheta + qy * e.CosTheta;
      const double wantX = e.PCenter.xx + vx, wantY = e.PCenter.yy + vy;
      differing += got.xx != wantX || got.yy != wantY;
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(EllipseElement, TheDrawingsPointsAreTheEvaluationsToTheLastBit) {
  // The outline is drawn from PointAt(t), which leaves the tangent out; the
  // frame and the stored connection point come from the evaluation's.
  const struct {
    const char* name;
    TPtDbl a, b, o, e;
  } shapes[] = {{"full", {17, 15}, {23, 15}, {20, 19}, {20, 19}},
                {"turned arc", {1.1, 2.3}, {7.7, 9.1}, {3.3, 0.7}, {-4.2, 8.8}},
                {"far off", {-12.345, 6.789}, {0.123, -4.56}, {10.01, 10.02}, {10.01, 10.02}},
                {"flat: the origin on the focal segment", {17, 15}, {23, 15}, {19, 15}, {19, 15}},
                {"coincident foci", {20, 15}, {20, 15}, {23, 19}, {23, 19}},
                {"all points together", {5, 5}, {5, 5}, {5, 5}, {5, 5}}};
  for (const auto& k : shapes) {
    SCOPED_TRACE(k.name);
    TEllipse& e = Ell(layer().AddEllipse(Pt(k.a.xx, k.a.yy), Pt(k.b.xx, k.b.yy), Pt(k.o.xx, k.o.yy),
                                         Pt(k.e.xx, k.e.yy), Ellipse | Standard));
    int differing = 0;
    for (int i = 0; i <= 64; ++i) {
      const double t = i * (1.0 / 64);
      const TPtDbl evaluated = e.Evaluate(layer(), t);
      const TPtDbl drawn = e.PointAt(t);
      differing += !(std::memcmp(&evaluated.xx, &drawn.xx, sizeof(double)) == 0 &&
                     std::memcmp(&evaluated.yy, &drawn.yy, sizeof(double)) == 0);
    }
    EXPECT_EQ(differing, 0);
  }
}
