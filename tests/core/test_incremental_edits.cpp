// After every edit a user can make, the redraw that follows what changed
// leaves the model and the backdrop bit for bit as a redraw of everything
// does (see IncrementalCheck): a tour of every tool and every construction,
// the same in a layer that is not the current one, and long random runs
// through the program's own entry points.
#include "model/constructions/TFunction.h"
#include "model/elements/TBezier.h"
#include "model/layers/IncrementalRedraw.h"
#include "support/IncrementalFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <iterator>
#include <optional>
#include <set>
#include <vector>

namespace {
namespace G = CGraphModule;

class IncrementalEdits : public IncrementalFixture {
protected:
  int32_t LiveConstructionsOf(int32_t token) {
    int32_t n = 0;
    for (const auto& f : layer().Functions)
      n += f && !G::IsOfKind(f->Kind, G::CanbeDeleted) && f->FunctionToken == token;
    return n;
  }

  // Two of every element kind, each checked.
  void PlaceEveryKind(ProgramEdits& e, int& step) {
    for (int round = 0; round < 2; ++round)
      for (int tool = 0; tool < ProgramEdits::kElementTools; ++tool)
        Do(++step, [&] { return e.PlaceElement(tool); });
  }

  void NotCurrentLayer(bool everyPass);
  // What a random run checks: after each edit only, also after each step
  // of a drag, or also after each pass of the animations.
  enum class Checked { AfterEachEdit, EveryStep, EveryPassToo };
  // Gives how many kinds of edit the run made.
  // `newer`: with the kinds of edit added since the seeds below were chosen.
  // `whole`: with the edits and checks of WholenessEdits and WholeDrawing.
  size_t RandomRun(uint32_t seed, int steps, Checked checked, bool varied = true, bool newer = false,
                   bool whole = false);

};

// The seeds `list` names: seeds and ranges apart by commas ("41-140",
// "1000-1999,5"); nothing when it is malformed.
std::optional<std::vector<uint32_t>> SeedsOf(const QString& list) {
  std::vector<uint32_t> seeds;
  for (const QString& item : list.split(',', Qt::SkipEmptyParts)) {
    const QStringList ends = item.trimmed().split('-');
    bool firstOk = false, lastOk = false;
    const uint32_t first = ends.front().toUInt(&firstOk);
    const uint32_t last = ends.back().toUInt(&lastOk);
    if (ends.size() > 2 || !firstOk || !lastOk || last < first) return std::nullopt;
    for (uint64_t s = first; s <= last; ++s) seeds.push_back(static_cast<uint32_t>(s));
  }
  return seeds;
}
}  // namespace

// Every tool, then every construction token on what they drew, then drags
// and nudges that move the constructions' arguments, an animation run, the
// commands, and undo a few steps back.
TEST_F(IncrementalEdits, EveryToolAndEveryConstruction) {
  ProgramEdits& e = Edits(11);
  int step = 0;
  PlaceEveryKind(e, step);
  for (int32_t token = ConstructionTokens::kFirstToken; token < ConstructionTokens::kLastToken; ++token) {
    SCOPED_TRACE(token);
    const std::string made = Do(++step, [&] { return e.Construct(token); });
    EXPECT_FALSE(made.empty()) << "nothing to make construction " << token << " on";
    // A union joins its two points and keeps no construction.
    if (token != 1) EXPECT_GT(LiveConstructionsOf(token), 0) << made;
  }
  for (int k = 0; k < 6; ++k) {
    Do(++step, [&] { return e.DragPoint(); });
    Do(++step, [&] { return e.DragElement(); });
    Do(++step, [&] { return e.Nudge(); });
  }
  Do(++step, [&] { return e.AnimateAndRun(); });
  Do(++step, [&] { return e.Style(); });
  Do(++step, [&] { return e.Label(); });
  Do(++step, [&] { return e.GroupABand(); });
  Do(++step, [&] { return e.CopyPaste(); });
  Do(++step, [&] { return e.Delete(); });
  for (int k = 0; k < 8 && UndoModule::NbrTempoUndo > 0 && !failed; ++k) Do(++step, [&] { return e.Undo(); });
}

