// The object handle on real layers: deleting the object with or without its
// points (only the points nothing else uses go), and shifting, zooming,
// rotating and mirroring the selected object, each point once.
#include "model/editing/TObject.h"
#include "test_layer_ops_fixture.h"

#include <functional>

namespace {
namespace G = CGraphModule;
using SlotTable::Slot;

// Erasing works on a throwaway handle from Handle, while shifting, rotating, zooming and flipping
// go through the layer's own SelectedObject, filled by Select, or a copy of it. The tests build
// their elements with the helpers of LayerOpsFixture and look at the layer afterwards.
class ObjectHandle : public LayerOpsFixture {
protected:
  // The handle is returned by value and gets no frame, so it suits erasing; operations that turn
  // or mirror within a frame need Select.
  TObject Handle(uint64_t type, int32_t index) {
    TObject h;
    h.OwnedBy = &layer();
    h.Set(type, index);
    return h;
  }
  // Selects the element as the hover test does, with `frame` as its frame.
  TObject& Select(uint64_t type, int32_t index, const TRectDbl& frame = TRectDbl()) {
    // This writes into the layer's own handle and returns a reference to it, so a second call
    // replaces the earlier selection.
    TObject& h = *layer().SelectedObject;
    h.OwnedBy = &layer();
    h.Set(type, index);
    h.Extrema.Set(frame);
    return h;
  }
  // The arguments are the two x limits and then the two y limits, not two corners: Frame(0, 4, 0,
  // 2) is 4 wide and 2 high.
  static TRectDbl Frame(double x0, double x1, double y0, double y1) {
    TRectDbl r;
    r.Set(x0, x1, y0, y1);
    return r;
  }
  TPtDbl At(int32_t p) { return point(p).PP; }
  // A walk marks the points it has handled with AlreadyCopied, which is how a shared point is
  // handled once. A mark left behind would make the next walk pass over that point, so every slot
  // up to and including PointsIndex is looked at.
  bool NoMarks() {
    for (int32_t i = 0; i <= layer().PointsIndex; ++i)
      if (G::IsOfKind(point(i).Kind, G::AlreadyCopied)) return false;
    return true;
  }
};

// Runs every kind against every answer. Yes removes object and points, no removes only the object,
// and cancel removes nothing and is the one case where Erase returns false.
TEST_F(ObjectHandle, EraseAsksOnceAndTheAnswerDecidesAboutThePoints) {
  // Each kind on points of its own; the first point of each stands for all.
  struct Built {
    uint64_t type;
    int32_t index;
    int32_t point;
    std::function<bool()> gone;
  };
  // The builders are functions because the layer is emptied before each case, so every element
  // must be made anew. The inner lambdas capture the indices by value, as they are called after
  // the builder's locals have gone.
  const std::vector<std::function<Built()>> kinds = {
      [&] {
        const int32_t a = Pt({1, 1});
        const int32_t s = Seg(a, Pt({5, 1}));
        return Built{G::Segment, s, a, [=, this] { return SegmentDeleted(s); }};
      },
      [&] {
        const int32_t a = Pt({10, 5});
        // Using one point as both start and end makes the circle a full one, so this point has two
        // roles in the same element and must still be deleted properly.
        const int32_t c = Circ(a, a, Pt({8, 5}));
        return Built{G::Circle, c, a, [=, this] { return CircleDeleted(c); }};
      },
      [&] {
        const int32_t a = Pt({24, 22});
        const int32_t e = Ell(Pt({20, 20}), Pt({26, 20}), a, a);
        return Built{G::Ellipse, e, a, [=, this] { return EllipseDeleted(e); }};
      },
      [&] {
        const int32_t b = Curve({1, 1}, {1, 3}, {3, 3}, {3, 1});
        return Built{G::Bezier, b, curve(b).Org, [=, this] { return CurveDeleted(b); }};
      },
      [&] {
        const int32_t a = Pt({5, 5});
        const int32_t p = Polygon({a, Pt({15, 5}), Pt({10, 15}), a});
        const int32_t side = polygon(p).Segments[1];
        // The polygon's slot and its sides are separate elements, so one side is checked too; a
        // polygon that left its segments behind would fail here.
        return Built{G::Polygone, p, a, [=, this] { return Deleted(polygon(p).Kind) && SegmentDeleted(side); }};
      },
      [&] {
        const int32_t b = Curve({1, 1}, {1, 3}, {3, 3}, {3, 1});
        const int32_t p = Path({b});
        return Built{G::PolyBezier, p, curve(b).Tend2, [=, this] { return Deleted(path(p).Kind) && CurveDeleted(b); }};
      },
      [&] {
        const int32_t a = Pt({1, 1});
        const int32_t s = Seg(a, Pt({5, 1}));
        const int32_t o = Pt({10, 5});
        const int32_t c = Circ(o, o, Pt({8, 5}));
        const int32_t g = AddGroupOf({{G::Segment, s}, {G::Circle, c}});
        return Built{G::Group, g, a,
                     [=, this] { return Deleted(group(g).Kind) && SegmentDeleted(s) && CircleDeleted(c); }};
      },
  };
  const struct {
    const char* what;
    bool ask;
    int answer;  // 0: no question
    bool gone, pointsGone;
  } answers[] = {
      {"yes", true, YesPressed, true, true},
      {"no", true, NoPressed, true, false},
      {"cancel", true, CancelPressed, false, false},
      {"without asking", false, 0, true, true},
  };
  for (size_t k = 0; k < kinds.size(); ++k) {
    for (const auto& a : answers) {
      SCOPED_TRACE(testing::Message() << "kind " << k << ", " << a.what);
      layer().DeleteAll();
      const Built b = kinds[k]();
      if (a.answer) shell.answers.push_back(a.answer);
      // The messages pile up over all the cases, so the question is counted as a difference from
      // this size.
      const size_t asked = shell.messages.size();
      EXPECT_EQ(Handle(b.type, b.index).Erase(a.ask), a.answer != CancelPressed);
      ASSERT_EQ(shell.messages.size() - asked, a.ask ? 1u : 0u);
      if (a.ask) {
        EXPECT_EQ(shell.messages.back().text, "Do you also wish to delete all associated points ?");
        EXPECT_EQ(shell.messages.back().code, MsgBoxCode::YesNoCancel | MsgBoxCode::CautionIcon);
      }
      EXPECT_EQ(b.gone(), a.gone);
      EXPECT_EQ(PointDeleted(b.point), a.pointsGone);
    }
  }
}

// With true a point is left in place, without a question, and the call still reports success; only
// false deletes it.
TEST_F(ObjectHandle, ErasingAPointAsksNothingAndNeedsThePointsToGo) {
  const int32_t a = Pt({1, 1});
  EXPECT_TRUE(Handle(G::Point, a).Erase(true));
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_FALSE(PointDeleted(a));
  EXPECT_TRUE(Handle(G::Point, a).Erase(false));
  EXPECT_TRUE(PointDeleted(a));
  // No object: the question still comes, nothing goes.
  shell.answers.push_back(YesPressed);
  const int32_t s = Seg(Pt({2, 2}), Pt({3, 3}));
  // Type with all bits set and index -1 stand for no object. The yes is consumed and the call
  // succeeds, but the segment built just before must survive.
  EXPECT_TRUE(Handle(~uint64_t{0}, -1).Erase(true));
  EXPECT_EQ(shell.messages.size(), 1u);
  EXPECT_FALSE(SegmentDeleted(s));
}

TEST_F(ObjectHandle, ErasedPointsThatOthersStillUseStay) {
  const int32_t a = Pt({1, 1}), b = Pt({5, 1}), c = Pt({5, 5}), d = Pt({1, 5});
  // The point b ends one segment and starts the other, so it has a second user when ab is erased;
  // a has none.
  const int32_t ab = Seg(a, b), bc = Seg(b, c);
  // A triangle sharing its vertex c with the segment bc, and a path whose
  // joint ties hold only its own points.
  const int32_t tri = Polygon({c, d, Pt({3, 8}), c});
  const int32_t c1 = Curve({10, 10}, {10, 12}, {12, 12}, {12, 10});
  // The second curve starts on the first one's end point, so the two share the joint at (12, 10).
  // The control points (12, 12) and (12, 8) lie in line with it, as a joint tie demands.
  const int32_t c2 = CurveOn(curve(c1).Ext, Pt({12, 8}), Pt({14, 8}), Pt({14, 10}));
  const int32_t route = Path({c1, c2});
  // The arguments are the held control point, the opposite control point and the joint, in that
  // order, and the held point is also the result. The tie thus refers to three of the path's
  // points, yet must not count as another user that keeps them alive.
  const int32_t tie = AddConstruction({{G::Point, curve(c2).Tend1}, {G::Point, curve(c1).Tend2}, {G::Point, curve(c2).Org}},
                                      {{G::Point, curve(c2).Tend1}});
  function(tie).FunctionToken = 0;
  // The held point has to refer back to its tie as well, through the Calculated kind and
  // FromFunction, so that both directions agree.
  point(curve(c2).Tend1).Kind |= G::Calculated;
  point(curve(c2).Tend1).FromFunction = tie;
  point(curve(c2).Tend1).FunctionToken = 0;

  // Cut the segment ab: its own end a goes, b stays with bc.
  Handle(G::Segment, ab).Erase(false);
  EXPECT_TRUE(PointDeleted(a));
  EXPECT_FALSE(PointDeleted(b));
  EXPECT_FALSE(SegmentDeleted(bc));
  // Delete the triangle with its points: c stays with bc, d goes.
  shell.answers.push_back(YesPressed);
  Handle(G::Polygone, tri).Erase(true);
  EXPECT_FALSE(PointDeleted(c));
  EXPECT_FALSE(SegmentDeleted(bc));
  EXPECT_TRUE(PointDeleted(d));
  // The path goes whole, its tie with it.
  const std::vector<int32_t> own = {curve(c1).Org, curve(c1).Ext, curve(c1).Tend1, curve(c1).Tend2,
                                    curve(c2).Ext, curve(c2).Tend1, curve(c2).Tend2};
  Handle(G::PolyBezier, route).Erase(false);
  // Seven points cover both curves, since the start of the second is the end of the first. Their
  // indices were gathered before the erase.
  for (int32_t p : own) EXPECT_TRUE(PointDeleted(p)) << p;
  EXPECT_TRUE(Deleted(function(tie).Kind));
}

// The turn is counterclockwise about (1, 0), taking (0, 0) to (1, -1). Flip(3) mirrors both axes,
// so x becomes 4 - x and y becomes 2 - y. In the shift, ten pixels make one unit and pixel y runs
// downwards, so (3, -10) adds 0.3 to x and 1 to y.
TEST_F(ObjectHandle, TransformsMoveEachPointOnceByWorkedValues) {
  const double kPi = 3.14159265358979;
  const struct {
    const char* what;
    std::function<void(TObject&)> op;
    TRectDbl frame;
    std::vector<TPtDbl> before, after;  // the segment's two ends
    double zoom;
  } cases[] = {
      {"rotate a quarter turn about the frame's centre", [&](TObject& h) { h.Rotate(kPi / 2); }, Frame(0, 2, 0, 0),
       {{0, 0}, {2, 0}}, {{1, -1}, {1, 1}}, 1.0},
      {"flip both ways in the frame", [](TObject& h) { h.Flip(3); }, Frame(0, 4, 0, 2), {{1, 1}, {0, 2}},
       {{3, 1}, {4, 0}}, 1.0},
      {"zoom each axis about the zoom centre", [](TObject& h) { h.Zoom(TPtDbl(2, 0.5)); }, Frame(0, 2, 0, 4),
       {{1, 1}, {2, 4}}, {{2, 0.5}, {4, 2}}, 2.0},
      {"shift by pixels of the view", [](TObject& h) { h.Shift(TPt(3, -10), CGraphModule::LiveScale()); }, Frame(0, 2, 0, 4),
       {{1, 1}, {2, 4}}, {{1.3, 2}, {2.3, 5}}, 1.0},
  };
  // Zoom receives only the factors and takes its fixed point from this module variable, so it has
  // to be set before the cases run.
  G::ZoomCenter = TPtDbl(0, 0);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    layer().DeleteAll();
    const int32_t s = Seg(Pt(k.before[0]), Pt(k.before[1]));
    // A private copy of the selected handle, as the numeric transformation
    // makes.
    TObject h;
    h.Set(Select(G::Segment, s, k.frame));
    // Cleared after the segment is built, so that the flag checked below can only come from the
    // operation.
    layer().Modified = false;
    k.op(h);
    EXPECT_TRUE(Near(At(segment(s).Org), k.after[0], 1e-7));
    EXPECT_TRUE(Near(At(segment(s).Ext), k.after[1], 1e-7));
    EXPECT_EQ(segment(s).Zoom_, k.zoom);
    EXPECT_TRUE(layer().Modified);
    EXPECT_TRUE(NoMarks());
  }
}

