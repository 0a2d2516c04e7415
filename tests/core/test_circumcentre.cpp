// A triangle's circumcentre built as a teacher builds it, through the
// program's own commands (the polygon tool, Divide element..., the
// perpendicular through a point, the crossing of two segments, the circle
// tool), then its vertices dragged: the crossing of the two bisectors
// follows the lines out of the paper, and what does not exist (the
// bisector of a side of no length) is hidden with what is built on it.
#include "model/constructions/NbrPartsFields.h"
#include "model/constructions/TFunction.h"
#include "model/elements/TCircle.h"
#include "model/layers/LayerWalks.h"
#include "support/IncrementalFixture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

namespace {
using namespace CGraphModule;

class Circumcentre : public IncrementalFixture {
protected:
  using Ref = ProgramEdits::Ref;
  static Ref P(int32_t p) { return {Point, p}; }
  static Ref S(int32_t s) { return {Segment, s}; }

  void SetUp() override {
    IncrementalFixture::SetUp();
    shell.Answer<NbrPartsFields>([](NbrPartsFields& f) {
      f.parts = 2;
      return true;
    });
    // The triangle, A B C, closed on A.
    DoToolMenu("MenuPolygone");
    for (const TPt& at : {kA, kB, kC, kA}) ProgramEdits::Click(at);
    ProgramEdits::Settle();
    ASSERT_EQ(ProgramEdits::Live(layer().Points, layer().PointsIndex).size(), 3u);
    a = layer().SegmentAt(0).Org;
    b = layer().SegmentAt(1).Org;
    c = layer().SegmentAt(2).Org;
    // The perpendicular bisectors of AB and BC, and their crossing.
    const int32_t ab = Bisector(0), bc = Bisector(1);
    ASSERT_GE(ab, 0);
    ASSERT_GE(bc, 0);
    bisectorAB = ab;
    o = LastResult(Construct("intersegseg", S(ab), {S(bc)}), 0);
    ASSERT_GE(o, 0);
    // The circle about O through A, with the circle tool.
    DoToolMenu("MenuCirclePos");
    const TPt centre = ProgramEdits::PixelOfPoint(o);
    ProgramEdits::Click(centre);
    ProgramEdits::Click(kA);
    ProgramEdits::Click(kA);
    ProgramEdits::Settle();
    const std::vector<int32_t> circles = ProgramEdits::Live(layer().Circles, layer().CirclesIndex);
    ASSERT_EQ(circles.size(), 1u);
    circle = circles.back();
    ASSERT_EQ(SlotTable::Slot(layer().Circles, circle).Center, o);
    ASSERT_TRUE(IncrementalCheck::AfterEdit("the worksheet"));
  }

  // The construction `tag` chosen on `on` and completed with `presses`: its
  // slot.
  int32_t Construct(const char* tag, const Ref& on, std::initializer_list<Ref> presses) {
    ProgramEdits::Hover(on);
    if (!canvas().Event_ContextualMenuAction(tag)) return -1;
    for (const Ref& r : presses) ProgramEdits::PressOn(r);
    ProgramEdits::Settle();
    canvas().UpdateDrawing();
    return layer().LastCreatedFunction;
  }
  int32_t LastResult(int32_t k, size_t j) {
    if (!LayerWalks::IsLive(layer().Functions, k)) return -1;
    const TFunction& f = SlotTable::Slot(layer().Functions, k);
    return j < f.ResultatsIndex.size() ? f.ResultatsIndex[j] : -1;
  }
  // Side `side` divided in 2, and the perpendicular to it through its
  // middle: the perpendicular's line.
  int32_t Bisector(int32_t side) {
    const int32_t middle = LastResult(Construct("divide", S(side), {}), 1);
    if (middle < 0) return -1;
    return LastResult(Construct("doperpendiculartoseg", P(middle), {S(side)}), 2);
  }
  // Point p dragged with the mouse to pixel `to`, in a few steps.
  void Drag(int32_t p, const TPt& to) {
    const TPt from = ProgramEdits::PixelOfPoint(p);
    canvas().Event_MouseMove(from.x, from.y, Qt::NoModifier);
    canvas().Event_MouseDown(from.x, from.y, Qt::NoModifier);
    for (int k = 1; k <= 4; ++k) {
      const TPt at(from.x + (to.x - from.x) * k / 4, from.y + (to.y - from.y) * k / 4);
      canvas().Event_MouseDrag(at.x, at.y, Qt::NoModifier);
    }
    canvas().Event_MouseUp(to.x, to.y, Qt::NoModifier);
    ProgramEdits::Settle();
    canvas().UpdateDrawing();
  }
  const TPtDbl& At(int32_t p) { return layer().PointAt(p).PP; }
  // C put at (x, y) in user units, as a drag leaves it, and redrawn.
  void PlaceC(const TPtDbl& to) {
    layer().PointAt(c).PP = to;
    layer().Changes.MarkPoint(c);
    canvas().UpdateDrawing();
  }
  // The two tangents from a point placed at pixel `at` to the circle: the
  // tangent construction's slot.
  int32_t TangentsFrom(const TPt& at) {
    DoToolMenu("MenuPoint");
    ProgramEdits::Click(at);
    ProgramEdits::Settle();
    const std::vector<int32_t> points = ProgramEdits::Live(layer().Points, layer().PointsIndex);
    return Construct("dotgocir", P(points.back()), {{Circle, circle}});
  }
  // Pixels of the backdrop in the circle's own colour, pure red.
  int RedPixels() {
    const QImage image = canvas().Backdrop().convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        n += qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80;
      }
    return n;
  }
  bool Hidden(const SlotKind& k) { return IsOfKind(k, Virtual); }
  const TCircle& Circ() { return SlotTable::Slot(layer().Circles, circle); }

