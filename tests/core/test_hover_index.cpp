// The hover search measures only what its index lists about the mouse, and
// the index follows the layers' journals; it must find what the plain walk
// over every element finds. Drawings made and edited at random through the
// program's own entry points (every tool, drags, nudges, constructions,
// deletions, undo, copy and paste, bands, styles, a switch of the current
// layer and edits of a layer that is not current), searched after every
// edit at many mouse places with each modifier key: the same candidate,
// distance and parameters, and the same hover marks, copy numbers and
// counters left behind.
#include "support/IncrementalFixture.h"

#include "model/editing/TObject.h"
#include "hover/HoverIndex.h"
#include "hover/HoverSearch.h"
#include "model/layers/ChangeJournal.h"
#include "model/layers/LayerWalks.h"
#include "model/style/StrokeStyleFields.h"
#include "platform/Framework.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <bit>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace CGraphModule;

namespace {
// What one search leaves that the index could get wrong.
struct Left {
  uint64_t kind = 0;
  int32_t index = 0;
  uint64_t best = 0;
  std::vector<uint64_t> args;     // every element's parameter of the spot found
  std::vector<uint64_t> kinds;    // every kind word of the layer
  std::vector<int32_t> copies;    // every point's copy number
  std::vector<int32_t> counters;  // the canvas's counters

  bool operator==(const Left&) const = default;
};

template <typename T>
std::vector<int32_t> Live(const Table<T>& table, int32_t highest) {
  std::vector<int32_t> live;
  for (int32_t i = 0; i <= LayerWalks::LastSlot(table, highest); ++i)
    if (LayerWalks::IsLive(table, i)) live.push_back(i);
  return live;
}

template <typename T, typename F>
void Each(const Table<T>& table, F&& f) {
  for (const auto& e : table)
    if (e) f(*e);
}

class HoverIndexTest : public IncrementalFixture {
protected:
  void TearDown() override {
    HoverIndexOn = true;
    HoverIndex::SetBuildBehindFrom(HoverIndex::kBuildBehindFrom);
    HoverIndex::Live().Forget();
    IncrementalFixture::TearDown();
  }

  std::mt19937 rng{20261219};
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  static void ForgetArgs() {
    TLayer& L = LayerModule::Current();
    Each(L.Segments, [](TSegment& s) { s.TArg = -1; });
    Each(L.Circles, [](TCircle& c) { c.TArg = -1; });
    Each(L.Ellipses, [](TEllipse& e) { e.TArg = -1; });
    Each(L.Beziers, [](TBezier& b) { b.TArg = -1; });
  }

  Left Find(const TPt& mouse, char mode, bool indexed) {
    HoverIndexOn = indexed;
    ForgetArgs();
    const HoverCandidate c = FindNearest(canvas(), mouse, mode);
    HoverIndexOn = true;
    Left left;
    left.kind = c.kind;
    left.index = c.index;
    left.best = std::bit_cast<uint64_t>(c.best);
    const TLayer& L = LayerModule::Current();
    auto word = [&](const auto& e) { left.kinds.push_back(uint64_t{e.Kind}); };
    auto arg = [&](const auto& e) {
      left.args.push_back(std::bit_cast<uint64_t>(e.TArg));
      word(e);
    };
    Each(L.Points, [&](const TPoint& p) {
      word(p);
      left.copies.push_back(p.CopiedAsPoint);
    });
    Each(L.Segments, arg);
    Each(L.Circles, arg);
    Each(L.Ellipses, arg);
    Each(L.Beziers, arg);
    Each(L.Polygones, word);
    Each(L.PolyBeziers, word);
    Each(L.Groups, word);
    const TCanvas& k = canvas();
    left.counters = {k.NbrPoints, k.NbrCalculatedPoints, k.NbrSegments, k.NbrCircles, k.NbrEllipses,
                     k.NbrBeziers,  k.NbrFunctions,        k.NbrGroups,   int32_t{CurLayerImageExist}};
    return left;
  }

