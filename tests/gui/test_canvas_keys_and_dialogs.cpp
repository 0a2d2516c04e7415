// The canvas on the real widgets, offscreen, as a user drives it with the
// mouse and the keys: Escape taking back a tool part-way, and a dialog opened
// by a click on the canvas taking that click's release.
#include "opened_program.h"

#include "app/App_Events.h"
#include "app/QtShell.h"
#include "canvas/TCanvas.h"
#include "constructions/ui/DlgAskAngleDivide.h"
#include "commands/LockFields.h"
#include "controls/ContainerNumEdit.h"
#include "controls/EditNum.h"
#include "document/FileCommands.h"
#include "document/UndoModule.h"
#include "model/elements/TPolygone.h"
#include "hover/HintTexts.h"
#include "view/ZoomFields.h"
#include "colours/WindowColours.h"
#include "model/GraphModuleDefaults.h"
#include "render/HoverState.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "canvas/ToolState.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QWindow>
#include <QToolButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

using namespace CGraphModule;

namespace {
class CanvasKeysAndDialogs : public OpenedProgram {
protected:
  // The next test of the same run opens on an empty drawing.
  void TearDown() override {
    App::DeleteAllWithoutAsk();
    OpenedProgram::TearDown();
  }
  static TPt At(QPoint pixel) { return TPt(pixel.x(), pixel.y()) + LiveCanvas().Shift; }
  static void Click(QPoint at) {
    QTest::mouseMove(Canvas(), at);
    QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, at);
  }
  static int32_t LivePoints() {
    TLayer& L = LayerModule::Current();
    L.Statistics();
    return L.NbrPoints;
  }
};
}  // namespace

// Escape on the canvas, with a tool part-way, ends the tool and takes back
// what it made, as the Hint window's step picture does.
TEST_F(CanvasKeysAndDialogs, EscapeTakesBackAToolPartWay) {
  const struct {
    const char* tool;
    std::vector<QPoint> clicks;
  } cases[] = {
      {"MenuSegment", {QPoint(100, 150)}},
      {"MenuPolygone", {QPoint(100, 150), QPoint(300, 150), QPoint(300, 350)}},
      {"MenuCirclePos", {QPoint(300, 300)}},
      {"MenuCirclePos", {QPoint(300, 300), QPoint(380, 300)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool + std::string(" after ") + std::to_string(c.clicks.size()) + " click(s)");
    ASSERT_EQ(LivePoints(), 0);
    ASSERT_TRUE(DoToolMenu(c.tool));
    for (const QPoint& at : c.clicks) Click(at);
    ASSERT_GT(LivePoints(), 0);
    Canvas()->setFocus();
    QTest::keyClick(Canvas(), Qt::Key_Escape);
    EXPECT_EQ(QorCanvasMode, ToolMode::None);
    TLayer& L = LayerModule::Current();
    L.Statistics();
    EXPECT_EQ(L.NbrPoints, 0);
    EXPECT_EQ(L.NbrSegments, 0);
    EXPECT_EQ(L.NbrCircles, 0);
    EXPECT_FALSE(L.PolygoneIsOpen);
  }
  // With no tool on, Escape changes nothing.
  DoMenuPoints();
  Click(QPoint(200, 200));
  DoIdle();
  QTest::keyClick(Canvas(), Qt::Key_Escape);
  EXPECT_EQ(LivePoints(), 1);
}

// The parts dialog of an n-sector opens on the click that picks the second
// segment and takes that click's release: once it is closed, the canvas has
// the button up, so moving the mouse hovers instead of stretching a band.
TEST_F(CanvasKeysAndDialogs, AfterTheNSectorDialogTheButtonIsUp) {
  TLayer& L = LayerModule::Current();
  const int32_t a = L.AddPoint(At(QPoint(100, 400)), Point | Standard);
  const int32_t b = L.AddPoint(At(QPoint(500, 400)), Point | Standard);
  const int32_t c = L.AddPoint(At(QPoint(400, 100)), Point | Standard);
  L.AddSegment(a, b, Segment | Standard);
  L.AddSegment(a, c, Segment | Standard);
  LiveCanvas().UpdateDrawing();
  QApplication::processEvents();

  QtShell qt;
  ShellModule::Install(&qt);
  ASSERT_TRUE(RightClickAndChoose(QPoint(300, 400), "nsectrices"));
  ASSERT_EQ(QorCanvasMode, ToolMode::PickArguments);
  // The dialog shows in its own loop; the user lets go of the button over
  // it, types 3 and clicks OK. A later timer ends a loop that the click did
  // not, so that a fault fails instead of hanging.
  DlgAskAngleDivide& dialog = DlgAskAngleDivide::Instance();
  bool shown = false;
  QObject scope;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &scope, [&] {
    if (!dialog.isVisible()) return;
    poll.stop();
    shown = true;
    QTest::mouseRelease(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EditNum* field = dialog.CEDiv()->EF();
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "3");
    dialog.PBOk()->click();
  });
  QTimer::singleShot(5000, &scope, [&] { dialog.hide(); });
  const QPoint second(250, 250);  // on the second segment, away from its points
  QTest::mouseMove(Canvas(), second);
  poll.start(5);
  QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, second);
  ShellModule::Install(&shell);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(dialog.IsOk);
  EXPECT_EQ(QorCanvasMode, ToolMode::None);
  EXPECT_FALSE(LiveCanvas().MouseDown);

  // The mouse moves on over the first segment: it is marked under the mouse,
  // and no band is stretched from the second click.
  QTest::mouseMove(Canvas(), QPoint(300, 400));
  EXPECT_FALSE(SelectionRectIsOn);
  ASSERT_TRUE(L.SelectedObject);
  EXPECT_EQ(L.SelectedObject->Type, Segment);
  EXPECT_FALSE(LiveCanvas().DragIsOn);
}

