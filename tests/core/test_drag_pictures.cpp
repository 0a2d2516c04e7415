// A drag paints what does not move once into still pictures and, at each
// step, only the moving elements between them; after the release the
// backdrop is bit for bit what a redraw of everything paints, whatever was
// dragged: a point with the segments drawn from it, a polygon by a side, a
// group, the argument of a construction whose result follows, in a layer
// with others above and below, and a drag whose later step changes
// something the pictures hold. The drag stays one undo step.
#include "DrawingGenerator.h"

#include "canvas/TCanvas.h"
#include "document/DocumentFile.h"
#include "document/DrawingAside.h"
#include "document/DragStepRecord.h"
#include "document/UndoModule.h"
#include "document/HeldUndoStep.h"
#include "document/RecoveryCopy.h"
#include "document/UndoSnapshots.h"
#include "model/editing/GroupMembership.h"
#include "model/editing/TMultiSelection.h"
#include "model/editing/TObject.h"
#include "model/elements/TCircle.h"
#include "model/elements/TPoint.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "geometry/KindWord.h"
#include "model/TBelong.h"
#include "model/layers/IncrementalRedraw.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "model/style/CurrentStyle.h"
#include "render/DisplayList.h"
#include "render/DragPictures.h"
#include "strings/ParlanCanvasContainer.h"
#include "support/DrawingFixture.h"
#include "support/IncrementalCheck.h"
#include "support/StillPictureDrags.h"

#include <gtest/gtest.h>

#include <QDir>
#include <functional>
#include <utility>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <ostream>
#include <sys/stat.h>

using namespace CGraphModule;

