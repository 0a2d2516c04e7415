// The record of a rubber-band catch: the groups it meets and the three
// questions the context menu asks of it.
#include "test_hover_fixture.h"

#include "hover/TSelection.h"
#include "model/layers/LayerWalks.h"

#include <vector>

using namespace CGraphModule;

namespace {
// Builds segments in chosen groups on the fixture's layer and hands them to a TSelection, so that
// a test can set up a catch as a list of group slots. The segments go into the layer first and are
// recorded afterwards, because recording reads the kind word that joining a group may change.
class SelectionRecordTest : public HoverFixture {
public:
  // A segment in group g (-1: in none), recorded with its whole kind word.
  int32_t GroupedSegment(int32_t g) {
    // Each segment stands 10 further right than the last one, so no two coincide: the first runs
    // from (10, 10) to (10, 20), the second from (20, 10) to (20, 20).
    const int32_t s = Seg(10 + 10 * next_, 10, 10 + 10 * next_, 20);
    ++next_;
    // Groups are added until slot g is live, so asking for group 5 also brings the slots before it
    // into being; they stay without members unless another element names them.
    if (g >= 0) {
      while (!LayerWalks::IsLive(layer().Groups, g)) NewGroup();
      Join(g, layer().Segments, s, Segment);
    }
    return s;
  }
  void Record(TSelection& r, int32_t s) { r.Add(layer().SegmentAt(s).Kind, s); }

private:
  int next_ = 0;
};

// Elements recorded in order, each by the group it is in (-1: none).
TEST_F(SelectionRecordTest, TheGroupsMetDecideWhatTheCatchMayBecome) {
  struct Row {
    std::vector<int32_t> groups;
    std::vector<int32_t> groupsMet;
    bool canCreate;
    bool canComplete;
    int32_t completes;
    uint64_t oneChoice;  // the selected object's type after HasOneChoice, 0 for none
    // Read for a group alone; a single segment is checked against its real slot, so its 0 here is
    // a filler.
    int32_t choiceIndex;  // its slot (the entry's or the group's)
  };
  // Order counts as well as content: 2, 5, -1 may complete group 2, while the same three recorded
  // as 2, -1, 5 may complete none.
  const std::vector<Row> rows = {
      {{}, {}, false, false, -1, 0, 0},
      {{-1}, {}, false, false, -1, Segment, 0},
      {{3}, {3}, false, false, -1, Segment, 0},  // one element: itself, not its group
      {{-1, -1}, {}, true, false, -1, 0, 0},
      {{2, 2, 2}, {2}, false, false, -1, Group, 2},
      {{2, -1}, {2}, false, true, 2, Group, 2},
      {{2, 5, -1}, {2, 5}, false, true, 2, 0, 0},
      {{2, -1, 5}, {2, 5}, false, false, -1, 0, 0},
      {{-1, 4, 4, -1}, {4}, false, true, 4, Group, 4},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "groups " << testing::PrintToString(r.groups));
    Fresh();
    TSelection record;
    std::vector<int32_t> segs;
    for (int32_t g : r.groups) segs.push_back(GroupedSegment(g));
    for (int32_t s : segs) Record(record, s);
    // The frames are marked after recording, so what HasOneChoice delivers cannot be a copy made
    // by Add. A group's xMin is its own slot and the first segment's is 7, which tells whose frame
    // was taken.
    for (int32_t g = 0; g <= layer().GroupsIndex; ++g)
      if (LayerWalks::IsLive(layer().Groups, g)) SlotTable::Slot(layer().Groups, g).Extrema.Set(g, g + 1, 0, 1);
    if (!segs.empty()) layer().SegmentAt(segs[0]).ExtremaRef().Set(7, 8, 9, 10);

    EXPECT_EQ(record.NbrSelections, int32_t(r.groups.size()));
    EXPECT_EQ(record.GroupIndex, r.groupsMet);
    // Counts distinct groups, not grouped elements: 2, 2, 2 gives 1.
    EXPECT_EQ(record.NbrBelongingToAgroup, int32_t(r.groupsMet.size()));
    for (size_t i = 0; i < r.groups.size(); ++i) {
      EXPECT_EQ(record.IsInGroupIndex[i], r.groups[i]);
      EXPECT_EQ(record.Kind[i], Segment);
      EXPECT_EQ(record.KindName[i], "Segment");
    }
    EXPECT_EQ(record.CanCreateAGroup(), r.canCreate);
    // 77 is no expected answer, so a refusal has to write -1 itself and not just leave the
    // argument alone.
    int32_t g = 77;
    EXPECT_EQ(record.CanCompleteAGroup(g), r.canComplete);
    EXPECT_EQ(g, r.completes);

    // Cleared first, so that a refused choice can be seen to leave the selected object untouched.
    TObject& so = *layer().SelectedObject;
    so.Type = kNothing;
    so.Index = -1;
    EXPECT_EQ(record.HasOneChoice(), r.oneChoice != 0);
    if (r.oneChoice == 0) {
      EXPECT_EQ(so.Type, kNothing);
      EXPECT_EQ(so.Index, -1);
    } else {
      EXPECT_EQ(so.Type, r.oneChoice);
      const int32_t index = r.oneChoice == Group ? r.choiceIndex : segs[0];
      EXPECT_EQ(so.Index, index);
      // The frame of what was chosen.
      EXPECT_EQ(so.Extrema.xMin, r.oneChoice == Group ? r.choiceIndex : 7);
      EXPECT_TRUE(so.Extrema.HasCorners);
    }
  }
}