// The constructions and an animation of the first layer follow its points
// while the second layer is current: edits in the second, the first moved
// and restyled underneath, animations run in both. With `everyPass`, each
// pass of the animations is checked too.
void IncrementalEdits::NotCurrentLayer(bool everyPass) {
  ProgramEdits& e = Edits(23);
  if (everyPass) e.Pass = e.Step;
  int step = 0;
  PlaceEveryKind(e, step);
  for (int32_t token = ConstructionTokens::kFirstToken; token < ConstructionTokens::kLastToken; token += 3)
    Do(++step, [&] { return e.Construct(token); });
  Do(++step, [&] { return e.AnimateAndRun(); });
  Do(++step, [&] { return e.SwitchLayer(); });
  ASSERT_NE(G::CurrentLayerIndex, 1);
  for (int k = 0; k < 30 && !failed; ++k) {
    Do(++step, [&] { return e.EditAnotherLayer(); });
    Do(++step, [&] { return e.PlaceElement(k % ProgramEdits::kElementTools); });
    if (k % 5 == 0) Do(++step, [&] { return e.Construct(e.Pick(ConstructionTokens::kLastToken)); });
    if (k % 7 == 0) Do(++step, [&] { return e.AnimateAndRun(); });
    if (k % 9 == 0) Do(++step, [&] { return e.Undo(); });
  }
}

TEST_F(IncrementalEdits, ALayerThatIsNotCurrent) { NotCurrentLayer(false); }

TEST_F(IncrementalEdits, ALayerThatIsNotCurrentAtEveryAnimationPass) { NotCurrentLayer(true); }

// Runs of edits at random, each checked as `checked` says.
// With `varied`, a long run must reach well beyond placing elements.
size_t IncrementalEdits::RandomRun(uint32_t seed, int steps, Checked checked, bool varied, bool newer, bool whole) {
  SCOPED_TRACE(seed);
  ProgramEdits& e = Edits(seed);
  e.newerKinds = newer;
  if (whole) {
    AddWholenessEdits();
    // QUILLORA_EDIT_WHOLENESS may name the kinds drawn ("degeneration,result").
    const QString kinds = qEnvironmentVariable("QUILLORA_EDIT_WHOLENESS");
    if (kinds != "1") wholeness->kinds = kinds.toStdString();
    // QUILLORA_EDIT_WHOLE_CHECKS=0 leaves WholeDrawing's checks out.
    wholeChecks = qEnvironmentVariable("QUILLORA_EDIT_WHOLE_CHECKS") != "0";
  }
  if (checked == Checked::EveryPassToo) e.Pass = e.Step;
  if (checked == Checked::AfterEachEdit) e.Step = [](const std::string&) {};
  std::set<std::string> kinds;
  for (int step = 1; step <= steps && !failed; ++step) kinds.insert(Do(step, [&] { return e.Next(); }));
  if (varied && steps >= 100 && !failed) EXPECT_GE(kinds.size(), 25u);
  return kinds.size();
}

// Points that constructions stand on deleted among the other edits (seed
// 5000 deleted the origin of a divided segment whose division point carried
// a perpendicular, which stayed behind, frozen, on the lost side): after every
// edit nothing live stands on a deleted element, and the listing names none.
TEST_F(IncrementalEdits, RandomEditsDeletingPointsThatConstructionsUse) {
  RandomRun(5000, 150, Checked::EveryStep, true, true);
}

TEST_F(IncrementalEdits, RandomEditsThroughTheProgramsEntryPoints) {
  RandomRun(2, 150, Checked::EveryStep);
  TearDown();
  SetUp();
  RandomRun(3, 150, Checked::EveryStep);
}

TEST_F(IncrementalEdits, RandomEditsLeaveNoStalePixelsAfterADrag) { RandomRun(4, 23, Checked::AfterEachEdit); }

// Among them an elliptic arc whose connection point a closed path starts
// from, the path's closing joint aligned on it.
TEST_F(IncrementalEdits, RandomEditsOfALayerNotCurrent) { RandomRun(6, 36, Checked::EveryStep); }

// Among them an n-sector's result segment deleted, whose slot a polygon
// side then takes, and an alignment of a construction's result.
TEST_F(IncrementalEdits, RandomEditsWithAResultDeletedAndItsSlotTaken) { RandomRun(7, 97, Checked::EveryStep); }

TEST_F(IncrementalEdits, RandomEditsAtEveryAnimationPass) { RandomRun(2, 150, Checked::EveryPassToo); }

// Among them a deletion that damages no pixel, after which the frames still
// follow.
TEST_F(IncrementalEdits, RandomEditsWithADeletionThatPaintsNothing) { RandomRun(26, 60, Checked::EveryStep); }

