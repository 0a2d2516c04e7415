// The hover search: the element nearest the mouse at the squared-pixel
// thresholds, points weighing a quarter, ties, what the modifier keys make of
// a member, the cleared hover, the redraw on a change of type only, and the
// searches that must change nothing.
#include "test_hover_fixture.h"

#include "hover/PositionLine.h"

#include <functional>
#include <vector>

using namespace CGraphModule;

namespace {
class HoverSearchTest : public HoverFixture {};

// The mouse at (100, 100) and one point at an offset.
TEST_F(HoverSearchTest, APointIsHoveredUpToSquaredDistance19) {
  struct Row {
    int dx, dy;
    bool hovered;
  };
  for (const Row& r : {Row{0, 0, true}, Row{3, 3, true}, Row{0, 4, true}, Row{-4, 2, false}, Row{4, 3, false},
                       Row{-3, -3, true}}) {
    SCOPED_TRACE(testing::Message() << "offset " << r.dx << "," << r.dy);
    Fresh();
    const int32_t p = Pt(100 + r.dx, 100 + r.dy);
    Hover(100, 100);
    EXPECT_EQ(HoveredType(), r.hovered ? Point : kNothing);
    if (r.hovered) {
      EXPECT_EQ(HoveredIndex(), p);
      EXPECT_EQ(Marked(), std::set<std::string>{"P" + std::to_string(p)});
    }
  }
}

TEST_F(HoverSearchTest, ASegmentIsHoveredBelowSquaredDistance5AlongItsLength) {
  struct Row {
    int mx, my;
    bool hovered;
    double t;
  };
  // The segment runs from (20, 100) to (120, 100); its end points lie far
  // enough from these spots to count for nothing.
  for (const Row& r : {Row{70, 102, true, 0.5}, Row{70, 98, true, 0.5}, Row{45, 103, false, 0},
                       Row{125, 101, false, 0},  // beside the extension beyond the end
                       Row{30, 101, true, 0.1}}) {
    SCOPED_TRACE(testing::Message() << "mouse " << r.mx << "," << r.my);
    Fresh();
    const int32_t s = Seg(20, 100, 120, 100);
    Hover(r.mx, r.my);
    EXPECT_EQ(HoveredType(), r.hovered ? Segment : kNothing);
    if (r.hovered) {
      EXPECT_EQ(HoveredIndex(), s);
      EXPECT_NEAR(layer().SegmentAt(s).TArg, r.t, 1e-9);  // where the partner point goes
      EXPECT_TRUE(PPArgExist);
      EXPECT_EQ(ArgKind, Segment);
      EXPECT_EQ(ArgIndex, s);
    }
  }
}

// Ties keep the earlier candidate; a point weighs a quarter of its distance.
TEST_F(HoverSearchTest, OnlyAStrictlyNearerElementTakesOver) {
  struct Row {
    const char* what;
    std::function<void(HoverSearchTest&)> build;
    uint64_t type;
    int32_t index;
  };
  const std::vector<Row> rows = {
      {"two segments one pixel off, slot 0 above",
       [](HoverSearchTest& t) { t.Seg(20, 99, 120, 99);
         t.Seg(20, 101, 120, 101); }, Segment, 0},
      {"two segments one pixel off, slot 0 below",
       [](HoverSearchTest& t) { t.Seg(20, 101, 120, 101);
         t.Seg(20, 99, 120, 99); }, Segment, 0},
      {"a point at 4 beats a segment at 2 (4 is not below 16 / 4)",
       [](HoverSearchTest& t) {
         t.Pt(70, 104);
         t.Seg(20, 98, 120, 98);
       },
       Point, 0},
      {"a segment at 1 beats a point at 4",
       [](HoverSearchTest& t) {
         t.Pt(70, 104);
         t.Seg(20, 99, 120, 99);
       },
       Segment, 0},
      {"a promoted side keeps its distance: a later segment as near does not win",
       [](HoverSearchTest& t) {
         const int32_t side = t.Seg(20, 99, 120, 99);
         t.Polygon({side});
         t.Seg(20, 101, 120, 101);
       },
       Polygone, 0},
      {"a later segment strictly nearer than a promoted side wins",
       [](HoverSearchTest& t) {
         const int32_t side = t.Seg(20, 98, 120, 98);
         t.Polygon({side});
         t.Seg(20, 101, 120, 101);
       },
       Segment, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Fresh();
    r.build(*this);
    Hover(70, 100);
    EXPECT_EQ(HoveredType(), r.type);
    EXPECT_EQ(HoveredIndex(), r.index);
  }
}

// One drawing, every member found through each modifier key.
TEST_F(HoverSearchTest, ModifierKeysPromoteMembersToTheirOwners) {
  TLayer& L = layer();
  const int32_t s1 = Seg(20, 50, 120, 50);    // side of two polygons, in group g0
  const int32_t s2 = Seg(20, 100, 120, 100);  // side of one polygon, in no group
  const int32_t p0 = Polygon({s2});
  const int32_t p1 = Polygon({});
  SlotTable::Slot(L.Polygones, p1).AddSegment(s1);
  L.SegmentAt(s1).BelongingTo->SetBelonging(Polygone, p1, Segment);  // listed first
  SlotTable::Slot(L.Polygones, p0).AddSegment(s1);
  L.SegmentAt(s1).BelongingTo->SetBelonging(Polygone, p0, Segment);
  const int32_t c = Round(300, 200, 30);
  const int32_t b = Curve(150, 250, 260);
  const int32_t q = Path({b});
  const int32_t pt = Pt(350, 50);
  NewGroup();  // g0 stays empty: the groups met are told apart by slot
  const int32_t g1 = NewGroup(), g2 = NewGroup();
  Join(g1, L.Segments, s1, Segment);
  Join(g1, L.Points, pt, Point);
  Join(g2, L.Circles, c, Circle);
  Join(g2, L.Beziers, b, Bezier);

  struct Spot {
    int x, y;
  };
  const Spot onS1{70, 51}, onS2{70, 101}, onC{300, 169}, onB{200, 261}, onPt{350, 50};
  const auto none = Qt::NoModifier, alt = Qt::AltModifier, shift = Qt::ShiftModifier;
  struct Row {
    const char* what;
    Spot at;
    Qt::KeyboardModifiers keys;
    bool polygonOpen, pathOpen;
    uint64_t type;
    int32_t index;
  };
  const std::vector<Row> rows = {
      {"side, no key: its first polygon", onS1, none, false, false, Polygone, p1},
      {"side while a polygon is drawn", onS1, none, true, false, Segment, s1},
      {"side, Alt", onS1, alt, false, false, Segment, s1},
      {"side, Shift: its group", onS1, shift, false, false, Group, g1},
      {"side, Alt and Shift: Shift wins", onS1, alt | shift, false, false, Group, g1},
      {"ungrouped side, Shift: the segment, not the polygon", onS2, shift, false, false, Segment, s2},
      {"circle, no key", onC, none, false, false, Circle, c},
      {"circle, Alt", onC, alt, false, false, Circle, c},
      {"circle, Shift", onC, shift, false, false, Group, g2},
      {"curve, no key: its path", onB, none, false, false, PolyBezier, q},
      {"curve while a path is drawn", onB, none, false, true, Bezier, b},
      {"curve, Alt", onB, alt, false, false, Bezier, b},
      {"curve, Shift", onB, shift, false, false, Group, g2},
      {"grouped point, Shift: the point", onPt, shift, false, false, Point, pt},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    L.PolygoneIsOpen = r.polygonOpen;
    L.PolyBezierIsOpen = r.pathOpen;
    Hover(r.at.x, r.at.y, r.keys);
    EXPECT_EQ(HoveredType(), r.type);
    EXPECT_EQ(HoveredIndex(), r.index);
  }
}

TEST_F(HoverSearchTest, NothingWithinReachClearsTheHover) {
  const int32_t s = Seg(20, 100, 120, 100);
  Hover(70, 101);
  ASSERT_EQ(HoveredType(), Segment);
  ASSERT_FALSE(HintDescription.isEmpty());
  layer().SegmentAt(s).Kind = SetBit(layer().SegmentAt(s).Kind, PointLocked);
  Hover(70, 101);
  ASSERT_TRUE(HintLocked);

  Hover(70, 200);
  EXPECT_EQ(HoveredType(), kNothing);  // every bit set
  EXPECT_EQ(HoveredIndex(), -1);
  EXPECT_TRUE(Marked().empty());
  EXPECT_TRUE(HintDescription.isEmpty());
  EXPECT_FALSE(HintLocked);
  EXPECT_FALSE(PPArgExist);
  EXPECT_EQ(ArgKind, kNothing);
  EXPECT_EQ(ArgIndex, s);  // kept
  // The position line is written all the same.
  EXPECT_EQ(HintPathText, " x = 70 (Screen pixels units), y = 200 (Screen pixels units), Zoom = 1.000");
  EXPECT_EQ(LastMouseDownPosInDrawing, TPt(70, 200));
}

TEST_F(HoverSearchTest, AnEmptyLayerHoversNothing) {
  Hover(10, 10);
  EXPECT_EQ(HoveredType(), kNothing);
  EXPECT_FALSE(HintPathText.isEmpty());
}

// The drawing is shown anew when the element under the mouse changes, also
// from one element to another of the same type (the mark must go with it),
// and not while the mouse stays on one element or on empty paper.
TEST_F(HoverSearchTest, TheDrawingIsShownAnewWhenTheHoveredElementChanges) {
  Seg(20, 100, 120, 100);
  Seg(20, 150, 120, 150);
  Pt(300, 100);
  Hover(200, 250);  // the first search after start-up: -2 becomes -1
  struct Step {
    int x, y;
    bool redraw;
  };
  for (const Step& s : {Step{200, 250, false}, Step{70, 101, true}, Step{70, 151, true}, Step{80, 150, false},
                        Step{70, 200, true}, Step{210, 250, false}, Step{300, 101, true}, Step{300, 100, false},
                        Step{70, 99, true}, Step{70, 149, true}}) {
    SCOPED_TRACE(testing::Message() << "to " << s.x << "," << s.y);
    const int before = shell.refreshes;
    Hover(s.x, s.y);
    EXPECT_EQ(shell.refreshes - before, s.redraw ? 1 : 0);
    EXPECT_EQ(layer().LastSelectedObject->Type, HoveredType());
  }
}

TEST_F(HoverSearchTest, WhileSuspendedMouseMovesChangeNothing) {
  const int32_t p = Pt(100, 100);
  Hover(100, 100);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "command running" : "animations running");
    (pass == 0 ? DontSearchForTheMoment : LayerModule::AnimationIsLaunched) = true;
    const QString line = HintPathText;
    const int refreshes = shell.refreshes;
    Hover(300, 250);
    EXPECT_EQ(HoveredType(), Point);
    EXPECT_EQ(HoveredIndex(), p);
    EXPECT_EQ(Marked(), std::set<std::string>{"P0"});
    EXPECT_EQ(HintPathText, line);
    EXPECT_EQ(LastMouseDownPosInDrawing, TPt(100, 100));
    EXPECT_EQ(shell.refreshes, refreshes);
    DontSearchForTheMoment = LayerModule::AnimationIsLaunched = false;
  }
}

