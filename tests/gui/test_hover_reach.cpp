// A move that stays by what the last search found takes it again without a
// search: on the real widgets, offscreen, what each move marks, describes
// and writes in the information lines is what a search measuring every
// element finds there, for moves of a few pixels about segments, circles
// and points lying close together (within and out of what was found, onto
// a neighbour), with an edit, its Undo, a scroll, a zoom or a modifier key
// between the look and the move.
#include "opened_program.h"

#include "document/FileCommands.h"

#include "canvas/TCanvas.h"
#include "controls/InfoLine.h"
#include "geometry/KindWord.h"
#include "hover/HintTexts.h"
#include "hover/HoverIndex.h"
#include "hover/HoverSearch.h"
#include "render/HoverState.h"
#include "model/ViewSwitches.h"
#include "model/editing/TObject.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"

#include <QCursor>
#include <QMessageBox>
#include <QWheelEvent>
#include <random>
#include <string>

using namespace CGraphModule;

namespace {
// What the window shows of the hover after a move.
struct ReachSeen {
  uint64_t type = 0;
  int32_t index = -1;
  bool found = false;
  QString description, position;
  std::vector<QString> lines;  // every information line, the tool window's and the canvas's
};

class HoverReachTruth : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
    ShowAll = ShowPoints = true;
    cx = Canvas()->width() / 2;
    cy = Canvas()->height() / 2;
    QCursor::setPos(Canvas()->mapToGlobal(QPoint(-40, -40)));
    QApplication::processEvents();
    QCursor::setPos(Canvas()->mapToGlobal(QPoint(cx + 300, cy + 200)));
    QApplication::processEvents();
  }
  void TearDown() override {
    HoverIndexOn = true;
    ShowAll = showAll_;
    ShowPoints = showPoints_;
    OpenedProgram::TearDown();
  }
  static void ReachMove(QPoint at, Qt::KeyboardModifiers keys = {}) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), Canvas()->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     keys);
    QApplication::sendEvent(Canvas(), &move);
    QApplication::processEvents();
  }
  static ReachSeen SeenNow() {
    ReachSeen s;
    const TObject& o = *LayerModule::Current().SelectedObject;
    s.type = o.Type;
    s.index = o.Index;
    s.found = HoverFoundUnderMouse;
    s.description = HintDescription;
    s.position = HintPathText;
    for (QWidget* w : {static_cast<QWidget*>(&Hint::Instance()), static_cast<QWidget*>(MW::Instance().CGraph0())})
      for (const InfoLine* line : w->findChildren<InfoLine*>()) s.lines.push_back(line->text());
    return s;
  }
  // Segments, circles and points packed about the middle of the view, a
  // few pixels apart; a segment through the middle to drag.
  void BuildCrowd() {
    TLayer& L = LayerModule::Current();
    const TPt shift = LiveCanvas().Shift;
    std::mt19937 random(7);
    auto near = [&](int spread) { return int(random() % unsigned(2 * spread + 1)) - spread; };
    auto pt = [&](int x, int y) { return L.AddPoint(TPt(x, y) + shift, Point | Standard); };
    for (int k = 0; k < 60; ++k)
      L.AddSegment(pt(cx + near(90), cy + near(90)), pt(cx + near(90), cy + near(90)), Segment | Standard);
    for (int k = 0; k < 8; ++k) {
      const int x = cx + near(60), y = cy + near(60);
      const int32_t centre = pt(x, y), on = pt(x + 10 + near(20), y);
      L.AddCircle(on, on, centre, Circle | Standard);
    }
    for (int k = 0; k < 30; ++k) pt(cx + near(90), cy + near(90));
    grip = QPoint(cx - 120, cy + 100);
    L.AddSegment(pt(grip.x() - 20, grip.y()), pt(grip.x() + 20, grip.y()), Segment | Standard);
    LiveCanvas().UpdateDrawing();
    QApplication::processEvents();
  }
  // A look at `from`, then `between`, then the move to `at`: what it shows
  // is what a search there measuring every element shows.
  void Check(QPoint from, QPoint at, Qt::KeyboardModifiers keys, const std::function<void()>& between,
             const std::string& what) {
    SCOPED_TRACE(what + " from " + std::to_string(from.x()) + "," + std::to_string(from.y()) + " to " +
                 std::to_string(at.x()) + "," + std::to_string(at.y()));
    ReachMove(from);
    if (between) {
      between();
      // What the change left for the loop (the redraw, the mouse followed)
      // is done before the move, as a user's hand is slower.
      for (int k = 0; k < 5; ++k) QApplication::processEvents();
    }
    ReachMove(at, keys);
    const ReachSeen got = SeenNow();
    const QString infos = LiveCanvas().InfosText(at.x(), at.y());
    HoverIndexOn = false;
    ReachMove(at, keys);
    const ReachSeen want = SeenNow();
    // And the walks from their own start, as far as a point's squared
    // distance of 1000: what lies farther than MoveSelection is never found.
    const TPt mouse = TPt(at.x(), at.y()) + LiveCanvas().Shift;
    const HoverCandidate far = FindNearest(LiveCanvas(), mouse, HoverMode(keys), false, true, 1000.0);
    HoverIndexOn = true;
    const bool farFound = far.best < double(MoveSelection);
    EXPECT_EQ(farFound, want.found);
    if (farFound) {
      EXPECT_EQ(far.kind, want.type);
      EXPECT_EQ(far.index, want.index);
    }
    EXPECT_EQ(got.type, want.type);
    EXPECT_EQ(got.index, want.index);
    EXPECT_EQ(got.found, want.found);
    EXPECT_EQ(got.description, want.description);
    EXPECT_EQ(got.position, want.position);
    EXPECT_EQ(got.lines, want.lines);
    // The canvas's line says where the mouse is now.
    bool canvasLine = false;
    for (const QString& line : got.lines) canvasLine = canvasLine || line == infos;
    EXPECT_TRUE(canvasLine) << infos.toStdString();
    ++checked;
    if (got.found) ++foundSome;
  }
  // Moves of a few pixels about the crowd, each checked.
  void Wander(std::mt19937& random, QPoint& at, int moves, const std::string& what) {
    for (int k = 0; k < moves; ++k) {
      const int step = 1 + int(random() % 6u);
      auto offset = [&] { return int(random() % unsigned(2 * step + 1)) - step; };
      const int dx = offset();
      QPoint next = at + QPoint(dx, offset());
      next.setX(std::clamp(next.x(), cx - 100, cx + 100));
      next.setY(std::clamp(next.y(), cy - 100, cy + 100));
      Check(at, next, {}, {}, what);
      at = next;
    }
  }
  static void WheelNotch(QPoint at, int notch) {
    QWheelEvent e(QPointF(at), Canvas()->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, notch), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Canvas(), &e);
    QApplication::processEvents();
  }
  static void Zoom(QPoint at, const char* item) {
    WhileContextMenuShown(at, [item](QMenu& menu) {
      if (QAction* a = menu.findChild<QAction*>(item)) a->trigger();
    });
    for (int k = 0; k < 2000 && LiveCanvas().PaintsBehind(); ++k) QApplication::processEvents();
    QApplication::processEvents();
  }

  int cx = 0, cy = 0;
  QPoint grip;
  int checked = 0, foundSome = 0;