namespace {
namespace Pictures = DisplayList::DragPictures;

TEST_P(DragThroughStillPictures, LeavesWhatARedrawOfEverythingPaints) {
  TLayer& L = LayerModule::Current();
  TCanvas& c = LiveCanvas();
  TPt at = GetParam().grab(L);
  c.Event_MouseMove(at.x, at.y, Qt::NoModifier);
  ASSERT_TRUE(L.SelectedObject);
  ASSERT_NE(L.SelectedObject->Type, ~uint64_t{0}) << "nothing under the press";
  CopyFirst();
  const int32_t undoSteps = UndoModule::NbrTempoUndo;
  const std::vector<TPtDbl> was = Places(L);
  c.Event_MouseDown(at.x, at.y, Qt::NoModifier);
  int shared = 0;
  for (int k = 0; k < 8; ++k) {
    at = at + TPt(k % 2 ? 5 : -3, k % 3 ? 4 : -6);
    if (GetParam().outside && k == 5) {
      // A point the drag does not move moves too, as an animation would.
      const int32_t p = FirstSegmentEnd(L);
      L.PointAt(p).Shift(L, TPt(7, 3), LiveScale());
      L.ResetTag(AlreadyCopied);
      L.Changes.MarkPoint(p);
    }
    c.Event_MouseDrag(at.x, at.y, Qt::NoModifier);
    shared += Pictures::LastStepShared();
    if (GetParam().outside && k >= 5) EXPECT_FALSE(Pictures::LastStepShared()) << "step " << k;
  }
  // The pictures follow the journals: with the redraw that follows them
  // switched off, every step is the plain repair.
  if (IncrementalRedraw::On()) EXPECT_GE(shared, GetParam().outside ? 3 : 6) << "steps painted from the still pictures";
  c.Event_MouseUp(at.x, at.y, Qt::NoModifier);
  EXPECT_TRUE(IncrementalCheck::SameAsFromScratch(IncrementalCheck::TakeShown(), "the release",
                                                  DisplayList::MarksShownOver()));
  // One undo step, which gives the drawing back as it was.
  EXPECT_EQ(UndoModule::NbrTempoUndo, undoSteps + 1);
  UndoModule::RestoreFromUndo();
  TLayer& after = *LayerModule::Layers.at(static_cast<size_t>(GetParam().layer));
  ASSERT_EQ(Places(after).size(), was.size());
  for (size_t i = 0; i < was.size(); ++i) {
    EXPECT_EQ(Places(after)[i].xx, was[i].xx) << "point " << i;
    EXPECT_EQ(Places(after)[i].yy, was[i].yy) << "point " << i;
  }
}

// An Undo of the drag puts back the records of what the drag changed alone
// (what it moved, what the constructions placed from it, what moved beside
// it): the drawing is then byte for byte the one before the drag, the
// backdrop shows what a redraw of everything paints, and the step's file,
// not written again, is the copy a crash recovery reads.
TEST_P(DragThroughStillPictures, UndoPutsBackWhatTheDragChangedByteForByte) {
  TLayer& L = LayerModule::Current();
  TCanvas& c = LiveCanvas();
  const TPt grab = GetParam().grab(L);
  TPt at = grab;
  c.Event_MouseMove(at.x, at.y, Qt::NoModifier);
  ASSERT_NE(L.SelectedObject->Type, ~uint64_t{0}) << "nothing under the press";
  CopyFirst();
  // The element under the mouse carries the hover's mark in its kind word:
  // compared with the mouse back where it was.
  const QByteArray before = DrawingBytesWrittenQuietly();
  c.Event_MouseDown(at.x, at.y, Qt::NoModifier);
  for (int k = 0; k < 8; ++k) {
    at = at + TPt(k % 2 ? 5 : -3, k % 3 ? 4 : -6);
    if (GetParam().outside && k == 5) {
      const int32_t p = FirstSegmentEnd(L);
      L.PointAt(p).Shift(L, TPt(7, 3), LiveScale());
      L.ResetTag(AlreadyCopied);
      L.Changes.MarkPoint(p);
    }
    if (k == 0)
      FirstMove(at);
    else
      c.Event_MouseDrag(at.x, at.y, Qt::NoModifier);
  }
  c.Event_MouseUp(at.x, at.y, Qt::NoModifier);
  UndoModule::FinishHeldStep();
  const int32_t step = UndoModule::NbrTempoUndo;
  ASSERT_TRUE(DragStepRecord::Keeps(step));
  ASSERT_FALSE(DrawingBytesWrittenQuietly() == before) << "the drag changed nothing";
  ASSERT_TRUE(UndoModule::RestoreFromUndo());
  EXPECT_EQ(UndoModule::NbrTempoUndo, step - 1);
  c.Event_MouseMove(grab.x, grab.y, Qt::NoModifier);
  EXPECT_TRUE(DrawingBytesWrittenQuietly() == before) << "the drawing is not the one before the drag";
  EXPECT_TRUE(IncrementalCheck::SameAsFromScratch(IncrementalCheck::TakeShown(), "the undo",
                                                  DisplayList::MarksShownOver()));
  EXPECT_FALSE(QFile::exists(UndoModule::TempoFile(step)));
  ASSERT_TRUE(DocumentFile::LoadBytes(UndoModule::CurrentCopyFile()) == before)
      << "the step's file is not the copy for recovery, or the step was read whole";
  // A crash now: the recovery reads that copy, and gets the drawing back.
  DocumentFile::ReadFile(UndoModule::CurrentCopyFile(), false);
  SetCurrent(GetParam().layer);
  c.UpdateDrawing();
  c.Event_MouseMove(grab.x, grab.y, Qt::NoModifier);
  EXPECT_TRUE(DrawingBytesWrittenQuietly() == before) << "the copy does not read back to the drawing";
}

// After the release the copy for recovery is made of the drag's step and
// the records the drag wrote (not the drawing written again on the event
// loop): it is the drawing as it stands, byte for byte; the drag's Undo
// still reads back only what the drag changed, and the step's file then
// becomes the copy.
TEST_P(DragThroughStillPictures, TheCopyAfterTheReleaseIsTheDrawingAsItStands) {
  TLayer& L = LayerModule::Current();
  TCanvas& c = LiveCanvas();
  const TPt grab = GetParam().grab(L);
  TPt at = grab;
  c.Event_MouseMove(at.x, at.y, Qt::NoModifier);
  ASSERT_NE(L.SelectedObject->Type, ~uint64_t{0}) << "nothing under the press";
  CopyFirst();
  const QByteArray before = DrawingBytesWrittenQuietly();
  c.Event_MouseDown(at.x, at.y, Qt::NoModifier);
  for (int k = 0; k < 8; ++k) {
    at = at + TPt(k % 2 ? 5 : -3, k % 3 ? 4 : -6);
    if (GetParam().outside && k == 5) {
      const int32_t p = FirstSegmentEnd(L);
      L.PointAt(p).Shift(L, TPt(7, 3), LiveScale());
      L.ResetTag(AlreadyCopied);
      L.Changes.MarkPoint(p);
    }
    if (k == 0)
      FirstMove(at);
    else
      c.Event_MouseDrag(at.x, at.y, Qt::NoModifier);
  }
  c.Event_MouseUp(at.x, at.y, Qt::NoModifier);
  const int32_t step = UndoModule::NbrTempoUndo;
  ASSERT_TRUE(UndoModule::DrawingFromTheLastDrag() != nullptr) << "the copy would be the drawing written again";
  ASSERT_TRUE(TickStartsTheCopy());
  RecoveryCopy::Finish();
  const QByteArray after = DrawingBytesWrittenQuietly();
  ASSERT_FALSE(after == before) << "the drag changed nothing";
  EXPECT_TRUE(DocumentFile::LoadBytes(UndoModule::CurrentCopyFile()) == after) << "the copy is not the drawing";
  ASSERT_TRUE(DragStepRecord::Keeps(step));
  ASSERT_TRUE(UndoModule::RestoreFromUndo());
  c.Event_MouseMove(grab.x, grab.y, Qt::NoModifier);
  EXPECT_TRUE(DrawingBytesWrittenQuietly() == before) << "the drawing is not the one before the drag";
  EXPECT_FALSE(QFile::exists(UndoModule::TempoFile(step))) << "the step was read whole";
  EXPECT_TRUE(DocumentFile::LoadBytes(UndoModule::CurrentCopyFile()) == before);
}

// A drag right after a drag whose copy for recovery was made of its step
// and the records it wrote: the second drag's step is a second name of that
// copy too (where its records lie follows from the first step's), as is a
// third's after the second was undone (the copy is then the second's step);
// each Undo puts back the records of its drag alone, giving back the
// drawing as it stood before that drag, byte for byte.
class DragAfterACopy : public DragThroughStillPictures {};

TEST_P(DragAfterACopy, ADragAfterADragSharesTheCopyMadeOfTheFirst) {
  TLayer& L = LayerModule::Current();
  TCanvas& c = LiveCanvas();
  const TPt grab = GetParam().grab(L);
  c.Event_MouseMove(grab.x, grab.y, Qt::NoModifier);
  ASSERT_NE(L.SelectedObject->Type, ~uint64_t{0}) << "nothing under the press";
  CopyFirst();
  const QByteArray first = DrawingBytesWrittenQuietly();
  const auto drag = [&](TPt at) {
    c.Event_MouseDown(at.x, at.y, Qt::NoModifier);
    for (int k = 0; k < 6; ++k) {
      at = at + TPt(k % 2 ? 4 : -3, k % 3 ? 3 : -5);
      if (k == 0)
        FirstMove(at);
      else
        c.Event_MouseDrag(at.x, at.y, Qt::NoModifier);
    }
    c.Event_MouseUp(at.x, at.y, Qt::NoModifier);
    UndoModule::FinishHeldStep();
    return at;
  };
  const TPt at = drag(grab);
  // The copy after the release: the first step with the records put in.
  ASSERT_TRUE(UndoModule::DrawingFromTheLastDrag() != nullptr);
  ASSERT_TRUE(TickStartsTheCopy());
  RecoveryCopy::Finish();
  const QByteArray second = DrawingBytesWrittenQuietly();
  ASSERT_FALSE(second == first) << "the drag changed nothing";
  EXPECT_TRUE(DocumentFile::LoadBytes(UndoModule::CurrentCopyFile()) == second);
  // The second drag, undone, then the same drag again: undone, its step's
  // file is the copy, and where its records lie is known, so the drag after
  // shares it as well.
  for (const auto& [back, to, bytes] : {std::tuple{1, at, second}, std::tuple{2, at, second}, std::tuple{3, grab, first}}) {
    SCOPED_TRACE(back);
    if (back < 3) {
      drag(at);
      ASSERT_FALSE(DrawingBytesWrittenQuietly() == second) << "the drag changed nothing";
    }
    const int32_t step = UndoModule::NbrTempoUndo;
    ASSERT_TRUE(DragStepRecord::Keeps(step) || back == 3);
    ASSERT_TRUE(UndoModule::RestoreFromUndo());
    c.Event_MouseMove(to.x, to.y, Qt::NoModifier);
    EXPECT_TRUE(DrawingBytesWrittenQuietly() == bytes) << "the drawing is not the one before the drag";
    if (back < 3) EXPECT_FALSE(QFile::exists(UndoModule::TempoFile(step))) << "the step was read whole";
  }
}

const DragCase kCases[] = {
    {"PointWithItsSegments", 1, SegmentEnd},
    {"PolygonBySide", 1, PolygonSide},
    {"Group", 1, GroupOfTwo},
    {"ConstructedPointDownstream", 1, ConstructionArgument},
    {"LayerBetweenTwoOthers", 2, SegmentEnd},
    {"LaterStepChangesWhatTheyHold", 2, SegmentEnd, true},
};
const DragCase kAfterACopy[] = {
    {"PointWithItsSegmentsAfterTheCopy", 1, SegmentEnd, false, 1},
    {"PolygonBySideAfterACopyWrittenBehind", 1, PolygonSide, false, 2},
    {"ConstructedPointDownstreamAfterTheCopy", 1, ConstructionArgument, false, 1},
    {"LayerBetweenTwoOthersAfterACopyWrittenBehind", 2, SegmentEnd, false, 2},
    {"LaterStepChangesWhatTheyHoldAfterTheCopy", 2, SegmentEnd, true, 1},
};
const auto kCaseName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Cases, DragThroughStillPictures, ::testing::ValuesIn(kCases), kCaseName);
INSTANTIATE_TEST_SUITE_P(AfterACopy, DragThroughStillPictures, ::testing::ValuesIn(kAfterACopy), kCaseName);
INSTANTIATE_TEST_SUITE_P(AfterACopy, DragAfterACopy, ::testing::ValuesIn(kAfterACopy), kCaseName);

