// Redirecting references within a layer, and packing its tables so that
// every reference still names the element it named.
#include <cstdint>
#include <map>
#include <string>

#include "model/layers/LayerWalks.h"
#include "test_layer_ops_fixture.h"

using namespace CGraphModule;

namespace {
// Tests how TLayer redirects references from one slot to another, and how CollectAll packs live
// elements into the lowest slots of their tables. The replacement tests snapshot point indexes
// with PointFields and compare the lists position by position, so an unchanged list means no field
// was touched. The packing tests cannot compare indexes, since these are meant to change. They
// call References before and after, which uses Resolve to turn each index into the object it
// names, and expect the same object from each holder.
class LayerReplace : public LayerOpsFixture {
 protected:
  // Every point index the segments, circles, ellipses and curves hold, slot
  // by slot, deleted ones included.
  std::vector<int32_t> PointFields() {
    std::vector<int32_t> v;
    auto add = [&](auto& table) {
      for (auto& e : table) LayerWalks::ForEachPointField(*e, [&](int32_t& p) { v.push_back(p); });
    };
    add(layer().Segments);
    add(layer().Circles);
    add(layer().Ellipses);
    add(layer().Beziers);
    return v;
  }
};

// The object a (type, slot) reference names, so that a test can tell whether
// a reference still names the same element after the tables moved.
const void* Resolve(const TLayer& L, uint64_t type, int64_t i) {
  // An index of -1 or past the end gives null instead of a read outside the table. A deleted slot
  // still gives its object, so a stale reference can be followed through packing too.
  auto at = [i](const auto& table) -> const void* {
    return i >= 0 && i < static_cast<int64_t>(table.size()) ? table[static_cast<size_t>(i)].get() : nullptr;
  };
  switch (type) {
    case Point:
      return at(L.Points);
    case Segment:
      return at(L.Segments);
    case Circle:
      return at(L.Circles);
    case Ellipse:
      return at(L.Ellipses);
    case Bezier:
      return at(L.Beziers);
    case Polygone:
      return at(L.Polygones);
    case PolyBezier:
      return at(L.PolyBeziers);
    case Group:
      return at(L.Groups);
    // A type without a table here gives null whatever its index, so a change of index under such a
    // type would not show in the comparison.
    default:
      return nullptr;
  }
}

// Every reference the layer holds to a point or element, keyed by its
// holder (the holding object and the place in it, so that the key survives
// the holder's own move) and giving the object it resolves to.
std::map<std::string, const void*> References(const TLayer& L) {
  std::map<std::string, const void*> refs;
  auto key = [](const void* holder, const std::string& field) {
    // The tables hold pointers, and packing moves the pointers, not the objects. The holder's
    // address is therefore the same before and after, where its slot number may not be.
    return std::to_string(reinterpret_cast<uintptr_t>(holder)) + ":" + field;
  };
  auto add = [&](const void* holder, const std::string& field, uint64_t type, int64_t i) {
    // Assignment overwrites, so two references under one key would leave only the last. Each field
    // name must be unique within its holder.
    refs[key(holder, field)] = Resolve(L, type, i);
  };
  auto points = [&](const auto& table) {
    for (const auto& e : table) {
      // The count restarts for each element, so a key is the element's address and the rank of the
      // field in the walk. Both snapshots rely on the walk visiting the fields in the same order.
      int n = 0;
      LayerWalks::ForEachPointField(*e, [&](int32_t& p) { add(e.get(), std::to_string(n++), Point, p); });
    }
  };
  points(L.Segments);
  points(L.Circles);
  points(L.Ellipses);
  points(L.Beziers);
  for (const auto& c : L.Polygones)
    for (size_t m = 0; m < c->Segments.size(); ++m) add(c.get(), std::to_string(m), Segment, c->Segments[m]);
  for (const auto& c : L.PolyBeziers)
    for (size_t m = 0; m < c->Beziers.size(); ++m) add(c.get(), std::to_string(m), Bezier, c->Beziers[m]);
  for (const auto& g : L.Groups)
    for (size_t m = 0; m < g->ElementIndex.size(); ++m)
      add(g.get(), std::to_string(m), g->ElementKind[m], g->ElementIndex[m]);
  // Resolve matches exact type values, so the entry's Type goes through GetKind first.
  for (const auto& e : L.DrawingOrderList) add(e.get(), "", GetKind(e->Type), e->Index);
  for (const auto& f : L.Functions) {
    // The prefixes keep argument 0 and result 0 of one construction apart, as "a0" and "r0".
    for (size_t a = 0; a < f->ArgumentElementsIndex.size(); ++a)
      add(f.get(), "a" + std::to_string(a), f->ArgumentElementsType[a], f->ArgumentElementsIndex[a]);
    for (size_t r = 0; r < f->ResultatsIndex.size(); ++r)
      add(f.get(), "r" + std::to_string(r), static_cast<uint64_t>(f->ResultatsType[r]), f->ResultatsIndex[r]);
  }
  for (const auto& a : L.AnimatedObject) {
    add(a.get(), "object", a->ObjectKind, a->ObjectIndex);
    add(a.get(), "trajectory", a->TrajectoryKind, a->TrajectoryIndex);
  }
  add(L.SelectedObject.get(), "", L.SelectedObject->Type, L.SelectedObject->Index);
  add(L.CopiedObject[0].get(), "", L.CopiedObject[0]->Type, L.CopiedObject[0]->Index);
  // The multiple selection is not a member of the layer, yet its indexes are resolved in this
  // layer's tables, so packing has to redirect it as well.
  for (size_t k = 0; k < AMultiSelection->ObjectIndex.size(); ++k)
    add(AMultiSelection.get(), std::to_string(k), AMultiSelection->ObjectKind[k], AMultiSelection->ObjectIndex[k]);
  add(&L, "polygon origin", Point, L.OriginPolynomeIndex);
  add(&L, "path origin", Point, L.OriginPolyBezierIndex);
  add(&L, "path first handle", Point, L.FirstTendeur1PolyBezierIndex);
  return refs;
}
}  // namespace