// The triangle lists a twice, and in the group c also starts the tail and b the curve. A point
// moved once per use would end up 0.6 away instead of 0.3.
TEST_F(ObjectHandle, ASharedPointMovesOnceAndNothingSelectedMovesNothing) {
  const int32_t a = Pt({5, 5}), b = Pt({15, 5}), c = Pt({10, 15});
  const int32_t tri = Polygon({a, b, c, a});
  const int32_t tail = Seg(c, Pt({20, 20}));
  const int32_t arc = CurveOn(b, Pt({16, 8}), Pt({18, 8}), Pt({20, 5}));
  const int32_t g = AddGroupOf({{G::Polygone, tri}, {G::Segment, tail}, {G::Bezier, arc}});
  const struct {
    uint64_t type;
    int32_t index;
  } cases[] = {{G::Polygone, tri}, {G::Group, g}};
  for (const auto& k : cases) {
    // Read anew for each case, because the previous shift has already moved these points.
    const TPtDbl before[] = {At(a), At(b), At(c)};
    Select(k.type, k.index).Shift(TPt(3, 0), CGraphModule::LiveScale());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Near(At(std::vector<int32_t>{a, b, c}[i]), before[i] + TPtDbl(0.3, 0)));
    EXPECT_TRUE(NoMarks());
  }
  // Nothing selected.
  layer().Modified = false;
  const TPtDbl was = At(a);
  // A stale mark is planted on purpose: even a shift with nothing selected must clear it, while
  // leaving the position and the Modified flag alone.
  point(a).Kind |= G::AlreadyCopied;
  Select(~uint64_t{0}, -1).Shift(TPt(3, 0), CGraphModule::LiveScale());
  EXPECT_TRUE(Near(At(a), was));
  EXPECT_FALSE(layer().Modified);
  EXPECT_TRUE(NoMarks());
}

