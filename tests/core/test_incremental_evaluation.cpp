// Evaluating the drawing once more, with nothing changed, must change
// nothing: what a redraw that follows what changed leaves is then what a
// full evaluation leaves. Cases found by the random edits, kept small.
#include "model/constructions/ConstructionMath.h"
#include "model/constructions/TFunction.h"
#include "model/elements/TEllipse.h"
#include "model/layers/IncrementalRedraw.h"
#include "strings/ParlanCanvasContainer.h"
#include "support/IncrementalFixture.h"
#include "document/UndoSnapshots.h"

#include <gtest/gtest.h>

#include <random>

namespace {

class IncrementalEvaluation : public IncrementalFixture {};
}  // namespace

// An aligned point is projected on its line at every evaluation: projected
// again, a foot must stay exactly where it is (it crept by a last bit at
// each redraw, so that every path's joints differed from a full evaluation).
TEST(AlignedPoint, AFootProjectedAgainStaysBitForBit) {
  std::mt19937 random(60);
  std::uniform_real_distribution<double> coordinate(-50.0, 50.0);
  int moved = 0;
  for (int k = 0; k < 2000; ++k) {
    const TPtDbl A(coordinate(random), coordinate(random)), B(coordinate(random), coordinate(random));
    const TPtDbl P(coordinate(random), coordinate(random));
    const auto foot = ConstructionMath::ProjectOnLine(P, A, B);
    ASSERT_TRUE(foot);
    moved += *foot != P;
    const auto again = ConstructionMath::ProjectOnLine(*foot, A, B);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->xx, foot->xx) << k;
    ASSERT_EQ(again->yy, foot->yy) << k;
  }
  // Points off their line still go onto it.
  EXPECT_EQ(moved, 2000);
}

// Closed paths drawn and dragged one after the other: each joint follows
// the joints it reads within the same redraw.
TEST_F(IncrementalEvaluation, AJointOnALaterJointsResultFollowsItInTheSameRedraw) {
  ProgramEdits& e = Edits(5);
  for (int k = 0; k < 6; ++k) {
    e.PlaceElement(9);
    ProgramEdits::Settle();
    EXPECT_TRUE(IncrementalCheck::AfterEdit("closed path " + std::to_string(k) + " drawn"));
    e.DragPoint();
    ProgramEdits::Settle();
    EXPECT_TRUE(IncrementalCheck::AfterEdit("a point of it dragged"));
  }
}

namespace {
// A drawing with one arc of a circle (or of an ellipse), drawn with its
// tool, and the construction `tag` chosen on point `on` and completed with
// presses on `presses`.
class ConstructionOnAnArc : public IncrementalFixture {
protected:
  struct Arc {
    int32_t org, ext, centre, connection;
  };
  Arc DrawArc(bool elliptic) {
    ProgramEdits& e = Edits(17);
    e.PlaceElement(elliptic ? 5 : 3);
    ProgramEdits::Settle();
    const ProgramEdits::Ref made = e.SomeOf(elliptic ? CGraphModule::Ellipse : CGraphModule::Circle);
    EXPECT_GE(made.second, 0);
    if (elliptic) {
      const TEllipse& el = SlotTable::Slot(layer().Ellipses, made.second);
      EXPECT_TRUE(el.IsArc());
      return {el.Org, el.Ext, el.Foyer1, el.PtConnect};
    }
    const TCircle& c = SlotTable::Slot(layer().Circles, made.second);
    EXPECT_TRUE(c.IsArc());
    return {c.Org, c.Ext, c.Center, c.PtConnect};
  }
  void Construct(const char* tag, const ProgramEdits::Ref& on, std::initializer_list<ProgramEdits::Ref> presses) {
    ProgramEdits::Hover(on);
    ASSERT_TRUE(canvas().Event_ContextualMenuAction(tag));
    for (const ProgramEdits::Ref& r : presses) ProgramEdits::PressOn(r);
    ProgramEdits::Settle();
  }
  static ProgramEdits::Ref P(int32_t p) { return {CGraphModule::Point, p}; }
  // A point placed with its tool at pixel `at`.
  int32_t PlacePoint(const TPt& at) {
    CGraphModule::DoToolMenu("MenuPoint");
    ProgramEdits::Click(at);
    ProgramEdits::Settle();
    const std::vector<int32_t> points = ProgramEdits::Live(layer().Points, layer().PointsIndex);
    return points.empty() ? -1 : points.back();
  }
};
}  // namespace

