#include "model/elements/ConicGeometry.h"
#include "model/elements/ConicOrientation.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "geometry/InterBuffers.h"
#include "geometry/KindWord.h"
#include "support/DrawingFixture.h"

#include <cmath>

using namespace CGraphModule;

namespace {
class Tangents : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    TrigoOrientation = true;
  }
  int32_t Pt(double x, double y) { return layer().AddPoint(x, y, Point); }
  // About (20, 15), radius 5, from `from` to `to` degrees (full without `to`).
  TCircle& Circ(double from = 0, std::optional<double> to = std::nullopt) {
    const int32_t m = Pt(20, 15);
    const int32_t o = Pt(20 + 5 * std::cos(from * M_PI / 180), 15 + 5 * std::sin(from * M_PI / 180));
    const int32_t e = to ? Pt(20 + 5 * std::cos(*to * M_PI / 180), 15 + 5 * std::sin(*to * M_PI / 180)) : o;
    return *layer().Circles.at(static_cast<size_t>(layer().AddCircle(o, e, m, Circle)));
  }
  // Foci (17, 15), (23, 15) through (20, 19): a = 5, b = 4.
  TEllipse& Ell() {
    const int32_t a = Pt(17, 15), b = Pt(23, 15), o = Pt(20, 19);
    return *layer().Ellipses.at(static_cast<size_t>(layer().AddEllipse(a, b, o, o, Ellipse)));
  }
};

std::vector<TPtDbl> Contacts(const TPtDblSlots& pts, const FlagSlots& flags) {
  std::vector<TPtDbl> out;
  for (size_t k = 0; k < flags.size(); ++k)
    if (flags[k]) out.push_back(*pts.at(k));
  return out;
}
}  // namespace

TEST_F(Tangents, FromAPointOutsideACircle) {
  TCircle& c = Circ();
  int32_t n = -1;
  EXPECT_TRUE(c.TgWithCir(layer(), true, Pt(30, 15), n));
  EXPECT_EQ(n, 2);
  const std::vector<TPtDbl> found = Contacts(InterTgCir, TgPtToCirExist);
  ASSERT_EQ(found.size(), 2u);
  // Each is the middle of a side of the 100-gon, near a true point of
  // contact (22.5, 15 +- 4.33); one on each side of the line to the centre.
  const double side = 2 * 5 * std::sin(M_PI / 100);
  for (const TPtDbl& p : found) {
    EXPECT_NEAR((p - TPtDbl(20, 15)).Len(), 5 * std::cos(M_PI / 100), 1e-9);
    EXPECT_NEAR(p.xx, 22.5, side);
    EXPECT_NEAR(std::fabs(p.yy - 15), 5 * std::sin(M_PI / 3), side);
  }
  EXPECT_LT((found[0].yy - 15) * (found[1].yy - 15), 0);
}

TEST_F(Tangents, FromAPointOutsideAnEllipse) {
  TEllipse& e = Ell();
  int32_t n = -1;
  EXPECT_TRUE(e.TgWithEll(layer(), true, Pt(30, 15), n));
  EXPECT_EQ(n, 2);
  const std::vector<TPtDbl> found = Contacts(InterTgEll, TgPtToEllExist);
  ASSERT_EQ(found.size(), 2u);
  // The polar of (10, 0) from the centre: x = 2.5, y = +-4 sin 60.
  for (const TPtDbl& p : found) {
    EXPECT_NEAR(p.xx, 22.5, 0.35);
    EXPECT_NEAR(std::fabs(p.yy - 15), 4 * std::sin(M_PI / 3), 0.35);
  }
  EXPECT_LT((found[0].yy - 15) * (found[1].yy - 15), 0);
}

TEST_F(Tangents, NoTangentIsReportedThatWasNotFound) {
  struct Case {
    const char* name;
    bool ellipse;
    TPtDbl from;
    double arcFrom = 0;
    std::optional<double> arcTo = std::nullopt;
  };
  const Case cases[] = {
      {"inside a circle", false, {21, 16}},
      {"inside the whole circle of an arc", false, {16, 15}, 0, 90},
      {"inside an ellipse", true, {24, 15}},
      {"an arc that faces away", false, {30, 15}, 170, 190},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    InterTgCir.assign(3, TPtDbl(7, 7));
    TgPtToCirExist.assign(3, true);
    InterTgEll = InterTgCir;
    TgPtToEllExist = TgPtToCirExist;
    int32_t n = 9;
    const int32_t p = Pt(k.from.xx, k.from.yy);
    const bool r = k.ellipse ? Ell().TgWithEll(layer(), true, p, n) : Circ(k.arcFrom, k.arcTo).TgWithCir(layer(), true, p, n);
    EXPECT_FALSE(r);
    const FlagSlots& flags = k.ellipse ? TgPtToEllExist : TgPtToCirExist;
    if (k.arcTo && k.from.xx > 25) {
      // Sought, but no side came within a radian: nothing, and no point at
      // the origin in its place.
      EXPECT_EQ(n, 0);
      EXPECT_EQ(flags, FlagSlots(2, false));
    } else {
      EXPECT_EQ(n, 9);  // refused at once: the last computation stays
      EXPECT_EQ(flags, FlagSlots(3, true));
    }
  }
}

TEST_F(Tangents, InsideTestOfTheCircleUsesItsPointsAsTheyAreNow) {
  TCircle& c = Circ();
  c.Evaluate(layer(), 0);
  layer().PointAt(c.Org).PP.Set(28, 15);  // radius 8, not yet derived
  int32_t n = 0;
  EXPECT_FALSE(c.TgWithCir(layer(), true, Pt(26, 15), n));
}

TEST(TangentContacts, DirectionsAreComparedAcrossTheFullTurn) {
  // One side running just below the full turn (about -0.005 radian), seen
  // from the origin just above 0 (about 0.0026): 0.0076 apart, not 6.275.
  const std::vector<TPtDbl> v = {{10, 0.03}, {11, 0.025}};
  const std::vector<TPtDbl> found = Conic::TangentContacts(true, TPtDbl(0, 0), v, v.back());
  ASSERT_EQ(found.size(), 2u);
  // The backward walk finds nothing of its own: its slot repeats the first.
  EXPECT_NEAR(found[0].xx, 10.5, 1e-12);
  EXPECT_NEAR(found[0].yy, 0.0275, 1e-12);
  EXPECT_EQ(found[1], found[0]);
  EXPECT_TRUE(Conic::TangentContacts(true, TPtDbl(0, 0), {}, TPtDbl()).empty());
  EXPECT_TRUE(Conic::TangentContacts(true, TPtDbl(0, 0), {TPtDbl(1, 1)}, TPtDbl(1, 1)).empty());
  // A side square to the line of sight is no candidate either way.
  EXPECT_TRUE(Conic::TangentContacts(true, TPtDbl(0, 0), {{10, -1}, {10, 1}}, TPtDbl(10, 1)).empty());
}