// Once the pictures are painted where the moving elements go, a step paints
// no still element: its cost does not grow with them.
TEST_F(StillPicturesFixture, StepsWithinWhatIsPaintedPaintNoStillElement) {
  TLayer& L = LayerModule::Current();
  TCanvas& c = LiveCanvas();
  TPt at = SegmentEnd(L);
  c.Event_MouseMove(at.x, at.y, Qt::NoModifier);
  c.Event_MouseDown(at.x, at.y, Qt::NoModifier);
  c.Event_MouseDrag(at.x + 2, at.y, Qt::NoModifier);
  c.Event_MouseDrag(at.x + 1, at.y, Qt::NoModifier);
  if (!IncrementalRedraw::On()) GTEST_SKIP() << "the still pictures follow the journals, switched off here";
  ASSERT_TRUE(Pictures::LastStepShared());
  const size_t painted = Pictures::StillItemsPainted();
  for (int k = 0; k < 6; ++k) c.Event_MouseDrag(at.x + k % 3, at.y, Qt::NoModifier);
  EXPECT_EQ(Pictures::StillItemsPainted(), painted);
  c.Event_MouseUp(at.x, at.y, Qt::NoModifier);
  EXPECT_TRUE(IncrementalCheck::SameAsFromScratch(IncrementalCheck::TakeShown(), "the release",
                                                  DisplayList::MarksShownOver()));
}

