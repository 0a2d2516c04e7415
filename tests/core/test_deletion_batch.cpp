// The deletion of a group with its members (and of a polygon or path with
// its sides or curves) as one batch: the layer ends byte for byte as the
// same deletions one after another leave it, and the work grows with the
// members instead of with the members times the drawing.
#include "model/editing/TObject.h"
#include "model/layers/DeletionBatch.h"
#include "model/layers/TLayer.h"
#include "support/TestSupport.h"
#include "test_layer_ops_fixture.h"

#include <functional>

namespace {
namespace G = CGraphModule;
using LayerWalks::DeletionBatch;

class DeletionBatchTest : public LayerOpsFixture {
protected:
  void TearDown() override {
    DeletionBatch::Batching = true;
    Framework::StepProbe = nullptr;
    LayerOpsFixture::TearDown();
  }

  QByteArray Bytes() {
    return WriteRecordToBytes([&](RecordWriter& w) { layer().Write(w); });
  }

  void Erase(uint64_t type, int32_t index, bool withPoints) {
    TObject h;
    h.OwnedBy = &layer();
    h.Set(type, index);
    h.EraseAnswered(withPoints);
  }

  // A drawing where what a deletion reaches is of every sort: members
  // sharing points with each other and with elements that stay, a polygon
  // all of whose sides go and one that keeps some, a path, an arc whose
  // connection point carries a segment, constructions on the members'
  // points (one on nothing but them), another group and an animation
  // holding a point, and elements that stay drawn between the members, so
  // that every renewal of the drawing order moves the places after it.
  // The group's slot.
  int32_t Build() {
    TLayer& L = layer();
    std::vector<Ref> members;
    const int32_t a = Pt({1, 1}), b = Pt({3, 1}), c = Pt({5, 2}), d = Pt({7, 1});
    members.push_back({G::Segment, Seg(a, b)});
    Seg(b, Pt({3, 5}));  // stays, and keeps b
    members.push_back({G::Segment, Seg(b, c)});
    members.push_back({G::Segment, Seg(c, d)});
    const int32_t v = Pt({10, 10});
    const int32_t whole = Polygon({v, Pt({14, 10}), Pt({12, 14}), v});
    members.push_back({G::Polygone, whole});
    const int32_t w = Pt({20, 10});
    const int32_t partly = Polygon({w, Pt({24, 10}), Pt({22, 14}), w});
    members.push_back({G::Segment, polygon(partly).Segments[0]});
    members.push_back({G::Segment, polygon(partly).Segments[2]});
    Seg(Pt({30, 1}), Pt({31, 2}));  // stays, drawn between members
    const int32_t curve = Curve({1, 20}, {1, 22}, {3, 22}, {3, 20});
    members.push_back({G::PolyBezier, Path({curve, CurveOn(SlotTable::Slot(L.Beziers, curve).Ext, Pt({4, 23}),
                                                            Pt({5, 23}), Pt({6, 20}))})});
    members.push_back({G::Bezier, Curve({10, 20}, {10, 22}, {12, 22}, {12, 20})});
    const int32_t centre = Pt({30, 20});
    const int32_t arc = Circ(Pt({32, 20}), Pt({30, 22}), centre);
    circle(arc).PtConnect = Pt({31, 21});
    Seg(circle(arc).PtConnect, Pt({35, 25}));  // on the connection point: goes with the arc
    members.push_back({G::Circle, arc});
    const int32_t on = Pt({20, 25}), top = Pt({7, 28});
    members.push_back({G::Circle, Circ(on, on, Pt({18, 25}))});
    members.push_back({G::Ellipse, Ell(Pt({5, 26}), Pt({9, 26}), top, top)});
    const int32_t e = Pt({36, 3});
    members.push_back({G::Segment, Seg(d, e)});
    // On a member's point and a point that stays; on members' points only.
    AddConstruction({{G::Point, c}, {G::Point, Pt({38, 8})}}, {{G::Point, Pt({37, 9})}});
    AddConstruction({{G::Point, a}}, {{G::Point, d}});
    AddGroupOf({{G::Point, e}});
    AddAnimation({G::Point, v}, {G::Segment, 0});
    Seg(Pt({33, 28}), Pt({34, 29}));
    L.UpdateDrawingOrder();
    return AddGroupOf(members);
  }
};

// Both answers, on the group, on one polygon and on one path: the same
// bytes in and out of a batch, and the deletion did happen.
TEST_F(DeletionBatchTest, ABatchLeavesTheBytesOfTheDeletionsOneAfterAnother) {
  struct Case {
    const char* what;
    uint64_t type;
    bool withPoints;
  };
  const Case cases[] = {
      {"group with its points", G::Group, true}, {"group without", G::Group, false},
      {"polygon with its points", G::Polygone, true}, {"path with its points", G::PolyBezier, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    QByteArray bytes[2];
    for (const bool batching : {false, true}) {
      TearDown();
      SetUp();
      const int32_t g = Build();
      // The polygon is the group's fourth member, the path its seventh.
      const size_t member = k.type == G::Polygone ? 3 : 6;
      const int32_t index = k.type == G::Group ? g : group(g).ElementIndex[member];
      if (k.type != G::Group) ASSERT_EQ(group(g).ElementKind[member], k.type);
      const QByteArray before = Bytes();
      DeletionBatch::Batching = batching;
      Erase(k.type, index, k.withPoints);
      DeletionBatch::Batching = true;
      bytes[batching] = Bytes();
      EXPECT_NE(bytes[batching], before);
    }
    EXPECT_EQ(bytes[0], bytes[1]);
  }
}

// Drawings drawn at random (points shared by many elements, arcs, polygons
// of shared points, constructions and groups over what the group holds, a
// group on a random part of it): the same bytes in and out of a batch.
TEST_F(DeletionBatchTest, RandomDrawingsGiveTheSameBytesInAndOutOfABatch) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    QByteArray bytes[2];
    for (const bool batching : {false, true}) {
      TearDown();
      SetUp();
      uint32_t state = seed;
      auto next = [&](uint32_t below) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
      };
      std::vector<int32_t> points;
      for (int k = 0; k < 40; ++k) points.push_back(Pt({1.0 + next(380) * 0.1, 1.0 + next(280) * 0.1}));
      auto some = [&] { return points[next(static_cast<uint32_t>(points.size()))]; };
      // One connection point for every arc, with a segment on it: the first
      // arc deleted takes the others with it.
      const int32_t join = Pt({2, 2});
      Seg(join, some());
      std::vector<Ref> drawn;
      for (int k = 0; k < 60; ++k) {
        switch (next(6)) {
          case 0: drawn.push_back({G::Circle, Circ(some(), some(), some())}); break;
          case 1: {
            const int32_t c = Circ(some(), some(), some());
            if (circle(c).IsArc()) circle(c).PtConnect = join;
            drawn.push_back({G::Circle, c});
            break;
          }
          case 2: drawn.push_back({G::Ellipse, Ell(some(), some(), some(), some())}); break;
          case 3: {
            const int32_t v = some();
            drawn.push_back({G::Polygone, Polygon({v, some(), some(), v})});
            break;
          }
          default: drawn.push_back({G::Segment, Seg(some(), some())});
        }
      }
      for (int k = 0; k < 6; ++k) AddConstruction({{G::Point, some()}, {G::Point, some()}}, {{G::Point, some()}});
      AddGroupOf({{G::Point, some()}, drawn[next(static_cast<uint32_t>(drawn.size()))]});
      layer().UpdateDrawingOrder();
      std::vector<Ref> members;
      for (const Ref& e : drawn)
        if (next(3) > 0) members.push_back(e);
      const int32_t g = AddGroupOf(members);
      DeletionBatch::Batching = batching;
      Erase(G::Group, g, seed % 3 != 0);
      DeletionBatch::Batching = true;
      bytes[batching] = Bytes();
    }
    EXPECT_TRUE(bytes[0] == bytes[1]);
  }
}

// A group of n segments with their points, each segment drawn: the steps
// the deletion takes stay within a few for each member, where a renewal of
// the drawing order and a search for each point's users at every member
// took n steps each.
TEST_F(DeletionBatchTest, AGroupsDeletionTakesStepsInProportionToItsMembers) {
  constexpr int32_t n = 600;
  std::vector<Ref> members;
  for (int32_t k = 0; k < n; ++k) members.push_back({G::Segment, Seg(Pt({1.0 + k * 0.05, 1}), Pt({1.0 + k * 0.05, 2}))});
  layer().UpdateDrawingOrder();
  const int32_t g = AddGroupOf(members);
  static int64_t steps = 0;
  steps = 0;
  Framework::StepProbe = [] { ++steps; };
  Erase(G::Group, g, true);
  Framework::StepProbe = nullptr;
  for (const Ref& m : members) {
    EXPECT_TRUE(SegmentDeleted(m.second));
    EXPECT_TRUE(PointDeleted(segment(m.second).Org));
  }
  EXPECT_TRUE(layer().DrawingOrderList.empty());
  EXPECT_LT(steps, 40 * n);
}
}  // namespace
