// The canvas's context-menu commands that change an element's shape or
// direction: closing an arc and opening a whole circle or ellipse, opening a
// segment or a curve with a gap, swapping an element and changing the
// orientation of a circle or an ellipse. Each runs on a real layer with the
// element hovered as the menu leaves it; the drawing afterwards and the undo
// back to the drawing before are checked.
#include "commands/CanvasCommands.h"
#include "model/elements/ConicOrientation.h"
#include "platform/DoubleToInt.h"
#include "support/TestSupport.h"
#include "test_constructions_fixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

using namespace CGraphModule;

namespace {
constexpr double kTurn = 6.2831853;

class ShapeCommands : public ConstructionsFixture {
protected:
  void SetUp() override {
    ConstructionsFixture::SetUp();
    TrigoOrientation = false;
  }
  void TearDown() override {
    TrigoOrientation = false;
    ConstructionsFixture::TearDown();
  }
  // The slot the next element of the table takes: its lowest free one, or
  // the first past its end.
  template <typename T>
  static int32_t NextSlot(const Table<T>& table) {
    for (size_t k = 0; k < table.size(); ++k)
      if (Deleted(table[k]->Kind)) return static_cast<int32_t>(k);
    return static_cast<int32_t>(table.size());
  }
  // The drawing as the user sees it: drawn, so that every element's frame is
  // that of its shape (the undo redraws what it reads back), then its layer's
  // record, as a document holds it.
  QByteArray Drawing() {
    canvas().UpdateDrawing();
    return WriteToBytes([] { LayerModule::Current().Write(); });
  }
  // Byte for byte, or where the first difference lies.
  static ::testing::AssertionResult Same(const QByteArray& now, const QByteArray& before) {
    if (now == before) return ::testing::AssertionSuccess();
    qsizetype k = 0;
    while (k < now.size() && k < before.size() && now[k] == before[k]) ++k;
    return ::testing::AssertionFailure() << "sizes " << now.size() << " and " << before.size()
                                         << ", first difference at byte " << k;
  }
  bool Live(int32_t p) { return !PointDeleted(p); }
  static TPt PixelAt(const TPtDbl& p) { return p.Scale(LiveScale()); }

  // An arc of the circle about (20, 15) of radius 5 from angle 0 towards
  // (20, 25), counter-clockwise: a quarter.
  int32_t QuarterArc() {
    TrigoOrientation = true;
    const int32_t c = Circ(Pt({25, 15}), Pt({20, 25}), Pt({20, 15}));
    TrigoOrientation = false;
    return c;
  }
  // An elliptic arc about (20, 15), foci 3 apart on the x axis.
  int32_t EllipticArc() { return Ell(Pt({17, 15}), Pt({23, 15}), Pt({26, 15}), Pt({20, 25})); }
  // The whole circle and ellipse of the same shapes.
  int32_t WholeCircle() {
    const int32_t o = Pt({25, 15});
    return Circ(o, o, Pt({20, 15}));
  }
  int32_t WholeEllipse() {
    const int32_t o = Pt({26, 15});
    return Ell(Pt({17, 15}), Pt({23, 15}), o, o);
  }
  // A path of two curves as the path tool makes it: drawn through the path.
  int32_t TwoCurvePath() {
    layer().PolyBezierIsOpen = true;
    const int32_t c0 = Curve({10, 10}, {15, 10}, {25, 10}, {30, 10});
    const int32_t c1 = Curve({30, 10}, {30, 15}, {25, 20}, {20, 20});
    layer().PolyBezierIsOpen = false;
    return Path({c0, c1});
  }
  // The point indexes of every segment or curve the element is made of, in
  // member order: a segment's ends, a curve's start, handles and end.
  std::vector<std::vector<int32_t>> Ends(const Ref& e) {
    std::vector<std::vector<int32_t>> all;
    auto seg = [&](int32_t s) { all.push_back({segment(s).Org, segment(s).Ext}); };
    auto cur = [&](int32_t c) { all.push_back({curve(c).Org, curve(c).Tend1, curve(c).Tend2, curve(c).Ext}); };
    if (e.first == Segment) seg(e.second);
    if (e.first == Bezier) cur(e.second);
    if (e.first == Polygone)
      for (int32_t s : polygon(e.second).Segments) seg(s);
    if (e.first == PolyBezier)
      for (int32_t c : path(e.second).Beziers) cur(c);
    return all;
  }
};

// The circle and ellipse commands are twins: one table drives both.
struct Conic {
  const char* name;
  uint64_t type;
  uint64_t endRole;
  void (*close)(TCanvas&);
  void (*open)(TCanvas&);
};
const Conic kConics[] = {
    {"circle", Circle, CircleExt, CanvasCommands::CMCloseCircle, CanvasCommands::CMOpenCircle},
    {"ellipse", Ellipse, EllipseExt, CanvasCommands::CMCloseEllipse, CanvasCommands::CMOpenEllipse},
};
}  // namespace