  // Pixels of the backdrop (y downwards).
  const TPt kA{100, 200}, kB{300, 200}, kC{220, 60};
  int32_t a = -1, b = -1, c = -1, o = -1, circle = -1, bisectorAB = -1;
};
}  // namespace

// C brought close to AB: the bisectors meet far above the paper, and the
// circle about their crossing runs through A, B and C, wherever the view
// cuts the lines.
TEST_F(Circumcentre, TheBisectorsMeetOutOfThePaper) {
  EXPECT_FALSE(Hidden(layer().PointAt(o).Kind));
  Drag(c, TPt(240, 216));
  // A (10, 10), B (30, 10), C (24, 8.4) in user units: the centre (20, y)
  // with 100 + (y - 10)^2 = 16 + (y - 8.4)^2.
  const double y = (16 + 8.4 * 8.4 - 100 - 100) / (2 * (8.4 - 10));
  ASSERT_NEAR(At(c).xx, 24, 1e-9);
  ASSERT_NEAR(At(c).yy, 8.4, 1e-9);
  EXPECT_FALSE(Hidden(layer().PointAt(o).Kind));
  EXPECT_NEAR(At(o).xx, 20, 1e-6);
  EXPECT_NEAR(At(o).yy, y, 1e-6);
  EXPECT_GT(At(o).yy, 30);  // above the paper
  EXPECT_FALSE(Hidden(Circ().Kind));
  const auto distance = [&](int32_t p) { return std::hypot(At(p).xx - At(o).xx, At(p).yy - At(o).yy); };
  EXPECT_NEAR(distance(c), distance(a), 1e-6);
  EXPECT_NEAR(distance(b), distance(a), 1e-6);
  EXPECT_TRUE(IncrementalCheck::AfterEdit("C dragged close to AB"));
}

// A dragged onto B: the side AB has no length, so no bisector; the crossing
// and the circle about it do not exist either and are not drawn, until A
// is dragged away again, when all three stand where they belong.
TEST_F(Circumcentre, ASideOfNoLengthHasNoBisector) {
  Drag(a, kB);
  ASSERT_EQ(At(a), At(b));
  const TSegment& line = layer().SegmentAt(bisectorAB);
  EXPECT_TRUE(Hidden(line.Kind));
  EXPECT_TRUE(Hidden(layer().PointAt(line.Org).Kind));
  EXPECT_TRUE(Hidden(layer().PointAt(line.Ext).Kind));
  EXPECT_TRUE(Hidden(layer().PointAt(o).Kind));
  EXPECT_TRUE(Hidden(Circ().Kind));
  EXPECT_TRUE(IncrementalCheck::AfterEdit("A dragged onto B"));

  Drag(a, TPt(100, 120));
  EXPECT_FALSE(Hidden(line.Kind));
  EXPECT_FALSE(Hidden(layer().PointAt(o).Kind));
  EXPECT_FALSE(Hidden(Circ().Kind));
  const auto distance = [&](int32_t p) { return std::hypot(At(p).xx - At(o).xx, At(p).yy - At(o).yy); };
  EXPECT_NEAR(distance(b), distance(a), 1e-6);
  EXPECT_NEAR(distance(c), distance(a), 1e-6);
  EXPECT_NEAR(Circ().Rayon, distance(a), 1e-6);
  EXPECT_TRUE(IncrementalCheck::AfterEdit("A dragged away again"));
}