// The old point is placed in a different role in each element: both ends of a segment, origin and
// centre of a circle, second focus of an ellipse, second handle of a curve. The neighbouring
// fields checked show that only matching indexes change.
TEST_F(LayerReplace, PointIsRedirectedInEveryFieldOfTheLiveElements) {
  TLayer& L = layer();
  const int32_t old = Pt({1, 1}), now = Pt({2, 2});
  const int32_t loop = Seg(old, old);
  const int32_t arc = Circ(old, Pt({1, 4}), old);  // origin and centre
  const int32_t connect = circle(arc).PtConnect;
  const int32_t other = Pt({20, 10});
  const int32_t eo = Pt({22, 13});
  const int32_t ell = Ell(other, old, eo, eo);
  ASSERT_GE(ell, 0);
  const int32_t curveOn = CurveOn(Pt({5, 5}), Pt({6, 6}), old, Pt({7, 5}));
  const int32_t gone = Seg(old, Pt({8, 8}));
  Delete(segment(gone).Kind);
  // Kept to show that redirecting the references changes the Kind of neither point: the old one is
  // not deleted by losing its users.
  const uint64_t oldKind = point(old).Kind, newKind = point(now).Kind;

  L.ReplacePointBy(old, now);
  EXPECT_EQ(segment(loop).Org, now);
  EXPECT_EQ(segment(loop).Ext, now);
  EXPECT_EQ(circle(arc).Org, now);
  EXPECT_EQ(circle(arc).Center, now);
  EXPECT_EQ(circle(arc).PtConnect, connect);
  EXPECT_EQ(ellipse(ell).Foyer2, now);
  EXPECT_EQ(ellipse(ell).Foyer1, other);
  EXPECT_EQ(curve(curveOn).Tend2, now);
  EXPECT_EQ(segment(gone).Org, old);  // a deleted element keeps its points
  EXPECT_EQ(point(old).Kind, oldKind);
  EXPECT_EQ(point(now).Kind, newKind);

  // The connection point of an arc is a point like the others.
  const int32_t spare = Pt({9, 9});
  L.ReplacePointBy(connect, spare);
  EXPECT_EQ(circle(arc).PtConnect, spare);
}

