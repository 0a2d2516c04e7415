// The drawing tools, driven as the user drives them: a Tools command, then
// presses at drawing pixels with the hover result the last mouse move left.
#include "test_tools_fixture.h"
#include "model/ToolFeedback.h"

using namespace CGraphModule;


TEST_F(Tools, CommandsSwitchToolsOnAndOff) {
  DoToolMenu("MenuSegment");
  EXPECT_EQ(QorCanvasMode, ToolMode::Segment);
  EXPECT_EQ(SegmentState, 1);
  DoToolMenu("MenuSegment");
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
  EXPECT_EQ(SegmentState, -1);
  // Choosing the tool in use ends it: its step is the one taken when it
  // was chosen.
  EXPECT_EQ(snapshots, (std::vector<QString>{"Undo until Segment"}));

  DoToolMenu("MenuPoint");
  DoToolMenu("MenuPoint");
  EXPECT_EQ(snapshots.size(), 1u);  // the point tool takes none

  DoToolMenu("MenuCirclePos");
  EXPECT_TRUE(TrigoOrientation);
  DoToolMenu("MenuCircleNeg");  // the same mode: the tool ends, the sense stays
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
  EXPECT_TRUE(TrigoOrientation);
  DoToolMenu("MenuCircleNeg");
  EXPECT_EQ(QorCanvasMode, ToolMode::Circle);
  EXPECT_FALSE(TrigoOrientation);

  // Switching to another tool ends nothing: the centre stays, and the
  // circle tool keeps its step until it is chosen again.
  Press(100, 100);
  EXPECT_EQ(CircleState, 2);
  DoToolMenu("MenuEllipsePos");
  EXPECT_EQ(QorCanvasMode, ToolMode::Ellipse);
  EXPECT_EQ(EllipseState, 1);
  EXPECT_TRUE(TrigoOrientation);
  EXPECT_EQ(CircleState, 2);
  EXPECT_EQ(LivePoints(), 1);

  DoToolMenu("MenuBezier");
  DoToolMenu("MenuPathBeziers");
  EXPECT_EQ(QorCanvasMode, ToolMode::Path);
  EXPECT_EQ(BezierState, 1);
  EXPECT_FALSE(DoToolMenu("MenuNothing"));
}

TEST_F(Tools, PointToolPlacesPointsWhereNoneIs) {
  DoMenuPoints();
  Press(100, 100);
  ASSERT_EQ(LivePoints(), 1);
  EXPECT_EQ(PointKind(0), Point | Standard);
  EXPECT_EQ(PixelOfPoint(0), TPt(100, 100));
  EXPECT_EQ(shell.beeps, 1);
  Press(101, 99);  // within a pixel on both axes: refused, silently
  Press(100, 100);
  EXPECT_EQ(LivePoints(), 1);
  EXPECT_EQ(shell.beeps, 1);
  Press(102, 100);  // two pixels away on one axis
  EXPECT_EQ(LivePoints(), 2);
  EXPECT_EQ(QorCanvasMode, ToolMode::Point);  // the tool stays on
  // A deleted point no longer blocks its place.
  layer().DeletePoint(0);
  Press(100, 100);
  EXPECT_EQ(LivePoints(), 2);
  // Presses are taken in drawing pixels: the scroll offset is added.
  canvas().Shift = TPt(100, 40);
  Press(10, 10);
  EXPECT_GE(PointAtPixel(TPt(110, 50)), 0);
  canvas().Shift = TPt(0, 0);
  SoundIsOn = false;
  Press(200, 200);
  EXPECT_EQ(LivePoints(), 4);
  EXPECT_EQ(shell.beeps, 4);  // the last press, with the sound off, is silent
}