// A short segment of its own, the drag's: the still pictures of a drag
// cover where its elements go (the pictures laid over each other
// and the backdrop's copy), not the whole backdrop, and grow as the drag
// goes on; a drag carried far from where it began leaves at the release
// what a redraw of everything paints, and the release gives their memory
// back.
class DragOfASmallSegment : public StillPicturesFixture {
protected:
  void SetUp() override {
    Start(1);
    TLayer& L = LayerModule::Current();
    const int32_t s = FromTheMiddle(L.Segments, L.SegmentsIndex, [&](const TSegment& seg) {
      return Alone(seg) && Inside(PixelOfPoint(L, seg.Org));
    });
    const TPtDbl end = L.PointAt(SlotTable::Slot(L.Segments, s).Org).PP;
    const double unit = 1.0 / std::max(1, Pixel(TPtDbl(end.xx + 1, end.yy)).x - Pixel(end).x);
    grip_ = L.AddPoint(end.xx + 15 * unit, end.yy + 12 * unit, Point);
    const int32_t other = L.AddPoint(end.xx + 45 * unit, end.yy + 22 * unit, Point);
    L.AddSegment(grip_, other, Segment | Standard);
    L.Changes.MarkEverything();
    LiveCanvas().UpdateDrawing();
  }
  int32_t grip_ = -1;
};