// A point the arc is drawn from, aligned with the arc's connection point,
// would be placed from itself: each evaluation moves the arc, its end, the
// line and the point again, so that no two full evaluations agreed. It is
// refused, as a point aligned on what it places is; a point the arc does
// not read is still aligned with the connection point.
TEST_F(ConstructionOnAnArc, APointOfTheArcIsNotAlignedWithItsConnectionPoint) {
  for (const bool elliptic : {false, true}) {
    SCOPED_TRACE(elliptic ? "elliptic arc" : "arc of a circle");
    TearDown();
    SetUp();
    const Arc arc = DrawArc(elliptic);
    struct Case {
      const char* what;
      int32_t aligned, other;
    };
    for (const Case& k : {Case{"its origin", arc.org, arc.centre}, Case{"its end", arc.ext, arc.centre},
                          Case{"its centre", arc.centre, arc.org}}) {
      SCOPED_TRACE(k.what);
      shell.messages.clear();
      const TPtDbl where = layer().PointAt(k.aligned).PP;
      Construct("threepointsalign", P(k.aligned), {P(arc.connection), P(k.other)});
      ASSERT_EQ(shell.messages.size(), 1u);
      EXPECT_EQ(shell.messages[0].text, ParlanCanvasContainer::StrConstructionOnItself);
      EXPECT_TRUE(IncrementalCheck::AfterEdit("the alignment refused"));
      EXPECT_EQ(layer().PointAt(k.aligned).PP, where);
    }
    shell.messages.clear();
    const int32_t loose = PlacePoint(TPt(30, 270));
    const TPtDbl where = layer().PointAt(loose).PP;
    Construct("threepointsalign", P(loose), {P(arc.connection), P(arc.centre)});
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_TRUE(IncrementalCheck::AfterEdit("a free point aligned with the connection point"));
    EXPECT_NE(layer().PointAt(loose).PP, where);
  }
}

// An arc's connection point aligned on a line of two free points: drawing
// the arc would put it back on the arc's end after every evaluation had
// moved it, and what reads it would see the one place in a full evaluation,
// the other after a redraw that follows what changed. It is refused as a
// construction on itself.
TEST_F(ConstructionOnAnArc, TheConnectionPointIsNotAligned) {
  for (const bool elliptic : {false, true}) {
    SCOPED_TRACE(elliptic ? "elliptic arc" : "arc of a circle");
    TearDown();
    SetUp();
    const Arc arc = DrawArc(elliptic);
    const int32_t a = PlacePoint(TPt(30, 270)), b = PlacePoint(TPt(370, 250));
    shell.messages.clear();
    const TPtDbl where = layer().PointAt(arc.connection).PP;
    Construct("threepointsalign", P(arc.connection), {P(a), P(b)});
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, ParlanCanvasContainer::StrConstructionOnItself);
    EXPECT_TRUE(IncrementalCheck::AfterEdit("the alignment refused"));
    EXPECT_EQ(layer().PointAt(arc.connection).PP, where);
  }
}

