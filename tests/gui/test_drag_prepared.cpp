// A drag whose button is held still a moment before the first move, on the
// real window offscreen: what does not move is painted into the drag's still
// pictures in the event loop's idle rounds after the press, so that the
// first step draws only the moving elements (a point with the segments
// drawn from it, a segment, a side of a filled triangle), where a drag that
// moves at once repaints everything that meets them; the release leaves
// what a redraw of everything paints. Anything that changes the drawing
// between the press and the move, a key, or a release without a move, drops
// the pictures, and the first step is the plain repair.
#include "support/FilledTriangle.h"
#include "opened_program.h"
#include "shows_redraw.h"

#include "document/FileCommands.h"
#include "document/HeldUndoStep.h"
#include "canvas/TCanvas.h"
#include "canvas/ui/CanvasWidget.h"
#include "document/UndoModule.h"
#include "geometry/KindWord.h"
#include "model/ViewSwitches.h"
#include "model/editing/TObject.h"
#include "model/elements/TPoint.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "model/elements/TStroke.h"
#include "model/layers/IncrementalRedraw.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "render/DisplayList.h"
#include "render/DragPictures.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <QThread>
#include <functional>
#include <random>
#include <string>

using namespace CGraphModule;

namespace {
class DragPrepared : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();
    QApplication::processEvents();
    ShowAll = true;
    Build();
  }
  void TearDown() override {
    ShowAll = showAll_;
    OpenedProgram::TearDown();
  }

  // Segments across the control below and above a fan of eight segments
  // from a point near the middle, and filled triangles above, one of them
  // large: every step of a drag there crosses many still elements.
  void Build() {
    TCanvas& c = LiveCanvas();
    TLayer& L = LayerModule::Current();
    const int w = Canvas()->width(), h = Canvas()->height();
    std::mt19937 random(7);
    const auto pt = [&] {
      return L.AddPoint(TPt(int(random() % unsigned(w)), int(random() % unsigned(h))) + c.Shift, Point | Standard);
    };
    const auto segments = [&](int n, int from) {
      for (int k = from; k < from + n; ++k) {
        const int32_t s = L.AddSegment(pt(), pt(), Segment | Standard);
        TStroke& st = L.SegmentAt(s).StrokeRef();
        st.Size = 1 + k % 4;
        st.StrokeColor = QColor::fromHsv((k * 47) % 360, 200, 180);
      }
    };
    const auto triangle = [&](int32_t a, int32_t b, int32_t d, int k) {
      return AddFilledTriangle(L, a, b, d, QColor::fromHsv((k * 71) % 360, 120, 230));
    };
    segments(60, 0);
    centre_ = QPoint(w / 2 - 40, h / 2 - 30);
    const int32_t middle = L.AddPoint(TPt(centre_.x(), centre_.y()) + c.Shift, Point | Standard);
    for (int k = 0; k < 8; ++k) {
      const TPt end(centre_.x() + (k % 4 - 2) * 70 + 35, centre_.y() + (k < 4 ? -120 : 120));
      L.AddSegment(middle, L.AddPoint(end + c.Shift, Point | Standard), Segment | Standard);
    }
    segments(80, 60);
    // The large triangle, its lower side well inside the control.
    const QPoint a(60, h - 60), b(w - 60, h - 60), d(w / 2 + 100, 60);
    large_ = triangle(L.AddPoint(TPt(a.x(), a.y()) + c.Shift, Point | Standard),
                      L.AddPoint(TPt(b.x(), b.y()) + c.Shift, Point | Standard),
                      L.AddPoint(TPt(d.x(), d.y()) + c.Shift, Point | Standard), 0);
    side_ = QPoint((a.x() + b.x()) / 2 + 40, a.y());
    for (int k = 1; k < 12; ++k) triangle(pt(), pt(), pt(), k);
    segments(40, 140);
    c.UpdateDrawing();
    QApplication::processEvents();
  }

  // The event loop's rounds for a while, as while the button is held still:
  // until the pictures are painted whole, in as many rounds as the machine
  // needs while they are under way (the long bound only ends a wait that
  // would never end), and `ms` when none are prepared.
  static void HeldStill(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!DisplayList::DragPreparedWhole() && !clock.hasExpired(120000) &&
           (DisplayList::DragPreparing() || !clock.hasExpired(ms))) {
      QApplication::processEvents(QEventLoop::AllEvents);
      QThread::msleep(1);
    }
  }
  // A drag of what lies at `at`, held still for `pause` ms after the press
  // (0: none), one step of `by`, then a few more and the release: what the
  // first step drew, and whether it was painted from the still pictures.
  struct FirstStep {
    size_t drawn = 0;
    bool shared = false;
  };
  FirstStep Drag(QPoint at, int pause, QPoint by, const std::function<void()>& meanwhile = {}) {
    Hover(at);
    // Sent straight to the control: no round of the loop runs before the
    // first move unless the pause gives some.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), Canvas()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Canvas(), &press);
    if (pause > 0) HeldStill(pause);
    if (meanwhile) meanwhile();
    const size_t before = DisplayList::ItemsDrawnByRepairs();
    DragTo(at + by);
    FirstStep first{DisplayList::ItemsDrawnByRepairs() - before, DisplayList::DragPictures::LastStepShared()};
    for (int k = 2; k <= 4; ++k) DragTo(at + by * k);
    QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, at + by * 4);
    UndoModule::FinishHeldStep();
    QApplication::processEvents();
    return first;
  }

  QPoint centre_;
  QPoint side_;
  int32_t large_ = -1;