// C where a user may leave it, the perpendicular bisectors' crossing
// worked out by the model: lines that are parallel but for the rounding of
// the arithmetic do not meet, nor do lines that meet beyond what the view
// can draw; both hide the crossing and the circle about it, where a
// triangle a pixel (0.1 unit) from flat still has its circumcentre.
TEST_F(Circumcentre, AFlatTriangleHasNoCircumcentre) {
  struct Case {
    const char* name;
    TPtDbl C;
    bool exists;
  } cases[] = {
      {"C exactly on AB", {22, 10}, false},
      {"C on AB beyond B", {41, 10}, false},
      {"C on A", {10, 10}, false},
      {"C within 1e-12 of AB", {22, 10 * (1 + 1e-12)}, false},
      {"C within 1e-9 of AB: the crossing out of the view's reach", {22, 10 + 1e-9}, false},
      {"C a pixel above AB", {22, 10.1}, true},
      {"C a pixel below AB", {22, 9.9}, true},
      {"C a pixel off AB beyond B", {41, 10.1}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PlaceC(k.C);
    ASSERT_EQ(At(c), k.C);
    EXPECT_EQ(!Hidden(layer().PointAt(o).Kind), k.exists) << At(o).xx << "," << At(o).yy;
    EXPECT_EQ(!Hidden(Circ().Kind), k.exists);
    if (k.exists) {
      const auto distance = [&](int32_t p) { return std::hypot(At(p).xx - At(o).xx, At(p).yy - At(o).yy); };
      EXPECT_NEAR(distance(b), distance(a), 1e-6 * distance(a));
      EXPECT_NEAR(distance(c), distance(a), 1e-6 * distance(a));
    }
    EXPECT_TRUE(IncrementalCheck::AfterEdit(k.name));
    // Back to a triangle: all of it stands again.
    PlaceC({22, 16});
    EXPECT_FALSE(Hidden(layer().PointAt(o).Kind));
    EXPECT_FALSE(Hidden(Circ().Kind));
  }
}

// C dragged with the mouse exactly onto AB: the circumcentre and the circle
// about it, and the tangents to that circle from a point P, are hidden, and
// nothing of the circle is drawn across the paper; dragged back off the
// line, all of them stand again where they belong.
TEST_F(Circumcentre, CDraggedOntoABHidesTheCircumcircleAndItsTangents) {
  const int32_t tangents = TangentsFrom(TPt(420, 120));
  ASSERT_GE(tangents, 0);
  SlotTable::Slot(layer().Circles, circle).StrokeRef().StrokeColor = QColor(255, 0, 0);
  layer().Changes.MarkElement(Circle, circle);
  canvas().UpdateDrawing();
  ASSERT_GT(RedPixels(), 100);
  const auto tangentShown = [&](int k) {
    const TFunction& f = SlotTable::Slot(layer().Functions, tangents);
    return !Hidden(layer().SegmentAt(f.ResultatsIndex[static_cast<size_t>(4 * k + 3)]).Kind);
  };
  ASSERT_TRUE(tangentShown(0) && tangentShown(1));

  Drag(c, TPt(kC.x, kA.y));
  ASSERT_EQ(At(c).yy, At(a).yy);
  EXPECT_TRUE(Hidden(layer().PointAt(o).Kind)) << At(o).xx << "," << At(o).yy;
  EXPECT_TRUE(Hidden(Circ().Kind));
  EXPECT_FALSE(tangentShown(0));
  EXPECT_FALSE(tangentShown(1));
  EXPECT_EQ(RedPixels(), 0);
  EXPECT_TRUE(IncrementalCheck::AfterEdit("C dragged onto AB"));

  Drag(c, kC);
  EXPECT_FALSE(Hidden(layer().PointAt(o).Kind));
  EXPECT_FALSE(Hidden(Circ().Kind));
  EXPECT_TRUE(tangentShown(0) && tangentShown(1));
  EXPECT_GT(RedPixels(), 100);
  const auto distance = [&](int32_t p) { return std::hypot(At(p).xx - At(o).xx, At(p).yy - At(o).yy); };
  EXPECT_NEAR(distance(c), distance(a), 1e-6);
  EXPECT_NEAR(distance(b), distance(a), 1e-6);
  EXPECT_TRUE(IncrementalCheck::AfterEdit("C dragged back off AB"));
}
