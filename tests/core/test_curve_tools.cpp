// The curve and path tools, click by click.
#include "model/GraphModuleDefaults.h"
#include "model/constructions/TFunction.h"
#include "colours/DisplayColours.h"
#include "model/elements/TBezier.h"
#include "model/elements/TPolyBezier.h"
#include "test_tools_fixture.h"

#include <QPainter>

namespace {
class CurveTools : public Tools {
protected:
  TBezier& Curve(int32_t i) { return SlotTable::Slot(layer().Beziers, i); }
  TFunction& Fn(int32_t i) { return SlotTable::Slot(layer().Functions, i); }
  int LiveFunctions() {
    int n = 0;
    for (int32_t i = 0; i <= layer().FunctionsIndex; ++i) n += !IsOfKind(Fn(i).Kind, CanbeDeleted);
    return n;
  }
  TPtDbl PP(int32_t i) { return layer().PointAt(i).PP; }
};
}  // namespace

TEST_F(CurveTools, FourPressesMakeACurve) {
  DoMenuBezier();
  Press(50, 200);
  EXPECT_TRUE(ShowRubber);
  EXPECT_EQ(canvas().StartRubber, TPt(50, 200));
  Press(80, 100);
  EXPECT_FALSE(ShowRubber);  // none while the extremity is awaited
  Press(250, 200);
  EXPECT_EQ(canvas().StartRubber, TPt(250, 200));
  Press(220, 100);
  EXPECT_EQ(shell.beeps, 4);
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
  EXPECT_EQ(BezierState, -1);
  const TBezier& c = Curve(0);
  EXPECT_EQ(c.Kind, Bezier | Standard);
  EXPECT_EQ(c.Org, 0);
  EXPECT_EQ(c.Tend1, 1);
  EXPECT_EQ(c.Ext, 2);
  EXPECT_EQ(c.Tend2, 3);
  EXPECT_GE(c.DrawingOrder, 0);
  const uint64_t roles[4] = {BezierOrg, BezierTendeur1, BezierExt, BezierTendeur2};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(PointKind(k), Point | Standard | roles[k]) << k;
  // The next paint shows it.
  EXPECT_FALSE(canvas().BackdropDrawed);
  canvas().DrawIfStale();
  EXPECT_TRUE(InkedNear(150, 125));  // the curve at t = 0.5
}

// A picked point takes its curve role and only it; its state (locked,
// computed) stays.
TEST_F(CurveTools, APickedPointTakesOnlyItsCurveRole) {
  const int32_t a = layer().AddPoint(int32_t{50}, int32_t{200}, Point | Standard | SegOrg | PointLocked | Calculated);
  DoMenuBezier();
  Press(50, 200, a);
  EXPECT_EQ(PointKind(a), Point | Standard | PointLocked | Calculated | BezierOrg);
  Press(80, 100);
  Press(50, 200, a);  // the origin again: a loop
  EXPECT_EQ(PointKind(a), Point | Standard | PointLocked | Calculated | BezierExt);
  Press(20, 100);
  EXPECT_EQ(Curve(0).Org, a);
  EXPECT_EQ(Curve(0).Ext, a);
}

TEST_F(CurveTools, EndingACurveEarlyRemovesThePointsItMade) {
  DoMenuBezier();
  Press(50, 200);
  Press(80, 100);
  Press(250, 200);
  DoMenuBezier();
  EXPECT_EQ(LivePoints(), 0);
}

// Two curves: the second takes two presses, its first control point made
// opposite the first curve's second one and held by an alignment; then
// closing on the origin.
TEST_F(CurveTools, PathJointsAndClosing) {
  DoMenuPathBeziers();
  Press(50, 200);   // 0: origin
  Press(80, 100);   // 1: first control point
  Press(200, 200);  // 2: extremity, the joint
  Press(180, 100);  // 3: second control point
  EXPECT_EQ(shell.beeps, 4);
  EXPECT_EQ(BezierState, 3);
  EXPECT_TRUE(layer().PolyBezierIsOpen);
  EXPECT_EQ(Origine, 2);
  const int32_t t1 = Tendeur1;
  EXPECT_EQ(PP(t1), PP(2) + PP(2) - PP(3));
  EXPECT_EQ(PointKind(t1), Point | Standard | PolyBezierTendeur1);
  const TFunction& joint = Fn(layer().PointAt(t1).FromFunction);
  EXPECT_EQ(joint.FunctionToken, 0);
  EXPECT_EQ(joint.ArgumentElementsIndex, (std::vector<int32_t>{t1, 3, 2}));
  EXPECT_FALSE(joint.Wait);
  EXPECT_EQ(PointKind(2), Point | Standard | PolyBezierExt | BezierOrg | PolyBezierOrg);

  Press(300, 250);  // extremity of the second curve
  Press(320, 150);
  EXPECT_EQ(shell.beeps, 6);
  EXPECT_EQ(BezierState, 3);
  Press(50, 200, 0);  // the origin: closes
  Press(20, 300);
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
  EXPECT_FALSE(layer().PolyBezierIsOpen);
  const TPolyBezier& path = SlotTable::Slot(layer().PolyBeziers, 0);
  EXPECT_EQ(path.Beziers.size(), 3u);
  EXPECT_GE(path.DrawingOrder, 0);
  for (int32_t b : path.Beziers) {
    EXPECT_EQ(Curve(b).Kind, Bezier | PolyBezier | Standard);
    EXPECT_EQ(Curve(b).DrawingOrder, -1);
    ASSERT_TRUE(Curve(b).BelongingTo);
    EXPECT_EQ(Curve(b).BelongingTo->ObjectsIndex, std::vector<int32_t>{0});
  }
  EXPECT_EQ(LiveFunctions(), 3);
  EXPECT_EQ(PointKind(0), Point | Standard | PolyBezierExt | BezierOrg | PolyBezierOrg);
}