// A locked polygon dragged by one of its sides stays where it is, and the
// Hint window shows the padlock; unlocked, the same drag moves it.
TEST_F(CanvasKeysAndDialogs, ALockedPolygonDoesNotMoveWhenDraggedByASide) {
  ASSERT_TRUE(DoToolMenu("MenuPolygone"));
  for (const QPoint at : {QPoint(200, 200), QPoint(400, 200), QPoint(400, 400), QPoint(200, 200)}) Click(at);
  ASSERT_EQ(QorCanvasMode, ToolMode::None);
  TLayer& L = LayerModule::Current();
  L.Statistics();
  ASSERT_EQ(L.NbrPolygones, 1);
  TPolygone& polygon = *L.Polygones.at(0);
  auto positions = [&] {
    std::vector<TPtDbl> all;
    for (int32_t i = 0; i <= L.PointsIndex; ++i) all.push_back(L.PointAt(i).PP);
    return all;
  };
  auto dragSide = [&] {
    QTest::mouseMove(Canvas(), QPoint(300, 200));  // the first side's middle
    QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    for (int k = 1; k <= 5; ++k) QTest::mouseMove(Canvas(), QPoint(300 + 8 * k, 200 + 6 * k));
  };
  // Locked and unlocked as the user does, through the context menu.
  auto lock = [&](bool locked) {
    shell.Answer<LockFields>([locked](LockFields& f) {
      f.locked = locked;
      return true;
    });
    ASSERT_TRUE(RightClickAndChoose(QPoint(300, 200), "lockunlockpolygone"));
    ASSERT_EQ(IsOfKind(polygon.Kind, PointLocked), locked);
  };
  lock(true);
  const std::vector<TPtDbl> before = positions();
  dragSide();
  EXPECT_TRUE(HintLocked);
  QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(340, 230));
  const std::vector<TPtDbl> after = positions();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_DOUBLE_EQ(after[i].xx, before[i].xx);
    EXPECT_DOUBLE_EQ(after[i].yy, before[i].yy);
  }

  lock(false);
  dragSide();
  QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(340, 230));
  EXPECT_NE(positions()[0].xx, before[0].xx);
}

