// Deleting: the cascade from a point and its limits, the six element
// deletions, the lists of polygons, paths and groups that follow them, the
// drawing-order renewal, and emptying a layer.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "model/layers/LayerWalks.h"
#include "test_layer_ops_fixture.h"

using namespace CGraphModule;

namespace {
class LayerDelete : public LayerOpsFixture {
 protected:
  // No live segment, circle, ellipse or curve is defined on a deleted point.
  ::testing::AssertionResult NothingLiveOnADeletedPoint() {
    TLayer& L = layer();
    std::string bad;
    // Generic over the element type, so one body serves the four tables. Deleted elements are
    // skipped because they keep the numbers of their points, which may well be deleted too. Each
    // offender is appended to one string, so a single failure lists them all.
    auto check = [&](auto& table, const char* name) {
      for (size_t k = 0; k < table.size(); ++k) {
        auto& e = *table[k];
        if (Deleted(e.Kind)) continue;
        LayerWalks::ForEachPointField(e, [&](int32_t& p) {
          if (PointDeleted(p))
            bad += std::string(name) + " " + std::to_string(k) + " on point " + std::to_string(p) + "; ";
        });
      }
    };
    check(L.Segments, "segment");
    check(L.Circles, "circle");
    check(L.Ellipses, "ellipse");
    check(L.Beziers, "curve");
    if (bad.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << bad;
  }
};

// One element of each shape, each on points of its own, named for the
// cascade table below.
struct Scene {
  std::map<std::string, int32_t> pt;
  // Predicates rather than values: they are called after the deletion and read the element's state
  // at that time.
  std::map<std::string, std::function<bool()>> deleted;
};
}  // namespace

// Each row starts from a fresh layer, builds the same scene, deletes one named point and compares
// the names of the elements found deleted with the expected set. An element missed and one taken
// too many both fail.
TEST_F(LayerDelete, PointCascadeMarksExactlyTheElementsDefinedOnIt) {
  auto build = [this] {
    Scene s;
    auto P = [&](const char* n, double x, double y) { s.pt[n] = Pt({x, y}); };
    P("A", 1, 1), P("B", 5, 1), P("C", 3, 3);
    const int32_t s0 = Seg(s.pt["A"], s.pt["B"]);
    // Both ends are the same point, so the cascade meets C in two fields of one segment.
    const int32_t s1 = Seg(s.pt["C"], s.pt["C"]);
    P("D", 4, 20), P("E", 2, 20), P("F", 1, 25);
    // The first two points are the same, which makes this a whole circle. The circle c1 below has
    // two different ones, G and H, and is an arc with a connection point.
    const int32_t c0 = Circ(s.pt["D"], s.pt["D"], s.pt["E"]);
    circle(c0).PtConnect = s.pt["F"];  // a closed circle's field names no point
    P("G", 33, 20), P("H", 30, 23), P("I", 30, 20);
    const int32_t c1 = Circ(s.pt["G"], s.pt["H"], s.pt["I"]);
    // The connection point was not created by P, so it is added by hand; it then serves as a
    // victim and is covered by the loop over the scene's points.
    s.pt["c1.connect"] = circle(c1).PtConnect;
    P("J", 10, 10), P("K", 14, 10), P("L", 12, 13);
    const int32_t e0 = Ell(s.pt["J"], s.pt["K"], s.pt["L"], s.pt["L"]);
    P("M", 20, 10), P("N", 24, 10), P("O", 22, 13), P("Q", 26, 10);
    // O and Q differ, unlike the repeated L of e0, so this ellipse is open and has a connection
    // point to record.
    const int32_t e1 = Ell(s.pt["M"], s.pt["N"], s.pt["O"], s.pt["Q"]);
    s.pt["e1.connect"] = ellipse(e1).PtConnect;
    P("R", 1, 5), P("S", 2, 8), P("T", 4, 8), P("U", 5, 5);
    const int32_t b0 = CurveOn(s.pt["R"], s.pt["S"], s.pt["T"], s.pt["U"]);
    // EXPECT and not ASSERT: this lambda returns a Scene, and a fatal assertion needs a function
    // that returns void.
    EXPECT_GE(e0, 0);
    EXPECT_GE(e1, 0);
    // The indices are captured by value, as these locals are gone once build returns.
    s.deleted = {{"s0", [=, this] { return SegmentDeleted(s0); }}, {"s1", [=, this] { return SegmentDeleted(s1); }},
                 {"c0", [=, this] { return CircleDeleted(c0); }},  {"c1", [=, this] { return CircleDeleted(c1); }},
                 {"e0", [=, this] { return EllipseDeleted(e0); }}, {"e1", [=, this] { return EllipseDeleted(e1); }},
                 {"b0", [=, this] { return CurveDeleted(b0); }}};
    return s;
  };
  // F expects nothing although c0 holds its number in PtConnect: the cascade has to look at
  // whether the circle is closed before it trusts that field.
  const struct {
    const char* point;
    std::set<std::string> marked;
  } cases[] = {
      {"A", {"s0"}}, {"B", {"s0"}}, {"C", {"s1"}}, {"D", {"c0"}},          {"E", {"c0"}}, {"F", {}},
      {"G", {"c1"}}, {"H", {"c1"}}, {"I", {"c1"}}, {"c1.connect", {"c1"}}, {"J", {"e0"}}, {"K", {"e0"}},
      {"L", {"e0"}}, {"M", {"e1"}}, {"N", {"e1"}}, {"O", {"e1"}},          {"Q", {"e1"}}, {"e1.connect", {"e1"}},
      {"R", {"b0"}}, {"S", {"b0"}}, {"T", {"b0"}}, {"U", {"b0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.point);
    LayerModule::InitLayers();
    Scene s = build();
    // at() throws on a name the scene lacks, where operator[] would add it with index 0 and delete
    // the wrong point.
    const int32_t victim = s.pt.at(c.point);
    layer().DeletePoint(victim);
    std::set<std::string> marked;
    for (const auto& [name, isDeleted] : s.deleted)
      if (isDeleted()) marked.insert(name);
    EXPECT_EQ(marked, c.marked);
    // Exactly one level deep: no other point goes, the arc's connection
    // point included.
    for (const auto& [name, p] : s.pt) EXPECT_EQ(PointDeleted(p), p == victim) << name;
  }
}

TEST_F(LayerDelete, PointCascadeDeletesOnlyTheConstructionThatComputedThePoint) {
  TLayer& L = layer();
  const int32_t user = AddConstruction({});
  const int32_t maker = AddConstruction({});
  const int32_t p = Pt({1, 1});
  const int32_t q = Pt({2, 2});
  // The link between a construction and its results is written from both sides: the points name
  // their maker here, and the maker lists the points in its Resultats fields below.
  for (int32_t r : {p, q}) {
    point(r).Kind |= Calculated;
    point(r).FromFunction = maker;
    point(r).FunctionToken = 7;
  }
  function(maker).ResultatsNbr = 2;
  function(maker).ResultatsType = {1, 1};
  function(maker).ResultatsIndex = {p, q};
  function(user).ArgumentElementsType = {Point};
  function(user).ArgumentElementsIndex = {p};
  function(user).ArgumentElementsNbr = 1;
  // Nothing joins this segment to p directly. It is reached only by way of p, then its maker, then
  // the maker's other result q, then the segment on q.
  const int32_t onQ = Seg(q, Pt({3, 3}));
  L.DeletePoint(p);
  EXPECT_TRUE(Deleted(function(maker).Kind));
  // The construction that takes the point as argument is retired too: it
  // would stand on a deleted point.
  EXPECT_TRUE(Deleted(function(user).Kind));
  // The maker's other result goes with it, and what stands on that: left,
  // it would stay where the maker last put it.
  EXPECT_TRUE(PointDeleted(q));
  EXPECT_TRUE(SegmentDeleted(onQ));

  // A point that is not calculated, or an arc's connection point (calculated,
  // from no construction), marks no construction.
  const int32_t spare = AddConstruction({});
  const int32_t plain = Pt({5, 5});
  // FromFunction is filled in but the Calculated bit is not, so a cascade that followed the field
  // without testing the bit would wrongly retire spare.
  point(plain).FromFunction = spare;
  L.DeletePoint(plain);
  // Both ends lie 3 from the centre (10, 10), a quarter turn apart, so this is an arc and
  // PtConnect names a real point.
  const int32_t arc = Circ(Pt({13, 10}), Pt({10, 13}), Pt({10, 10}));
  L.DeletePoint(circle(arc).PtConnect);
  EXPECT_TRUE(CircleDeleted(arc));
  EXPECT_FALSE(Deleted(function(spare).Kind));
}

// A bare DeletePoint only marks. Counts, drawing order and the Modified flag are left to the
// callers, such as DeleteSegment, that renew them afterwards.
TEST_F(LayerDelete, PointCascadeTouchesNoCountOrderOrFlagAndRepeatsToNothing) {
  TLayer& L = layer();
  const int32_t a = Pt({1, 1});
  Seg(a, Pt({5, 5}));
  const int32_t o = Pt({8, 5});
  Circ(o, o, a);
  // The counts are taken while everything is live, so that the ones read after the deletion can
  // show they were not recomputed.
  L.Statistics();
  L.Modified = false;
  const auto order = Order();
  L.DeletePoint(a);
  // Still 3 points, 1 segment and 1 circle, although a, the segment and the circle are now marked
  // deleted.
  EXPECT_EQ(L.NbrPoints, 3);
  EXPECT_EQ(L.NbrSegments, 1);
  EXPECT_EQ(L.NbrCircles, 1);
  EXPECT_EQ(Order(), order);
  EXPECT_EQ(L.OrdreDaffichage, 2);
  EXPECT_FALSE(L.Modified);

  // A snapshot of the Kind words of all the points, segments and circles; comparing two of them
  // shows whether a second deletion changed a single bit anywhere.
  auto kinds = [&] {
    std::vector<uint64_t> k;
    for (auto& p : L.Points) k.push_back(p->Kind);
    for (auto& s : L.Segments) k.push_back(s->Kind);
    for (auto& c : L.Circles) k.push_back(c->Kind);
    return k;
  };
  const auto once = kinds();
  L.DeletePoint(a);
  EXPECT_EQ(kinds(), once);
  // PointsIndex is the highest index in use, so one above it is the first that is out of range.
  EXPECT_THROW(L.DeletePoint(L.PointsIndex + 1), OutOfBoundsException);
  EXPECT_THROW(L.DeletePoint(-1), OutOfBoundsException);
}

// sharesA and onB are not named in the call. They go only when the points go, through the cascade:
// sharesA because it ends on a, onB because b is its centre.
TEST_F(LayerDelete, SegmentGoesWithOrWithoutItsPoints) {
  for (bool withPoints : {false, true}) {
    SCOPED_TRACE(withPoints);
    LayerModule::InitLayers();
    const int32_t a = Pt({1, 1}), b = Pt({9, 1});
    const int32_t s = Seg(a, b);
    const int32_t sharesA = Seg(a, Pt({1, 9}));
    const int32_t o = Pt({12, 1});
    const int32_t onB = Circ(o, o, b);
    layer().DeleteSegment(s, withPoints);
    EXPECT_TRUE(SegmentDeleted(s));
    EXPECT_EQ(PointDeleted(a), withPoints);
    EXPECT_EQ(PointDeleted(b), withPoints);
    EXPECT_EQ(SegmentDeleted(sharesA), withPoints);
    EXPECT_EQ(CircleDeleted(onB), withPoints);
    EXPECT_TRUE(NothingLiveOnADeletedPoint());
  }
}

// The connection point belongs to the arc and is not one the user gave, so it goes even when the
// flag says to keep the points. What stands on it then goes by the cascade.
TEST_F(LayerDelete, ArcTakesItsConnectionPointInEveryCase) {
  TLayer& L = layer();
  const int32_t o = Pt({13, 10}), e = Pt({10, 13}), m = Pt({10, 10});
  const int32_t fo = Pt({23, 10}), fm = Pt({20, 10});
  const int32_t whole = Circ(fo, fo, fm);
  L.DeleteCircle(whole, false);
  EXPECT_TRUE(CircleDeleted(whole));
  EXPECT_FALSE(PointDeleted(fo));
  EXPECT_FALSE(PointDeleted(fm));

  const int32_t arc = Circ(o, e, m);
  const int32_t connect = circle(arc).PtConnect;
  const int32_t onConnect = Seg(connect, Pt({0, 0}));
  L.DeleteCircle(arc, false);
  EXPECT_TRUE(PointDeleted(connect));
  EXPECT_TRUE(SegmentDeleted(onConnect));
  // The three points the arc was built from stay, as the flag was false.
  for (int32_t p : {o, e, m}) EXPECT_FALSE(PointDeleted(p));
  EXPECT_TRUE(NothingLiveOnADeletedPoint());
}

TEST_F(LayerDelete, EllipseWithItsPointsGoesThroughTheCascade) {
  TLayer& L = layer();
  const int32_t maker = AddConstruction({});
  const int32_t f1 = Pt({20, 10}), f2 = Pt({24, 10}), o = Pt({22, 13}), e = Pt({26, 10});
  // One focus is made the result of a construction, so that deleting the ellipse's points has to
  // reach the construction as well as the elements.
  point(f1).Kind |= Calculated;
  point(f1).FromFunction = maker;
  function(maker).ResultatsNbr = 1;
  function(maker).ResultatsType = {1};
  function(maker).ResultatsIndex = {f1};
  const int32_t ell = Ell(f1, f2, o, e);
  // Fatal here, because the lines that follow use ell as an index.
  ASSERT_GE(ell, 0);
  const int32_t connect = ellipse(ell).PtConnect;
  const int32_t sharesF2 = Seg(f2, Pt({0, 0}));
  const int32_t onOrigin = CurveOn(o, Pt({1, 1}), Pt({2, 2}), Pt({3, 3}));
  const int32_t circleOnExt = Circ(Pt({30, 10}), Pt({30, 10}), e);
  L.DeleteEllipse(ell, true);
  EXPECT_TRUE(EllipseDeleted(ell));
  for (int32_t p : {f1, f2, o, e, connect}) EXPECT_TRUE(PointDeleted(p)) << p;
  // Every element on those points goes with them, and the construction that
  // computed the calculated focus.
  EXPECT_TRUE(SegmentDeleted(sharesF2));
  EXPECT_TRUE(CurveDeleted(onOrigin));
  EXPECT_TRUE(CircleDeleted(circleOnExt));
  EXPECT_TRUE(Deleted(function(maker).Kind));
  EXPECT_TRUE(NothingLiveOnADeletedPoint());
}

TEST_F(LayerDelete, CircleAndCurveWithTheirPointsTakeTheElementsOnThem) {
  TLayer& L = layer();
  const int32_t o = Pt({13, 10}), m = Pt({10, 10});
  const int32_t c = Circ(o, o, m);
  const int32_t onCentre = Seg(m, Pt({0, 0}));
  const int32_t b = Curve({1, 20}, {2, 25}, {4, 25}, {5, 20});
  const int32_t onHandle = Seg(curve(b).Tend2, Pt({9, 9}));
  L.DeleteCircle(c, true);
  L.DeleteBezier(b, true);
  EXPECT_TRUE(PointDeleted(o));
  EXPECT_TRUE(SegmentDeleted(onCentre));
  // A deleted curve keeps its point numbers, which is why they can still be read from it here.
  for (int32_t p : {curve(b).Org, curve(b).Ext, curve(b).Tend1, curve(b).Tend2}) EXPECT_TRUE(PointDeleted(p));
  EXPECT_TRUE(SegmentDeleted(onHandle));
  EXPECT_TRUE(NothingLiveOnADeletedPoint());
}

TEST_F(LayerDelete, DeletionRenewsTheDrawingOrder) {
  TLayer& L = layer();
  const int32_t a = Pt({1, 1});
  const int32_t s0 = Seg(a, Pt({2, 2}));
  const int32_t s1 = Seg(Pt({3, 3}), Pt({4, 4}));
  const int32_t o = Pt({8, 5});
  const int32_t c = Circ(o, o, a);
  const int32_t s2 = Seg(Pt({5, 5}), Pt({6, 6}));
  L.DeleteSegment(s1, false);
  // Created as s0, s1, c, s2 with places 0 to 3. Without s1 the circle moves from 2 to 1 and s2
  // from 3 to 2.
  EXPECT_EQ(Order(), (std::vector<Ref>{{Segment, s0}, {Circle, c}, {Segment, s2}}));
  EXPECT_EQ(segment(s2).DrawingOrder, 2);
  // So s1 and the circle now both hold 1: the DrawingOrder of a deleted element says nothing about
  // the current list.
  EXPECT_EQ(segment(s1).DrawingOrder, 1);  // a deleted element keeps its last place
  EXPECT_EQ(L.OrdreDaffichage, 3);

  // What the deletion of its points marks keeps its entry until the next
  // renewal.
  L.DeleteSegment(s0, true);
  EXPECT_TRUE(CircleDeleted(c));
  EXPECT_EQ(Order(), (std::vector<Ref>{{Circle, c}, {Segment, s2}}));
  // This renewal drops two entries, that of s2 and the one the circle kept from the cascade.
  L.DeleteSegment(s2, false);
  EXPECT_TRUE(Order().empty());
  EXPECT_EQ(L.OrdreDaffichage, 0);
}

TEST_F(LayerDelete, PolygonTakesItsSidesAndTheFlagDecidesThePoints) {
  for (bool withPoints : {false, true}) {
    SCOPED_TRACE(withPoints);
    LayerModule::InitLayers();
    TLayer& L = layer();
    const int32_t a = Pt({10, 5}), b = Pt({30, 5}), c = Pt({20, 25});
    // The first point is repeated at the end to close the outline, so four numbers give three
    // sides.
    const int32_t tri = Polygon({a, b, c, a});
    const int32_t alone = Seg(Pt({1, 1}), Pt({2, 2}));
    L.DeletePolygone(tri, withPoints);
    EXPECT_TRUE(Deleted(polygon(tri).Kind));
    // The sides can still be walked through the deleted polygon because its list is not emptied.
    for (int32_t s : polygon(tri).Segments) EXPECT_TRUE(SegmentDeleted(s));
    EXPECT_EQ(polygon(tri).NbrSegsInPolygone, 3);  // a deleted polygon keeps its list
    for (int32_t p : {a, b, c}) EXPECT_EQ(PointDeleted(p), withPoints);
    EXPECT_EQ(Order(), (std::vector<Ref>{{Segment, alone}}));
    // The polygon held place 0 and this segment place 1; it moves up by one.
    EXPECT_EQ(segment(alone).DrawingOrder, 0);
  }
}

TEST_F(LayerDelete, DeletedSideLeavesItsPolygonAndItsSlotIsNotAdopted) {
  TLayer& L = layer();
  const int32_t a = Pt({10, 5}), b = Pt({30, 5}), c = Pt({20, 25});
  const int32_t tri = Polygon({a, b, c, a});
  const auto order = Order();
  // In a fresh layer the sides take slots 0, 1 and 2, so 1 is the side from b to c.
  L.DeleteSegment(1, false);
  EXPECT_TRUE(SegmentDeleted(1));
  EXPECT_EQ(Order(), order);  // a side has no entry of its own
  EXPECT_FALSE(Deleted(polygon(tri).Kind));
  EXPECT_EQ(polygon(tri).Segments, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(polygon(tri).NbrSegsInPolygone, 2);

  // The freed slot goes to the next segment, which is no side.
  const int32_t later = Seg(Pt({1, 1}), Pt({2, 2}));
  // Slots of deleted segments are reused. Had the polygon kept 1 in its list, this unrelated
  // segment would have become one of its sides, which is why a side must leave the list as soon as
  // it is deleted.
  EXPECT_EQ(later, 1);
  EXPECT_EQ(polygon(tri).Segments, (std::vector<int32_t>{0, 2}));

  // Deleting a vertex takes the two sides on it; the last side takes the
  // polygon and its entry.
  L.DeletePoint(a);
  EXPECT_EQ(polygon(tri).Segments, (std::vector<int32_t>{}));
  EXPECT_TRUE(Deleted(polygon(tri).Kind));
  // Only called for the renewal it brings: DeletePoint marked the polygon but left its entry in
  // the order.
  L.DeleteSegment(later, false);  // the next renewal drops the polygon's entry
  EXPECT_TRUE(Order().empty());
}

// A polygon left with one side is no polygon: the side stays a segment of
// its own, in the polygon's place in the drawing order and in its group.
TEST_F(LayerDelete, PolygonLeftWithOneSideBecomesThatSegment) {
  TLayer& L = layer();
  const int32_t before = Seg(Pt({1, 1}), Pt({2, 2}));
  const int32_t a = Pt({10, 5}), b = Pt({30, 5}), c = Pt({20, 25});
  const int32_t tri = Polygon({a, b, c, a});
  const int32_t after = Seg(Pt({3, 3}), Pt({4, 4}));
  // Side 1 runs from b to c and is the only one that does not touch a, so it alone outlives the
  // deletion of a.
  const int32_t bc = polygon(tri).Segments[1];
  const int32_t g = AddGroupOf({{Polygone, tri}, {Segment, after}});
  L.DeletePoint(a);
  EXPECT_TRUE(Deleted(polygon(tri).Kind));
  ASSERT_FALSE(SegmentDeleted(bc));
  EXPECT_FALSE(IsOfKind(segment(bc).Kind, Polygone));
  int32_t owners = 0;
  // The side must lose both signs of membership, the Polygone bit in its Kind and the polygon in
  // its BelongingTo record; either one left behind would still tie it to a deleted polygon.
  EXPECT_FALSE(segment(bc).BelongingTo->IsElementBelongTo(owners, Polygone));
  EXPECT_EQ(Order(), (std::vector<Ref>{{Segment, before}, {Segment, bc}, {Segment, after}}));
  EXPECT_EQ(segment(bc).DrawingOrder, 1);
  // The group's first entry changes from the polygon to the side in place, kind and index
  // together, since the two lists run in parallel.
  EXPECT_EQ(group(g).ElementKind, (std::vector<uint64_t>{Segment, Segment}));
  EXPECT_EQ(group(g).ElementIndex, (std::vector<int32_t>{bc, after}));
  EXPECT_TRUE(NothingLiveOnADeletedPoint());
}

TEST_F(LayerDelete, PolygonEmptiedBySideDeletionsGoesWithItsEntry) {
  TLayer& L = layer();
  const int32_t a = Pt({10, 5}), b = Pt({30, 5}), c = Pt({20, 25});
  const int32_t tri = Polygon({a, b, c, a});
  const int32_t after = Seg(Pt({1, 1}), Pt({2, 2}));
  // The sides were the first segments created, hence 0, 1 and 2; the one after the polygon is 3.
  // The polygon passes through having a single side on the way and must still end up deleted with
  // no entry left.
  for (int32_t s : {0, 1, 2}) L.DeleteSegment(s, false);
  EXPECT_TRUE(Deleted(polygon(tri).Kind));
  EXPECT_EQ(Order(), (std::vector<Ref>{{Segment, after}}));
  EXPECT_EQ(segment(after).DrawingOrder, 0);
  EXPECT_EQ(L.OrdreDaffichage, 1);
}

TEST_F(LayerDelete, PolygonBeingBuiltStaysWhenItsOnlySideGoes) {
  TLayer& L = layer();
  const int32_t p = L.AddPolygone();
  L.PolygoneIsOpen = true;
  // The open flag and the current index together mark p as the polygon being drawn. That exempts
  // it from going when its list empties, so the user can go on adding sides to it.
  L.CurrentPolygoneIndex = p;
  const int32_t s = Seg(Pt({1, 1}), Pt({2, 2}));
  polygon(p).AddSegment(s);
  L.DeleteSegment(s, false);
  EXPECT_FALSE(Deleted(polygon(p).Kind));
  EXPECT_EQ(polygon(p).NbrSegsInPolygone, 0);
  L.PolygoneIsOpen = false;
}

TEST_F(LayerDelete, PathFollowsItsCurvesAndTakesThemWhenDeleted) {
  TLayer& L = layer();
  const int32_t c0 = Curve({1, 1}, {2, 3}, {4, 3}, {5, 1});
  // Each curve starts on the end point of the one before, so neighbours share a point: c0 and c1
  // the one at (5, 1), c1 and c2 the one at (9, 1).
  const int32_t c1 = CurveOn(curve(c0).Ext, Pt({6, 3}), Pt({8, 3}), Pt({9, 1}));
  const int32_t c2 = CurveOn(curve(c1).Ext, Pt({10, 3}), Pt({12, 3}), Pt({13, 1}));
  const int32_t p = Path({c0, c1});
  const int32_t q = Path({c2});
  // The points are kept, so c1 survives although it starts where c0 ended.
  L.DeleteBezier(c0, false);
  EXPECT_EQ(path(p).Beziers, (std::vector<int32_t>{c1}));
  EXPECT_EQ(path(p).NbrBeziersInPolygone, 1);
  L.DeletePolyBezier(p, true);
  EXPECT_TRUE(Deleted(path(p).Kind));
  EXPECT_TRUE(CurveDeleted(c1));
  // c1 and c2 share a point: the flag took it, and c2 with it, and then the
  // path that held only c2.
  EXPECT_TRUE(CurveDeleted(c2));
  EXPECT_TRUE(Deleted(path(q).Kind));
  EXPECT_TRUE(NothingLiveOnADeletedPoint());
  // The path q went through the cascade, after which its entry may still be listed; an explicit
  // renewal clears it.
  L.UpdateDrawingOrder();
  EXPECT_TRUE(Order().empty());
}

TEST_F(LayerDelete, GroupsDropDeletedMembersAndAnEmptiedGroupGoes) {
  TLayer& L = layer();
  const int32_t a = Pt({1, 1});
  const int32_t s = Seg(a, Pt({5, 5}));
  const int32_t o = Pt({13, 10});
  const int32_t c = Circ(o, o, Pt({10, 10}));
  const int32_t g = AddGroupOf({{Segment, s}, {Circle, c}});
  // A point that s stands on, and a text whose index refers to no table of the layer.
  const int32_t other = AddGroupOf({{Point, a}, {Texte, 3}});
  // The point a is kept, so it stays a live member of the other group until it is deleted below.
  L.DeleteSegment(s, false);
  EXPECT_EQ(group(g).ElementIndex, (std::vector<int32_t>{c}));
  EXPECT_EQ(group(g).ElementKind, (std::vector<uint64_t>{Circle}));
  EXPECT_EQ(group(g).NbrElementsInGroup, 1);
  L.DeleteCircle(c, false);
  EXPECT_TRUE(Deleted(group(g).Kind));
  // Groups are brought up to date by a bare DeletePoint too, not only by the deletions of whole
  // elements.
  L.DeletePoint(a);
  // A member of a kind that has no table here is kept as it is.
  EXPECT_EQ(group(other).ElementKind, (std::vector<uint64_t>{Texte}));
  EXPECT_FALSE(Deleted(group(other).Kind));
}

TEST_F(LayerDelete, EmptyingALayerKeepsItsAnimationsAndClearsTheMultipleSelection) {
  TLayer& L = layer();
  const int32_t s = Seg(Pt({1, 1}), Pt({5, 5}));
  const int32_t tri = Polygon({Pt({10, 5}), Pt({30, 5}), Pt({20, 25}), 3});
  segment(s).Kind |= InAMultipleSelection;
  // The selection names the polygon, but the bit is also carried by its sides, so clearing has to
  // go from the polygon down to them.
  segment(polygon(tri).Segments[1]).Kind |= InAMultipleSelection;
  AMultiSelection->ObjectKind = {Segment, Polygone};
  AMultiSelection->ObjectIndex = {s, tri};
  AMultiSelection->NbrMultiSelected = 2;

  // The clipboard layer is emptied while another layer is current.
  TLayer& clip = *LayerModule::ClipLayer;
  clip.AddPoint(1.0, 1.0, Point);
  clip.AddSegment(0, 0, Segment);
  // Functions and animations are pushed straight into their vectors, so the highest index and the
  // count that go with them have to be set by hand.
  clip.Functions.push_back(std::make_shared<TFunction>());
  clip.FunctionsIndex = 0;
  clip.AnimatedObject.push_back(std::make_shared<TAnim>());
  clip.AnimatedObjectIndex = 0;
  clip.NbrAnimatedObjects = 1;
  // Makes the counts non-zero, so that finding them at 0 afterwards means something.
  clip.Statistics();
  // Lowered first, so that the check below shows whether emptying the layer raises it.
  clip.Modified = false;
  clip.DeleteAll();
  EXPECT_EQ(clip.PointsIndex, -1);
  EXPECT_EQ(clip.SegmentsIndex, -1);
  EXPECT_EQ(clip.FunctionsIndex, -1);
  EXPECT_TRUE(clip.Points.empty());
  EXPECT_TRUE(clip.Segments.empty());
  EXPECT_TRUE(clip.Functions.empty());
  EXPECT_EQ(clip.NbrPoints + clip.NbrSegments + clip.NBrFunctions, 0);
  EXPECT_EQ(clip.OrdreDaffichage, 0);
  EXPECT_TRUE(clip.DrawingOrderList.empty());
  // Animations are the exception: vector, highest index and count all come through unchanged.
  EXPECT_EQ(clip.AnimatedObjectIndex, 0);
  EXPECT_EQ(clip.AnimatedObject.size(), 1u);
  EXPECT_EQ(clip.NbrAnimatedObjects, 1);
  EXPECT_FALSE(clip.Modified);
  EXPECT_TRUE(clip.Visible);

  // These elements are in the current layer, not in the one that was emptied: the multiple
  // selection is shared, and emptying either layer takes its bits off the elements and clears its
  // lists.
  EXPECT_FALSE(IsOfKind(segment(s).Kind, InAMultipleSelection));
  for (int32_t side : polygon(tri).Segments) EXPECT_FALSE(IsOfKind(segment(side).Kind, InAMultipleSelection));
  EXPECT_EQ(AMultiSelection->NbrMultiSelected, 0);
  EXPECT_TRUE(AMultiSelection->ObjectIndex.empty());
  EXPECT_TRUE(AMultiSelection->ObjectKind.empty());

  // Every table of the current layer ends as a new layer's.
  AddConstruction({});
  AddGroupOf({});
  L.AddPolyBezier();
  L.DeleteAll();
  // With nothing in a table its highest index is -1, so the next element added gets 0.
  for (int32_t highest : {L.PointsIndex, L.SegmentsIndex, L.CirclesIndex, L.EllipsesIndex, L.BeziersIndex,
                          L.PolyBeziersIndex, L.PolygonesIndex, L.GroupsIndex, L.FunctionsIndex})
    EXPECT_EQ(highest, -1);
  // Sizes cannot be negative, so a sum of 0 means that each of the nine tables is empty.
  EXPECT_EQ(L.Points.size() + L.Segments.size() + L.Circles.size() + L.Ellipses.size() + L.Beziers.size() +
                L.PolyBeziers.size() + L.Polygones.size() + L.Groups.size() + L.Functions.size(),
            0u);
  EXPECT_TRUE(L.IsLayerEmpty());
}