// A second closed path started with its first control point on the first
// path's, which the first path's closing holds: a second alignment would
// move it from where the first left it at every redraw, and no two
// evaluations would agree. The second path is made without it; a control
// point pressed on the point it would be aligned with makes none either.
TEST_F(CurveTools, ClosingAPathAlignsNoPointTwice) {
  DoMenuPathBeziers();
  Press(50, 200);   // 0: origin
  Press(80, 100);   // 1: first control point
  Press(200, 200);  // 2: extremity
  Press(180, 100);  // 3
  Press(50, 200, 0);  // closes
  Press(20, 250);
  ASSERT_FALSE(layer().PolyBezierIsOpen);
  const auto holding = [&](int32_t p) {
    int n = 0;
    for (int32_t i = 0; i <= layer().FunctionsIndex; ++i)
      n += !IsOfKind(Fn(i).Kind, CanbeDeleted) && Fn(i).FunctionToken == 0 && Fn(i).ArgumentElementsIndex[0] == p;
    return n;
  };
  ASSERT_EQ(holding(1), 1);
  const int before = LiveFunctions();

  DoMenuPathBeziers();
  Press(300, 60);      // origin
  const int32_t origin = Origine;
  Press(80, 100, 1);   // the first path's first control point
  Press(350, 200);     // extremity
  Press(330, 100);
  Press(300, 60, origin);  // closes
  Press(280, 30);
  EXPECT_FALSE(layer().PolyBezierIsOpen);
  EXPECT_EQ(SlotTable::Slot(layer().PolyBeziers, 1).Beziers.size(), 2u);
  EXPECT_EQ(holding(1), 1);
  // One joint alignment for the second curve, no closing one.
  EXPECT_EQ(LiveFunctions(), before + 1);
}

// Ended during a later curve: its joint construction and the control point
// made with it go; the joint and the curve made stay.
TEST_F(CurveTools, EndingAPathEarlyKeepsTheCurvesMade) {
  DoMenuPathBeziers();
  Press(50, 200);
  Press(80, 100);
  Press(200, 200);
  Press(180, 100);
  const int32_t made = Tendeur1;
  DoMenuPathBeziers();
  EXPECT_TRUE(IsOfKind(PointKind(made), CanbeDeleted));
  EXPECT_EQ(LiveFunctions(), 0);
  EXPECT_FALSE(IsOfKind(PointKind(2), CanbeDeleted));
  EXPECT_EQ(SlotTable::Slot(layer().PolyBeziers, 0).Beziers.size(), 1u);
  EXPECT_FALSE(layer().PolyBezierIsOpen);
}

// The rubber line is painted over the backdrop, from the tool's start point
// to the mouse, in the rubber colour and size, and only while a tool wants it
// with the mouse over the canvas.
TEST_F(CurveTools, RubberLinePixels) {
  QImage surface(400, 300, QImage::Format_ARGB32_Premultiplied);
  auto paint = [&] {
    surface.fill(Qt::white);
    QPainter p(&surface);
    canvas().PaintOverlays(p);
  };
  gColorRubber.Colour = QColor(200, 0, 0);
  gColorRubber.Size = 3;
  DoMenuSegments();
  Press(50, 60);
  ASSERT_TRUE(ShowRubber);
  InsideCanvas = true;
  LastMouseDownPosInDrawing = TPt(150, 60);
  paint();
  for (int dy : {0, 1, 2}) EXPECT_EQ(surface.pixelColor(100, 60 + dy), QColor(200, 0, 0)) << dy;
  EXPECT_EQ(surface.pixelColor(100, 64), QColor(Qt::white));
  EXPECT_EQ(surface.pixelColor(160, 61), QColor(Qt::white));
  // Scrolled: both ends follow the drawing.
  canvas().Shift = TPt(20, 10);
  paint();
  EXPECT_EQ(surface.pixelColor(80, 51), QColor(200, 0, 0));
  canvas().Shift = TPt(0, 0);
  InsideCanvas = false;
  paint();
  EXPECT_EQ(surface.pixelColor(100, 61), QColor(Qt::white));
  InsideCanvas = true;
  ShowRubber = false;
  paint();
  EXPECT_EQ(surface.pixelColor(100, 61), QColor(Qt::white));
  InsideCanvas = false;
}