// Among them a union that hands a circle or an ellipse another point, which
// the constructions reading it follow in the same redraw.
TEST_F(IncrementalEdits, RandomEditsWithAUnionThatMovesAConic) { RandomRun(38, 130, Checked::EveryStep); }

// Among them a union after which an elliptic arc's connection point, read
// by an alignment, is placed again before the whole order runs; and that arc
// hidden by an animation while the constructions' graph was worked out, then
// shown again at the animation's end.
TEST_F(IncrementalEdits, RandomEditsWithAnArcHiddenByAnAnimation) { RandomRun(30, 150, Checked::EveryStep); }

// Among them arrow-key nudges of a labelled segment under the mouse, whose
// label stands where its own pen puts it whatever the hover mark.
TEST_F(IncrementalEdits, RandomEditsWithANudgeOfALabelledSegmentUnderTheMouse) {
  RandomRun(56, 150, Checked::EveryStep);
  TearDown();
  SetUp();
  RandomRun(57, 150, Checked::EveryStep);
}

// Among them a drag of a point that a path's curve is drawn from four
// times, across the axis to its mirror image.
TEST_F(IncrementalEdits, RandomEditsWithACurveOnOnePointDraggedAcrossTheAxis) {
  RandomRun(85, 32, Checked::EveryStep);
}

// Among them a division's point aligned by a construction that took a slot
// below the division's, which must still go after the division.
TEST_F(IncrementalEdits, RandomEditsWithADivisionsPointAlignedFromALowerSlot) {
  RandomRun(1544, 143, Checked::EveryStep);
}

// Among them an undo to a step written while an element with arrow heads
// was selected but not yet drawn so (a circle, a curve): the heads read
// back keep the colour of the drawing before, and the redraw after the
// undo, which paints nothing of the element, places them again.
TEST_F(IncrementalEdits, RandomEditsWithAnUndoOfArrowHeadsNotYetDrawnSelected) {
  RandomRun(3978, 102, Checked::EveryStep);
  TearDown();
  SetUp();
  RandomRun(3972, 98, Checked::EveryStep);
}

// Among them an undo to a step that holds an elliptic arc's connection
// point away from the arc's end, the point a curve is also drawn from
// (which gives it the curve's role in its kind): the redraw after the undo
// puts it back at the arc's end, as a redraw of everything does.
TEST_F(IncrementalEdits, RandomEditsWithAnUndoOfAnArcsConnectionPointACurveIsDrawnFrom) {
  RandomRun(3026, 37, Checked::EveryStep);
}

// Among them a chain built on a segment whose origin is then deleted: the
// constructions that lost it go with their results, none of which painted a
// pixel, while only the hover mark changes on the backdrop; the layer's
// frame and the drawing's still leave out what went.
TEST_F(IncrementalEdits, RandomEditsDeletingWhatPaintedNothingUnderAHoverMark) {
  ProgramEdits::FigureEditsByDefault = true;
  RandomRun(33475, 84, Checked::EveryStep, false, true);
  ProgramEdits::FigureEditsByDefault = false;
}

// Among them the animation command on a point that a cycle of
// constructions places (a perpendicular's foot a path's joint takes, the
// path's curve divided), its trajectory picked and no aspect chosen: the
// command's construction, waiting on the cycle while it was picked, goes,
// and the cycle, which reads and places the very same as before, does not
// run again in a full evaluation either.
TEST_F(IncrementalEdits, RandomEditsAbandoningAnAnimationOnACycle) {
  ProgramEdits::FigureEditsByDefault = true;
  RandomRun(33111, 108, Checked::EveryStep, false, true);
  ProgramEdits::FigureEditsByDefault = false;
}

// Among them undos to steps holding a cycle of constructions (an
// alignment among them) whose aligned point a tangent before the cycle
// places: read back, the tangent puts the point at its place, and the
// cycle moves it back onto its line as it did when the step was written.
TEST_F(IncrementalEdits, RandomEditsWithAnUndoOfACycleOnATangentsPoint) { RandomRun(3776, 131, Checked::EveryStep); }

