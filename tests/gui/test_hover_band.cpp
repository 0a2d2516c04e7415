// Hovering and the rubber band on the real widgets, offscreen: the element
// under the mouse shows in the selected colour with its description, and a
// band dragged on empty canvas shows its frame and size over the backdrop.
#include "app/App_Start.h"
#include "app/MW.h"
#include "app/SplashScreen.h"
#include "canvas/ui/CGraph.h"
#include "canvas/ui/CanvasWidget.h"
#include "hover/HintTexts.h"
#include "render/HoverState.h"
#include "hover/SelectionBand.h"
#include "canvas/TCanvas.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "colours/DisplayColours.h"
#include "support/ScriptedShell.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace CGraphModule;

namespace {
class HoverBandView : public ::testing::Test {
protected:
  void SetUp() override {
    App::Event_Open();
    SplashScreen::Instance().CacheSplashScreen();  // the user's click on the splash screen
    // The graph module is set up once a run: each test starts it afresh.
    MyInitGraph();
    MW::Instance().resize(1024, 768);
    LiveCanvas().UpdateDrawing();
    QApplication::processEvents();
  }
  void TearDown() override {
    SelectionRectIsOn = false;
    BandsOnScreen.clear();
    MW::Instance().hide();
  }
  static CGraph& Pane() { return *MW::Instance().CGraph0(); }
  static CanvasWidget& Control() { return *Pane().Cnvs(); }
  // A horizontal segment through control pixels (x1, y) to (x2, y).
  static int32_t SegmentAt(int x1, int x2, int y) {
    TCanvas& c = LiveCanvas();
    TLayer& L = LayerModule::Current();
    const int32_t a = L.AddPoint(TPt(x1, y) + c.Shift, Point | Standard);
    const int32_t b = L.AddPoint(TPt(x2, y) + c.Shift, Point | Standard);
    return L.AddSegment(a, b, Segment | Standard);
  }
  // The pixels of `colour` in the column x, rows y0 to y1.
  static int CountInColumn(const QImage& img, int x, int y0, int y1, const QColor& colour) {
    int n = 0;
    for (int y = y0; y <= y1; ++y) n += img.pixelColor(x, y) == colour;
    return n;
  }
  ScriptedShell shell;
};
}  // namespace

TEST_F(HoverBandView, TheSegmentUnderTheMouseShowsSelectedAndDescribed) {
  CanvasWidget& w = Control();
  const int cx = w.width() / 2, cy = w.height() / 2;
  const int32_t s = SegmentAt(cx - 150, cx + 150, cy);
  LiveCanvas().UpdateDrawing();
  QApplication::processEvents();
  const QColor selected = gColorSelectedElement.Colour;
  // Away from the mouse, where the partner point does not cover it.
  EXPECT_EQ(CountInColumn(w.grab().toImage(), cx + 50, cy - 3, cy + 3, selected), 0);

  QTest::mouseMove(&w, QPoint(cx, cy + 1));
  QApplication::processEvents();
  TLayer& L = LayerModule::Current();
  EXPECT_EQ(L.SelectedObject->Type, Segment);
  EXPECT_EQ(L.SelectedObject->Index, s);
  EXPECT_TRUE(HintDescription.startsWith("Segment #" + QString::number(s) + ", [Origin = P(0), Extremity = P(1)]"))
      << HintDescription.toStdString();
  EXPECT_EQ(Pane().STGraphInfos()->palette().color(QPalette::WindowText), QColor(0, 128, 0));
  EXPECT_GT(CountInColumn(w.grab().toImage(), cx + 50, cy - 3, cy + 3, selected), 0);
  // The partner point sits on the segment where the mouse is.
  if (ShowCompagnonPoint) EXPECT_GT(CountInColumn(w.grab().toImage(), cx, cy - 3, cy + 3, QColor(0, 0, 255)), 0);

  QTest::mouseMove(&w, QPoint(cx, cy + 40));
  QApplication::processEvents();
  EXPECT_EQ(L.SelectedObject->Type, ~uint64_t{0});
  EXPECT_TRUE(HintDescription.isEmpty());
  EXPECT_EQ(CountInColumn(w.grab().toImage(), cx + 50, cy - 3, cy + 3, selected), 0);
}

TEST_F(HoverBandView, ABandDraggedOnEmptyCanvasShowsItsFrameAndSize) {
  CanvasWidget& w = Control();
  gColorSelectionRect.Colour = QColor(0, 160, 0);
  gColorSelectionRect.Size = 1;
  const int32_t inside = SegmentAt(120, 220, 140);
  LiveCanvas().UpdateDrawing();
  QTest::mouseMove(&w, QPoint(60, 70));
  QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(60, 70));
  QTest::mouseMove(&w, QPoint(300, 200));
  QApplication::processEvents();
  ASSERT_TRUE(SelectionRectIsOn);
  EXPECT_EQ(SelectionRect.Width(), 240);
  EXPECT_EQ(SelectionRect.Height(), 130);
  EXPECT_TRUE(IsOfKind(LayerModule::Current().SegmentAt(inside).Kind, Selected));

  const QImage shown = w.grab().toImage();
  if (qEnvironmentVariableIsSet("QUILLORA_SCREENSHOTS")) shown.save(QDir::temp().filePath("quillora-band.png"));
  const QColor band(0, 160, 0), white(Qt::white);
  EXPECT_EQ(shown.pixelColor(60, 120), band);   // left edge
  EXPECT_EQ(shown.pixelColor(299, 150), band);  // right edge, inside the rectangle
  EXPECT_EQ(shown.pixelColor(180, 199), band);  // bottom edge
  EXPECT_EQ(shown.pixelColor(300, 150), white);
  EXPECT_EQ(shown.pixelColor(80, 100), white);
  EXPECT_EQ(shown.pixelColor(170, 140), gColorSelectedElement.Colour);  // the segment caught
  int text = 0;  // "240x130" stands on the top edge
  for (int x = 60; x < 130; ++x)
    for (int y = 55; y < 70; ++y) text += shown.pixelColor(x, y) == band;
  EXPECT_GT(text, 10);

  QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(300, 200));
  SelectionRectIsOn = false;  // as the context menu leaves it
  w.update();
  QApplication::processEvents();
  EXPECT_EQ(w.grab().toImage().pixelColor(60, 120), white);
  ResetFactory();
}