TEST_F(LayerReplace, PointIsRedirectedInConstructionsByTypeOnly) {
  TLayer& L = layer();
  // Slot 3 appears both as a point and as a segment, so the index alone cannot decide. Replacing
  // point 3 by 8 turns the arguments 3, 3, 4 into 8, 3, 4: the segment keeps its 3.
  const int32_t live = AddConstruction({{Point, 3}, {Segment, 3}, {Point, 4}}, {{Point, 3}, {Segment, 3}});
  const int32_t gone = AddConstruction({{Point, 3}}, {{Point, 3}});
  Delete(function(gone).Kind);
  const int32_t g = AddGroupOf({{Point, 3}});
  const int32_t a = AddAnimation({Point, 3}, {Point, 3});
  L.ReplacePointBy(3, 8);
  EXPECT_EQ(function(live).ArgumentElementsIndex, (std::vector<int32_t>{8, 3, 4}));
  EXPECT_EQ(function(live).ResultatsIndex, (std::vector<int32_t>{8, 3}));
  // Results are renumbered in deleted constructions too, arguments only in
  // live ones.
  EXPECT_EQ(function(gone).ArgumentElementsIndex, (std::vector<int32_t>{3}));
  EXPECT_EQ(function(gone).ResultatsIndex, (std::vector<int32_t>{8}));
  // What is not an element's point or a construction's reference stays.
  EXPECT_EQ(group(g).ElementIndex, (std::vector<int32_t>{3}));
  EXPECT_EQ(anim(a).ObjectIndex, 3);
  EXPECT_EQ(anim(a).TrajectoryIndex, 3);
}

TEST_F(LayerReplace, ReplacingAPointByItselfOrAnUnusedOneChangesNothing) {
  TLayer& L = layer();
  L.ReplacePointBy(0, 1);  // empty tables
  const int32_t a = Pt({1, 1}), b = Pt({2, 2}), unused = Pt({3, 3});
  Seg(a, b);
  Circ(a, a, b);
  AddConstruction({{Point, a}}, {{Point, b}});
  const auto fields = PointFields();
  const auto args = function(0).ArgumentElementsIndex;
  L.ReplacePointBy(a, a);
  L.ReplacePointBy(unused, b);
  EXPECT_EQ(PointFields(), fields);
  EXPECT_EQ(function(0).ArgumentElementsIndex, args);
}

TEST_F(LayerReplace, ElementReplacementsRenumberTheirOwnTypeInConstructions) {
  const struct {
    void (TLayer::*replace)(int32_t, int32_t);
    uint64_t type;
  } cases[] = {{&TLayer::ReplaceSegmentBy, Segment},
               {&TLayer::ReplaceCircleBy, Circle},
               {&TLayer::ReplaceEllipseBy, Ellipse},
               {&TLayer::ReplaceBezierBy, Bezier}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    LayerModule::InitLayers();
    // Fetched again in each round, after InitLayers has set up the layers anew.
    TLayer& L = layer();
    const std::vector<uint64_t> types = {Point, Segment, Circle, Ellipse, Bezier};
    std::vector<Ref> refs;
    for (uint64_t t : types) refs.emplace_back(t, 3);
    const int32_t f = AddConstruction(refs, refs);
    // Gives the snapshot some point fields and the drawing order one entry, so that the checks
    // below do not compare empty lists.
    const int32_t s = Seg(Pt({1, 1}), Pt({2, 2}));
    const auto fields = PointFields();
    (L.*c.replace)(3, 9);
    for (size_t k = 0; k < types.size(); ++k) {
      // With ReplaceCircleBy, for instance, only the entry at k = 2 becomes 9 and the other four
      // stay 3.
      const int32_t expected = types[k] == c.type ? 9 : 3;
      EXPECT_EQ(function(f).ArgumentElementsIndex[k], expected) << k;
      EXPECT_EQ(function(f).ResultatsIndex[k], expected) << k;
    }
    // The element tables and their drawing order are not touched.
    EXPECT_EQ(PointFields(), fields);
    EXPECT_EQ(Order(), (std::vector<Ref>{{Segment, s}}));
  }
}