  // A control pixel over the drawing, on a point or a few pixels off one,
  // or on a vertex of a curve.
  TPt Somewhere() {
    const TLayer& L = layer();
    const TEchelle& E = LiveScale();
    const TPt shift = canvas().Shift;
    const int kind = Pick(4);
    if (kind == 0 || L.Points.empty()) return TPt(Pick(440) - 20, Pick(340) - 20) + shift;
    const std::vector<int32_t> circles = Live(L.Circles, L.CirclesIndex);
    if (kind == 3 && !circles.empty()) {
      const TCircle& c = *L.Circles[size_t(circles[size_t(Pick(int(circles.size())))])];
      const TPtDbl centre = L.PointAt(c.Center).PP;
      const double a = Pick(628) / 100.0, r = (L.PointAt(c.Org).PP - centre).Len();
      return TPtDbl(centre.xx + r * std::cos(a), centre.yy + r * std::sin(a)).Scale(E) + TPt(Pick(5) - 2, Pick(5) - 2);
    }
    const TPt p = L.PointAt(Pick(int(L.Points.size()))).PP.Scale(E);
    return p + TPt(Pick(9) - 4, Pick(9) - 4);
  }

  // At `count` places: the marks of a search at another place first (as a
  // mouse move before leaves them), then the search with the index and
  // the plain walk from the same marks.
  bool SameAtManyPlaces(int count, const std::string& after) {
    for (int k = 0; k < count; ++k) {
      const TPt before = Somewhere() - canvas().Shift, mouse = Somewhere();
      const char mode = "XSG"[Pick(3)];
      canvas().Event_MouseMove(before.x, before.y, Qt::ShiftModifier);
      const Left indexed = Find(mouse, mode, true);
      canvas().Event_MouseMove(before.x, before.y, Qt::ShiftModifier);
      const Left plain = Find(mouse, mode, false);
      if (indexed == plain) continue;
      const std::string stale = HoverIndex::Live().Stale(layer());
      HoverIndex::Live().Forget();
      canvas().Event_MouseMove(before.x, before.y, Qt::ShiftModifier);
      const Left rebuilt = Find(mouse, mode, true);
      ADD_FAILURE() << "after " << after << ", mouse " << mouse.x << "," << mouse.y << " mode " << mode << ": found "
                    << indexed.kind << " " << indexed.index << " instead of " << plain.kind << " " << plain.index
                    << (indexed.args != plain.args ? ", other parameters" : "")
                    << (indexed.kinds != plain.kinds ? ", other kind words" : "")
                    << (indexed.copies != plain.copies ? ", other copy numbers" : "")
                    << (indexed.counters != plain.counters ? ", other counters" : "")
                    << (rebuilt == plain ? "; an index built anew finds it" : "; an index built anew misses it too")
                    << "; stale: " << stale;
      return false;
    }
    return true;
  }

