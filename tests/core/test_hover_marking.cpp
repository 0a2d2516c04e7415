// Marking what the hover search found: which kind words get the Selected
// mark for each type, the selected-object handle with its frame, the
// description, and the carrier of the partner point.
#include "test_hover_fixture.h"

#include "hover/HoverMarking.h"

using namespace CGraphModule;

namespace {
class HoverMarkingTest : public HoverFixture {
protected:
  void SetUp() override {
    HoverFixture::SetUp();
    TLayer& L = layer();
    point = Pt(350, 50);
    seg = Seg(20, 50, 120, 50);
    side0 = Seg(20, 100, 120, 100);
    side1 = Seg(120, 100, 120, 150);
    poly = Polygon({side0, side1});
    circle = Round(300, 200, 30);
    loose = Curve(150, 250, 250);
    pathCurve = Curve(150, 250, 280);
    path = Path({pathCurve});
    group = NewGroup();
    Join(group, L.Segments, seg, Segment);
    Join(group, L.Polygones, poly, Polygone);
    Join(group, L.Points, point, Point);
    L.SegmentAt(seg).ExtremaRef().Set(2, 12, 25, 25);
    SlotTable::Slot(L.Polygones, poly).Extrema.Set(2, 12, 15, 20);
    SlotTable::Slot(L.Groups, group).Extrema.Set(1, 13, 14, 26);
  }

  int32_t point = 0, seg = 0, side0 = 0, side1 = 0, poly = 0, circle = 0, loose = 0, pathCurve = 0, path = 0, group = 0;
};

TEST_F(HoverMarkingTest, EachTypeMarksItsKindWordsAndSetsThePartnerPoint) {
  const auto S = [](int32_t i) { return "S" + std::to_string(i); };
  struct Row {
    uint64_t type;
    int32_t index;
    std::set<std::string> marked;
    bool partner;  // the element carries the partner point
    bool partnerOff;  // the partner point is switched off
  };
  const std::vector<Row> rows = {
      {Point, point, {"P" + std::to_string(point)}, false, false},
      {Segment, seg, {S(seg)}, true, false},
      {Polygone, poly, {S(side0), S(side1)}, false, true},
      {Circle, circle, {"C" + std::to_string(circle)}, true, false},
      {Bezier, loose, {"B" + std::to_string(loose)}, true, false},
      {PolyBezier, path, {"Path" + std::to_string(path), "B" + std::to_string(pathCurve)}, false, true},
      // The group's own word and its members, a member polygon's sides too;
      // the member point is left alone.
      {Group, group, {"G" + std::to_string(group), S(seg), "Poly" + std::to_string(poly), S(side0), S(side1)}, false,
       false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "type bit " << __builtin_ctzll(r.type));
    layer().ResetTag(Selected);
    HintDescription.clear();
    PPArgExist = false;
    ArgKind = 12345;
    ArgIndex = 99;
    MarkSelectedAndShowData(r.type, r.index, true);
    EXPECT_EQ(Marked(), r.marked);
    EXPECT_EQ(HoveredType(), r.type);
    EXPECT_EQ(HoveredIndex(), r.index);
    EXPECT_FALSE(HintDescription.isEmpty());
    EXPECT_EQ(PPArgExist, r.partner);
    EXPECT_EQ(ArgKind, r.partner ? r.type : r.partnerOff ? kNothing : 12345u);
    EXPECT_EQ(ArgIndex, r.partner ? r.index : 99);
  }
}

TEST_F(HoverMarkingTest, TheHandleTakesTheElementsFrameAndAPointNone) {
  TObject& h = *layer().SelectedObject;
  MarkSelectedAndShowData(Segment, seg, true);
  EXPECT_EQ(h.Extrema.xMin, 2);
  EXPECT_EQ(h.Extrema.yMax, 25);
  EXPECT_TRUE(h.Extrema.HasCorners);
  EXPECT_EQ(h.Extrema.V.xx, 12);
  MarkSelectedAndShowData(Group, group, true);
  EXPECT_EQ(h.Extrema.xMin, 1);
  EXPECT_EQ(h.Extrema.yMax, 26);
  MarkSelectedAndShowData(Point, point, true);
  EXPECT_EQ(h.Extrema.xMin, 0);
  EXPECT_EQ(h.Extrema.xMax, 0);
  EXPECT_EQ(h.Extrema.yMin, 0);
  EXPECT_EQ(h.Extrema.yMax, 0);
  EXPECT_EQ(h.Extrema.V.xx, 0);
}

TEST_F(HoverMarkingTest, NothingFoundEmptiesTheHandleButKeepsItsFrame) {
  MarkSelectedAndShowData(Polygone, poly, true);
  layer().ResetTag(Selected);
  HintLocked = true;
  ArgIndex = 7;
  PPArgExist = true;
  MarkSelectedAndShowData(Circle, circle, false);
  TObject& h = *layer().SelectedObject;
  EXPECT_EQ(h.Type, kNothing);
  EXPECT_EQ(h.Index, -1);
  EXPECT_EQ(h.Extrema.yMax, 20);  // the polygon's, as it was
  EXPECT_TRUE(Marked().empty());
  EXPECT_TRUE(HintDescription.isEmpty());
  EXPECT_FALSE(HintLocked);
  EXPECT_FALSE(PPArgExist);
  EXPECT_EQ(ArgKind, kNothing);
  EXPECT_EQ(ArgIndex, 7);
}

TEST_F(HoverMarkingTest, AnUnknownTypeOnlyNamesTheHandle) {
  MarkSelectedAndShowData(Segment, seg, true);
  const QString shown = HintDescription;
  layer().ResetTag(Selected);
  MarkSelectedAndShowData(Func, 3, true);
  EXPECT_EQ(HoveredType(), Func);
  EXPECT_EQ(HoveredIndex(), 3);
  EXPECT_EQ(layer().SelectedObject->Extrema.yMax, 0);
  EXPECT_TRUE(Marked().empty());
  EXPECT_EQ(HintDescription, shown);
}

// A member list naming a slot freed since must not reach the placeholder
// that the loose slots of a table share.
TEST_F(HoverMarkingTest, AFreedMemberIsNotMarked) {
  TLayer& L = layer();
  L.DeleteSegment(side1, false);  // the polygon may keep naming it
  SlotTable::Slot(L.Polygones, poly).Segments = {side0, side1};
  SlotTable::Slot(L.Polygones, poly).NbrSegsInPolygone = 2;
  MarkSelectedAndShowData(Polygone, poly, true);
  EXPECT_EQ(Marked(), std::set<std::string>{"S" + std::to_string(side0)});
  EXPECT_FALSE(IsOfKind(L.SegmentAt(side1).Kind, Selected));
}
}  // namespace