private:
  const bool showAll_ = ShowAll;
};

}  // namespace

TEST_F(DragPrepared, AfterAPauseTheFirstStepDrawsOnlyTheMovingElements) {
  struct Case {
    const char* what;
    QPoint at;
    uint64_t type;  // what the hover takes there
    size_t most;    // the moving items: what the first step may draw
  };
  const Case cases[] = {
      // The point and the eight segments drawn from it.
      {"a point with its segments", centre_, Point, 9},
      // The segment, its two points, and the seven others from its first.
      {"a segment of the fan", centre_ + QPoint(-15, -50), Segment, 10},
      // The triangle, its three sides and three vertices.
      {"a side of the large filled triangle", side_, Segment, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hover(c.at);
    ASSERT_TRUE(LayerModule::Current().SelectedObject);
    ASSERT_EQ(GetKind(LayerModule::Current().SelectedObject->Type), c.type);
    // Moving at once: the first step repairs all that meets the moving
    // elements.
    const FirstStep atOnce = Drag(c.at, 0, QPoint(2, 1));
    EXPECT_FALSE(atOnce.shared);
    EXPECT_TRUE(ShowsARedrawOfEverything(std::string(c.what) + ", moved at once"));
    ASSERT_TRUE(UndoModule::RestoreFromUndo());
    QApplication::processEvents();
    // Held still first: the pictures are painted meanwhile, and the first
    // step draws the moving elements alone between them.
    Hover(c.at);
    const FirstStep paused = Drag(c.at, 3000, QPoint(2, 1));
    EXPECT_TRUE(ShowsARedrawOfEverything(std::string(c.what) + ", after a pause"));
    if (!IncrementalRedraw::On()) {
      // The pictures follow the journals: without them every step is the
      // plain repair.
      EXPECT_FALSE(paused.shared);
    } else {
      EXPECT_TRUE(paused.shared);
      EXPECT_LE(paused.drawn, c.most);
      EXPECT_GT(atOnce.drawn, 2 * c.most) << "the drag crosses too few still elements to tell";
    }
    ASSERT_TRUE(UndoModule::RestoreFromUndo());
    QApplication::processEvents();
  }
}

TEST_F(DragPrepared, ThePicturesGoWhenAnythingComesBetweenThePressAndTheMove) {
  if (!IncrementalRedraw::On()) GTEST_SKIP() << "the pictures follow the journals";
  TLayer& L = LayerModule::Current();
  struct Case {
    const char* what;
    std::function<void()> meanwhile;
  };
  // A point the drag does not move: a segment's end far from the fan.
  const int32_t other = SlotTable::Slot(L.Segments, 0).Org;
  const Case cases[] = {
      {"a point moved elsewhere, as a command would",
       [&] {
         L.PointAt(other).Shift(L, TPt(9, 4), LiveScale());
         L.ResetTag(AlreadyCopied);
         L.Changes.MarkPoint(other);
         LiveCanvas().UpdateDrawing();
       }},
      {"a key", [&] { QTest::keyClick(Canvas(), Qt::Key_A); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t steps = UndoModule::NbrTempoUndo;
    const FirstStep first = Drag(centre_, 3000, QPoint(2, 1), [&] {
      ASSERT_TRUE(DisplayList::DragPreparedWhole());
      c.meanwhile();
      EXPECT_FALSE(DisplayList::DragPreparing());
    });
    EXPECT_FALSE(first.shared);
    EXPECT_TRUE(ShowsARedrawOfEverything(c.what));
    if (UndoModule::NbrTempoUndo > steps) ASSERT_TRUE(UndoModule::RestoreFromUndo());
    QApplication::processEvents();
  }
  // A release without a move.
  Hover(centre_);
  QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, centre_);
  HeldStill(3000);
  ASSERT_TRUE(DisplayList::DragPreparedWhole());
  QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, centre_);
  EXPECT_FALSE(DisplayList::DragPreparing());
  EXPECT_TRUE(ShowsARedrawOfEverything("a release without a move"));
}
