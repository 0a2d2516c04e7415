// An animation moves its elements once per pass of its loop: whatever
// redraws come between two passes (a repair, an expose, a scroll, a redraw
// from scratch), at the same tick or later, leave every element and every
// construction's result where the pass put them, bit for bit.
#include "test_animation_fixture.h"

#include "model/constructions/NbrPartsFields.h"
#include "model/editing/TObject.h"
#include "model/constructions/TFunction.h"
#include "support/IncrementalCheck.h"
#include "support/ProgramEdits.h"

#include <functional>

using namespace CGraphModule;

namespace {
class AnimationRedraws : public AnimationFixture {
protected:
  void SetUp() override {
    AnimationFixture::SetUp();
    TLayer& L = layer();
    // A segment that travels, swells and turns, divided in three (the
    // division's points follow it); a point that runs round a circle.
    a = Pt(10, 10);
    b = Pt(14, 11);
    s = L.AddSegment(a, b, Segment | Standard);
    const int32_t track = L.AddSegment(Pt(3, 25), Pt(37, 22), Segment | Standard);
    TAnim& turn = Animate(Segment, s);
    turn.HasTraj = turn.HasZoom = turn.HasRotation = true;
    turn.AltZoom = true;
    turn.TrajectoryKind = Segment;
    turn.TrajectoryIndex = track;
    turn.PeriodDurationTraj = 7;
    turn.PeriodDurationZoom = 3;
    turn.PeriodDurationRotation = 5;
    const int32_t centre = Pt(28, 12);
    const int32_t on = Pt(33, 12);
    const int32_t circle = L.AddCircle(on, on, centre, Circle | Standard);
    p = Pt(5, 5);
    TAnim& run = Animate(Point, p);
    run.HasTraj = true;
    run.TrajectoryKind = Circle;
    run.TrajectoryIndex = circle;
    run.PeriodDurationTraj = 4;
    shell.Answer<NbrPartsFields>([](NbrPartsFields& f) {
      f.parts = 3;
      return true;
    });
    if (!L.SelectedObject) L.SelectedObject = std::make_unique<TObject>();
    L.SelectedObject->Set(Segment, s);
    ASSERT_TRUE(canvas().Event_ContextualMenuAction("divide"));
    canvas().UpdateDrawing();
    ASSERT_GE(L.LastCreatedFunction, 0);
  }

  int32_t a = -1, b = -1, s = -1, p = -1;
};

struct RedrawKind {
  const char* name;
  std::function<void(TCanvas&)> redraw;
};

const RedrawKind kRedraws[] = {
    {"the program's redraw", [](TCanvas& c) { c.Draw(false); }},
    {"an expose of the whole backdrop", [](TCanvas& c) {
       c.BackdropDrawed = false;
       c.Draw(true);
     }},
    {"a scroll down", [](TCanvas& c) {
       c.Shift = c.Shift + TPt(0, 7);
       c.Draw(false);
     }},
    {"a redraw from scratch", [](TCanvas& c) {
       IncrementalCheck::ForgetWhatIsKnown();
       c.Draw(false);
     }},
    {"the drawing updated", [](TCanvas& c) { c.UpdateDrawing(); }},
};
}  // namespace

TEST_F(AnimationRedraws, RedrawsBetweenTwoPassesMoveNothing) {
  using IncrementalCheck::SameModel;
  using IncrementalCheck::TakeModel;
  Start();
  PassAt(5000);
  for (int32_t pass : {5083, 5400}) {
    SCOPED_TRACE(pass);
    PassAt(pass);
    const IncrementalCheck::Model stepped = TakeModel();
    for (const RedrawKind& kind : kRedraws) {
      kind.redraw(canvas());
      EXPECT_TRUE(SameModel(stepped, TakeModel())) << kind.name << " at the pass's tick";
      // The clock goes on, but no pass came.
      ticks += 11;
      kind.redraw(canvas());
      EXPECT_TRUE(SameModel(stepped, TakeModel())) << kind.name << " " << ticks - pass << " ticks later";
    }
    // The next pass moves them on.
    PassAt(ticks + 40);
    EXPECT_FALSE(SameModel(stepped, TakeModel()));
  }
  Stop();
  EXPECT_EQ(At(a), TPtDbl(10, 10));
  EXPECT_EQ(At(b), TPtDbl(14, 11));
  EXPECT_EQ(At(p), TPtDbl(5, 5));
}