private:
  const bool showAll_ = ShowAll, showPoints_ = ShowPoints;
};

TEST_F(HoverReachTruth, MovesAboutWhatWasFoundFindWhatASearchOfEveryElementFinds) {
  BuildCrowd();
  std::mt19937 random(11);
  QPoint at(cx, cy);
  Wander(random, at, 300, "moves");
  EXPECT_GT(foundSome, 30) << "the moves rarely met an element";
  EXPECT_LT(foundSome, checked - 30) << "the moves rarely left the elements";
}

TEST_F(HoverReachTruth, AnEditAnUndoAScrollAZoomOrAKeyBetweenTwoMovesIsSeenByTheSecond) {
  BuildCrowd();
  std::mt19937 random(5);
  QPoint at(cx, cy);
  // The segment to drag, dragged 6 pixels down and let go, between the look
  // at its middle and a move along it.
  const QPoint on = grip;
  auto drag = [&](int down) {
    ReachMove(on);
    QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, on);
    for (int k = 1; k <= down; ++k) DragTo(on + QPoint(0, k));
    QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, on + QPoint(0, down));
    QApplication::processEvents();
  };
  Check(on + QPoint(5, 0), on + QPoint(2, 1), {}, [&] {
    drag(6);
    ReachMove(on + QPoint(4, 0));
  }, "drag");
  Check(on + QPoint(0, 6), on + QPoint(1, 6), {}, [] {}, "after the drag");
  // Its Undo, the mouse where the drag left it, then where it was.
  Check(on + QPoint(1, 6), on + QPoint(2, 5), {}, [] { Choose("EditUndo"); }, "undo");
  Check(on + QPoint(2, 5), on + QPoint(2, 1), {}, [] {}, "after the undo");
  // Dragged away, it leaves the mouse over empty paper; undone, it is under
  // the mouse again, which has not moved.
  drag(30);
  Check(on + QPoint(3, 0), on + QPoint(4, 0), {}, [] { Choose("EditUndo"); }, "undo under the mouse");
  Check(on + QPoint(4, 0), on + QPoint(4, 1), {}, [] {}, "after the undo");
  // Shift and Alt held at the move but not at the look.
  for (const Qt::KeyboardModifiers keys :
       {Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::AltModifier)})
    for (int k = 0; k < 20; ++k) {
      const QPoint next = at + QPoint(int(random() % 5u) - 2, int(random() % 5u) - 2);
      Check(at, next, keys, {}, "keys");
      at = next;
    }
  // Zoomed in about the middle, scrolled a notch down and back.
  const QPoint middle(cx, cy);
  Check(middle, middle + QPoint(1, 1), {}, [&] { Zoom(middle, "ZoomPlus"); }, "zoom in");
  at = middle;
  Wander(random, at, 60, "zoomed in");
  Check(at, at + QPoint(1, 0), {}, [&] { WheelNotch(at, -120); }, "scroll down");
  Wander(random, at, 60, "scrolled");
  Check(at, at + QPoint(0, 1), {}, [&] { WheelNotch(at, 120); }, "scroll up");
  Wander(random, at, 40, "scrolled back");
  Check(at, at + QPoint(1, 1), {}, [&] { Zoom(at, "ZoomMoins"); }, "zoom out");
  Wander(random, at, 40, "zoomed out");
}