// The search looks at the current layer alone, and at what it shows.
TEST_F(HoverSearchTest, OnlyTheCurrentLayerIsSearchedAndOnlyWhatItShows) {
  TLayer* first = &layer();
  const int32_t other = LayerModule::AddLayer("other");
  LayerModule::CurrentLayer = LayerModule::Layers.at(size_t(other)).get();
  Pt(100, 100);
  LayerModule::CurrentLayer = first;
  Hover(100, 100);
  EXPECT_EQ(HoveredType(), kNothing);

  const int32_t p = Pt(100, 100);
  first->PointAt(p).Kind = SetBit(first->PointAt(p).Kind, PointLocked | Calculated);
  Hover(100, 100);
  EXPECT_EQ(HoveredType(), Point);
  EXPECT_EQ(HoveredIndex(), p);
  // What the view does not show is not found: the current layer hidden, or
  // a point that does not exist for the moment.
  first->Visible = false;
  Hover(100, 100);
  EXPECT_EQ(HoveredType(), kNothing);
  first->Visible = true;
  first->PointAt(p).Kind = SetBit(first->PointAt(p).Kind, Virtual);
  first->Changes.MarkPoint(p);
  Hover(100, 100);
  EXPECT_EQ(HoveredType(), kNothing);
}

TEST_F(HoverSearchTest, FreeSlotsAreNeverFound) {
  const int32_t p = Pt(100, 100);
  const int32_t s = Seg(20, 150, 120, 150);
  layer().PointAt(p).Kind = SetBit(layer().PointAt(p).Kind, CanbeDeleted);
  layer().SegmentAt(s).Kind = SetBit(layer().SegmentAt(s).Kind, CanbeDeleted);
  Hover(100, 100);
  EXPECT_EQ(HoveredType(), kNothing);
  Hover(70, 150);
  EXPECT_EQ(HoveredType(), kNothing);
}