namespace {
using AnimationHidingASide = AnimationFixture;
}  // namespace

// A side of a polygon, divided, blinks: while the pass keeps it hidden it is
// not deleted, so the polygon still lists it and the division still stands
// on it, in the model and in the listing; both are whole again once the
// animation stops.
TEST_F(AnimationHidingASide, WhatStandsOnTheHiddenSideStaysAndStandsOnNothingDeleted) {
  TLayer& L = layer();
  const int32_t g = L.AddPolygone();
  L.PolygoneIsOpen = true;
  const int32_t side = L.AddSegment(Pt(8, 6), Pt(24, 9), Segment | Standard);
  SlotTable::Slot(L.Polygones, g).AddSegment(side);
  SlotTable::Slot(L.Polygones, g).AddSegment(L.AddSegment(Pt(24, 9), Pt(18, 20), Segment | Standard));
  L.PolygoneIsOpen = false;
  shell.Answer<NbrPartsFields>([](NbrPartsFields& f) {
    f.parts = 3;
    return true;
  });
  if (!L.SelectedObject) L.SelectedObject = std::make_unique<TObject>();
  L.SelectedObject->Set(Segment, side);
  ASSERT_TRUE(canvas().Event_ContextualMenuAction("divide"));
  canvas().UpdateDrawing();
  const int32_t division = L.LastCreatedFunction;
  ASSERT_GE(division, 0);
  Animate(Segment, side).HasVisu = true;
  Start();
  PassAt(5000);  // phase 0: hidden
  ASSERT_TRUE(IsOfKind(L.SegmentAt(side).Kind, CanbeDeleted));
  EXPECT_TRUE(IncrementalCheck::AfterEdit("a pass that hides the side"));
  EXPECT_FALSE(IsOfKind(SlotTable::Slot(L.Functions, division).Kind, CanbeDeleted));
  Stop();
  ASSERT_FALSE(IsOfKind(L.SegmentAt(side).Kind, CanbeDeleted));
  EXPECT_TRUE(IncrementalCheck::AfterEdit("the animation stopped"));
  EXPECT_FALSE(IsOfKind(SlotTable::Slot(L.Functions, division).Kind, CanbeDeleted));
}

// While the pass keeps the divided side hidden, a point elsewhere is deleted
// with the Delete key: the division built on the side stays, with its
// points, and follows the side once the animation stops.
TEST_F(AnimationHidingASide, ADeletionWhileTheSideIsHiddenKeepsItsDivision) {
  TLayer& L = layer();
  const int32_t side = L.AddSegment(Pt(8, 6), Pt(24, 9), Segment | Standard);
  const int32_t elsewhere = Pt(30, 25);
  shell.Answer<NbrPartsFields>([](NbrPartsFields& f) {
    f.parts = 3;
    return true;
  });
  if (!L.SelectedObject) L.SelectedObject = std::make_unique<TObject>();
  L.SelectedObject->Set(Segment, side);
  ASSERT_TRUE(canvas().Event_ContextualMenuAction("divide"));
  canvas().UpdateDrawing();
  const int32_t division = L.LastCreatedFunction;
  ASSERT_GE(division, 0);
  const std::vector<int32_t> points = SlotTable::Slot(L.Functions, division).ResultatsIndex;
  ASSERT_FALSE(points.empty());
  Animate(Segment, side).HasVisu = true;
  Start();
  PassAt(5000);  // phase 0: hidden
  ASSERT_TRUE(IsOfKind(L.SegmentAt(side).Kind, CanbeDeleted));
  L.SelectedObject->Set(Point, elsewhere);
  shell.answers = {YesPressed};
  canvas().Event_KeyDown(Qt::Key_Delete, Qt::NoModifier);
  shell.answers.clear();
  ASSERT_TRUE(IsOfKind(L.PointAt(elsewhere).Kind, CanbeDeleted));
  EXPECT_FALSE(IsOfKind(SlotTable::Slot(L.Functions, division).Kind, CanbeDeleted));
  Stop();
  ASSERT_FALSE(IsOfKind(L.SegmentAt(side).Kind, CanbeDeleted));
  EXPECT_FALSE(IsOfKind(SlotTable::Slot(L.Functions, division).Kind, CanbeDeleted));
  for (const int32_t p : points) EXPECT_FALSE(IsOfKind(L.PointAt(p).Kind, CanbeDeleted)) << "point " << p;
  // The division still follows the side (its first point stands on the
  // side's origin).
  ASSERT_GE(points.size(), 2u);
  L.PointAt(L.SegmentAt(side).Ext).PP = TPtDbl(28, 13);
  L.Changes.MarkPoint(L.SegmentAt(side).Ext);
  canvas().UpdateDrawing();
  EXPECT_TRUE(IncrementalCheck::AfterEdit("the side's end moved"));
  const TPtDbl org = L.PointAt(L.SegmentAt(side).Org).PP;
  const TPtDbl third = L.PointAt(points[1]).PP;
  EXPECT_NEAR(third.xx, org.xx + (28 - org.xx) / 3, 1e-9);
  EXPECT_NEAR(third.yy, org.yy + (13 - org.yy) / 3, 1e-9);
}

