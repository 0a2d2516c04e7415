// What one undo step is: each point the point tool places, a run of arrow
// presses on one element, and the drawing with the paper and the scale it
// was taken at (Undo never changes the view under the user's drawing).
#include "document/DocumentFile.h"
#include "document/FileCommands.h"
#include "hover/PageSetup.h"
#include "document/UndoSnapshots.h"
#include "hover/SelectionBand.h"
#include "support/UndoCheck.h"
#include "test_tools_fixture.h"
#include "view/ScaleFields.h"
#include "commands/TransformCommands.h"
#include "view/ViewCommands.h"

#include <QTemporaryDir>

namespace {
class UndoSteps : public Tools {
protected:
  void SetUp() override {
    Tools::SetUp();
    App::VirtualPaperWidthInit_InPixels = 400;
    App::VirtualPaperHeightInit_InPixels = 300;
    App::DeleteAllWithoutAsk();
  }
  // A segment drawn with the segment tool between two drawing pixels.
  void DrawSegment(const TPt& from, const TPt& to) {
    DoToolMenu("MenuSegment");
    Press(from.x, from.y);
    Press(to.x, to.y);
    DoIdle();
  }
  // The pixels of every live point, in slot order.
  std::vector<TPt> PointPixels() {
    std::vector<TPt> pixels;
    for (int32_t i = 0; i <= layer().PointsIndex; ++i)
      if (!IsOfKind(PointKind(i), CanbeDeleted)) pixels.push_back(PixelOfPoint(i));
    return pixels;
  }
  // Visualization > Change scale..., as the menu runs it: x from xMin over
  // `width` user units, keeping the drawing's size on the screen.
  void ChangeScale(double xMin, double width) {
    shell.Answer<ScaleFields>([=](ScaleFields& f) {
      f.Xmin = xMin;
      f.Wmax = width;
      f.Ymin = 0;
      f.Hmax = width * 3 / 4;
      f.KeepSize = true;
      return true;
    });
    UndoModule::StoreCommandForUndo("Change scale...");
    DoMenuChangeScale();
  }
  static void ExpectWindow(const TRectDbl& expected) {
    EXPECT_DOUBLE_EQ(UserRect.xMin, expected.xMin);
    EXPECT_DOUBLE_EQ(UserRect.xMax, expected.xMax);
    EXPECT_DOUBLE_EQ(UserRect.yMin, expected.yMin);
    EXPECT_DOUBLE_EQ(UserRect.yMax, expected.yMax);
  }
};
}  // namespace

// A segment, then two points with the point tool: each point is a step, and
// one Undo takes back the last point alone.
TEST_F(UndoSteps, EachPointOfThePointToolIsAStep) {
  DrawSegment({50, 60}, {150, 60});
  const QByteArray segmentOnly = LayerBytes();
  DoToolMenu("MenuPoint");
  Press(100, 200);
  const QByteArray onePoint = LayerBytes();
  Press(200, 200);
  EXPECT_EQ(snapshots, (std::vector<QString>{"Undo until Segment", "Undo until Point", "Undo until Point"}));
  ExpectUndoGivesBackLayers(onePoint);
  ExpectUndoGivesBackLayers(segmentOnly);
  EXPECT_EQ(LivePoints(), 2);
  // A press on a point already there places nothing and takes no step.
  DoToolMenu("MenuPoint");
  Press(50, 60);
  EXPECT_EQ(UndoModule::NbrTempoUndo, 1);
}

// Arrow presses on one element, nothing else between them, are one step; a
// press on another element, or after another command, starts a new one.
TEST_F(UndoSteps, ARunOfArrowPressesOnOneElementIsOneStep) {
  DrawSegment({50, 60}, {150, 60});
  DrawSegment({50, 160}, {150, 160});
  const int32_t first = 0, second = 1;
  const int32_t steps = UndoModule::NbrTempoUndo;
  const QByteArray drawn = LayerBytes();
  const auto nudge = [&](int32_t segment, int times) {
    Hover(Segment, segment);
    canvas().ArrowKeysHeld = TCanvas::kArrowRight;
    for (int k = 0; k < times; ++k) canvas().Event_KeyDown(Qt::Key_Right, Qt::NoModifier);
    canvas().ArrowKeysHeld = 0;
  };
  nudge(first, 3);
  EXPECT_EQ(UndoModule::NbrTempoUndo, steps + 1);
  EXPECT_EQ(UndoModule::NewestLabel(), "Undo until Move element");
  EXPECT_EQ(PointPixels()[0], TPt(53, 60));
  const QByteArray afterFirstRun = LayerBytes();
  nudge(second, 2);
  EXPECT_EQ(UndoModule::NbrTempoUndo, steps + 2);
  // Another command between two runs on the same element.
  nudge(first, 1);
  EXPECT_EQ(UndoModule::NbrTempoUndo, steps + 3);
  const QByteArray beforeCommand = LayerBytes();
  UndoModule::StoreCommandForUndo("Something");
  layer().AddPoint(300, 250, SetBit(Point, Standard));
  layer().AddModif();
  nudge(first, 2);
  EXPECT_EQ(UndoModule::NbrTempoUndo, steps + 5);

  ASSERT_TRUE(UndoModule::RestoreFromUndo());  // the last run
  ExpectUndoGivesBackLayers(beforeCommand);    // the command
  ASSERT_TRUE(UndoModule::RestoreFromUndo());  // the single press
  ExpectUndoGivesBackLayers(afterFirstRun);    // the second element's run
  ExpectUndoGivesBackLayers(drawn);            // the first run, whole
  EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
  // After an Undo the next press starts a run of its own.
  nudge(first, 1);
  EXPECT_EQ(UndoModule::NbrTempoUndo, steps + 1);
  ExpectUndoGivesBackLayers(drawn);
  EXPECT_EQ(LivePoints(), 4);  // Undo never takes a segment for a press
}