// A parallel drawn through an arc's connection point, which is then dragged:
// drawing the arc puts the point back on the arc's end, and the parallel
// follows it there in the same redraw, not where the drag left it.
TEST_F(ConstructionOnAnArc, AConstructionOnADraggedConnectionPointFollowsTheArcsEnd) {
  for (const bool elliptic : {false, true}) {
    SCOPED_TRACE(elliptic ? "elliptic arc" : "arc of a circle");
    TearDown();
    SetUp();
    const Arc arc = DrawArc(elliptic);
    CGraphModule::DoToolMenu("MenuSegment");
    ProgramEdits::Click(TPt(20, 280));
    ProgramEdits::Click(TPt(120, 240));
    ProgramEdits::Settle();
    const int32_t s = edits->SomeOf(CGraphModule::Segment).second;
    ASSERT_GE(s, 0);
    Construct("doparalleltoseg", P(arc.connection), {{CGraphModule::Segment, s}});
    ASSERT_TRUE(IncrementalCheck::AfterEdit("the parallel"));
    edits->Step = [](const std::string& what) { EXPECT_TRUE(IncrementalCheck::AfterEdit(what)); };
    edits->DragFrom(ProgramEdits::PixelOfPoint(arc.connection), 3);
    ProgramEdits::Settle();
    EXPECT_TRUE(IncrementalCheck::AfterEdit("the drag"));
  }
}

// A parallel drawn through an arc's connection point, then the arc's centre
// aligned on a line of two free points, one of which is dragged: each move
// of the centre moves the arc and its end, and the parallel follows the end
// in the same redraw, in both redraws.
TEST_F(ConstructionOnAnArc, AConstructionOnTheConnectionPointFollowsAnAlignedCentre) {
  for (const bool incremental : {true, false}) {
    for (const bool elliptic : {false, true}) {
      SCOPED_TRACE(std::string(elliptic ? "elliptic arc" : "arc of a circle") + (incremental ? "" : ", evaluated whole"));
      TearDown();
      SetUp();
      IncrementalRedraw::Scope mode(incremental);
      const Arc arc = DrawArc(elliptic);
      CGraphModule::DoToolMenu("MenuSegment");
      ProgramEdits::Click(TPt(20, 280));
      ProgramEdits::Click(TPt(120, 240));
      ProgramEdits::Settle();
      const int32_t s = edits->SomeOf(CGraphModule::Segment).second;
      ASSERT_GE(s, 0);
      Construct("doparalleltoseg", P(arc.connection), {{CGraphModule::Segment, s}});
      ASSERT_TRUE(IncrementalCheck::AfterEdit("the parallel"));
      const int32_t a = PlacePoint(TPt(30, 60)), b = PlacePoint(TPt(370, 90));
      const TPtDbl end = layer().PointAt(arc.connection).PP;
      shell.messages.clear();
      Construct("threepointsalign", P(arc.centre), {P(a), P(b)});
      ASSERT_TRUE(shell.messages.empty());
      ASSERT_NE(layer().PointAt(arc.connection).PP, end);
      EXPECT_TRUE(IncrementalCheck::AfterEdit("the centre aligned"));
      edits->Step = [](const std::string& what) { EXPECT_TRUE(IncrementalCheck::AfterEdit(what)); };
      edits->DragFrom(ProgramEdits::PixelOfPoint(a), 3);
      ProgramEdits::Settle();
      EXPECT_TRUE(IncrementalCheck::AfterEdit("the drag"));
    }
  }
}

// A point aligned on a line, then on another: each alignment would project
// it from where the other left it, and every evaluation would move it on
// towards the lines' crossing. The second alignment is refused; the line
// points themselves are still aligned.
TEST_F(ConstructionOnAnArc, APointAlreadyAlignedIsNotAlignedAgain) {
  Edits(3);
  const int32_t p = PlacePoint(TPt(200, 150));
  const int32_t a = PlacePoint(TPt(40, 40)), b = PlacePoint(TPt(360, 60));
  const int32_t c = PlacePoint(TPt(60, 260)), d = PlacePoint(TPt(300, 20));
  Construct("threepointsalign", P(p), {P(a), P(b)});
  ASSERT_TRUE(shell.messages.empty());
  ASSERT_TRUE(IncrementalCheck::AfterEdit("the first alignment"));
  const TPtDbl where = layer().PointAt(p).PP;
  Construct("threepointsalign", P(p), {P(c), P(d)});
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, ParlanCanvasContainer::StrConstructionOnItself);
  EXPECT_TRUE(IncrementalCheck::AfterEdit("the second alignment refused"));
  EXPECT_EQ(layer().PointAt(p).PP, where);
  shell.messages.clear();
  Construct("threepointsalign", P(c), {P(p), P(d)});
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_TRUE(IncrementalCheck::AfterEdit("a line point aligned"));
}

