// The canvas's events on the real widgets, offscreen: quick clicks, the
// rubber line on the screen, dragging an element.
#include "app/App_Start.h"
#include "app/MW.h"
#include "app/SplashScreen.h"
#include "canvas/ui/CGraph.h"
#include "canvas/ui/CanvasWidget.h"
#include "model/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "canvas/ToolState.h"
#include "model/elements/TCircle.h"
#include "render/DisplayList.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "colours/DisplayColours.h"
#include "support/ScriptedShell.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace CGraphModule;

namespace {
class CanvasEventsOnScreen : public ::testing::Test {
protected:
  void SetUp() override {
    App::Event_Open();
    SplashScreen::Instance().CacheSplashScreen();  // the user's click on the splash screen
    MW::Instance().resize(1024, 768);
    QApplication::processEvents();
  }
  void TearDown() override { MW::Instance().hide(); }
  static CanvasWidget* Canvas() { return MW::Instance().CGraph0()->Cnvs(); }
  ScriptedShell shell;
};
}  // namespace

// The second click of a quick double click, which the toolkit reports as a
// double click instead of a press, reaches the tool as a press: the circle
// tool takes it as the extremity.
TEST_F(CanvasEventsOnScreen, AQuickSecondClickIsAPress) {
  DoMenuCirclePos();
  QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
  QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(360, 300));
  QTest::mouseDClick(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(360, 300));
  TLayer& L = LayerModule::Current();
  L.Statistics();
  EXPECT_EQ(L.NbrCircles, 1);
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
}

// While the segment tool waits for its extremity, a line in the rubber colour
// follows the mouse on the screen, over the drawing.
TEST_F(CanvasEventsOnScreen, TheRubberLineFollowsTheMouse) {
  gColorRubber.Colour = QColor(0, 160, 0);
  gColorRubber.Size = 2;
  DoMenuSegments();
  QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 150));
  InsideCanvas = true;
  QTest::mouseMove(Canvas(), QPoint(300, 150));
  const QImage shown = Canvas()->grab().toImage();
  int green = 0;
  for (int dy = -1; dy <= 3; ++dy) green += shown.pixelColor(200, 150 + dy) == QColor(0, 160, 0);
  EXPECT_GT(green, 0);
  if (qEnvironmentVariableIsSet("QUILLORA_SCREENSHOTS")) MW::Instance().grab().save(QDir::temp().filePath("quillora-rubber.png"));
  DoIdle();
}

// Dragging the element under the mouse moves it by the mouse's travel.
TEST_F(CanvasEventsOnScreen, DraggingAPointMovesIt) {
  DoMenuPoints();
  QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
  DoIdle();
  TLayer& L = LayerModule::Current();
  const TCanvas& c = LiveCanvas();
  QTest::mouseMove(Canvas(), QPoint(200, 200));  // the hover search finds the point
  ASSERT_TRUE(L.SelectedObject);
  ASSERT_EQ(L.SelectedObject->Type, Point);
  QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
  QMouseEvent drag(QEvent::MouseMove, QPointF(230, 220), Canvas()->mapToGlobal(QPointF(230, 220)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Canvas(), &drag);
  QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(230, 220));
  const TPt at = L.PointAt(L.SelectedObject->Index).PP.Scale(LiveScale()) - c.Shift;
  EXPECT_EQ(at, TPt(230, 220));
  // The drag repaired only around the point, leaving the backdrop as a
  // redraw of everything paints it.
  EXPECT_TRUE(DisplayList::LastRedrawRepaired());
  const QImage shown = LiveCanvas().Backdrop().copy();
  DisplayList::Invalidate();
  LiveCanvas().Draw(false);
  EXPECT_EQ(shown, LiveCanvas().Backdrop());
}