TEST_F(Tools, SegmentToolTakesTwoPresses) {
  DoMenuSegments();
  Press(50, 60);
  EXPECT_EQ(SegmentState, 2);
  EXPECT_TRUE(ShowRubber);
  EXPECT_EQ(canvas().StartRubber, TPt(50, 60));
  Press(50, 60);  // the same pixel, no move: refused
  Press(kNothing, kNothing, 0);
  Press(50, 60, 0);  // on the origin: refused
  EXPECT_EQ(SegmentState, 2);
  EXPECT_EQ(shell.beeps, 1);
  Press(90, 60);  // the same row, another column
  ASSERT_EQ(LivePoints(), 2);
  EXPECT_EQ(PointKind(0), Point | Standard | SegOrg);
  EXPECT_EQ(PointKind(1), Point | Standard | SegExt);
  const TSegment& s = layer().SegmentAt(0);
  EXPECT_EQ(s.Kind, Segment | Standard);
  EXPECT_EQ(s.Org, 0);
  EXPECT_EQ(s.Ext, 1);
  EXPECT_GE(s.DrawingOrder, 0);
  EXPECT_EQ(shell.beeps, 2);
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
  EXPECT_EQ(SegmentState, -1);
  EXPECT_FALSE(ShowRubber);
  EXPECT_TRUE(InkedNear(70, 60));  // drawn at once

  // A press on an existing point takes it: no new point, one more role.
  DoMenuSegments();
  Press(90, 60, 1);
  Press(150, 150);
  EXPECT_EQ(PointKind(1), Point | Standard | SegExt | SegOrg);
  EXPECT_EQ(LivePoints(), 3);
}

TEST_F(Tools, EndingASegmentEarlyRemovesOnlyTheOriginItMade) {
  DoMenuSegments();
  Press(50, 60);
  DoMenuSegments();  // chosen again: the tool ends
  EXPECT_EQ(LivePoints(), 0);
  const int32_t p = layer().AddPoint(int32_t{80}, int32_t{80}, Point | Standard);
  DoMenuSegments();
  Press(80, 80, p);
  DoIdle();
  EXPECT_EQ(LivePoints(), 1);
  EXPECT_EQ(PointKind(p), Point | Standard | SegOrg);
}