  void RandomRun(uint32_t seed, int edits) {
    ProgramEdits e(shell, seed);
    for (int k = 0; k < edits; ++k) {
      const std::string what = "edit " + std::to_string(k) + ": " + e.Next();
      const uint64_t builds = HoverIndex::Live().Builds();
      HoverIndex::Live().Follow(layer(), LiveScale(), canvas());
      const std::string stale = HoverIndex::Live().Stale(layer());
      EXPECT_EQ(stale, "") << what << (HoverIndex::Live().Builds() != builds ? " (built anew)" : "");
      if (!stale.empty()) return;
      if (!SameAtManyPlaces(30, what)) return;
    }
  }
};

// A mark kept for the reader at its own pace outlives the redraw's clearing,
// is taken once, and a slot marked again and again is kept once: past the
// limit the list is left with each slot once, however many there are (the
// mark of a path of many curves names them all and their points).
TEST(HoverJournalReader, KeepsTheMarksUntilTakenAndBoundsThem) {
  ChangeJournal j;
  EXPECT_TRUE(j.TakeLater().everything);  // a new layer: nothing seen yet
  // Until a redraw clears "everything", writes may go unmarked.
  EXPECT_TRUE(j.TakeLater().everything);
  j.Clear();
  EXPECT_TRUE(j.TakeLater().everything);
  EXPECT_FALSE(j.TakeLater().everything);
  j.MarkPoint(3);
  j.MarkElement(Segment, 4);
  j.Clear();
  ChangeJournal::Later later = j.TakeLater();
  EXPECT_FALSE(later.everything);
  EXPECT_FALSE(later.structure);
  EXPECT_EQ(later.points, std::vector<int32_t>{3});
  ASSERT_EQ(later.elements.size(), 1u);
  EXPECT_EQ(later.elements[0], (ChangeJournal::Element{Segment, 4}));
  EXPECT_TRUE(j.TakeLater().points.empty());
  j.MarkStructure();
  EXPECT_TRUE(j.TakeLater().structure);
  for (size_t k = 0; k <= ChangeJournal::kLaterLimit; ++k) j.MarkPoint(1);
  later = j.TakeLater();
  EXPECT_FALSE(later.everything);
  EXPECT_FALSE(later.points.empty());
  EXPECT_LE(later.points.size(), 2u);
  EXPECT_EQ(std::count(later.points.begin(), later.points.end(), 1), std::ptrdiff_t(later.points.size()));
  const int32_t many = static_cast<int32_t>(ChangeJournal::kLaterLimit) * 3;
  for (int round = 0; round < 2; ++round)
    for (int32_t k = 0; k < many; ++k) {
      j.MarkPoint(k);
      j.MarkElement(Bezier, k);
    }
  later = j.TakeLater();
  EXPECT_FALSE(later.everything);
  std::sort(later.points.begin(), later.points.end());
  later.points.erase(std::unique(later.points.begin(), later.points.end()), later.points.end());
  EXPECT_EQ(later.points.size(), size_t(many));
  // Never more than twice the slots named.
  EXPECT_LE(later.elements.size(), 2 * size_t(many));
}

TEST_F(HoverIndexTest, FindsWhatTheWalkFindsAfterRandomEdits) { RandomRun(7, 70); }

TEST_F(HoverIndexTest, FindsWhatTheWalkFindsAfterOtherRandomEdits) { RandomRun(31, 70); }

// Zoomed in and scrolled: the index is laid out anew at the new scale.
TEST_F(HoverIndexTest, FindsWhatTheWalkFindsZoomedAndScrolled) {
  ProgramEdits e(shell, 13);
  for (int k = 0; k < 25; ++k) e.Next();
  ASSERT_TRUE(SameAtManyPlaces(60, "the edits"));
  canvas().Event_ContextualMenuAction("ZoomPlus");
  canvas().Shift = canvas().Shift + TPt(37, 21);
  EXPECT_TRUE(SameAtManyPlaces(200, "a zoom and a scroll"));
}

// The redraws of zooms in a row leave the index to the next mouse move,
// which builds it once for the last scale and finds what the walk finds.
TEST_F(HoverIndexTest, ZoomsInARowBuildTheIndexOnceAtTheNextMove) {
  ProgramEdits e(shell, 17);
  for (int k = 0; k < 20; ++k) e.Next();
  HoverIndex& index = HoverIndex::Live();
  canvas().Event_MouseMove(5, 5, Qt::NoModifier);
  const uint64_t builds = index.Builds();
  canvas().Event_ContextualMenuAction("ZoomPlus");
  canvas().Event_ContextualMenuAction("ZoomPlus");
  EXPECT_EQ(index.Builds(), builds);
  canvas().Event_MouseMove(7, 9, Qt::NoModifier);
  EXPECT_EQ(index.Builds(), builds + 1);
  EXPECT_TRUE(SameAtManyPlaces(60, "two zooms"));
}

// The steps of the layer's long loops (Framework::StepProbe).
int steps = 0;
void CountStep() { ++steps; }

// The search off the canvas that a zoom's redraw makes, the index owing a
// build for the new scale, takes every mark off and recounts the elements,
// and measures none of them: it walks the layer no further than taking the
// marks off and counting does (the walk over every element cost a zoom's
// first frame some 20 ms at 100,000 elements).
TEST_F(HoverIndexTest, TheSearchOffTheCanvasTakesTheMarksOffAndMeasuresNothing) {
  ProgramEdits e(shell, 11);
  for (int k = 0; k < 20; ++k) e.Next();
  TLayer& L = layer();
  for (int k = 0; k < 40; ++k)
    L.AddSegment(L.AddPoint(10.0 + k, 20.0, Point | Standard), L.AddPoint(30.0 + k, 40.0 + k % 7, Point | Standard),
                 Segment | Standard);
  canvas().UpdateDrawing();
  const uint64_t nothing = ~uint64_t{0};
  for (int k = 0; k < 200 && (!L.SelectedObject || L.SelectedObject->Type == nothing); ++k) {
    const TPt at = Somewhere() - canvas().Shift;
    canvas().Event_MouseMove(at.x, at.y, Qt::NoModifier);
  }
  ASSERT_TRUE(L.SelectedObject && L.SelectedObject->Type != nothing);
  canvas().Event_ContextualMenuAction("ZoomPlus");
  canvas().FinishPaintingBehind();
  ASSERT_FALSE(HoverIndex::Live().Fits(L, LiveScale()));
  int marked = 0;
  const auto count = [&](const auto& x) { marked += IsOfKind(x.Kind, Selected); };
  Each(L.Points, count);
  Each(L.Segments, count);
  Each(L.Circles, count);
  Each(L.Ellipses, count);
  Each(L.Beziers, count);
  Each(L.Polygones, count);
  Each(L.PolyBeziers, count);
  Each(L.Groups, count);
  EXPECT_EQ(marked, 0);
  EXPECT_EQ(L.SelectedObject->Type, nothing);
  const TCanvas& k = canvas();
  const std::vector<int32_t> counted = {k.NbrPoints, k.NbrSegments, k.NbrCircles, k.NbrEllipses, k.NbrBeziers};
  Framework::StepProbe = &CountStep;
  steps = 0;
  L.ResetTag(Selected);
  canvas().CurLayerStatistics();
  const int clearing = steps;
  steps = 0;
  SearchSelectedElement(canvas(), -10, -10);
  const int searched = steps;
  Framework::StepProbe = nullptr;
  EXPECT_EQ(counted, (std::vector<int32_t>{k.NbrPoints, k.NbrSegments, k.NbrCircles, k.NbrEllipses, k.NbrBeziers}));
  EXPECT_EQ(searched, clearing);
}

// A construction left waiting for its arguments when its tool ends goes, and
// the counts the view shows from the index follow: it is no longer counted.
TEST_F(HoverIndexTest, AConstructionAbandonedByItsToolLeavesTheCounts) {
  const int32_t a = layer().AddPoint(5.0, 5.0, Point | Standard);
  layer().AddPoint(9.0, 5.0, Point | Standard);
  canvas().UpdateDrawing();
  HoverIndex::Live().Follow(layer(), LiveScale(), canvas());
  ASSERT_EQ(canvas().NbrFunctions, 0);
  if (!layer().SelectedObject) layer().SelectedObject = std::make_unique<TObject>();
  layer().SelectedObject->Set(Point, a);
  ASSERT_TRUE(canvas().Event_ContextualMenuAction("twopointunion"));
  HoverIndex::Live().Follow(layer(), LiveScale(), canvas());
  ASSERT_EQ(canvas().NbrFunctions, 1);
  DoIdle();
  HoverIndex::Live().Follow(layer(), LiveScale(), canvas());
  EXPECT_EQ(canvas().NbrFunctions, 0);
}

// Points moved by more than a cell, the elements drawn from them placed
// again without a build: each is listed in the cells it lies in now and in
// no other (an element left in the cells it left would be measured for
// nothing, and the cells' lists would grow with every drag).
TEST_F(HoverIndexTest, MovedElementsLeaveNoListingBehind) {
  ProgramEdits e(shell, 5);
  for (int k = 0; k < 15; ++k) e.Next();
  HoverIndex& index = HoverIndex::Live();
  TLayer& L = layer();
  index.Follow(L, LiveScale(), canvas());
  const uint64_t builds = index.Builds();
  for (int round = 1; round <= 3; ++round) {
    for (int32_t i : Live(L.Points, L.PointsIndex)) {
      L.PointAt(i).PP = L.PointAt(i).PP + TPtDbl(3.7 * round, -2.1 * round);
      L.Changes.MarkPoint(i);
    }
    index.Follow(L, LiveScale(), canvas());
    EXPECT_EQ(index.Stale(L), "") << "round " << round;
  }
  EXPECT_EQ(index.Builds(), builds);
}

// A layer large enough that its build would hold the mouse (a quarter of a
// second at 100,000 elements) is built behind the moves, in slices between
// the events, once a zoom left the index owing a build: the moves meanwhile
// build nothing and find what the walk finds; a slice leaves the build under
// way, points moved and a segment added then are taken in, the loop ends the
// build, and once it is whole the moves find with it what the walk finds,
// the same marks left. The slice is bounded here by its steps, not by the
// clock, so that the build is under way at the edits on any machine.
TEST_F(HoverIndexTest, ALargeLayersBuildForANewViewIsMadeBehindTheMoves) {
  ProgramEdits e(shell, 23);
  for (int k = 0; k < 20; ++k) e.Next();
  TLayer& L = layer();
  for (int k = 0; k < 3000; ++k)
    L.AddSegment(L.AddPoint(5.0 + (k % 97) * 0.4, 8.0 + (k % 61) * 0.5, Point | Standard),
                 L.AddPoint(9.0 + (k % 89) * 0.45, 6.0 + (k % 53) * 0.6, Point | Standard), Segment | Standard);
  canvas().UpdateDrawing();
  HoverIndex& index = HoverIndex::Live();
  canvas().Event_MouseMove(5, 5, Qt::NoModifier);
  HoverIndex::SetBuildBehindFrom(8000);
  canvas().Event_ContextualMenuAction("ZoomPlus");
  canvas().FinishPaintingBehind();
  const uint64_t builds = index.Builds();
  EXPECT_TRUE(SameAtManyPlaces(20, "a zoom, the index built behind"));
  EXPECT_EQ(index.Builds(), builds) << "a move built the index";
  ASSERT_TRUE(index.BuildsBehind(L, LiveScale()));
  // One slice of the build, as an idle round of the loop makes one: a part
  // of the 9,000 slots and more.
  int steps = 0;
  EXPECT_FALSE(index.BuildBehind(L, [&] { return ++steps <= 500; })) << "a slice built the layer whole";
  ASSERT_TRUE(index.BuildsBehind(L, LiveScale()));
  for (int32_t i : Live(L.Points, L.PointsIndex))
    if (i % 3 == 0) {
      L.PointAt(i).PP = L.PointAt(i).PP + TPtDbl(1.5, -0.75);
      L.Changes.MarkPoint(i);
    }
  L.AddSegment(L.AddPoint(11.0, 12.0, Point | Standard), L.AddPoint(14.0, 9.0, Point | Standard), Segment | Standard);
  // Redrawn as a drag's step is, with no search off the canvas (a
  // command's, which gives the build up for the next move to begin).
  canvas().BackdropDrawed = false;
  canvas().Draw(true);
  EXPECT_TRUE(index.BuildsBehind(L, LiveScale())) << "the redraw gave the build up";
  // The rest in the loop's idle rounds, however many a machine needs.
  BuildIndexBehind();
  for (int rounds = 0; rounds < 100000 && index.BuildsBehind(L, LiveScale()); ++rounds)
    QCoreApplication::processEvents();
  ASSERT_FALSE(index.BuildsBehind(L, LiveScale())) << "the loop never ended the build";
  EXPECT_EQ(index.Builds(), builds + 1);
  index.Follow(L, LiveScale(), canvas());
  EXPECT_EQ(index.Stale(L), "");
  EXPECT_TRUE(SameAtManyPlaces(60, "the build behind whole"));
  // A layer below the size builds at the move, as before.
  HoverIndex::SetBuildBehindFrom(HoverIndex::kBuildBehindFrom);
  canvas().Event_ContextualMenuAction("ZoomPlus");
  canvas().FinishPaintingBehind();
  canvas().Event_MouseMove(9, 7, Qt::NoModifier);
  EXPECT_EQ(index.Builds(), builds + 2);
  EXPECT_FALSE(index.BuildsBehind(L, LiveScale()));
}

// A move that changes nothing re-places nothing: the index is built once,
// after the edit, and its later moves only take what they marked themselves.
TEST_F(HoverIndexTest, AMoveThatChangesNothingBuildsNothing) {
  ProgramEdits e(shell, 3);
  for (int k = 0; k < 10; ++k) e.Next();
  HoverIndex& index = HoverIndex::Live();
  canvas().Event_MouseMove(5, 5, Qt::NoModifier);
  const uint64_t builds = index.Builds();
  for (int k = 0; k < 50; ++k) {
    const TPt at = Somewhere() - canvas().Shift;
    canvas().Event_MouseMove(at.x, at.y, Qt::NoModifier);
  }
  EXPECT_EQ(index.Builds(), builds);
}
// A command on one element keeps its undo step without marking the drawing
// changed: the mouse move after it finds the element in the index as it
// was, with no build, and after the command's Undo (which reads the whole
// drawing back) finds it again. Through the context menu, as the user does.
TEST_F(HoverIndexTest, ACommandOnOneElementLeavesTheIndexUnbuiltAndItsUndoFindsTheElement) {
  const struct {
    const char* what;
    QString tag;
  } commands[] = {{"paste style", "pastestyle"}, {"element style", "elementstyle"}};
  for (const auto& command : commands) {
    SCOPED_TRACE(command.what);
    TearDown();
    SetUp();
    TLayer& L = layer();
    const int32_t source = L.AddSegment(L.AddPoint(2.0, 5.0, Point | Standard), L.AddPoint(12.0, 5.0, Point | Standard), Segment);
    const int32_t target =
        L.AddSegment(L.AddPoint(20.0, 20.0, Point | Standard), L.AddPoint(30.0, 20.0, Point | Standard), Segment);
    canvas().UpdateDrawing();
    const TPt onSource = PixelOf(7.0, 5.0), onTarget = PixelOf(25.0, 20.0);
    auto hoverOn = [&](const TPt& at) {
      canvas().Event_MouseMove(at.x, at.y, Qt::NoModifier);
      const TLayer& now = layer();
      return now.SelectedObject && now.SelectedObject->Type == Segment ? now.SelectedObject->Index : -1;
    };
    ASSERT_EQ(hoverOn(onSource), source);
    ASSERT_TRUE(canvas().Event_ContextualMenuAction("copystyle"));
    ASSERT_EQ(hoverOn(onTarget), target);
    HoverIndex& index = HoverIndex::Live();
    const uint64_t builds = index.Builds();
    shell.Answer<StrokeStyleFields>([](StrokeStyleFields& f) {
      f.SelectedStrokeSize = 5;
      return true;
    });
    const int32_t steps = UndoModule::NbrTempoUndo;
    ASSERT_TRUE(canvas().Event_ContextualMenuAction(command.tag));
    ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1);
    canvas().UpdateDrawing();
    EXPECT_EQ(hoverOn(onTarget + TPt(0, 1)), target);
    EXPECT_EQ(index.Builds(), builds) << "the command had the index built anew";
    EXPECT_EQ(index.Stale(L), "");
    EXPECT_EQ(hoverOn(onSource), source);

    ASSERT_TRUE(UndoModule::RestoreFromUndo());
    TLayer& back = layer();
    EXPECT_EQ(hoverOn(onTarget), target);
    EXPECT_EQ(index.Stale(back), "");
    EXPECT_EQ(hoverOn(onSource), source);
  }
}

}  // namespace