// The same with a path's curves, whose heads the path places, among the
// newer kinds of edit with figures carrying constructions converted: a
// polygon whose sides show heads, turned into curves that stay selected,
// then an undo to a step that holds the curves' heads in the colour of a
// drawing without the mark. The redraw after the undo, which paints
// nothing of the path, places them again.
TEST_F(IncrementalEdits, RandomFigureEditsWithAnUndoOfAPathsHeadsNotYetDrawnSelected) {
  struct FigureEdits {
    FigureEdits() { ProgramEdits::FigureEditsByDefault = true; }
    ~FigureEdits() { ProgramEdits::FigureEditsByDefault = false; }
  } figures;
  const struct {
    uint32_t seed;
    int steps;
  } runs[] = {{30220, 133}, {30461, 102}, {30728, 113}};
  for (size_t k = 0; k < std::size(runs); ++k) {
    if (k > 0) {
      TearDown();
      SetUp();
    }
    failed = false;
    RandomRun(runs[k].seed, runs[k].steps, Checked::EveryStep, false, true);
  }
}

// Evaluated whole at every redraw, among them a drag step that gives a
// large circle another frame although no pixel of it changes: the layer's
// frame follows.
TEST_F(IncrementalEdits, RandomEditsEvaluatedWholeWithAFrameThatChangesNoPixel) {
  IncrementalRedraw::Scope whole(false);
  RandomRun(3388, 48, Checked::EveryStep);
}

// A construction's result point taken by a curve or a path as its origin
// (which gives the point the curve's role and nothing else), then deleted:
// the construction has lost its result and is retired, so the point placed
// next in the freed slot stays where it is placed, in the redraw that
// follows the edit and in a full evaluation alike.
TEST_F(IncrementalEdits, AResultPointTakenByACurveThenDeletedRetiresItsConstruction) {
  using namespace CGraphModule;
  for (const char* tool : {"MenuBezier", "MenuPathBeziers"}) {
    SCOPED_TRACE(tool);
    Edits(1);
    TLayer& L = layer();
    const auto pixel = [&](double x, double y) { return PixelOf(x, y); };
    int step = 0;
    const auto segment = [&](TPt a, TPt b) {
      DoToolMenu("MenuSegment");
      ProgramEdits::Click(a);
      ProgramEdits::Click(b);
      DoIdle();
      return "a segment drawn";
    };
    const TPt a = pixel(5, 5), b = pixel(35, 25), d = pixel(5, 25), f = pixel(35, 5);
    Do(++step, [&] { return segment(a, b); });
    Do(++step, [&] { return segment(d, f); });
    std::vector<int32_t> drawn;
    for (int32_t k = 0; k <= L.SegmentsIndex; ++k)
      if (!IsOfKind(L.SegmentAt(k).Kind, CanbeDeleted)) drawn.push_back(k);
    ASSERT_EQ(drawn.size(), 2u);
    const int32_t first = drawn[0], second = drawn[1];
    Do(++step, [&] {
      ProgramEdits::Hover({Segment, first});
      EXPECT_TRUE(canvas().Event_ContextualMenuAction("intersegseg"));
      ProgramEdits::PressOn({Segment, second});
      return "the construction intersegseg";
    });
    int32_t made = -1;
    for (int32_t k = 0; k <= L.FunctionsIndex; ++k)
      if (SlotTable::Slot(L.Functions, k).FunctionToken == 2 && SlotTable::Slot(L.Functions, k).IsEvaluated()) made = k;
    ASSERT_GE(made, 0);
    const int32_t result = SlotTable::Slot(L.Functions, made).ResultatsIndex.at(0);
    const TPt at = ProgramEdits::PixelOfPoint(result);
    Do(++step, [&] {
      DoToolMenu(tool);
      for (const TPt& p : {at, pixel(12, 28), pixel(28, 28), pixel(38, 15)}) ProgramEdits::Click(p);
      DoIdle();
      return "a curve drawn from the result point";
    });
    // The curve starts from the result point.
    bool taken = false;
    for (int32_t k = 0; k <= L.BeziersIndex; ++k) {
      const TBezier& curve = SlotTable::Slot(L.Beziers, k);
      taken = taken || (!IsOfKind(curve.Kind, CanbeDeleted) && curve.Org == result);
    }
    ASSERT_TRUE(taken);
    Do(++step, [&] {
      ProgramEdits::Hover({Point, result});
      shell.answers = {YesPressed};
      canvas().Event_KeyDown(Qt::Key_Delete, Qt::NoModifier);
      shell.answers.clear();
      return "the result point deleted";
    });
    ASSERT_TRUE(IsOfKind(L.PointAt(result).Kind, CanbeDeleted));
    EXPECT_TRUE(IsOfKind(SlotTable::Slot(L.Functions, made).Kind, CanbeDeleted));
    Do(++step, [&] {
      DoToolMenu("MenuPoint");
      ProgramEdits::Click(pixel(20, 3));
      DoIdle();
      return "a point placed";
    });
    // The point took the freed slot and stays where it was placed.
    ASSERT_FALSE(IsOfKind(L.PointAt(result).Kind, CanbeDeleted));
    EXPECT_NEAR(L.PointAt(result).PP.xx, 20.0, 1e-9);
    EXPECT_NEAR(L.PointAt(result).PP.yy, 3.0, 1e-9);
    if (HasFailure()) return;
    TearDown();
    SetUp();
  }
}