TEST_F(SelectionRecordTest, APolygonOrPathTakesTheGroupsOfItsMembers) {
  TLayer& L = layer();
  // Side c joins no group, which must not wipe out the group found on the sides before it.
  const int32_t a = Seg(10, 10, 50, 10), b = Seg(50, 10, 50, 50), c = Seg(50, 50, 10, 10);
  const int32_t poly = Polygon({a, b, c});
  while (!LayerWalks::IsLive(L.Groups, 6)) NewGroup();
  Join(1, L.Segments, a, Segment);
  Join(6, L.Segments, b, Segment);
  TPolygone& p = SlotTable::Slot(L.Polygones, poly);
  // Set by hand, since the joins above name the sides and not the polygon itself.
  p.Kind = SetBit(p.Kind, BelongToAGroup);
  const int32_t curve = Curve(100, 200, 100);
  const int32_t path = Path({curve});
  Join(1, L.Beziers, curve, Bezier);
  TPolyBezier& q = SlotTable::Slot(L.PolyBeziers, path);
  q.Kind = SetBit(q.Kind, BelongToAGroup);

  TSelection record;
  record.Add(p.Kind, poly);
  record.Add(q.Kind, path);
  ASSERT_EQ(record.NbrSelections, 2);
  EXPECT_EQ(record.Kind, (std::vector<uint64_t>{Polygone, PolyBezier}));
  EXPECT_EQ(record.KindName[0], "Polygon");
  EXPECT_EQ(record.KindName[1], "Polycurve");
  EXPECT_EQ(record.IsInGroupIndex[0], 6);  // the last grouped side
  EXPECT_EQ(record.IsInGroupIndex[1], 1);
  // Group 1 is met twice, through side a and through the path's curve, but is listed once.
  EXPECT_EQ(record.GroupIndex, (std::vector<int32_t>{1, 6}));
  EXPECT_EQ(record.NbrBelongingToAgroup, 2);
}

TEST_F(SelectionRecordTest, AddingTwiceOrWithoutAGroupListedChangesNothing) {
  const int32_t s = Seg(10, 10, 50, 10);
  TSegment& seg = layer().SegmentAt(s);
  // The group bit without any group in the list.
  seg.Kind = SetBit(seg.Kind, BelongToAGroup | Selected);
  TSelection record;
  record.Add(seg.Kind, s);
  record.Add(seg.Kind, s);
  // The bare type, without the group and selected bits, still counts as the same element: type and
  // slot decide, not the whole kind word.
  record.Add(Segment, s);
  EXPECT_EQ(record.NbrSelections, 1);
  EXPECT_EQ(record.IsInGroupIndex, std::vector<int32_t>{-1});
  EXPECT_TRUE(record.GroupIndex.empty());
  EXPECT_TRUE(record.DataIsNotNew(Segment, s));
  // Slots are numbered per table, so a circle in the same slot is another element.
  EXPECT_FALSE(record.DataIsNotNew(Circle, s));

  // Given a value by hand so that Init has something to clear.
  record.NbrSegments = 3;
  record.Init();
  EXPECT_EQ(record.NbrSelections, 0);
  EXPECT_EQ(record.NbrSegments, 0);
  EXPECT_FALSE(record.DataIsNotNew(Segment, s));
  int32_t g = 5;
  EXPECT_FALSE(record.CanCompleteAGroup(g));
  EXPECT_EQ(g, -1);
  EXPECT_FALSE(record.HasOneChoice());
}
}  // namespace