// The positions are drawing pixels: the control's pixel plus the scroll.
TEST_F(HoverSearchTest, TheMouseIsMeasuredInDrawingPixels) {
  const int32_t p = Pt(130, 140);
  canvas().Shift = TPt(100, 120);
  Hover(30, 20);
  EXPECT_EQ(HoveredType(), Point);
  EXPECT_EQ(HoveredIndex(), p);
  EXPECT_EQ(LastMouseDownPosInDrawing, TPt(130, 140));
  EXPECT_EQ(LastMouseDownPosInWindow, TPt(130, 140));
}

// A redraw request searches at (-10, -10), just outside the view's corner,
// only to take the marks off: what lies there is not under the mouse, and is
// neither marked nor described.
TEST_F(HoverSearchTest, UpdateDrawingTakesTheMarksOffAndMarksNothingAtTheCorner) {
  canvas().Shift = TPt(20, 20);
  Seg(20, 150, 120, 150);
  Hover(50 - 20, 151 - 20);
  ASSERT_EQ(HoveredType(), Segment);
  canvas().UpdateDrawing();
  EXPECT_EQ(HoveredType(), kNothing);
  EXPECT_TRUE(canvas().BackdropDrawed);

  const int32_t p = Pt(10, 10);
  canvas().UpdateDrawing();
  EXPECT_EQ(HoveredType(), kNothing);
  EXPECT_FALSE(IsOfKind(layer().PointAt(p).Kind, Selected));
  EXPECT_TRUE(HintDescription.isEmpty());
}

// The counters of the canvas are fresh after every search, and the drag
// flag is down.
TEST_F(HoverSearchTest, TheSearchRecountsAndEndsADrag) {
  Seg(20, 100, 120, 100);
  Pt(5, 5);
  canvas().DragIsOn = true;
  Hover(70, 101);
  EXPECT_EQ(canvas().NbrSegments, 1);
  EXPECT_EQ(canvas().NbrPoints, 3);
  EXPECT_FALSE(canvas().DragIsOn);
  EXPECT_EQ(pane->infoColour, kHoverInfoColour);
}

TEST_F(HoverSearchTest, TheRubberLineFollowsTheMouseOnlyWhileAToolShowsIt) {
  Hover(50, 50);
  const int quiet = pane->repaints;
  Hover(60, 50);
  EXPECT_EQ(pane->repaints, quiet);
  ShowRubber = InsideCanvas = true;
  Hover(70, 50);
  EXPECT_EQ(pane->repaints, quiet + 1);
  EXPECT_EQ(LastMouseDownPosInDrawing, TPt(70, 50));
}
}  // namespace