TEST_F(Tools, PolygonClosesOnItsFirstVertex) {
  DoMenuPolygone();
  Press(50, 50);   // P
  Press(150, 50);  // Q
  Press(100, 150); // R
  EXPECT_TRUE(layer().PolygoneIsOpen);
  Press(50, 50, 0);  // P again
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
  EXPECT_FALSE(layer().PolygoneIsOpen);
  EXPECT_EQ(shell.beeps, 4);
  EXPECT_EQ(PointKind(0), Point | Standard | PolygoneOrg | SegOrg | PolygoneExt | SegExt);
  EXPECT_EQ(PointKind(1), Point | Standard | PolygoneExt | SegExt);
  EXPECT_EQ(PointKind(2), Point | Standard | PolygoneExt | SegExt);
  const TPolygone& g = SlotTable::Slot(layer().Polygones, 0);
  ASSERT_EQ(g.Segments, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_GE(g.DrawingOrder, 0);
  const int32_t ends[3][2] = {{0, 1}, {1, 2}, {2, 0}};
  for (int k = 0; k < 3; ++k) {
    const TSegment& side = layer().SegmentAt(k);
    EXPECT_EQ(side.Kind, Segment | Standard | Polygone);
    EXPECT_EQ(side.Org, ends[k][0]);
    EXPECT_EQ(side.Ext, ends[k][1]);
    EXPECT_EQ(side.DrawingOrder, -1);
    ASSERT_TRUE(side.BelongingTo);
    EXPECT_EQ(side.BelongingTo->ObjectsIndex, std::vector<int32_t>{0});
  }
  // Two presses and the first vertex again: a polygon of two sides.
  DoMenuPolygone();
  Press(250, 50);
  Press(300, 100);
  Press(250, 50, 3);
  EXPECT_EQ(SlotTable::Slot(layer().Polygones, 1).Segments.size(), 2u);
}

// Leaving the polygon tool for another, the polygon under way is left open
// and the next segment gets its own place in the drawing order.
TEST_F(Tools, LeavingThePolygonToolClosesItsPolygonForGood) {
  DoMenuPolygone();
  Press(50, 50);
  Press(150, 50);
  ASSERT_TRUE(layer().PolygoneIsOpen);
  DoMenuSegments();
  EXPECT_FALSE(layer().PolygoneIsOpen);
  Press(50, 200);
  Press(150, 200);
  const TSegment& s = layer().SegmentAt(1);
  EXPECT_EQ(s.Kind, Segment | Standard);
  EXPECT_GE(s.DrawingOrder, 0);
  EXPECT_EQ(SlotTable::Slot(layer().Polygones, 0).Segments.size(), 1u);
  // Ended from elsewhere, too.
  DoMenuPolygone();
  Press(300, 50);
  Press(350, 50);
  DoIdle();
  EXPECT_FALSE(layer().PolygoneIsOpen);
}

TEST_F(Tools, CircleToolMakesAnArcOrAFullCircle) {
  DoMenuCircleNeg();
  Press(200, 150);  // centre
  Press(200, 150);  // at the last press, nothing hovered: refused
  EXPECT_EQ(CircleState, 2);
  EXPECT_TRUE(ShowRubber);
  Press(200, 150, 0);  // on the centre: refused
  Press(250, 150);     // origin
  EXPECT_EQ(canvas().StartRubber, TPt(200, 150));
  Press(200, 100, 0);  // on the centre again: refused
  EXPECT_EQ(CircleState, 3);
  EXPECT_EQ(shell.beeps, 2);
  Press(200, 100);  // extremity: an arc
  EXPECT_EQ(shell.beeps, 3);
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
  EXPECT_EQ(CircleState, -1);
  EXPECT_EQ(PointKind(0), Point | Standard | CircleCenter);
  EXPECT_EQ(PointKind(1), Point | Standard | CircleOrg);
  EXPECT_EQ(PointKind(2), Point | Standard | CircleExt);
  TCircle& arc = Circ(0);
  EXPECT_TRUE(arc.IsArc());
  EXPECT_GE(arc.PtConnect, 0);
  EXPECT_FALSE(IsOfKind(arc.Kind, SensTrigonometrique));

  // The origin picked again as extremity: a whole circle, counter-clockwise.
  DoMenuCirclePos();
  Press(100, 100);
  Press(130, 100);
  const int32_t origin = layer().PointsIndex >= 0 ? Origine : -1;
  Press(130, 100, origin);
  TCircle& full = Circ(1);
  EXPECT_FALSE(full.IsArc());
  EXPECT_TRUE(IsOfKind(full.Kind, SensTrigonometrique));
  EXPECT_EQ(PointKind(origin), Point | Standard | CircleOrg | CircleExt);
}

TEST_F(Tools, EndingACircleEarlyRemovesThePointsItMade) {
  const int32_t taken = layer().AddPoint(int32_t{200}, int32_t{150}, Point | Standard);
  DoMenuCirclePos();
  Press(200, 150, taken);
  Press(250, 150);
  DoMenuCirclePos();
  EXPECT_EQ(LivePoints(), 1);
  EXPECT_EQ(PointKind(taken), Point | Standard | CircleCenter);
}

TEST_F(Tools, EllipseToolMakesAnArcOrAFullEllipse) {
  DoMenuEllipseNeg();
  Press(150, 150);       // first focus
  Press(150, 150, 0);    // on it: refused, the line starts there again
  EXPECT_EQ(canvas().StartRubber, TPt(150, 150));
  Press(250, 150);       // second focus
  EXPECT_EQ(canvas().StartRubber, TPt(200, 150));
  Press(200, 150, 1);    // on a focus: refused
  EXPECT_EQ(EllipseState, 3);
  Press(200, 200);       // origin
  Press(250, 150, 1);    // on a focus: refused
  Press(260, 200);       // extremity
  EXPECT_EQ(shell.beeps, 4);
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
  EXPECT_EQ(EllipseState, -1);
  EXPECT_EQ(PointKind(0), Point | Standard | EllipseF1);
  EXPECT_EQ(PointKind(1), Point | Standard | EllipseF2);
  EXPECT_EQ(PointKind(2), Point | Standard | EllipseOrg);
  EXPECT_EQ(PointKind(3), Point | Standard | EllipseExt);
  EXPECT_TRUE(Ell(0).IsArc());
  EXPECT_FALSE(IsOfKind(Ell(0).Kind, SensTrigonometrique));

  DoMenuEllipsePos();
  Press(50, 50);
  Press(50, 50);  // the same spot, no move: a second focus there
  Press(80, 80);
  const int32_t origin = Origine;
  Press(80, 80, origin);
  const TEllipse& full = Ell(Ell(0).PtConnect >= 0 ? 1 : 0);
  EXPECT_FALSE(full.IsArc());
  EXPECT_TRUE(IsOfKind(full.Kind, SensTrigonometrique));
  EXPECT_EQ(PointKind(origin), Point | Standard | EllipseOrg);  // no extremity role
  EXPECT_NE(full.Foyer1, full.Foyer2);
}

TEST_F(Tools, EndingAnEllipseEarlyRemovesThePointsItMade) {
  DoMenuEllipsePos();
  Press(150, 150);
  Press(250, 150);
  Press(200, 200);
  DoMenuEllipseNeg();
  EXPECT_EQ(LivePoints(), 0);
  EXPECT_EQ(EllipseState, -1);
}

// The add-to-group mode takes one free element and ends; an element of a
// group is refused with a message; a hovered group is never taken.
TEST_F(Tools, AddToGroupTakesOneFreeElement) {
  TLayer& L = layer();
  const int32_t a = L.AddPoint(1.0, 1.0, Point), b = L.AddPoint(5.0, 1.0, Point);
  const int32_t s1 = L.AddSegment(a, b, Segment | Standard), s2 = L.AddSegment(b, a, Segment | Standard);
  const int32_t g = L.AddBlankGroup();
  TGroup& group = SlotTable::Slot(L.Groups, g);
  group.NbrElementsInGroup = 1;
  group.ElementKind = {Segment};
  group.ElementIndex = {s1};
  L.SegmentAt(s1).Kind |= BelongToAGroup;
  SelectedForAddIndex = g;

  QorCanvasMode = ToolMode::AddToGroup;
  Hover(Group, g);
  canvas().Event_MouseDown(10, 10, Qt::NoModifier);
  EXPECT_EQ(group.NbrElementsInGroup, 1);
  EXPECT_EQ(QorCanvasMode, ToolMode::AddToGroup);
  Hover(Segment, s1);
  canvas().Event_MouseDown(10, 10, Qt::NoModifier);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, "This element (Segment) is already in a group.");
  EXPECT_EQ(shell.messages[0].title, "Warning");
  EXPECT_EQ(QorCanvasMode, ToolMode::AddToGroup);
  Hover(Segment, s2);
  canvas().Event_MouseDown(10, 10, Qt::NoModifier);
  EXPECT_EQ(group.ElementIndex, (std::vector<int32_t>{s1, s2}));
  EXPECT_TRUE(IsOfKind(L.SegmentAt(s2).Kind, BelongToAGroup));
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
  EXPECT_EQ(shell.beeps, 1);
}

