// The graph pane and its canvas on the real widgets, offscreen: start-up,
// the user's scrolls, window resizes and the pixels after a zoom.
#include "app/App_Events.h"
#include "app/App_Start.h"
#include "app/MW.h"
#include "app/SplashScreen.h"
#include "canvas/ui/CGraph.h"
#include "canvas/ui/CanvasWidget.h"
#include "canvas/TCanvas.h"
#include "document/DocumentFile.h"
#include "document/FileCommands.h"
#include "canvas/ToolState.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "support/EveryKind.h"
#include "support/ScriptedShell.h"
#include "model/ViewSwitches.h"
#include "colours/WindowColours.h"
#include "canvas/Paper.h"

#include <QToolButton>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace CGraphModule;

namespace {
class CanvasPaneTest : public ::testing::Test {
protected:
  void SetUp() override {
    App::Event_Open();
    SplashScreen::Instance().CacheSplashScreen();  // the user's click on the splash screen
    MW::Instance().resize(1024, 768);
    QApplication::processEvents();
  }
  void TearDown() override { MW::Instance().hide(); }
  static TCanvas& C() { return LiveCanvas(); }
  static CGraph& Pane() { return *MW::Instance().CGraph0(); }
  // The canvas widget as the screen shows it.
  static QImage Shown() { return Pane().Cnvs()->grab().toImage(); }
  ScriptedShell shell;
};
}  // namespace

TEST_F(CanvasPaneTest, StartShowsThePaperCentredInThePane) {
  CGraph& pane = Pane();
  TCanvas& c = C();
  EXPECT_EQ(c.GraphOwner, &pane);
  // The drawing area is the pane less its bars and information line.
  EXPECT_EQ(pane.GraphPane()->width(), pane.width() - CGraph::kBarWidth);
  EXPECT_EQ(c.GPRect.Width(), pane.GraphPane()->width());
  // The canvas widget covers exactly the visible part of the paper.
  const QRect shown = pane.Cnvs()->geometry();
  EXPECT_EQ(shown, QRect(c.CSRealRect.LeftTop.x, c.CSRealRect.LeftTop.y, c.CSRealRect.Width(), c.CSRealRect.Height()));
  // The bar shows the paper's edge negated: the thumb goes the way the
  // view does.
  EXPECT_EQ(pane.SBH()->maximum(), -(c.GPRect.LeftTop.x - c.CSActualRect.Width()));
  EXPECT_EQ(pane.SBH()->minimum(), -(c.GPRect.LeftTop.x + c.GPRect.Width()));
  EXPECT_EQ(pane.SBH()->value(), -c.CSActualRect.LeftTop.x);
  // White paper on the pane's colour.
  EXPECT_EQ(Shown().pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::white));
}

// A document named at start waits for the main window to show: opened
// behind the splash screen, it would be drawn for a canvas not yet laid out,
// and again when the window shows.
TEST_F(CanvasPaneTest, ADocumentNamedAtStartIsOpenedOnceTheWindowShows) {
  QTemporaryDir folder;
  const QString path = folder.filePath("named.qora");
  FillWithEveryKind(LayerModule::Current());
  ASSERT_TRUE(DocumentFile::SaveBytes(path, DocumentFile::ToBytes()));
  App::DeleteAllWithoutAsk();
  MW::Instance().hide();
  QApplication::processEvents();

  int opened = 0;
  int64_t redrawsAfterOpen = 0;
  QSize drawnAt;
  SplashScreen::Instance().AfterShowingTheWindow([&] {
    ++opened;
    App::Event_OpenDocument(path);
    redrawsAfterOpen = C().FullRedraws;
    drawnAt = C().Backdrop().size();
  });
  QApplication::processEvents();
  EXPECT_EQ(opened, 0);  // the window is not shown yet
  SplashScreen::Instance().CacheSplashScreen();
  for (int k = 0; k < 5; ++k) QApplication::processEvents();
  ASSERT_EQ(opened, 1);
  EXPECT_FALSE(LayerModule::IsDrawingEmpty());
  // Drawn once, at the size the window then gave the canvas.
  EXPECT_EQ(C().FullRedraws, redrawsAfterOpen);
  EXPECT_EQ(drawnAt, C().Backdrop().size());
  EXPECT_GT(drawnAt.width(), 200);
  SplashScreen::Instance().CacheSplashScreen();  // a click after the timer
  QApplication::processEvents();
  EXPECT_EQ(opened, 1);
  // With the window shown, a step is taken at once.
  SplashScreen::Instance().AfterShowingTheWindow([&] { ++opened; });
  EXPECT_EQ(opened, 2);
  App::DeleteAllWithoutAsk();  // the next test starts from an empty drawing
}