TEST_F(DragOfASmallSegment, PicturesCoverWhereItGoesAndGoAtTheRelease) {
  TLayer& L = LayerModule::Current();
  TCanvas& c = LiveCanvas();
  TPt at = PixelOfPoint(L, grip_);
  c.Event_MouseMove(at.x, at.y, Qt::NoModifier);
  ASSERT_EQ(L.SelectedObject->Type, Point);
  ASSERT_EQ(L.SelectedObject->Index, grip_);
  c.Event_MouseDown(at.x, at.y, Qt::NoModifier);
  c.Event_MouseDrag(at.x + 2, at.y, Qt::NoModifier);
  c.Event_MouseDrag(at.x + 1, at.y + 1, Qt::NoModifier);
  if (!IncrementalRedraw::On()) GTEST_SKIP() << "the still pictures follow the journals, switched off here";
  ASSERT_TRUE(Pictures::LastStepShared());
  // Pictures of the backdrop's size: the one a step paints on, and the
  // three or more laid over each other (below, above, every still item).
  const size_t backdrop = static_cast<size_t>(c.Backdrop().sizeInBytes());
  EXPECT_LT(Pictures::HeldBytes(), 2 * backdrop) << "the pictures are of the backdrop's size";
  // On towards the far side of the view, well beyond what the pictures
  // first covered.
  const int dx = at.x < c.Backdrop().width() / 2 ? 11 : -11;
  const int dy = at.y < c.Backdrop().height() / 2 ? 7 : -7;
  int shared = 0;
  for (int k = 0; k < 30; ++k) {
    at = at + TPt(dx, dy);
    c.Event_MouseDrag(at.x, at.y, Qt::NoModifier);
    shared += Pictures::LastStepShared();
  }
  EXPECT_GE(shared, 25) << "steps painted from the still pictures";
  EXPECT_GT(Pictures::HeldBytes(), 0u);
  c.Event_MouseUp(at.x, at.y, Qt::NoModifier);
  EXPECT_TRUE(IncrementalCheck::SameAsFromScratch(IncrementalCheck::TakeShown(), "the release",
                                                  DisplayList::MarksShownOver()));
  EXPECT_EQ(Pictures::HeldBytes(), 0u) << "the release kept the still pictures";
}

// A filled disc laid over the segment end the drags of SegmentEnd take, in
// layer `layer` (after everything it holds): the moving segment runs
// under it and out of it.
struct Cover {
  const char* name;
  int layer;
  QColor fill;
  bool settles;  // the release finds pixels it need not repair
};

void PrintTo(const Cover& c, std::ostream* os) { *os << c.name; }