// ---- Closing and opening arcs -----------------------------------------------

TEST_F(ShapeCommands, CloseMakesTheArcWholeAndReleasesItsOwnPoints) {
  for (const Conic& k : kConics) {
    SCOPED_TRACE(k.name);
    const bool circ = k.type == Circle;
    const int32_t i = circ ? QuarterArc() : EllipticArc();
    auto org = [&] { return circ ? circle(i).Org : ellipse(i).Org; };
    auto ext = [&] { return circ ? circle(i).Ext : ellipse(i).Ext; };
    auto connect = [&] { return circ ? circle(i).PtConnect : ellipse(i).PtConnect; };
    auto kind = [&]() -> uint64_t { return circ ? circle(i).Kind : ellipse(i).Kind; };
    int32_t& sides = circ ? circle(i).NbrApproxSeg : ellipse(i).NbrApproxSeg;
    sides = 37;
    const int32_t end = ext(), connection = connect(), origin = org();
    const uint64_t kindBefore = kind();
    const auto order = Order();
    const size_t snapshots = Snapshots().size();
    layer().Modified = false;

    Hover(k.type, i);
    k.close(canvas());
    EXPECT_EQ(ext(), origin);
    EXPECT_EQ(org(), origin);
    EXPECT_EQ(connect(), connection);  // keeps the released slot's index
    EXPECT_TRUE(PointDeleted(end));
    EXPECT_TRUE(PointDeleted(connection));
    EXPECT_TRUE(Live(origin));
    EXPECT_EQ(kind(), kindBefore);
    EXPECT_EQ(circ ? circle(i).NbrApproxSeg : ellipse(i).NbrApproxSeg, 37);
    EXPECT_DOUBLE_EQ(circ ? circle(i).Alpha : ellipse(i).Alpha, kTurn);
    EXPECT_EQ(Order(), order);
    EXPECT_EQ(Snapshots().size(), snapshots);
    EXPECT_TRUE(layer().Modified);
    // The lowest released slot goes to the next point added.
    EXPECT_EQ(Pt({1, 1}), std::min(end, connection));
  }
}