// A move of the scroll bar by the user scrolls once: the values the canvas
// writes back into its bars are not taken as a second scroll.
TEST_F(CanvasPaneTest, AUserScrollMovesTheViewOnce) {
  TCanvas& c = C();
  ASSERT_GT(c.CSActualRect.Width(), c.GPRect.Width());  // the paper overhangs the pane
  QScrollBar* bar = Pane().SBH();
  const int target = c.GPRect.LeftTop.x - 200;
  bar->setValue(-target);  // as the user's drag does: valueChanged is emitted
  EXPECT_EQ(c.CSActualRect.LeftTop.x, target);
  EXPECT_EQ(c.Shift.x, 200);
  EXPECT_EQ(Pane().Cnvs()->geometry().left(), c.CSRealRect.LeftTop.x);
}

TEST_F(CanvasPaneTest, ResizingTheWindowRecentresAtTheSameZoom) {
  TCanvas& c = C();
  c.Event_ConstructContextualMenu(100, 100);
  ASSERT_TRUE(c.Event_ContextualMenuAction("ZoomMoins"));
  const int width = c.CSActualRect.Width();
  MW::Instance().resize(900, 700);
  QApplication::processEvents();
  EXPECT_EQ(c.CSActualRect.Width(), width);
  const int centre = c.CSActualRect.LeftTop.x + width / 2;
  EXPECT_NEAR(centre, c.GPRect.LeftTop.x + c.GPRect.Width() / 2, 1);
  // The reset button brings the paper back to its height at zoom 1.
  QTest::mouseClick(Pane().BBBlue(), Qt::LeftButton);
  EXPECT_EQ(c.CSActualRect.Height(), c.CSInitRect.Height());
}

TEST_F(CanvasPaneTest, ZoomRedrawsTheDrawingLarger) {
  TCanvas& c = C();
  // The program starts with the drawing aids hidden; points are among them.
  ShowAll = true;
  TLayer& L = LayerModule::Current();
  // A point at the middle of the user window, where every zoom about the
  // middle of the shown part keeps it.
  const TRectDbl& u = UserRect;
  L.AddPoint((u.xMin + u.xMax) / 2, (u.yMin + u.yMax) / 2, Point | Standard);
  c.UpdateDrawing();
  auto inked = [](const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) != QColor(Qt::white);
    return n;
  };
  const int before = inked(Shown());
  EXPECT_GT(before, 0);
  // Zoom in about the point: it is drawn where it was, and the view moved.
  const TPt at = TPtDbl((u.xMin + u.xMax) / 2, (u.yMin + u.yMax) / 2).Scale(LiveScale()) - c.Shift;
  c.Event_ConstructContextualMenu(at.x, at.y);
  ASSERT_TRUE(c.Event_ContextualMenuAction("ZoomPlus"));
  EXPECT_NEAR(c.Zoom, std::sqrt(2.0), 1e-12);
  const QImage after = Shown();
  const TPt now = TPtDbl((u.xMin + u.xMax) / 2, (u.yMin + u.yMax) / 2).Scale(LiveScale()) - c.Shift;
  EXPECT_NEAR(now.x, at.x, 1);
  EXPECT_NEAR(now.y, at.y, 1);
  EXPECT_NE(after.pixelColor(now.x, now.y), QColor(Qt::white));
  if (qEnvironmentVariableIsSet("QUILLORA_SCREENSHOTS")) {
    MW::Instance().grab().save(QDir::temp().filePath("quillora-canvas.png"));
    FillWithEveryKind(L);
    ASSERT_TRUE(c.Event_ContextualMenuAction("ZoomFit"));
    QTest::mouseMove(Pane().Cnvs(), QPoint(40, 30));
    MW::Instance().grab().save(QDir::temp().filePath("quillora-canvas-fit.png"));
  }
}

TEST_F(CanvasPaneTest, MovingOverTheCanvasWritesTheInformationLine) {
  QTest::mouseMove(Pane().Cnvs(), QPoint(5, 7));
  const QString text = Pane().STGraphInfos()->text();
  const TCanvas& c = C();
  EXPECT_TRUE(text.startsWith(" X = " + QString::number(5 + c.Shift.x) + ", Y = " + QString::number(7 + c.Shift.y)))
      << text.toStdString();
  EXPECT_TRUE(text.contains("(Window)")) << text.toStdString();
}