class DragUnderAFill : public StillPicturesFixture, public ::testing::WithParamInterface<Cover> {
protected:
  void SetUp() override {
    Start(1);
    TLayer& L = LayerModule::Current();
    const int32_t s = FromTheMiddle(L.Segments, L.SegmentsIndex, [&](const TSegment& seg) {
      return Alone(seg) && Inside(PixelOfPoint(L, seg.Org));
    });
    const TPtDbl end = L.PointAt(SlotTable::Slot(L.Segments, s).Org).PP;
    // About 40 pixels across.
    const double unit = 1.0 / std::max(1, Pixel(TPtDbl(end.xx + 1, end.yy)).x - Pixel(end).x);
    const double radius = 20 * unit;
    TLayer& over = *LayerModule::Layers.at(static_cast<size_t>(GetParam().layer));
    const uint64_t kind = CurrentStrokeKind;
    const QColor colour = CurrentFillColor;
    CurrentStrokeKind = StrokeVisible | StrokeFillOpacity;
    CurrentFillColor = GetParam().fill;
    const int32_t centre = over.AddPoint(end.xx + 3 * unit, end.yy + 2 * unit, Point);
    const int32_t rim = over.AddPoint(end.xx + 3 * unit + radius, end.yy + 2 * unit, Point);
    over.AddCircle(rim, rim, centre, Circle | Standard);
    CurrentStrokeKind = kind;
    CurrentFillColor = colour;
    over.Changes.MarkEverything();
    LiveCanvas().UpdateDrawing();
  }
};

// The drag's steps are painted from the still pictures; at the release,
// the pixels under the opaque fill (and those no still item above reaches)
// are left as the steps painted them, and the backdrop is bit for bit a
// redraw of everything.
TEST_P(DragUnderAFill, TheReleaseRepairsOnlyWhatTheStepsLeftOff) {
  TLayer& L = LayerModule::Current();
  TCanvas& c = LiveCanvas();
  TPt at = SegmentEnd(L);
  c.Event_MouseMove(at.x, at.y, Qt::NoModifier);
  c.Event_MouseDown(at.x, at.y, Qt::NoModifier);
  int shared = 0;
  for (int k = 0; k < 8; ++k) {
    at = at + TPt(k % 2 ? 3 : -2, k % 3 ? 2 : -3);
    c.Event_MouseDrag(at.x, at.y, Qt::NoModifier);
    shared += Pictures::LastStepShared();
  }
  const bool pictures = IncrementalRedraw::On();
  if (pictures) EXPECT_GE(shared, 6) << "steps painted from the still pictures";
  c.Event_MouseUp(at.x, at.y, Qt::NoModifier);
  if (pictures && GetParam().settles) EXPECT_GT(Pictures::SettledAtRelease(), 0);
  if (!pictures) EXPECT_EQ(Pictures::SettledAtRelease(), 0);
  EXPECT_TRUE(IncrementalCheck::SameAsFromScratch(IncrementalCheck::TakeShown(), "the release",
                                                  DisplayList::MarksShownOver()));
}

const Cover kCovers[] = {
    {"OpaqueFillInTheLayerAbove", 2, QColor(30, 140, 60), true},
    {"OpaqueFillLaterInTheSameLayer", 1, QColor(200, 40, 40), true},
    {"TranslucentFillAbove", 2, QColor(30, 140, 60, 120), false},
};
INSTANTIATE_TEST_SUITE_P(Covers, DragUnderAFill, ::testing::ValuesIn(kCovers),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace

namespace {
// A point with a segment drawn from it on the small drawing of
// DrawingFixture, the mouse over the point.
class DragUndoStep : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    TLayer& L = layer();
    point_ = L.AddPoint(10, 10, Point | Standard);
    L.AddSegment(point_, L.AddPoint(30, 20, Point | Standard), Segment | Standard);
    canvas().UpdateDrawing();
    at_ = PixelOfPoint(L, point_);
    canvas().Event_MouseMove(at_.x, at_.y, Qt::NoModifier);
    ASSERT_EQ(layer().SelectedObject->Type, Point);
  }
  void TearDown() override {
    DisplayList::Invalidate();
    DrawingFixture::TearDown();
  }
  int32_t point_ = -1;
  TPt at_;
};
}  // namespace