// The blue square brings the paper back at zoom 1, centred in the pane, after
// a zoom in as after a zoom out: the middle of the pane shows paper again.
TEST_F(CanvasKeysAndDialogs, TheBlueSquareBringsThePaperBackAfterZoomingIn) {
  TCanvas& c = LiveCanvas();
  CGraph& pane = *MW::Instance().CGraph0();
  auto middleShown = [&] {
    QApplication::processEvents();
    const QImage shown = pane.GraphPane()->grab().toImage();
    return shown.pixelColor(shown.width() / 2, shown.height() / 2);
  };
  const QColor paper = middleShown();
  ASSERT_NE(paper, GraphPaneColor);
  shell.Answer<ZoomFields>([](ZoomFields& f) {
    f.zoom = 10;
    return true;
  });
  const struct {
    const char* what;
    std::vector<const char*> tags;
  } cases[] = {
      {"zoom in three times", {"ZoomPlus", "ZoomPlus", "ZoomPlus"}},
      {"a zoom of 10", {"ZoomArb"}},
      {"zoom out", {"ZoomMoins"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    for (const char* tag : k.tags) ASSERT_TRUE(RightClickAndChoose(QPoint(100, 100), tag));
    ASSERT_NE(c.CSActualRect.Height(), c.CSInitRect.Height());
    QTest::mouseClick(pane.BBBlue(), Qt::LeftButton);
    EXPECT_EQ(c.CSActualRect.Height(), c.CSInitRect.Height());
    EXPECT_NEAR(c.CSActualRect.LeftTop.x + c.CSActualRect.Width() / 2, c.GPRect.LeftTop.x + c.GPRect.Width() / 2, 1);
    EXPECT_NEAR(c.CSActualRect.LeftTop.y + c.CSActualRect.Height() / 2, c.GPRect.LeftTop.y + c.GPRect.Height() / 2, 1);
    EXPECT_EQ(Canvas()->geometry().topLeft(), QPoint(c.CSRealRect.LeftTop.x, c.CSRealRect.LeftTop.y));
    EXPECT_EQ(middleShown(), paper);
  }
}

// The arrow keys nudge the element under the mouse whatever its kind, a run
// of presses one undo step, after the user has clicked in the tool window or
// come back to the program (which shows the tool window again): the tool
// window never takes the keyboard from the canvas. The keys come as from the
// keyboard, to the window that has the focus.
TEST_F(CanvasKeysAndDialogs, TheArrowKeysStayWithTheCanvasAfterTheToolWindow) {
  const struct {
    const char* tool;
    std::vector<QPoint> clicks;
    QPoint on;
  } kinds[] = {
      {"MenuSegment", {QPoint(100, 150), QPoint(300, 150)}, QPoint(200, 150)},
      {"MenuCirclePos", {QPoint(300, 300), QPoint(400, 300), QPoint(400, 300)}, QPoint(300, 200)},
      {"MenuPolygone", {QPoint(100, 150), QPoint(300, 150), QPoint(300, 350), QPoint(100, 150)}, QPoint(300, 250)},
  };
  const std::function<void()> leaves[] = {
      [] {
        QTest::mouseClick(Hint::Instance().STSelected(), Qt::LeftButton);
        // What a window manager does for a click in a window that takes
        // the keyboard.
        Hint::Instance().activateWindow();
      },
      [] {
        App::Event_Deactivate();
        App::Event_Activate();
      },
  };
  const auto positions = [] {
    TLayer& L = LayerModule::Current();  // a new drawing has a new layer
    std::vector<TPtDbl> all;
    for (int32_t i = 0; i <= L.PointsIndex; ++i)
      if (LayerWalks::IsLive(L.Points, i)) all.push_back(L.PointAt(i).PP);
    return all;
  };
  for (const auto& kind : kinds) {
    for (size_t way = 0; way < std::size(leaves); ++way) {
      SCOPED_TRACE(std::string(kind.tool) + " " + std::to_string(way));
      App::DeleteAllWithoutAsk();
      ASSERT_TRUE(DoToolMenu(kind.tool));
      for (const QPoint at : kind.clicks) Click(at);
      ASSERT_EQ(QorCanvasMode, ToolMode::None);
      MW::Instance().activateWindow();
      Canvas()->setFocus();
      QApplication::processEvents();
      leaves[way]();
      QApplication::processEvents();
      QTest::mouseMove(Canvas(), kind.on + QPoint(0, 40));
      QTest::mouseMove(Canvas(), kind.on);
      const std::vector<TPtDbl> before = positions();
      const int32_t steps = UndoModule::NbrTempoUndo;
      QWindow* keyboard = QGuiApplication::focusWindow();
      ASSERT_NE(keyboard, nullptr);
      QTest::keyClick(keyboard, Qt::Key_Right);
      QTest::keyClick(keyboard, Qt::Key_Right);
      // Then the key held: the system repeats its press and release, each
      // marked as a repeat but the first press and the last release.
      for (int k = 0; k < 3; ++k) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), k > 0);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), k < 2);
        QApplication::sendEvent(QApplication::focusWidget(), &release);
      }
      const std::vector<TPtDbl> after = positions();
      ASSERT_EQ(after.size(), before.size());
      const double fivePixels = 5.0 / LiveScale().alpha.xx;
      for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(after[i].xx - before[i].xx, fivePixels, 1e-9) << i;
        EXPECT_DOUBLE_EQ(after[i].yy, before[i].yy) << i;
      }
      EXPECT_EQ(UndoModule::NbrTempoUndo, steps + 1);
    }
  }
}
