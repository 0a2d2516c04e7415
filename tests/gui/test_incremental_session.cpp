// A short session with the mouse on the real window, offscreen: segments and
// a circle drawn, an intersection and a perpendicular made from the context
// menu, an end dragged, undone. After every step the canvas as the window
// shows it, and the drawing behind it, are what a redraw of everything gives.
#include "app/MainMenuBar.h"
#include "canvas/TCanvas.h"
#include "document/FileCommands.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "model/style/CurrentStyle.h"
#include "opened_program.h"
#include "support/IncrementalCheck.h"
#include "canvas/ToolState.h"

#include <QTest>

namespace {
using namespace CGraphModule;

class IncrementalSession : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
    QApplication::processEvents();
  }

  static int LiveConstructions() {
    const TLayer& L = LayerModule::Current();
    int n = 0;
    for (int32_t i = 0; i <= L.FunctionsIndex; ++i) n += LayerWalks::IsLive(L.Functions, i);
    return n;
  }
  static TPt PixelOfPoint(int32_t i) {
    return LayerModule::Current().PointAt(i).PP.Scale(LiveScale()) - LiveCanvas().Shift;
  }

  // The window once its events are handled and the mouse has left the
  // drawing, against a redraw of everything.
  void ExpectAsFromScratch(const std::string& step) {
    QApplication::processEvents();
    Hover(QPoint(-20, -20));
    QApplication::processEvents();
    ExpectShownAsFromScratch(step);
  }
  // The same with the mouse where it is (in the middle of a drag): the
  // hover marks shown over the backdrop apart.
  void ExpectShownAsFromScratch(const std::string& step) {
    QApplication::processEvents();
    const QImage window = Canvas()->grab().toImage();
    // The model as the next redraw leaves it: a tool paints its element at
    // once and leaves the frames to that redraw.
    LiveCanvas().Draw(false);
    const IncrementalCheck::Shown shown{IncrementalCheck::TakeModel(), window};
    EXPECT_TRUE(IncrementalCheck::SameAsFromScratch(shown, step, DisplayList::MarksShownOver()));
  }
};
}  // namespace

TEST_F(IncrementalSession, DrawConstructDragUndo) {
  ASSERT_EQ(Canvas()->grab().size(), LiveCanvas().Backdrop().deviceIndependentSize().toSize());
  Choose("MenuSegment");
  Click(QPoint(100, 100));
  Click(QPoint(300, 300));
  ExpectAsFromScratch("a segment drawn");
  Choose("MenuSegment");
  Click(QPoint(100, 300));
  Click(QPoint(300, 100));
  ExpectAsFromScratch("a second segment drawn");
  Choose("MenuCirclePos");
  Click(QPoint(250, 200));
  Click(QPoint(310, 200));
  Click(QPoint(310, 200));
  ExpectAsFromScratch("a circle drawn");

  ASSERT_TRUE(RightClickAndChoose(QPoint(150, 150), "intersegseg"));
  Click(QPoint(250, 150));
  ASSERT_EQ(QorCanvasMode, ToolMode::None);
  ExpectAsFromScratch("an intersection made");
  // Through the circle's centre, and its first segment crossed with it.
  ASSERT_TRUE(RightClickAndChoose(QPoint(250, 200), "doperpendiculartoseg"));
  Click(QPoint(120, 120));
  ExpectAsFromScratch("a perpendicular made");
  ASSERT_TRUE(RightClickAndChoose(QPoint(150, 250), "intersegcir"));
  Click(QPoint(292, 158));
  ExpectAsFromScratch("a segment crossed with the circle");
  ASSERT_EQ(LiveConstructions(), 3);

  // An end of the second segment dragged: the intersection and the
  // perpendicular follow at every step.
  Hover(QPoint(300, 100));
  ASSERT_EQ(LayerModule::Current().SelectedObject->Type, Point);
  const int32_t dragged = LayerModule::Current().SelectedObject->Index;
  QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 100));
  for (const QPoint at : {QPoint(310, 120), QPoint(340, 150), QPoint(400, 180), QPoint(380, 60)}) {
    DragTo(at);
    ExpectShownAsFromScratch("a drag step");
  }
  QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(380, 60));
  ExpectAsFromScratch("the drag ended");
  EXPECT_EQ(PixelOfPoint(dragged), TPt(380, 60));
  // The circle's centre dragged too.
  Hover(QPoint(250, 200));
  QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 200));
  DragTo(QPoint(230, 240));
  ExpectShownAsFromScratch("the circle's centre dragged");
  QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(230, 240));
  ExpectAsFromScratch("the circle's drag ended");

  for (int k = 0; k < 3 && UndoModule::NbrTempoUndo > 0; ++k) {
    Choose("EditUndo");
    ExpectAsFromScratch("an undo");
  }
  // The drags and the last construction were taken back.
  EXPECT_EQ(LiveConstructions(), 2);
}

// With the points shown, a thick segment drawn: right after its second click
// its points are drawn over its stroke, as a redraw of everything has them,
// the mouse still on its extremity.
TEST_F(IncrementalSession, ANewSegmentLeavesItsPointsOnTop) {
  Choose("MenuShowPoints");
  const int32_t pen = CurrentStrokeSize;
  for (const int32_t size : {4, 7}) {
    SCOPED_TRACE(size);
    CurrentStrokeSize = size;
    Choose("MenuSegment");
    Click(QPoint(100 + size * 10, 100));
    Click(QPoint(300, 260 - size * 10));
    ExpectShownAsFromScratch("a thick segment drawn, the mouse on its extremity");
    ExpectAsFromScratch("a thick segment drawn, the mouse gone");
  }
  CurrentStrokeSize = pen;
}