TEST_F(DragUndoStep, APressAndReleaseWithoutAMoveStoresNothing) {
  const int32_t steps = UndoModule::NbrTempoUndo;
  canvas().Event_MouseDown(at_.x, at_.y, Qt::NoModifier);
  canvas().Event_MouseUp(at_.x, at_.y, Qt::NoModifier);
  UndoModule::FinishHeldStep();
  EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
  EXPECT_FALSE(QFile::exists(UndoModule::TempoFile(steps + 1)));
}

// The release hands the step to be written off the event loop; should the
// write fail, the step is taken back and the user told, as a failed write
// always was.
TEST_F(DragUndoStep, AStepThatCouldNotBeWrittenIsTakenBackAndTold) {
  const int32_t steps = UndoModule::NbrTempoUndo;
  QDir().mkpath(UndoModule::TempoFile(steps + 1));  // no file can be written there
  canvas().Event_MouseDown(at_.x, at_.y, Qt::NoModifier);
  canvas().Event_MouseDrag(at_.x + 6, at_.y + 4, Qt::NoModifier);
  canvas().Event_MouseDrag(at_.x + 9, at_.y + 2, Qt::NoModifier);
  canvas().Event_MouseUp(at_.x + 9, at_.y + 2, Qt::NoModifier);
  UndoModule::FinishHeldStep();
  EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, ParlanCanvasContainer::StrUndoNotWritten);
  QDir().rmdir(UndoModule::TempoFile(steps + 1));
}

// Once something else changed the drawing after the drag (the background,
// a layer hidden, a command), its step and records no longer make the
// drawing: the copy is the drawing written whole, as it stands.
TEST_F(DragUndoStep, TheCopyIsWrittenWholeOnceSomethingElseChanged) {
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"background", [] { LiveCanvas().BackgroundColor = QColor(250, 240, 200); }},
      {"layer hidden", [this] { layer().Visible = false; }},
      {"command", [this] {
         UndoModule::StoreCommandForUndo("Point");
         layer().AddPoint(50.0, 5.0, Point | Standard);
         layer().AddModif();
       }},
  };
  // What the drag writes is a small part of the drawing.
  for (int k = 0; k < 60; ++k) layer().AddPoint(40.0 + k % 10, 30.0 + k / 10, Point | Standard);
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    layer().Visible = true;
    canvas().UpdateDrawing();
    at_ = PixelOfPoint(layer(), point_);
    canvas().Event_MouseMove(at_.x, at_.y, Qt::NoModifier);
    canvas().Event_MouseDown(at_.x, at_.y, Qt::NoModifier);
    canvas().Event_MouseDrag(at_.x + 6, at_.y + 4, Qt::NoModifier);
    canvas().Event_MouseUp(at_.x + 6, at_.y + 4, Qt::NoModifier);
    ASSERT_TRUE(UndoModule::DrawingFromTheLastDrag() != nullptr);
    change();
    EXPECT_TRUE(UndoModule::DrawingFromTheLastDrag() == nullptr);
    ASSERT_TRUE(TickStartsTheCopy());
    RecoveryCopy::Finish();
    EXPECT_TRUE(DocumentFile::LoadBytes(UndoModule::CurrentCopyFile()) == DrawingBytesWrittenQuietly());
  }
}