TEST_F(Tools, AContextualClickOnlyNotesWhereItHappened) {
  DoMenuPoints();
  EXPECT_FALSE(canvas().Event_MouseDown(30, 40, Qt::NoModifier, true));
  EXPECT_EQ(canvas().MousePosInDrawing, TPt(30, 40));
  EXPECT_FALSE(canvas().MouseDown);
  EXPECT_EQ(LivePoints(), 0);
  EXPECT_EQ(shell.beeps, 0);
}

// A click where the mouse stopped, after the click before made a point
// there, takes that point: the circle tool closes the circle on its origin
// without a move of the mouse, and no second point is made on top of it.
TEST_F(Tools, AClickWithoutAMoveTakesThePointTheLastClickMade) {
  DoMenuCirclePos();
  auto clickAt = [&](int x, int y) {
    canvas().Event_MouseDown(x, y, Qt::NoModifier);
    canvas().Event_MouseUp(x, y, Qt::NoModifier);
  };
  canvas().Event_MouseMove(200, 150, Qt::NoModifier);
  clickAt(200, 150);  // the centre
  canvas().Event_MouseMove(250, 150, Qt::NoModifier);
  clickAt(250, 150);  // the origin
  clickAt(250, 150);  // the origin again, the mouse not moved: a whole circle
  layer().Statistics();
  ASSERT_EQ(layer().NbrCircles, 1);
  const TCircle& c = SlotTable::Slot(layer().Circles, 0);
  EXPECT_EQ(c.Org, c.Ext);
  EXPECT_EQ(LivePoints(), 2);
  DoIdle();
}