// Among them a curve copied and pasted, drawn before an elliptic arc
// whose end a union then hands it, and a nudge of one of the arc's points:
// the curve follows the end in the same redraw, though it comes first in
// the drawing order. These runs convert and restyle figures too, as the
// runs over chosen seeds do.
TEST_F(IncrementalEdits, RandomEditsWithACurveOnTheEndOfAnArcDrawnAfterIt) {
  ProgramEdits::FigureEditsByDefault = true;
  for (const bool incremental : {true, false}) {
    IncrementalRedraw::Scope mode(incremental);
    TearDown();
    SetUp();
    failed = false;
    RandomRun(30598, 13, Checked::EveryStep, false, true);
  }
  ProgramEdits::FigureEditsByDefault = false;
}

// Evaluated whole at every redraw, among them edits of a layer that is not
// current which move an arc's connection point by hand, each put back at
// its arc's end as a redraw of everything puts it: one that a curve starts
// from (its kind no longer says it is a connection point), and one that
// another arc is centred on, which that arc is derived from only once it
// is back.
TEST_F(IncrementalEdits, RandomEditsEvaluatedWholeWithAConnectionPointMovedByHand) {
  IncrementalRedraw::Scope whole(false);
  RandomRun(3482, 145, Checked::EveryStep);
  TearDown();
  SetUp();
  failed = false;
  RandomRun(2805, 101, Checked::EveryStep);
}

// Among them a construction's point that an arc is drawn from moved by a
// whole evaluation (an edit of a layer that is not current, evaluated whole
// at every redraw; an animation's run): the constructions on that arc read
// it drawn from where the construction puts the point.
TEST_F(IncrementalEdits, RandomEditsWithAnArcOnAConstructionsPoint) {
  const struct {
    bool incremental;
    uint32_t seed;
    int steps;
  } runs[] = {{false, 3485, 83}, {true, 2399, 118}};
  for (const auto& run : runs) {
    IncrementalRedraw::Scope mode(run.incremental);
    TearDown();
    SetUp();
    failed = false;
    RandomRun(run.seed, run.steps, Checked::EveryStep);
  }
}

// A long run (seed 7000): an arc ending in an arrow head, marked by the
// hover as a tool's press comes, in a repair that also draws it again in its
// place without its mark; its mark is then shown again from the pixels it
// showed before, and the arc still evaluated with it (its head in the
// selection colour), as a redraw of everything leaves it.
TEST_F(IncrementalEdits, ALongRunWithAHeadedArcMarkedAsItIsDrawnAgain) {
  // As the runs over chosen seeds make them.
  struct FigureEdits {
    FigureEdits() { ProgramEdits::FigureEditsByDefault = true; }
    ~FigureEdits() { ProgramEdits::FigureEditsByDefault = false; }
  } figures;
  for (const bool incremental : {true, false}) {
    IncrementalRedraw::Scope mode(incremental);
    TearDown();
    SetUp();
    failed = false;
    RandomRun(7000, 394, Checked::EveryStep, false, true);
  }
}

// Among them figures converted: a polygon placed on the end of an elliptic
// arc whose focus is the end of an arc of a circle, then a drag of that
// circle's centre, which is a vertex of the polygon as well (seed 70). And,
// checked at every pass of the animations, a path's curve carrying a
// division hidden by an animation while the pass runs (seed 2026).
TEST_F(IncrementalEdits, RandomFigureEditsWithArcsOnArcsAndAHiddenCurve) {
  struct FigureEdits {
    FigureEdits() { ProgramEdits::FigureEditsByDefault = true; }
    ~FigureEdits() { ProgramEdits::FigureEditsByDefault = false; }
  } figures;
  RandomRun(70, 8, Checked::EveryStep, false, true);
  TearDown();
  SetUp();
  failed = false;
  RandomRun(2026, 16, Checked::EveryPassToo, false, true);
}