namespace {
// On the small drawing of DrawingFixture: a horizontal segment drawn last,
// dragged by an end along itself, with three segments crossing under it and
// six lying beside it, 10 to 20 pixels away (within the reach the pictures
// are painted ahead to, outside every pixel the dragged one covers).
class FirstStepFromTheBackdrop : public DrawingFixture {
protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    TLayer& L = layer();
    for (double x : {16.0, 20.0, 24.0})
      L.AddSegment(L.AddPoint(x, 5.0, Point | Standard), L.AddPoint(x, 25.0, Point | Standard), Segment | Standard);
    for (double dy : {-2.0, -1.5, -1.0, 1.0, 1.5, 2.0})
      L.AddSegment(L.AddPoint(2.0, 15 + dy, Point | Standard), L.AddPoint(38.0, 15 + dy, Point | Standard),
                   Segment | Standard);
    const int32_t other = L.AddPoint(28.0, 15.0, Point | Standard);
    point_ = L.AddPoint(12.0, 15.0, Point | Standard);
    L.AddSegment(point_, other, Segment | Standard);
    canvas().UpdateDrawing();
    at_ = PixelOfPoint(L, point_);
    canvas().Event_MouseMove(at_.x, at_.y, Qt::NoModifier);
    ASSERT_EQ(L.SelectedObject->Type, Point);
  }
  void TearDown() override {
    DisplayList::Invalidate();
    DrawingFixture::TearDown();
  }
  int32_t point_ = -1;
  TPt at_;
};
}  // namespace

// The first step painted from the pictures takes them from the backdrop
// shown: it paints the still elements under where the dragged one was (the
// three crossings, and its other end, above it), none of those beside it,
// and shows what a redraw of everything paints.
TEST_F(FirstStepFromTheBackdrop, PaintsOnlyWhatLiesUnderTheDraggedElement) {
  if (!IncrementalRedraw::On()) GTEST_SKIP() << "the still pictures follow the journals, switched off here";
  TCanvas& c = canvas();
  c.Event_MouseDown(at_.x, at_.y, Qt::NoModifier);
  c.Event_MouseDrag(at_.x - 2, at_.y, Qt::NoModifier);
  EXPECT_FALSE(Pictures::LastStepShared()) << "the drag's first move goes the plain way";
  c.Event_MouseDrag(at_.x - 5, at_.y, Qt::NoModifier);
  ASSERT_TRUE(Pictures::LastStepShared());
  EXPECT_GE(Pictures::StillItemsPainted(), 3u);
  EXPECT_LE(Pictures::StillItemsPainted(), 4u) << "still elements beside the dragged one were painted";
  EXPECT_TRUE(IncrementalCheck::SameAsFromScratch(IncrementalCheck::TakeShown(), "the first step from the pictures",
                                                  DisplayList::MarksShownOver()));
  c.Event_MouseUp(at_.x - 5, at_.y, Qt::NoModifier);
  EXPECT_TRUE(IncrementalCheck::SameAsFromScratch(IncrementalCheck::TakeShown(), "the release",
                                                  DisplayList::MarksShownOver()));
}

// The drag's first move repairs where the dragged segment was and goes: the
// crossings under it, which nothing moved, are drawn from the evaluation
// the backdrop was painted with, the dragged segment evaluated anew; each
// step shows what a redraw of everything paints.
TEST_F(FirstStepFromTheBackdrop, StillElementsAreDrawnFromTheirEvaluation) {
  TCanvas& c = canvas();
  c.Event_MouseDown(at_.x, at_.y, Qt::NoModifier);
  for (int step = 1; step <= 3; ++step) {
    c.Event_MouseDrag(at_.x - 2 * step, at_.y, Qt::NoModifier);
    if (step == 1) {
      ASSERT_FALSE(Pictures::LastStepShared());
      ASSERT_TRUE(DisplayList::LastRedrawRepaired());
      EXPECT_GE(DisplayList::LastEvaluationsPassedOver(), 3u) << "the crossings were evaluated again";
    }
    EXPECT_TRUE(IncrementalCheck::SameAsFromScratch(IncrementalCheck::TakeShown(), "a step",
                                                    DisplayList::MarksShownOver()));
  }
  c.Event_MouseUp(at_.x - 6, at_.y, Qt::NoModifier);
  EXPECT_TRUE(IncrementalCheck::SameAsFromScratch(IncrementalCheck::TakeShown(), "the release",
                                                  DisplayList::MarksShownOver()));
}