// What the move finds is looked for again when the drawing changed under
// the place looked at: the element found deleted through the context menu
// and brought back by Undo, an element added across the mouse, the layer
// hidden and shown again, the points shown or not. Each change comes
// between a look and a move of a pixel or two, within what the look kept.
TEST_F(HoverReachTruth, ADeletionAnAdditionOrAHiddenLayerBetweenTwoMovesIsSeenByTheSecond) {
  BuildCrowd();
  // The grip's segment lies alone: a look on it finds it, and the move
  // stays within what that look kept.
  const QPoint on = grip;
  ReachMove(on);
  ASSERT_TRUE(HoverFoundUnderMouse);
  ASSERT_EQ(LayerModule::Current().SelectedObject->Type, uint64_t{Segment});
  Check(on, on + QPoint(1, 0), {}, [&] {
    // Its points stay.
    shell.answers = {QMessageBox::No};
    ASSERT_TRUE(RightClickAndChoose(on, "delete"));
  }, "deleted");
  Check(on + QPoint(1, 0), on + QPoint(2, 0), {}, [] { Choose("EditUndo"); }, "deletion undone");
  // A segment across the mouse, drawn after the one found.
  Check(on + QPoint(2, 0), on + QPoint(2, 1), {}, [&] {
    TLayer& L = LayerModule::Current();
    const TPt shift = LiveCanvas().Shift;
    const int32_t a = L.AddPoint(TPt(on.x() + 2, on.y() - 30) + shift, Point | Standard);
    const int32_t b = L.AddPoint(TPt(on.x() + 2, on.y() + 30) + shift, Point | Standard);
    L.AddSegment(a, b, Segment | Standard);
    LiveCanvas().UpdateDrawing();
  }, "added across");
  Check(on + QPoint(2, 1), on + QPoint(3, 1), {}, [] {}, "after the addition");
  // The layer hidden under the mouse, then shown again.
  Check(on + QPoint(3, 1), on + QPoint(3, 0), {}, [] {
    LayerModule::Current().Visible = false;
    LiveCanvas().UpdateDrawing();
  }, "layer hidden");
  Check(on + QPoint(3, 0), on + QPoint(2, 0), {}, [] {
    LayerModule::Current().Visible = true;
    LiveCanvas().UpdateDrawing();
  }, "layer shown");
  // Among the crowd's points, the points hidden and shown through the menu.
  QPoint at(cx, cy);
  std::mt19937 random(3);
  for (int k = 0; k < 2; ++k) {
    Check(at, at + QPoint(1, 0), {}, [] { Choose("MenuShowPoints"); }, "points shown or not");
    at += QPoint(1, 0);
    Wander(random, at, 20, "after the points");
  }
}
}  // namespace