// Deletions while an animation hides an element, each then the animation
// stopped: what the deletion reached goes for good, what it did not comes
// back whole, and nothing stands on what went.
TEST_F(AnimationHidingASide, DeletionsWhileElementsAreHiddenLeaveNothingOnWhatWent) {
  enum class Hidden { TheSegment, ASide, ThePolygon };
  const struct {
    const char* name;
    Hidden hidden;
    bool itsPoint;  // the point deleted is the hidden element's own (else one elsewhere)
  } cases[] = {
      {"a segment, its point deleted", Hidden::TheSegment, true},
      {"a polygon's side, a point elsewhere deleted", Hidden::ASide, false},
      {"a polygon's side, its point deleted", Hidden::ASide, true},
      {"a polygon, a side's point deleted", Hidden::ThePolygon, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    TLayer& L = layer();
    const int32_t a = Pt(8, 6), b = Pt(24, 9), d = Pt(18, 20), e = Pt(6, 16);
    const int32_t elsewhere = Pt(30, 25);
    int32_t g = -1, side = -1;
    if (c.hidden == Hidden::TheSegment) {
      side = L.AddSegment(a, b, Segment | Standard);
    } else {
      g = L.AddPolygone();
      L.PolygoneIsOpen = true;
      side = L.AddSegment(a, b, Segment | Standard);
      for (const int32_t s : {side, L.AddSegment(b, d, Segment | Standard), L.AddSegment(d, e, Segment | Standard)})
        SlotTable::Slot(L.Polygones, g).AddSegment(s);
      L.PolygoneIsOpen = false;
    }
    canvas().UpdateDrawing();
    Animate(c.hidden == Hidden::ThePolygon ? Polygone : Segment, c.hidden == Hidden::ThePolygon ? g : side).HasVisu =
        true;
    Start();
    PassAt(5000);  // phase 0: hidden
    ASSERT_TRUE(IsOfKind(L.SegmentAt(side).Kind, CanbeDeleted));
    if (!L.SelectedObject) L.SelectedObject = std::make_unique<TObject>();
    L.SelectedObject->Set(Point, c.itsPoint ? a : elsewhere);
    shell.answers = {YesPressed};
    canvas().Event_KeyDown(Qt::Key_Delete, Qt::NoModifier);
    shell.answers.clear();
    ASSERT_TRUE(IsOfKind(L.PointAt(c.itsPoint ? a : elsewhere).Kind, CanbeDeleted));
    Stop();
    EXPECT_EQ(IsOfKind(L.SegmentAt(side).Kind, CanbeDeleted), c.itsPoint);
    if (g >= 0) {
      const TPolygone& polygon = SlotTable::Slot(L.Polygones, g);
      EXPECT_FALSE(IsOfKind(polygon.Kind, CanbeDeleted));
      EXPECT_EQ(polygon.MemberTotal(), c.itsPoint ? 2 : 3);
    }
    EXPECT_TRUE(IncrementalCheck::AfterEdit("the animation stopped"));
  }
}

// A segment drawn before an elliptic arc stands on the arc's end (a union
// gave it that point); the arc travels along a track. Each pass moves the
// arc, whose evaluation places its end after the segment was evaluated in
// the drawing order: the segment, and the group it belongs to, still stand
// on that end as it is placed, as a second redraw would find them.
TEST_F(AnimationHidingASide, ASegmentOnAnArcsEndDrawnBeforeTheArcFollowsItsEnd) {
  TLayer& L = layer();
  const int32_t from = Pt(4, 4);
  const int32_t s = L.AddSegment(from, Pt(9, 2), Segment | Standard);
  const int32_t arc = L.AddEllipse(Pt(20, 20), Pt(26, 20), Pt(23, 24), Pt(18, 19), Ellipse | Standard);
  const int32_t end = SlotTable::Slot(L.Ellipses, arc).PtConnect;
  ASSERT_GE(end, 0);
  canvas().UpdateDrawing();
  // The segment's origin given over to the arc's end, as a union of the two
  // points hands it.
  L.SegmentAt(s).Org = end;
  L.DeletePoint(from);
  L.Changes.MarkElement(Segment, s);
  L.Changes.MarkStructure();
  canvas().UpdateDrawing();
  ASSERT_TRUE(IncrementalCheck::AfterEdit("the segment on the arc's end"));
  ASSERT_LT(L.SegmentAt(s).DrawingOrder, SlotTable::Slot(L.Ellipses, arc).DrawingOrder);
  const int32_t track = L.AddSegment(Pt(30, 5), Pt(5, 30), Segment | Standard);
  canvas().UpdateDrawing();
  TAnim& travel = Animate(Ellipse, arc);
  travel.HasTraj = true;
  travel.TrajectoryKind = Segment;
  travel.TrajectoryIndex = track;
  travel.PeriodDurationTraj = 4;
  Start();
  for (const int32_t t : {5000, 5040, 5090}) {
    PassAt(t);
    EXPECT_TRUE(IncrementalCheck::AfterEdit("a pass at " + std::to_string(t)));
  }
  Stop();
  EXPECT_TRUE(IncrementalCheck::AfterEdit("the animation stopped"));
}

// A perpendicular's line blinks; while it is hidden the deletion of an
// argument of the perpendicular retires it with its results: the hidden
// line goes for good with them and is not shown again on what went when the
// animation stops.
TEST_F(AnimationHidingASide, ARetiredConstructionTakesItsHiddenResultSegment) {
  const struct {
    const char* name;
    bool throughPoint;  // the point the line goes through deleted (else the base's origin)
  } cases[] = {{"the point the line goes through", true}, {"the base's origin", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    TLayer& L = layer();
    const int32_t a = Pt(4, 4), through = Pt(12, 14);
    const int32_t base = L.AddSegment(a, Pt(24, 6), Segment | Standard);
    canvas().UpdateDrawing();
    ProgramEdits::Hover({Point, through});
    ASSERT_TRUE(canvas().Event_ContextualMenuAction("doperpendiculartoseg"));
    ProgramEdits::PressOn({Segment, base});
    ProgramEdits::Settle();
    canvas().UpdateDrawing();
    const int32_t f = L.LastCreatedFunction;
    ASSERT_GE(f, 0);
    const TFunction& perpendicular = SlotTable::Slot(L.Functions, f);
    ASSERT_FALSE(perpendicular.Wait);
    ASSERT_EQ(perpendicular.ResultatsIndex.size(), 3u);
    const std::vector<int32_t> results = perpendicular.ResultatsIndex;
    const int32_t line = results[2];
    ASSERT_TRUE(LayerWalks::IsLive(L.Segments, line));
    Animate(Segment, line).HasVisu = true;
    Start();
    PassAt(5000);  // phase 0: hidden
    ASSERT_TRUE(IsOfKind(L.SegmentAt(line).Kind, HiddenByAnimation));
    if (!L.SelectedObject) L.SelectedObject = std::make_unique<TObject>();
    L.SelectedObject->Set(Point, c.throughPoint ? through : a);
    shell.answers = {YesPressed};
    canvas().Event_KeyDown(Qt::Key_Delete, Qt::NoModifier);
    shell.answers.clear();
    ASSERT_TRUE(IsOfKind(SlotTable::Slot(L.Functions, f).Kind, CanbeDeleted));
    Stop();
    EXPECT_TRUE(IsOfKind(L.SegmentAt(line).Kind, CanbeDeleted));
    EXPECT_FALSE(IsOfKind(L.SegmentAt(line).Kind, HiddenByAnimation));
    for (const int32_t p : {results[0], results[1]}) EXPECT_TRUE(IsOfKind(L.PointAt(p).Kind, CanbeDeleted)) << p;
    EXPECT_TRUE(IncrementalCheck::AfterEdit("the animation stopped"));
  }
}

// A segment from a division's middle, which an alignment then holds on a
// line, crosses a circle; the segment blinks. The pass that hides it has the
// constructions read it without its points: shown again at the animation's
// end, the crossing waits for the alignment again, as in a fresh
// evaluation, and its points lie on the segment as it stands.
TEST_F(AnimationHidingASide, ACrossingOfASegmentShownAgainFollowsItsAlignedEnd) {
  TLayer& L = layer();
  const int32_t base = L.AddSegment(Pt(4, 4), Pt(20, 4), Segment | Standard);
  shell.Answer<NbrPartsFields>([](NbrPartsFields& f) {
    f.parts = 2;
    return true;
  });
  ProgramEdits::Hover({Segment, base});
  ASSERT_TRUE(canvas().Event_ContextualMenuAction("divide"));
  canvas().UpdateDrawing();
  ASSERT_GE(L.LastCreatedFunction, 0);
  int32_t middle = -1;
  for (const int32_t p : SlotTable::Slot(L.Functions, L.LastCreatedFunction).ResultatsIndex)
    if (L.PointAt(p).PP == TPtDbl(12, 4)) middle = p;
  ASSERT_GE(middle, 0);
  const int32_t end = Pt(12, 20);
  const int32_t s = L.AddSegment(middle, end, Segment | Standard);
  const int32_t on = Pt(15, 12);
  const int32_t circle = L.AddCircle(on, on, Pt(12, 12), Circle | Standard);
  canvas().UpdateDrawing();
  // The crossing takes the slot below the alignment's.
  ProgramEdits::Hover({Segment, s});
  ASSERT_TRUE(canvas().Event_ContextualMenuAction("intersegcir"));
  ProgramEdits::PressOn({Circle, circle});
  ProgramEdits::Settle();
  const int32_t crossing = L.LastCreatedFunction;
  ASSERT_GE(crossing, 0);
  ASSERT_EQ(SlotTable::Slot(L.Functions, crossing).FunctionToken, 3);
  const int32_t a = Pt(14, 0), b = Pt(14, 30);
  ProgramEdits::Hover({Point, middle});
  ASSERT_TRUE(canvas().Event_ContextualMenuAction("threepointsalign"));
  ProgramEdits::PressOn({Point, a});
  ProgramEdits::PressOn({Point, b});
  ProgramEdits::Settle();
  ASSERT_GT(L.LastCreatedFunction, crossing);
  ASSERT_TRUE(shell.messages.empty());
  canvas().UpdateDrawing();
  ASSERT_TRUE(IncrementalCheck::AfterEdit("the constructions made"));
  ASSERT_EQ(L.PointAt(middle).PP, TPtDbl(14, 4));
  // Shown in the second half of each period.
  TAnim& blink = Animate(Segment, s);
  blink.HasVisu = true;
  blink.TVisuMin = 0.5;
  Start();
  // Passes as the loop runs them, unchecked: a check works the whole order
  // out anew.
  for (const int32_t t : {5000, 5040}) {
    PassAt(t);
    ASSERT_TRUE(IsOfKind(L.SegmentAt(s).Kind, CanbeDeleted));
  }
  Stop();
  ASSERT_FALSE(IsOfKind(L.SegmentAt(s).Kind, CanbeDeleted));
  // As the stop's redraw left them.
  const TPtDbl from = L.PointAt(middle).PP, to = L.PointAt(end).PP;
  EXPECT_EQ(from, TPtDbl(14, 4));
  for (const int32_t p : SlotTable::Slot(L.Functions, crossing).ResultatsIndex) {
    const TPtDbl q = L.PointAt(p).PP;
    EXPECT_FALSE(IsOfKind(L.PointAt(p).Kind, Virtual)) << "point " << p;
    EXPECT_NEAR((to.xx - from.xx) * (q.yy - from.yy) - (to.yy - from.yy) * (q.xx - from.xx), 0, 1e-9) << "point " << p;
  }
  EXPECT_TRUE(IncrementalCheck::AfterEdit("the animation stopped"));
}