// Mirroring swaps the direction in which an arc runs from start to end, so its sense flag must
// toggle. A full circle starts and ends on the same point and keeps its flag, whereas the ellipse
// toggles even when full.
TEST_F(ObjectHandle, FlippingReversesArcsAndEllipsesButNotAFullCircle) {
  const int32_t o = Pt({10, 5});
  const int32_t full = Circ(o, o, Pt({8, 5}));
  const int32_t arc = Circ(Pt({20, 5}), Pt({18, 7}), Pt({18, 5}));
  const int32_t eo = Pt({24, 22});
  const int32_t oval = Ell(Pt({20, 20}), Pt({26, 20}), eo, eo);
  const struct {
    const char* what;
    uint64_t type;
    int32_t index;
    SlotKind* kind;
    bool reversed;
  } cases[] = {{"full circle", G::Circle, full, &circle(full).Kind, false},
               {"arc", G::Circle, arc, &circle(arc).Kind, true},
               {"ellipse", G::Ellipse, oval, &ellipse(oval).Kind, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    const bool sense = G::IsOfKind(*k.kind, G::SensTrigonometrique);
    Select(k.type, k.index, Frame(0, 40, 0, 30)).Flip(1);
    // The comparison works as an exclusive or: the flag must differ from its earlier value exactly
    // when reversed is true.
    EXPECT_EQ(G::IsOfKind(*k.kind, G::SensTrigonometrique), sense != k.reversed);
  }
  // The full circle's start point is still mirrored although its sense is kept: in a frame from 0
  // to 40, x goes from 10 to 30, and y stays 5 because Flip(1) acts on x alone.
  EXPECT_TRUE(Near(At(o), TPtDbl(30, 5)));
}
}  // namespace