// A point that something else still needs stays: releasing it would hand
// its slot to the next point added, and its users would follow that point.
TEST_F(ShapeCommands, CloseKeepsAPointThatSomethingElseStillUses) {
  using F = std::remove_pointer_t<decltype(this)>;
  struct Case {
    const char* user;
    bool onConnection;  // the user holds the connection point, else the end
    std::function<void(F&, int32_t point)> make;
    bool kept;
  };
  const Case cases[] = {
      {"nothing", false, [](F&, int32_t) {}, false},
      {"a segment", false, [](F& t, int32_t p) { t.Seg(p, t.Pt({2, 2})); }, true},
      {"a segment on the connection", true, [](F& t, int32_t p) { t.Seg(t.Pt({2, 2}), p); }, true},
      {"a deleted segment", false,
       [](F& t, int32_t p) { F::Delete(t.segment(t.Seg(p, t.Pt({2, 2}))).Kind); }, false},
      {"another circle", false, [](F& t, int32_t p) { t.Circ(p, p, t.Pt({2, 2})); }, true},
      {"a curve", true, [](F& t, int32_t p) { t.CurveOn(t.Pt({1, 1}), t.Pt({1, 2}), t.Pt({2, 2}), p); }, true},
      {"a construction's argument", false, [](F& t, int32_t p) { t.AddConstruction({{Point, p}}); }, true},
      {"a construction's result", true, [](F& t, int32_t p) { t.AddConstruction({}, {{Point, p}}); }, true},
      {"a deleted construction", false,
       [](F& t, int32_t p) { F::Delete(t.function(t.AddConstruction({{Point, p}})).Kind); }, false},
      {"a group", false, [](F& t, int32_t p) { t.AddGroupOf({{Point, p}, {Point, t.Pt({2, 2})}}); }, true},
      {"an animation", false, [](F& t, int32_t p) { t.AddAnimation({Point, p}, {Segment, 0}); }, true},
      {"an animation's trajectory", true, [](F& t, int32_t p) { t.AddAnimation({Segment, 0}, {Point, p}); }, true},
      {"an erased animation", false, [](F& t, int32_t p) { t.AddAnimation({Point, p}, {Segment, 0}, true); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    layer().DeleteAll();
    layer().AnimatedObject.clear();  // the one table DeleteAll leaves
    layer().AnimatedObjectIndex = -1;
    const int32_t i = QuarterArc();
    const int32_t end = circle(i).Ext, connection = circle(i).PtConnect;
    const int32_t used = c.onConnection ? connection : end;
    const int32_t other = c.onConnection ? end : connection;
    c.make(*this, used);
    Hover(Circle, i);
    CanvasCommands::CMCloseCircle(canvas());
    EXPECT_EQ(circle(i).Ext, circle(i).Org);
    EXPECT_EQ(Live(used), c.kept);
    EXPECT_TRUE(PointDeleted(other));
  }
}

TEST_F(ShapeCommands, OpenTurnsAWholeCurveIntoAnArcEndingByItsQuarter) {
  struct Case {
    const Conic& conic;
    bool trigo;
  };
  const Case cases[] = {{kConics[0], true}, {kConics[0], false}, {kConics[1], true}, {kConics[1], false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.conic.name) + (c.trigo ? " (+)" : " (-)"));
    layer().DeleteAll();
    TrigoOrientation = false;  // the whole curve made clockwise
    const bool circ = c.conic.type == Circle;
    const int32_t i = circ ? WholeCircle() : WholeEllipse();
    const int32_t group = AddGroupOf({{c.conic.type, i}});
    (circ ? circle(i).BelongingTo : ellipse(i).BelongingTo)->SetBelonging(Group, group, c.conic.type);
    (circ ? circle(i).NbrApproxSeg : ellipse(i).NbrApproxSeg) = 37;
    const int32_t origin = circ ? circle(i).Org : ellipse(i).Org;
    const auto order = Order();
    const int32_t place = circ ? circle(i).DrawingOrder : ellipse(i).DrawingOrder;
    // The quarter point of both shapes lies straight above the centre.
    const TPt quarter = PixelAt({20, circ ? 20.0 : 15 + std::sqrt(36.0 - 9.0)});
    TrigoOrientation = c.trigo;

    Hover(c.conic.type, i);
    c.conic.open(canvas());
    const int32_t end = circ ? circle(i).Ext : ellipse(i).Ext;
    ASSERT_NE(end, origin);
    EXPECT_EQ(circ ? circle(i).Org : ellipse(i).Org, origin);
    EXPECT_EQ(PixelAt(point(end).PP).x, quarter.x + 5);
    EXPECT_EQ(PixelAt(point(end).PP).y, quarter.y + 5);
    EXPECT_EQ(static_cast<uint64_t>(point(end).Kind), Point | Standard | c.conic.endRole);
    const int32_t connection = circ ? circle(i).PtConnect : ellipse(i).PtConnect;
    EXPECT_TRUE(Live(connection));
    EXPECT_TRUE(IsOfKind(point(connection).Kind, Point | Calculated));
    EXPECT_EQ(IsOfKind(circ ? circle(i).Kind : ellipse(i).Kind, SensTrigonometrique), c.trigo);
    // Counter-clockwise a little less than a quarter; clockwise the rest.
    const double alpha = circ ? circle(i).Alpha : ellipse(i).Alpha;
    if (c.trigo) {
      EXPECT_GT(alpha, 0.0);
      EXPECT_LT(alpha, kTurn / 4);
    } else {
      EXPECT_LT(alpha, -kTurn / 2);
    }
    EXPECT_EQ(circ ? circle(i).NbrApproxSeg : ellipse(i).NbrApproxSeg, 37);
    // The group, the drawing order and the membership still agree.
    EXPECT_EQ(circ ? circle(i).DrawingOrder : ellipse(i).DrawingOrder, place);
    EXPECT_EQ(Order(), order);
    const TBelong& b = *(circ ? circle(i).BelongingTo : ellipse(i).BelongingTo);
    ASSERT_EQ(b.BelongsToNbrObjects, 1);
    EXPECT_EQ(b.ObjectsIndex[0], group);
  }
}

// Close then Open, and Open then Close: the points each gives up are the
// ones the other takes, so the point table does not grow.
TEST_F(ShapeCommands, ClosingAndOpeningRoundTripReusesTheReleasedSlots) {
  for (const Conic& k : kConics) {
    SCOPED_TRACE(k.name);
    layer().DeleteAll();
    const bool circ = k.type == Circle;
    const int32_t i = circ ? QuarterArc() : EllipticArc();
    const int32_t end = circ ? circle(i).Ext : ellipse(i).Ext;
    const int32_t connection = circ ? circle(i).PtConnect : ellipse(i).PtConnect;
    const size_t table = layer().Points.size();
    layer().Statistics();
    const int32_t live = layer().NbrPoints;

    Hover(k.type, i);
    k.close(canvas());
    Hover(k.type, i);
    k.open(canvas());
    const int32_t newEnd = circ ? circle(i).Ext : ellipse(i).Ext;
    const int32_t newConnection = circ ? circle(i).PtConnect : ellipse(i).PtConnect;
    EXPECT_EQ(newEnd, std::min(end, connection));
    EXPECT_EQ(newConnection, std::max(end, connection));
    EXPECT_EQ(layer().Points.size(), table);
    layer().Statistics();
    EXPECT_EQ(layer().NbrPoints, live);

    Hover(k.type, i);
    k.close(canvas());
    EXPECT_EQ(circ ? circle(i).Ext : ellipse(i).Ext, circ ? circle(i).Org : ellipse(i).Org);
    EXPECT_TRUE(PointDeleted(newEnd));
    EXPECT_TRUE(PointDeleted(newConnection));
  }
}

// ---- Opening a segment or a curve -------------------------------------------

TEST_F(ShapeCommands, OpeningAFreeSegmentCutsAGapFrom47To52Percent) {
  const int32_t a = Pt({10, 10}), b = Pt({31, 10});
  point(b).Kind |= Calculated;  // copied whole onto the new end of the first piece
  const int32_t s = Seg(a, b);
  segment(s).Kind |= BelongToAGroup;
  const int32_t g = AddGroupOf({{Segment, s}});
  const auto order = Order();

  const int32_t n = NextSlot(layer().Segments);
  Hover(Segment, s);
  CanvasCommands::CMOpenSeg(canvas());
  const int32_t pA = segment(s).Ext;
  EXPECT_EQ(segment(s).Org, a);
  // 47 % and 52 % of the way (19.87 and 20.92), each on its nearest pixel.
  EXPECT_TRUE(Near(point(pA).PP, {19.9, 10}, 1e-9));
  EXPECT_EQ(static_cast<uint64_t>(point(pA).Kind), static_cast<uint64_t>(point(b).Kind));
  const int32_t pB = segment(n).Org;
  EXPECT_TRUE(Near(point(pB).PP, {20.9, 10}, 1e-9));
  EXPECT_EQ(static_cast<uint64_t>(point(pB).Kind), static_cast<uint64_t>(point(a).Kind));
  EXPECT_EQ(segment(n).Ext, b);
  EXPECT_EQ(static_cast<uint64_t>(segment(n).Kind), static_cast<uint64_t>(segment(s).Kind));
  // A free segment's new piece is drawn on its own, last; it joins no group.
  auto expected = order;
  expected.emplace_back(Segment, n);
  EXPECT_EQ(Order(), expected);
  EXPECT_EQ(segment(n).BelongingTo->BelongsToNbrObjects, 0);
  EXPECT_EQ(group(g).ElementIndex, std::vector<int32_t>{s});
  EXPECT_TRUE(Snapshots().empty());
}

// Within a polygon the new piece follows the opened side in the member list,
// in every polygon that holds the side, and is drawn with the polygon.
TEST_F(ShapeCommands, OpeningASideOfPolygonsPutsTheNewPieceRightAfterIt) {
  const int32_t A = Pt({10, 10}), B = Pt({30, 10}), C = Pt({30, 20}), D = Pt({10, 20});
  const int32_t square = Polygon({A, B, C, D, A});
  const std::vector<int32_t> sides = polygon(square).Segments;
  const int32_t side = sides[1];
  // A second polygon that holds the same side, first.
  const int32_t other = layer().AddPolygone();
  polygon(other).AddSegment(side);
  polygon(other).AddSegment(sides[2]);
  segment(side).BelongingTo->SetBelonging(Polygone, other, Segment);
  const auto order = Order();

  const int32_t n = NextSlot(layer().Segments);
  Hover(Segment, side);
  CanvasCommands::CMOpenSeg(canvas());
  EXPECT_EQ(polygon(square).Segments, (std::vector<int32_t>{sides[0], side, n, sides[2], sides[3]}));
  EXPECT_EQ(polygon(square).NbrSegsInPolygone, 5);
  EXPECT_EQ(polygon(other).Segments, (std::vector<int32_t>{side, n, sides[2]}));
  const TBelong& owners = *segment(n).BelongingTo;
  EXPECT_EQ(owners.ObjectsIndex, (std::vector<int32_t>{square, other}));
  EXPECT_EQ(owners.ObjectsKind, (std::vector<uint64_t>{Polygone, Polygone}));
  EXPECT_EQ(segment(n).DrawingOrder, -1);
  EXPECT_EQ(Order(), order);
  // The chain B -> gap -> C.
  EXPECT_EQ(segment(side).Org, B);
  EXPECT_EQ(segment(n).Ext, C);
  EXPECT_TRUE(Near(point(segment(side).Ext).PP, {30, 14.7}, 1e-9));
  EXPECT_TRUE(Near(point(segment(n).Org).PP, {30, 15.2}, 1e-9));
}

TEST_F(ShapeCommands, OpeningACurveCutsItAndPutsTheNewCurveRightAfterItInItsPath) {
  // Its first curve is straight along x: its direction at the middle is +x.
  const int32_t p = TwoCurvePath();
  const int32_t c0 = path(p).Beziers[0], c1 = path(p).Beziers[1];
  const int32_t org = curve(c0).Org, ext = curve(c0).Ext, tend1 = curve(c0).Tend1, tend2 = curve(c0).Tend2;
  point(tend1).Kind |= Calculated;
  curve(c0).NbrApproxSeg = 23;
  const auto order = Order();
  const TPt a = PixelAt(curve(c0).Evaluate(layer(), 0.48));
  const TPt b = PixelAt(curve(c0).Evaluate(layer(), 0.52));
  const int32_t h = ToInt32(LiveScale().iRect.Width() / 15.0);
  ASSERT_GT(h, 0);

  const int32_t n = NextSlot(layer().Beziers);
  Hover(Bezier, c0);
  CanvasCommands::CMOpenBez(canvas());
  EXPECT_EQ(path(p).Beziers, (std::vector<int32_t>{c0, n, c1}));
  EXPECT_EQ(curve(n).BelongingTo->ObjectsIndex, std::vector<int32_t>{p});
  EXPECT_EQ(curve(n).DrawingOrder, -1);
  EXPECT_EQ(Order(), order);
  // First piece: start and first handle kept, to A with the new handle h1.
  EXPECT_EQ(curve(c0).Org, org);
  EXPECT_EQ(curve(c0).Tend1, tend1);
  auto pixel = [&](int32_t i) { return std::pair(PixelAt(point(i).PP).x, PixelAt(point(i).PP).y); };
  EXPECT_EQ(pixel(curve(c0).Ext), std::pair(a.x, a.y));
  EXPECT_EQ(pixel(curve(c0).Tend2), std::pair(a.x - h, a.y));
  // Second piece: from B with h2, through the former second handle to the end.
  EXPECT_EQ(pixel(curve(n).Org), std::pair(b.x, b.y));
  EXPECT_EQ(pixel(curve(n).Tend1), std::pair(b.x + h, b.y));
  EXPECT_EQ(curve(n).Tend2, tend2);
  EXPECT_EQ(curve(n).Ext, ext);
  EXPECT_EQ(curve(n).NbrApproxSeg, 23);
  // The handles are copies of the first handle's kind less Calculated.
  for (int32_t handle : {curve(c0).Tend2, curve(n).Tend1})
    EXPECT_EQ(static_cast<uint64_t>(point(handle).Kind), static_cast<uint64_t>(point(tend1).Kind) & ~Calculated);
}

// ---- Swap and orientation ----------------------------------------------------

TEST_F(ShapeCommands, SwapReversesEachKindAfterOneSnapshotThatUndoGoesBackTo) {
  using F = std::remove_pointer_t<decltype(this)>;
  const struct {
    const char* name;
    std::function<Ref(F&)> make;
  } cases[] = {
      {"segment", [](F& t) { return Ref{Segment, t.Seg(t.Pt({1, 1}), t.Pt({5, 2}))}; }},
      {"curve", [](F& t) { return Ref{Bezier, t.Curve({1, 1}, {2, 4}, {5, 4}, {6, 1})}; }},
      {"polygon",
       [](F& t) {
         const int32_t a = t.Pt({1, 1}), b = t.Pt({5, 1}), c = t.Pt({3, 4});
         return Ref{Polygone, t.Polygon({a, b, c, a})};
       }},
      {"path", [](F& t) { return Ref{PolyBezier, t.TwoCurvePath()}; }},
      {"circle arc", [](F& t) { return Ref{Circle, t.QuarterArc()}; }},
      {"ellipse arc", [](F& t) { return Ref{Ellipse, t.EllipticArc()}; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    layer().DeleteAll();
    UndoModule::StoreCommandForUndo("Before");
    const Ref e = c.make(*this);
    const QByteArray before = Drawing();
    const size_t snapshots = Snapshots().size();
    const auto ends = Ends(e);
    const std::vector<int32_t> members =
        e.first == Polygone ? polygon(e.second).Segments
        : e.first == PolyBezier ? path(e.second).Beziers : std::vector<int32_t>{};

    Hover(e.first, e.second);
    CanvasCommands::CMSwap(canvas());
    // One step, the swap's, whatever the element: an arc's own reversal of
    // its sense takes none.
    ASSERT_EQ(Snapshots().size(), snapshots + 1);
    EXPECT_EQ(Snapshots().back(), ParlanCanvasContainer::StrUndoMess + ParlanCanvasContainer::CMSwap);
    EXPECT_EQ(Snapshots().back(), "Undo until Swap selected element");
    EXPECT_FALSE(Same(Drawing(), before));
    if (e.first != Circle && e.first != Ellipse) {
      // Every member runs the other way; the member list stays as it was.
      auto reversed = ends;
      for (auto& r : reversed) std::reverse(r.begin(), r.end());
      EXPECT_EQ(Ends(e), reversed);
      if (e.first == Polygone) EXPECT_EQ(polygon(e.second).Segments, members);
      if (e.first == PolyBezier) EXPECT_EQ(path(e.second).Beziers, members);
      // A second swap gives the drawing back whole, the Swapped bits too.
      Hover(e.first, e.second);
      CanvasCommands::CMSwap(canvas());
      EXPECT_TRUE(Same(Drawing(), before));
      ASSERT_TRUE(UndoModule::RestoreFromUndo());
    }
    ASSERT_TRUE(UndoModule::RestoreFromUndo());
    EXPECT_TRUE(Same(Drawing(), before));
    EXPECT_EQ(Snapshots().size(), snapshots);
  }
}

TEST_F(ShapeCommands, SwappingAQuarterArcKeepsTheQuarterAndRunsItBack) {
  const int32_t i = QuarterArc();
  const int32_t org = circle(i).Org, ext = circle(i).Ext;
  Hover(Circle, i);
  CanvasCommands::CMSwap(canvas());
  EXPECT_EQ(circle(i).Org, org);  // the points move, their indexes stay
  EXPECT_TRUE(Near(point(org).PP, {20, 20}, 1e-9));
  EXPECT_TRUE(Near(point(ext).PP, {30, 15}, 1e-9));  // its own distance, the former start's direction
  EXPECT_FALSE(IsOfKind(circle(i).Kind, SensTrigonometrique));
  EXPECT_TRUE(IsOfKind(circle(i).Kind, Swapped));
}

TEST_F(ShapeCommands, ChangeOrientationReversesTheSenseAfterItsOwnSnapshot) {
  for (const Conic& k : kConics) {
    SCOPED_TRACE(k.name);
    layer().DeleteAll();
    UndoModule::StoreCommandForUndo("Before");
    const bool circ = k.type == Circle;
    const int32_t i = circ ? QuarterArc() : EllipticArc();
    auto kind = [&]() -> uint64_t { return circ ? circle(i).Kind : ellipse(i).Kind; };
    const uint64_t was = kind();
    const QByteArray before = Drawing();
    const size_t snapshots = Snapshots().size();

    Hover(k.type, i);
    CanvasCommands::CMChangeOrientation(canvas());
    EXPECT_EQ(kind(), was ^ SensTrigonometrique);
    ASSERT_EQ(Snapshots().size(), snapshots + 1);
    EXPECT_EQ(Snapshots().back(), "Undo until Orientation change");
    ASSERT_TRUE(UndoModule::RestoreFromUndo());
    EXPECT_TRUE(Same(Drawing(), before));
  }
  // On any other element the command only redraws.
  const int32_t s = Seg(Pt({1, 1}), Pt({2, 2}));
  const QByteArray before = Drawing();
  const size_t snapshots = Snapshots().size();
  Hover(Segment, s);
  CanvasCommands::CMChangeOrientation(canvas());
  EXPECT_EQ(Snapshots().size(), snapshots);
  EXPECT_TRUE(Same(Drawing(), before));
}

// The commands that take no undo step of their own are undone with the step
// before them: that snapshot gives the drawing back whole.
TEST_F(ShapeCommands, TheStepBeforeACommandWithoutItsOwnUndoesItWhole) {
  using F = std::remove_pointer_t<decltype(this)>;
  struct Case {
    const char* name;
    std::function<Ref(F&)> make;
    void (*command)(TCanvas&);
  };
  const Case cases[] = {
      {"close circle", [](F& t) { return Ref{Circle, t.QuarterArc()}; }, CanvasCommands::CMCloseCircle},
      {"open circle", [](F& t) { return Ref{Circle, t.WholeCircle()}; }, CanvasCommands::CMOpenCircle},
      {"close ellipse", [](F& t) { return Ref{Ellipse, t.EllipticArc()}; }, CanvasCommands::CMCloseEllipse},
      {"open ellipse", [](F& t) { return Ref{Ellipse, t.WholeEllipse()}; }, CanvasCommands::CMOpenEllipse},
      {"open segment",
       [](F& t) {
         const int32_t a = t.Pt({1, 1}), b = t.Pt({5, 1}), c = t.Pt({3, 4});
         return Ref{Segment, t.polygon(t.Polygon({a, b, c, a})).Segments[1]};
       },
       CanvasCommands::CMOpenSeg},
      {"open curve", [](F& t) { return Ref{Bezier, t.Curve({1, 1}, {2, 4}, {5, 4}, {6, 1})}; }, CanvasCommands::CMOpenBez},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layer().DeleteAll();
    const Ref e = c.make(*this);
    const QByteArray before = Drawing();
    UndoModule::StoreCommandForUndo("Before");
    const size_t snapshots = Snapshots().size();
    Hover(e.first, e.second);
    c.command(canvas());
    EXPECT_EQ(Snapshots().size(), snapshots);
    EXPECT_FALSE(Same(Drawing(), before));
    ASSERT_TRUE(UndoModule::RestoreFromUndo());
    EXPECT_TRUE(Same(Drawing(), before));
  }
}