// Random runs with the edits that leave nothing half alive, members of
// figures swapped and converted among them: the curve of a closed path
// swapped (seed 7000, edit 118) and a side of a polygon swapped (seed 7001)
// change how their figure goes round, which its redraw must be told of.
TEST_F(IncrementalEdits, RandomEditsSwappingMembersOfFigures) {
  struct FigureEdits {
    FigureEdits() { ProgramEdits::FigureEditsByDefault = true; }
    ~FigureEdits() { ProgramEdits::FigureEditsByDefault = false; }
  } figures;
  RandomRun(7000, 125, Checked::EveryStep, false, true, true);
  TearDown();
  SetUp();
  failed = false;
  RandomRun(7001, 150, Checked::EveryStep, false, true, true);
}

// Random runs over seeds chosen from outside, to look beyond the seeds above:
// QUILLORA_EDIT_SEEDS names them (see SeedsOf), QUILLORA_EDIT_STEPS the edits
// of each run (150), QUILLORA_EDIT_PASSES=1 checks each pass of the
// animations too. The edits that must leave nothing half alive
// (WholenessEdits) come among the others, with their checks after every
// edit (WholeDrawing), unless QUILLORA_EDIT_WHOLENESS=0; it may also name
// the kinds of them drawn (WholenessEdits::kKinds, apart by commas), and
// QUILLORA_EDIT_WHOLE_CHECKS=0 leaves out WholeDrawing's checks. Every seed runs; the
// ones that differ are listed at the end. Skipped when no seeds are named.
TEST_F(IncrementalEdits, RandomRunsOverChosenSeeds) {
  if (!qEnvironmentVariableIsSet("QUILLORA_EDIT_SEEDS")) GTEST_SKIP() << "QUILLORA_EDIT_SEEDS names no seeds";
  // These runs convert and restyle figures that carry constructions and
  // texts as well.
  ProgramEdits::FigureEditsByDefault = true;
  const std::optional<std::vector<uint32_t>> seeds = SeedsOf(qEnvironmentVariable("QUILLORA_EDIT_SEEDS"));
  ASSERT_TRUE(seeds) << "QUILLORA_EDIT_SEEDS: seeds and ranges apart by commas, such as 41-140 or 1000-1999,5";
  const int steps =
      qEnvironmentVariableIsSet("QUILLORA_EDIT_STEPS") ? qEnvironmentVariableIntValue("QUILLORA_EDIT_STEPS") : 150;
  ASSERT_GT(steps, 0) << "QUILLORA_EDIT_STEPS";
  const Checked checked =
      qEnvironmentVariableIntValue("QUILLORA_EDIT_PASSES") == 1 ? Checked::EveryPassToo : Checked::EveryStep;
  const bool whole = qEnvironmentVariable("QUILLORA_EDIT_WHOLENESS") != "0";
  std::vector<uint32_t> differ;
  // Seeds whose runs made few kinds of edit: told, not failed, since a
  // seed chosen from outside may well draw mostly one thing.
  size_t narrow = 0;
  for (size_t k = 0; k < seeds->size(); ++k) {
    const uint32_t seed = (*seeds)[k];
    if (k > 0) {
      TearDown();
      // The undo snapshots of the seeds before go: a thousand runs would
      // leave gigabytes of them in the one folder of this test.
      for (const QFileInfo& f : QDir(undoFolder_.path()).entryInfoList(QDir::Files)) QFile::remove(f.filePath());
      SetUp();
    }
    failed = false;
    // Named before it runs: a run that stops the program is found by it.
    std::printf("seed %u\n", seed);
    std::fflush(stdout);
    const size_t kinds = RandomRun(seed, steps, checked, false, true, whole);
    if (failed) differ.push_back(seed);
    else if (steps >= 100 && kinds < 25) ++narrow;
  }
  std::string listed;
  for (uint32_t seed : differ) listed += " " + std::to_string(seed);
  ProgramEdits::FigureEditsByDefault = false;
  std::printf("seeds run: %zu, differ: %zu%s\n", seeds->size(), differ.size(), listed.c_str());
  if (narrow > 0) std::printf("seeds whose runs made fewer than 25 kinds of edit: %zu\n", narrow);
  std::fflush(stdout);
  EXPECT_TRUE(differ.empty()) << "seeds that differ:" << listed;
}