// The crossing of two segments aligned, then aligned again: the crossing,
// in the lower slot, places the point first, and the second alignment was
// taken for one on a point no alignment holds. Both alignments would move
// it from where the other left it; the second is refused.
TEST_F(ConstructionOnAnArc, ACrossingAlreadyAlignedIsNotAlignedAgain) {
  Edits(3);
  CGraphModule::DoToolMenu("MenuSegment");
  for (const TPt& at : {TPt(40, 40), TPt(360, 260)}) ProgramEdits::Click(at);
  CGraphModule::DoToolMenu("MenuSegment");
  for (const TPt& at : {TPt(40, 260), TPt(360, 40)}) ProgramEdits::Click(at);
  ProgramEdits::Settle();
  const std::vector<int32_t> sides = ProgramEdits::Live(layer().Segments, layer().SegmentsIndex);
  ASSERT_EQ(sides.size(), 2u);
  Construct("intersegseg", {CGraphModule::Segment, sides[0]}, {{CGraphModule::Segment, sides[1]}});
  canvas().UpdateDrawing();
  const TFunction& crossing = SlotTable::Slot(layer().Functions, layer().LastCreatedFunction);
  ASSERT_EQ(crossing.FunctionToken, 2);
  const int32_t x = crossing.ResultatsIndex.at(0);
  const int32_t a = PlacePoint(TPt(20, 150)), b = PlacePoint(TPt(380, 170));
  const int32_t c = PlacePoint(TPt(150, 20)), d = PlacePoint(TPt(250, 280));
  shell.messages.clear();
  Construct("threepointsalign", P(x), {P(a), P(b)});
  ASSERT_TRUE(shell.messages.empty());
  Construct("threepointsalign", P(x), {P(c), P(d)});
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, ParlanCanvasContainer::StrConstructionOnItself);
  EXPECT_TRUE(IncrementalCheck::AfterEdit("the second alignment refused"));
}

// Three points of one arc aligned: an origin put on the line of the centre
// and the arc's end leaves an arc of no sweep, or one fallen onto its
// centre (a quarter arc). Each is refused as a construction on itself,
// with no undo step; a point of no arc is still aligned with the centre and
// the end.
TEST_F(ConstructionOnAnArc, ThreePointsOfOneArcAreNotAligned) {
  for (const bool elliptic : {false, true}) {
    SCOPED_TRACE(elliptic ? "elliptic arc" : "arc of a circle");
    TearDown();
    SetUp();
    const Arc arc = DrawArc(elliptic);
    struct Case {
      const char* what;
      int32_t aligned, first, second;
    };
    for (const Case& k : {Case{"its origin", arc.org, arc.centre, arc.ext},
                          Case{"its origin, the end picked first", arc.org, arc.ext, arc.centre},
                          Case{"its end", arc.ext, arc.centre, arc.org},
                          Case{"its centre", arc.centre, arc.org, arc.ext}}) {
      SCOPED_TRACE(k.what);
      shell.messages.clear();
      const int32_t steps = UndoModule::NbrTempoUndo;
      const TPtDbl where = layer().PointAt(k.aligned).PP;
      Construct("threepointsalign", P(k.aligned), {P(k.first), P(k.second)});
      ASSERT_EQ(shell.messages.size(), 1u);
      EXPECT_EQ(shell.messages[0].text, ParlanCanvasContainer::StrConstructionOnItself);
      EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
      EXPECT_TRUE(IncrementalCheck::AfterEdit("the alignment refused"));
      EXPECT_EQ(layer().PointAt(k.aligned).PP, where);
    }
    shell.messages.clear();
    const int32_t loose = PlacePoint(TPt(30, 270));
    const TPtDbl where = layer().PointAt(loose).PP;
    Construct("threepointsalign", P(loose), {P(arc.centre), P(arc.ext)});
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_NE(layer().PointAt(loose).PP, where);
  }
}