// The colour items of the window's context menu: the drawing area and the
// information line take the chosen colour at once; a cancelled chooser
// changes nothing, except that it takes the window's own colour away.
TEST_F(CanvasPaneTest, ColourItemsRecolourThePaneAndTheWindow) {
  MW& window = MW::Instance();
  const auto items = window.ColourMenuItems();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].tag, "windowcolor");
  EXPECT_EQ(items[1].text, QString("GraphPane color choice"));
  EXPECT_EQ(items[1].colour, QColor(0x47, 0x2B, 0x00));

  shell.colours = {QColor(10, 20, 30), QColor(), QColor(200, 0, 0), QColor(1, 2, 3), QColor()};
  window.Event_ContextualMenuAction("graphpanecolor");
  EXPECT_EQ(Pane().GPColor_, QColor(10, 20, 30));
  EXPECT_EQ(GraphPaneColor, QColor(10, 20, 30));
  // The paper made small enough to leave the drawing area's corner bare.
  for (int k = 0; k < 3; ++k) {
    C().Event_ConstructContextualMenu(C().Control.Width() / 2, C().Control.Height() / 2);
    ASSERT_TRUE(C().Event_ContextualMenuAction("ZoomMoins"));
  }
  EXPECT_EQ(Pane().GraphPane()->grab().toImage().pixelColor(0, 0), QColor(10, 20, 30));
  window.Event_ContextualMenuAction("graphpanecolor");  // cancelled
  EXPECT_EQ(GraphPaneColor, QColor(10, 20, 30));

  const QColor statBefore = Pane().StatColor_;
  window.Event_ContextualMenuAction("statcolor");
  EXPECT_EQ(StatisticsColor, QColor(200, 0, 0));
  EXPECT_EQ(Pane().STGraphInfos()->palette().color(QPalette::WindowText), QColor(200, 0, 0));
  EXPECT_EQ(Pane().StatColor_, statBefore);

  window.Event_ContextualMenuAction("windowcolor");
  EXPECT_TRUE(WindowHasBackColor);
  EXPECT_EQ(WindowColor, QColor(1, 2, 3));
  window.Event_ContextualMenuAction("windowcolor");  // cancelled
  EXPECT_FALSE(WindowHasBackColor);
  EXPECT_EQ(shell.coloursOffered.back(), QColor(1, 2, 3));
}

// The segment tool from the Tools menu, then two clicks on the canvas: one
// segment in the layer, and on the screen.
TEST_F(CanvasPaneTest, TwoClicksWithTheSegmentToolDrawASegment) {
  QAction* item = MW::Instance().ToolItem("MenuSegment");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QString("Segment"));
  item->trigger();
  EXPECT_EQ(QorCanvasMode, ToolMode::Segment);
  CanvasWidget* canvas = Pane().Cnvs();
  QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(100, 120));
  QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(300, 120));
  TLayer& L = LayerModule::Current();
  L.Statistics();
  EXPECT_EQ(L.NbrSegments, 1);
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
  const QImage shown = Shown();
  int inked = 0;
  for (int dy = -2; dy <= 2; ++dy) inked += shown.pixelColor(200, 120 + dy) != QColor(Qt::white);
  EXPECT_GT(inked, 0);
  if (qEnvironmentVariableIsSet("QUILLORA_SCREENSHOTS")) MW::Instance().grab().save(QDir::temp().filePath("quillora-segment.png"));
}

// The arrows, the thumb and the wheel move the view the way they point: the
// down arrow and the wheel turned towards the user show what is further down
// the paper; Shift and the wheel, further right.
TEST_F(CanvasPaneTest, ArrowsAndWheelMoveTheViewTheWayTheyPoint) {
  TCanvas& c = C();
  ASSERT_TRUE(c.Event_ContextualMenuAction("ZoomPlus"));
  ASSERT_TRUE(c.Event_ContextualMenuAction("ZoomPlus"));
  ASSERT_GT(c.CSActualRect.Height(), c.GPRect.Height());
  QScrollBar* down = Pane().SBV();
  const int top = c.CSActualRect.LeftTop.y;
  down->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(c.CSActualRect.LeftTop.y, top - CGraph::kArrowStep);  // the paper goes up
  down->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(c.CSActualRect.LeftTop.y, top - 2 * CGraph::kArrowStep);
  down->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(c.CSActualRect.LeftTop.y, top - CGraph::kArrowStep);

  const QPointF at(50, 50);
  auto wheel = [&](QPoint delta, Qt::KeyboardModifiers keys) {
    QWheelEvent e(at, Pane().Cnvs()->mapToGlobal(at), QPoint(), delta, Qt::NoButton, keys, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Pane().Cnvs(), &e);
  };
  const int y = c.CSActualRect.LeftTop.y;
  wheel(QPoint(0, -120), Qt::NoModifier);  // turned towards the user
  EXPECT_LT(c.CSActualRect.LeftTop.y, y);
  const int x = c.CSActualRect.LeftTop.x;
  wheel(QPoint(0, -120), Qt::ShiftModifier);
  EXPECT_LT(c.CSActualRect.LeftTop.x, x);
  EXPECT_LT(c.CSActualRect.LeftTop.y, y);
  c.Event_ContextualMenuAction("ZoomEgal");  // the window is shared with the next tests
}