// A segment, a scale change that keeps it where it shows, a second segment,
// Undo: the first segment is where it was, at the scale set.
TEST_F(UndoSteps, UndoKeepsTheScaleTheDrawingWasAt) {
  DrawSegment({50, 60}, {150, 60});
  const std::vector<TPt> shown = PointPixels();
  ChangeScale(0, 20);
  const TRectDbl scaled = UserRect;
  EXPECT_EQ(PointPixels(), shown);
  DrawSegment({50, 160}, {150, 160});
  ASSERT_TRUE(UndoModule::RestoreFromUndo());
  ExpectWindow(scaled);
  EXPECT_EQ(PointPixels(), shown);
  // Undoing the scale change itself gives back the window before it.
  ASSERT_TRUE(UndoModule::RestoreFromUndo());
  EXPECT_DOUBLE_EQ(UserRect.Width(), 400);
  EXPECT_EQ(PointPixels(), shown);
}

// Trimming and enlarging the workspace, and a new paper size, change the
// paper and the user window: Undo gives back both, and the drawing shows
// on the same pixels.
TEST_F(UndoSteps, UndoGivesBackThePaperAndTheWindow) {
  DrawSegment({50, 60}, {150, 60});
  ChangeScale(10, 40);
  const TRectDbl window = UserRect;
  const TRect paper = canvas().CSInitRect;
  const std::vector<TPt> shown = PointPixels();
  struct Case {
    const char* name;
    std::function<void()> command;
  };
  const Case cases[] = {
      {"trim", [] {
         SelectionRect.Set(40, 40, 240, 200);
         CMCropDown();
       }},
      {"enlarge", [] {
         SelectionRect.Set(40, 40, 240, 200);
         CMCropUp();
       }},
      {"paper size", [] {
         UndoModule::StoreCommandForUndo("Change the paper size");
         ChangePaperSize(800, 500);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.command();
    EXPECT_FALSE(canvas().CSInitRect.IsEgalTo(paper) && UserRect.xMin == window.xMin && UserRect.xMax == window.xMax);
    ASSERT_TRUE(UndoModule::RestoreFromUndo());
    EXPECT_TRUE(canvas().CSInitRect.IsEgalTo(paper));
    ExpectWindow(window);
    EXPECT_EQ(PointPixels(), shown);
  }
}

// An undo that leaves the paper and the scale as they are leaves the zoom
// and the part of the paper shown too.
TEST_F(UndoSteps, UndoLeavesTheZoomWhereTheUserHadIt) {
  DrawSegment({50, 60}, {150, 60});
  DrawSegment({50, 160}, {150, 160});
  canvas().ZoomType = 0;
  canvas().ZoomFactor = 2.0;
  canvas().DoZooming();
  const double zoom = canvas().Zoom;
  ASSERT_NE(zoom, 1.0);
  const std::vector<TPt> shown = PointPixels();
  ASSERT_TRUE(UndoModule::RestoreFromUndo());
  EXPECT_EQ(canvas().Zoom, zoom);
  EXPECT_EQ(PointPixels(), std::vector<TPt>(shown.begin(), shown.begin() + 2));
}

// Saved at a scale of its own, a drawing reopens at that scale, on its
// paper; merged into another drawing, it takes that drawing's window, as a
// merge always has.
TEST_F(UndoSteps, ADocumentReopensAtItsOwnScaleAndAMergeKeepsTheOneInUse) {
  QTemporaryDir dir;
  const QString path = dir.filePath("scaled.qora");
  DrawSegment({50, 60}, {150, 60});
  ChangeScale(-5, 25);
  ChangePaperSize(600, 450);
  const TRectDbl window = UserRect;
  const std::vector<TPt> shown = PointPixels();
  ASSERT_TRUE(App::SaveMetafile(path));
  const QByteArray saved = DocumentFile::ToBytes();

  App::DeleteAllWithoutAsk();
  EXPECT_DOUBLE_EQ(UserRect.Width(), 400);
  ASSERT_TRUE(App::OpenMetafile(path));
  ExpectWindow(window);
  EXPECT_EQ(canvas().CSInitRect.Width(), 600);
  EXPECT_EQ(PointPixels(), shown);
  EXPECT_TRUE(SameBytes(saved, DocumentFile::ToBytes()));

  // The merge: the window in use stays, grown about its centre with the
  // paper that grows to hold both.
  App::DeleteAllWithoutAsk();
  const TRectDbl fresh = UserRect;
  LayerModule::DoMerge = true;
  ASSERT_TRUE(App::OpenMetafile(path));
  LayerModule::DoMerge = false;
  EXPECT_EQ(canvas().CSInitRect.Width(), 600);
  EXPECT_DOUBLE_EQ((UserRect.xMin + UserRect.xMax) / 2, (fresh.xMin + fresh.xMax) / 2);
  EXPECT_DOUBLE_EQ(UserRect.Width(), fresh.Width() * 600 / 400);
}