TEST_F(LayerReplace, PackingFollowsTheWorkedExample) {
  TLayer& L = layer();
  // All five points are made before any is deleted, because a new point may take a deleted slot.
  // They fill slots 0 to 4, with the holes at 1 and 3.
  const int32_t P = Pt({1, 1}), gone1 = Pt({2, 2}), Q = Pt({3, 3}), gone3 = Pt({4, 4}), R = Pt({5, 5});
  Delete(point(gone1).Kind);
  Delete(point(gone3).Kind);
  const int32_t s = Seg(P, R);
  const TPoint* objects[] = {L.Points[P].get(), L.Points[Q].get(), L.Points[R].get()};
  L.Statistics();
  L.Modified = false;
  L.CollectAll();
  // P stays in slot 0, Q goes from 2 to 1 and R from 4 to 2, in their old order. Comparing
  // addresses shows that the objects themselves moved slot, not copies of them.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(L.Points[k].get(), objects[k]) << k;
  EXPECT_TRUE(PointDeleted(3));
  EXPECT_TRUE(PointDeleted(4));
  EXPECT_EQ(segment(s).Org, 0);
  EXPECT_EQ(segment(s).Ext, 2);
  // Packing does not shorten the table: the highest index stays 4 although only three points are
  // live. The segment's ends, 0 and 4, have become 0 and 2.
  EXPECT_EQ(L.PointsIndex, 4);
  EXPECT_EQ(L.NbrPoints, 3);
  L.Statistics();
  EXPECT_EQ(L.NbrPoints, 3);
  EXPECT_FALSE(L.Modified);
}

TEST_F(LayerReplace, PackingKeepsEveryReferenceOnItsElement) {
  TLayer& L = layer();
  // Holes low in every table, live elements above them.
  std::vector<int32_t> p;
  for (int k = 0; k < 16; ++k) p.push_back(Pt({double(k), double(k % 5)}));
  for (int k : {0, 2, 5}) Delete(point(p[k]).Kind);
  const int32_t s0 = Seg(p[1], p[3]);
  const int32_t tri = Polygon({p[4], p[6], p[7], p[4]});
  const int32_t s4 = Seg(p[8], p[9]);
  // Deleted only once s4 exists, so that the hole stays below live segments instead of being
  // filled by the next one. The circles, ellipses and curves follow the same order.
  L.DeleteSegment(s0, false);
  const int32_t c0 = Circ(p[9], p[9], p[10]);
  const int32_t arc = Circ(p[11], p[12], p[10]);
  L.DeleteCircle(c0, false);
  const int32_t e0 = Ell(p[13], p[14], p[15], p[15]);
  const int32_t e1 = Ell(p[13], p[14], p[12], p[12]);
  ASSERT_GE(e1, 0);
  Delete(ellipse(e0).Kind);
  const int32_t b0 = CurveOn(p[1], p[3], p[4], p[6]);
  const int32_t b1 = CurveOn(p[6], p[7], p[8], p[9]);
  const int32_t b2 = CurveOn(p[9], p[11], p[12], p[13]);
  L.DeleteBezier(b0, false);
  const int32_t path = Path({b1, b2});
  L.UpdateDrawingOrder();

  // References from everywhere, including stale ones to deleted slots.
  AddConstruction({{Point, p[6]}, {Segment, s4}, {Circle, arc}, {Ellipse, e1}, {Bezier, b2}, {Segment, s0}},
                  {{Point, p[12]}, {Bezier, b1}});
  // References does not look at Kind, so the argument and result of this deleted construction must
  // follow their elements too. ReplacePointBy, by contrast, leaves the arguments of a deleted
  // construction alone.
  const int32_t goneF = AddConstruction({{Point, p[7]}}, {{Segment, s4}});
  Delete(function(goneF).Kind);
  // The last member names the deleted segment s0. It must still resolve to that same object
  // afterwards, so packing has to renumber references to the deleted elements it shifts upwards,
  // not just those to live ones.
  AddGroupOf({{Point, p[8]},
              {Segment, s4},
              {Circle, arc},
              {Ellipse, e1},
              {Bezier, b1},
              {Polygone, tri},
              {PolyBezier, path},
              {Segment, s0}});
  AddAnimation({Segment, s4}, {Bezier, b2});
  AddAnimation({Point, p[15]}, {Ellipse, e1});
  L.SelectedObject->Set(Circle, arc);
  L.CopiedObject[0]->Set(Bezier, b2);
  AMultiSelection->ObjectKind = {Segment, Point};
  // Kinds and indexes are parallel lists and must have the same length, since References reads
  // both with one counter.
  AMultiSelection->ObjectIndex = {s4, p[9]};
  L.OriginPolynomeIndex = p[6];
  L.OriginPolyBezierIndex = p[7];
  L.FirstTendeur1PolyBezierIndex = p[8];
  L.Statistics();
  const std::vector<int32_t> counts = {L.NbrPoints, L.NbrSegments, L.NbrCircles, L.NbrEllipses, L.NbrBeziers};
  const std::vector<int32_t> highest = {L.PointsIndex, L.SegmentsIndex, L.CirclesIndex, L.EllipsesIndex,
                                        L.BeziersIndex};
  const auto before = References(L);

  L.CollectAll();
  const auto after = References(L);
  // Equal sizes, together with every earlier key being found below, mean that no reference
  // appeared or vanished.
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [where, object] : before) {
    ASSERT_TRUE(after.count(where)) << where;
    EXPECT_EQ(after.at(where), object) << where;
  }

  // Each table holds its live elements in the lowest slots, deleted above.
  auto packed = [](const auto& table) {
    bool seenDeleted = false;
    for (const auto& e : table) {
      // Live, live, deleted passes; live, deleted, live fails at the third slot. An empty table
      // counts as packed.
      if (seenDeleted && !Deleted(e->Kind)) return false;
      seenDeleted = seenDeleted || Deleted(e->Kind);
    }
    return true;
  };
  EXPECT_TRUE(packed(L.Points));
  EXPECT_TRUE(packed(L.Segments));
  EXPECT_TRUE(packed(L.Circles));
  EXPECT_TRUE(packed(L.Ellipses));
  EXPECT_TRUE(packed(L.Beziers));
  L.Statistics();
  EXPECT_EQ((std::vector<int32_t>{L.NbrPoints, L.NbrSegments, L.NbrCircles, L.NbrEllipses, L.NbrBeziers}), counts);
  EXPECT_EQ((std::vector<int32_t>{L.PointsIndex, L.SegmentsIndex, L.CirclesIndex, L.EllipsesIndex, L.BeziersIndex}),
            highest);
  // The drawing order still matches its elements.
  shell.logShown = 0;
  L.CheckDrawingOrderList();
  EXPECT_EQ(shell.logShown, 0) << shell.log.toStdString();
}

