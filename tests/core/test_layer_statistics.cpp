// The recount of a layer, the emptiness test and the search for a segment
// between two points.
#include <functional>

#include "model/layers/IncrementalRedraw.h"
#include "test_layer_ops_fixture.h"

using namespace CGraphModule;

namespace {
class LayerStatistics : public LayerOpsFixture {
 protected:
  std::vector<int32_t> Counts() {
    const TLayer& L = layer();
    return {L.NbrPoints,  L.NbrCalculatedPoints, L.NbrSegments, L.NbrPolygones, L.NbrCircles,         L.NbrEllipses,
            L.NbrBeziers, L.NbrPolyBeziers,      L.NbrGroups,   L.NBrFunctions, L.NbrAnimatedObjects, L.NbrPaths};
  }
};
}  // namespace

TEST_F(LayerStatistics, NewLayerCountsNothingAndIsEmpty) {
  TLayer& L = layer();
  L.NbrPolyBeziers = 9;  // a stale count is not carried over
  L.Statistics();
  EXPECT_EQ(Counts(), std::vector<int32_t>(12, 0));
  EXPECT_TRUE(L.IsLayerEmpty());
}

TEST_F(LayerStatistics, RecountsLiveObjectsOfEveryTable) {
  TLayer& L = layer();
  const int32_t a = Pt({1, 1}), b = Pt({9, 1});
  const int32_t calculated = Pt({2, 2});
  point(calculated).Kind |= Calculated;
  const int32_t s = Seg(a, b);
  const int32_t gone = Seg(b, a);
  Delete(segment(gone).Kind);
  const int32_t tri = Polygon({a, b, Pt({5, 8}), a});  // three more points, three sides
  const int32_t o = Pt({20, 5});
  Circ(o, o, Pt({22, 5}));
  const int32_t eo = Pt({22, 13});
  const int32_t ell = Ell(Pt({20, 10}), Pt({24, 10}), eo, eo);
  ASSERT_GE(ell, 0);
  const int32_t c = Curve({1, 20}, {2, 25}, {4, 25}, {5, 20});
  Path({c});
  AddGroupOf({{Segment, s}});
  const int32_t goneGroup = AddGroupOf({});
  Delete(group(goneGroup).Kind);
  AddConstruction({});
  AddAnimation({Segment, s}, {Point, a});
  AddAnimation({Segment, s}, {Point, a}, true);  // erased
  (void)tri;
  // Made last, so that no later point takes its slot.
  const int32_t deletedCalculated = Pt({3, 3});
  point(deletedCalculated).Kind |= Calculated | CanbeDeleted;

  L.Statistics();
  // Points: a, b, calculated, the polygon's third vertex, the circle's two,
  // the ellipse's three and the curve's four; the deleted calculated point
  // counts only among the calculated.
  EXPECT_EQ(Counts(), (std::vector<int32_t>{13, 2, 4, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
  const auto first = Counts();
  L.Statistics();
  EXPECT_EQ(Counts(), first);
}

TEST_F(LayerStatistics, EmptinessLooksOnlyAtLiveSlotsOfEveryTable) {
  TLayer& L = layer();
  const struct {
    const char* what;
    std::function<void()> add;
    bool empty;
  } cases[] = {
      {"deleted calculated point",
       [&] {
         point(Pt({1, 1})).Kind |= Calculated | CanbeDeleted;
       },
       true},
      {"deleted segment",
       [&] {
         L.DeleteSegment(Seg(Pt({1, 1}), Pt({2, 2})), true);
       },
       true},
      {"live point",
       [&] {
         Pt({1, 1});
       },
       false},
      {"live path", [&] { L.AddPolyBezier(); }, false},
      {"live group", [&] { AddGroupOf({}); }, false},
      {"live construction", [&] { AddConstruction({}); }, false},
      {"live animation",
       [&] {
         AddAnimation({Segment, 0}, {Point, 0});
       },
       false},
      {"erased animation",
       [&] {
         AddAnimation({Segment, 0}, {Point, 0}, true);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    L.DeleteAll();
    L.AnimatedObject.clear();
    L.AnimatedObjectIndex = -1;
    c.add();
    EXPECT_EQ(L.IsLayerEmpty(), c.empty);
  }
}

TEST_F(LayerStatistics, SegmentSearchFindsTheLowestLiveSegmentOneWayRound) {
  TLayer& L = layer();
  const int32_t a = Pt({1, 1}), b = Pt({2, 2}), c = Pt({3, 3});
  const int32_t gone = Seg(a, b);
  const int32_t ba = Seg(b, a);
  const int32_t ab = Seg(a, b);
  const int32_t ab2 = Seg(a, b);
  Seg(b, c);
  Seg(c, a);  // the table grows past its first five slots
  L.DeleteSegment(gone, false);
  ASSERT_LT(ab, ab2);
  int32_t found = -7;
  EXPECT_TRUE(L.theSegmentExistWith(a, b, found));
  EXPECT_EQ(found, ab);
  EXPECT_TRUE(L.theSegmentExistWith(b, a, found));
  EXPECT_EQ(found, ba);
  found = -7;
  EXPECT_FALSE(L.theSegmentExistWith(c, b, found));
  EXPECT_EQ(found, -7);
  // The free slots of the last growth hold (-1, -1), deleted.
  ASSERT_GT(L.SegmentsIndex, 5);
  EXPECT_FALSE(L.theSegmentExistWith(-1, -1, found));
  EXPECT_EQ(found, -7);
}

// The counts kept between recounts: a change that moves nothing in or out
// of a table (a point moved, a redraw's clearing of the journal) costs no
// walk; every change of what is counted, however made, is seen at the next
// use as a recount from scratch sees it.
TEST_F(LayerStatistics, KeptCountsHoldUntilWhatIsCountedChanges) {
  // The kept counts are what is tested: a redraw from scratch walks every time.
  IncrementalRedraw::Scope on(true);
  TLayer& L = layer();
  const int32_t a = Pt({1, 1}), b = Pt({9, 1}), c = Pt({5, 5});
  const int32_t s = Seg(a, b);
  L.Statistics();
  const uint64_t recounts = TLayer::Recounts;
  L.PointAt(c).PP.Set(6, 6);
  L.Changes.MarkPoint(c);
  L.Changes.Clear();
  L.Statistics();
  EXPECT_EQ(TLayer::Recounts, recounts) << "nothing counted changed";

  // What a recount from scratch finds, the incremental redraw being off.
  auto fresh = [&] {
    const auto kept = Counts();
    IncrementalRedraw::Scope off(false);
    L.Statistics();
    const auto recounted = Counts();
    EXPECT_EQ(kept, recounted);
    return recounted;
  };
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"a segment added", [&] { Seg(b, c); }},
      {"a point freed by hand", [&] { point(c).Kind |= CanbeDeleted; }},
      {"a point made calculated by hand", [&] { point(a).Kind |= Calculated; }},
      {"a segment deleted", [&] { L.DeleteSegment(s, false); }},
      {"a segment made a drawing tool", [&] { segment(s).Kind |= DrawingTool; }},
      {"an animation erased", [&] { AddAnimation({Segment, s}, {Point, a}, true); }},
      {"the layer emptied", [&] { L.DeleteAll(); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    k.change();
    L.Statistics();
    fresh();
  }
}
