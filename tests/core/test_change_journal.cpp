// The journals tell the redraw what changed: a drag step of one point works
// out the numbers of that point and of the few elements drawn from it, a
// redraw with nothing marked walks nothing, and a write that leaves no mark
// is caught by the check against the numbers of everything.
#include "DrawingGenerator.h"

#include "canvas/TCanvas.h"
#include "model/editing/TObject.h"
#include "model/elements/TPoint.h"
#include "model/elements/TSegment.h"
#include "geometry/KindWord.h"
#include "model/layers/IncrementalRedraw.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "render/DisplayList.h"
#include "render/DragPictures.h"
#include "support/IncrementalCheck.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace CGraphModule;

namespace {
constexpr int kWidth = 800, kHeight = 600;

class JournalRedraw : public ::testing::Test {
protected:
  // These cases are about the redraw that follows the journals.
  IncrementalRedraw::Scope incremental_{true};
  void SetUp() override {
    DrawingGenerator::SetUpCanvas(kWidth, kHeight);
    // About 2,000 elements, each across a large part of the paper, over
    // three layers, with constructions.
    DrawingGenerator::BuildDense(2000, 3);
    DrawingGenerator::AddCrossings(15);
    TLayer& L = Layer();
    // A free point shared by two segments, away from every construction.
    P = L.AddPoint(80.0, 60.0, Point | Standard);
    L.AddSegment(P, L.AddPoint(90.0, 62.0, Point | Standard), Segment | Standard);
    L.AddSegment(P, L.AddPoint(78.0, 70.0, Point | Standard), Segment | Standard);
    DisplayList::Invalidate();
    Canvas().Draw(false);
    // The first repair builds what it keeps of the layers' shape.
    Canvas().Draw(false);
  }
  void TearDown() override {
    DisplayList::OnUnmarkedChange([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    DisplayList::Invalidate();
  }

  static TCanvas& Canvas() { return LiveCanvas(); }
  static TLayer& Layer() { return LayerModule::Current(); }
  static QImage FromScratch() {
    DisplayList::Invalidate();
    Canvas().Draw(false);
    return Canvas().Backdrop().copy();
  }

  // One step of the canvas's drag of the point P by `d` pixels.
  void DragBy(int dx, int dy) {
    TCanvas& c = Canvas();
    Layer().SelectedObject->Set(Point, P);
    c.MouseDown = true;
    c.MousePosInCanvas.Set(400, 300);
    c.Event_MouseDrag(400 + dx, 300 + dy, Qt::NoModifier);
  }

  int32_t P = -1;
};
}  // namespace

TEST_F(JournalRedraw, ADragStepWorksOutOnlyThePointAndWhatIsDrawnFromIt) {
  for (int step = 1; step <= 4; ++step) {
    DragBy(3, 2);
    ASSERT_TRUE(DisplayList::LastRedrawRepaired()) << step;
    // The first step starts the drag, which changes what a segment with a
    // picture shows: all is worked out once. Then only the point and its
    // two segments.
    if (step == 1) continue;
    EXPECT_TRUE(DisplayList::LastRepairTrustedJournals()) << step;
    EXPECT_EQ(DisplayList::LastNumbersWorkedOut(), 3u) << step;
  }
  const QImage repaired = Canvas().Backdrop().copy();
  // The moving pixels of a drag painted from its still pictures may be a
  // few levels off until the release (see DragPictures.h).
  const QRegion near = DisplayList::DragPictures::Approximate();
  EXPECT_TRUE(IncrementalCheck::SamePixels(repaired, FromScratch(), near,
                                           DisplayList::DragPictures::kCompositingLevels));
  Canvas().MouseDown = false;
  Canvas().DragIsOn = false;
}

TEST_F(JournalRedraw, ARedrawWithNothingMarkedWalksNothing) {
  static int steps = 0;
  steps = 0;
  Framework::StepProbe = [] { ++steps; };
  Canvas().Draw(false);
  Framework::StepProbe = nullptr;
  EXPECT_TRUE(DisplayList::LastRedrawRepaired());
  EXPECT_TRUE(DisplayList::LastRepairTrustedJournals());
  EXPECT_EQ(DisplayList::LastNumbersWorkedOut(), 0u);
  EXPECT_EQ(steps, 0);
  EXPECT_TRUE(DisplayList::LastDamage().isEmpty());
}

// A point written in place without its mark: the check names it and the
// segments drawn from it, and the same write with its mark passes.
TEST_F(JournalRedraw, AWriteWithoutItsMarkIsCaught) {
  std::vector<QString> reports;
  DisplayList::OnUnmarkedChange([&](const QString& what) { reports.push_back(what); });
  ASSERT_TRUE(DisplayList::ChecksJournals());
  TLayer& L = Layer();
  L.PointAt(P).PP.xx += 2.5;
  Canvas().Draw(false);
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_TRUE(reports.back().contains(QStringLiteral("point %1 ").arg(P))) << reports.back().toStdString();
  EXPECT_TRUE(reports.front().contains(QStringLiteral("segment"))) << reports.front().toStdString();

  reports.clear();
  L.PointAt(P).PP.xx += 2.5;
  L.Changes.MarkPoint(P);
  Canvas().Draw(false);
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(DisplayList::LastRepairTrustedJournals());
}

// The backdrop shows a hidden layer's changes only once it is shown again:
// its journal is kept until then, for its constructions.
TEST_F(JournalRedraw, AHiddenLayerKeepsItsJournal) {
  TLayer& hidden = *LayerModule::Layers.at(2);
  hidden.Visible = false;
  Canvas().Draw(false);
  ASSERT_TRUE(hidden.Changes.Empty());
  hidden.Changes.MarkPoint(0);
  Canvas().Draw(false);
  EXPECT_FALSE(hidden.Changes.Empty());
  EXPECT_TRUE(Layer().Changes.Empty());
  hidden.Visible = true;
  Canvas().Draw(false);
  EXPECT_TRUE(hidden.Changes.Empty());
}