TEST_F(LayerReplace, PackedOrEmptyTablesAreLeftAsTheyAre) {
  TLayer& L = layer();
  L.CollectAll();  // every table empty
  EXPECT_EQ(L.PointsIndex, -1);
  const int32_t a = Pt({1, 1}), b = Pt({2, 2});
  Seg(a, b);  // live slots 0, free slots above: packed already
  const int32_t gone = Seg(b, a);
  Delete(segment(gone).Kind);
  // Copies the pointers, not the elements, so the comparison tells whether any slot holds another
  // object. The contents are covered by the point fields.
  const auto points = L.Points;
  const auto segments = L.Segments;
  const auto fields = PointFields();
  L.CollectAll();
  EXPECT_EQ(L.Points, points);
  EXPECT_EQ(L.Segments, segments);
  EXPECT_EQ(PointFields(), fields);

  // Every slot deleted: nothing moves.
  for (auto& s : L.Segments) Delete(s->Kind);
  for (auto& pt : L.Points) Delete(pt->Kind);
  L.CollectAll();
  EXPECT_EQ(L.Points, points);
  EXPECT_EQ(L.Segments, segments);
}

TEST_F(LayerReplace, APackedElementMovesWhole) {
  TLayer& L = layer();
  const int32_t gone = Seg(Pt({1, 1}), Pt({2, 2}));
  const int32_t s = Seg(Pt({3, 3}), Pt({4, 4}));
  segment(s).SetTexte("label");
  segment(s).Zoom_ = 2.5;
  // Set by hand with no animation behind it; 0 only has to travel with the segment.
  segment(s).AnimatedBy = 0;
  L.DeleteSegment(gone, false);
  ASSERT_EQ(segment(s).DrawingOrder, 0);
  L.CollectAll();
  // The slot number of the deleted segment now names the one that was in slot s.
  TSegment& moved = segment(gone);
  EXPECT_FALSE(Deleted(moved.Kind));
  ASSERT_TRUE(moved.theString);
  EXPECT_EQ(moved.Zoom_, 2.5);
  EXPECT_EQ(moved.AnimatedBy, 0);
  EXPECT_EQ(moved.DrawingOrder, 0);
  // The drawing order entry must be renumbered from s to the new slot, while its position, 0, is
  // unchanged.
  EXPECT_EQ(Order(), (std::vector<Ref>{{Segment, gone}}));
  EXPECT_TRUE(SegmentDeleted(s));
}
