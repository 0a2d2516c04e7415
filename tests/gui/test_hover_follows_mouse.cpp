// The hover mark on the real widgets, offscreen: it follows what lies under
// the mouse when that changes with no move of the mouse (a band let go, a
// context menu or a dialog closed with the mouse elsewhere, a scroll), and
// never stays on an element the mouse has left.
#include "opened_program.h"

#include "canvas/TCanvas.h"
#include "colours/DisplayColours.h"
#include "document/FileCommands.h"
#include "controls/ModalDialog.h"
#include "geometry/KindWord.h"
#include "model/editing/TObject.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "render/HoverState.h"

#include <QCursor>
#include <QDialog>
#include <QScrollBar>

using namespace CGraphModule;

namespace {
class HoverFollows : public OpenedProgram {
protected:
  void SetUp() override {
    OpenedProgram::SetUp();
    App::DeleteAllWithoutAsk();  // nothing left by an earlier test of the run
    // A band's frame is not a mark.
    gColorSelectionRect.Colour = QColor(0, 160, 0);
    cx = Canvas()->width() / 2;
    cy = Canvas()->height() / 2;
    TCanvas& c = LiveCanvas();
    TLayer& L = LayerModule::Current();
    const int32_t a = L.AddPoint(TPt(cx - 150, cy) + c.Shift, Point | Standard);
    const int32_t b = L.AddPoint(TPt(cx + 150, cy) + c.Shift, Point | Standard);
    segment = L.AddSegment(a, b, Segment | Standard);
    c.UpdateDrawing();
    QApplication::processEvents();
  }
  void TearDown() override {
    SelectionRectIsOn = false;
    OpenedProgram::TearDown();
  }
  // The mouse moved to `at`, the cursor with it.
  static void MoveTo(QPoint at) {
    // A move to where the mouse already is would be no move at all.
    for (const QPoint p : {at + QPoint(0, 2), at}) {
      QCursor::setPos(Canvas()->mapToGlobal(p));
      QTest::mouseMove(Canvas(), p);
    }
    QApplication::processEvents();
  }
  static bool Drawn(const QColor& colour) {
    QApplication::processEvents();
    const QImage shown = Canvas()->grab().toImage();
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (shown.pixelColor(x, y) == colour) return true;
    return false;
  }
  // The segment carries the hover mark, and the screen shows it.
  bool Marked() const {
    QApplication::processEvents();
    const bool bit = IsOfKind(LayerModule::Current().SegmentAt(segment).Kind, Selected);
    EXPECT_EQ(Drawn(gColorSelectedElement.Colour), bit);
    return bit;
  }
  QPoint OnIt() const { return {cx, cy + 1}; }
  QPoint Away() const { return {cx, cy + 80}; }
  // A band dragged on empty canvas below the segment, catching nothing, let
  // go at `end`.
  void EmptyBand(QPoint end) const {
    MoveTo({cx - 100, cy + 40});
    QTest::mousePress(Canvas(), Qt::LeftButton, {}, {cx - 100, cy + 40});
    QTest::mouseMove(Canvas(), {cx - 60, cy + 100});
    QTest::mouseMove(Canvas(), end);
    QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, end);
    QApplication::processEvents();
    ASSERT_TRUE(SelectionRectIsOn);
  }

  int cx = 0, cy = 0;
  int32_t segment = -1;
};
}  // namespace

// After a band that caught nothing the right click gives the band's menu:
// the element the mouse went over meanwhile loses its mark with the menu,
// and a menu closed with the mouse elsewhere leaves no mark behind.
TEST_F(HoverFollows, ABandThatCaughtNothingLeavesNoMarkBehindItsMenu) {
  EmptyBand({cx + 40, cy + 60});
  MoveTo(OnIt());
  ASSERT_TRUE(Marked());
  bool markedUnderMenu = true;
  WhileContextMenuShown(OnIt(), [&](QMenu&) {
    markedUnderMenu = IsOfKind(LayerModule::Current().SegmentAt(segment).Kind, Selected);
    QCursor::setPos(Canvas()->mapToGlobal(Away()));
  });
  EXPECT_FALSE(markedUnderMenu);
  EXPECT_FALSE(Marked());
}

// A band that caught nothing let go over the segment: the segment is what
// the mouse is over.
TEST_F(HoverFollows, ABandLetGoOverAnElementMarksIt) {
  EmptyBand(OnIt());
  EXPECT_TRUE(Marked());
  EXPECT_EQ(LayerModule::Current().SelectedObject->Type, Segment);
}

// A context menu or a dialog closed with the mouse elsewhere, on the canvas
// or off it: the mark follows the mouse.
TEST_F(HoverFollows, AMenuOrADialogClosedWithTheMouseElsewhereTakesTheMarkOff) {
  const QPoint offCanvas = Canvas()->mapToGlobal(QPoint(-30, -30));
  for (const QPoint to : {Canvas()->mapToGlobal(Away()), offCanvas}) {
    SCOPED_TRACE(to.y());
    MoveTo(OnIt());
    ASSERT_TRUE(Marked());
    WhileContextMenuShown(OnIt(), [&](QMenu&) { QCursor::setPos(to); });
    EXPECT_FALSE(Marked()) << "after the menu";

    MoveTo(OnIt());
    ASSERT_TRUE(Marked());
    QDialog dialog(&MW::Instance());
    QTimer::singleShot(0, &dialog, [&] {
      QCursor::setPos(to);
      dialog.reject();
    });
    ModalDialog::Show(dialog);
    EXPECT_FALSE(Marked()) << "after the dialog";
  }
  // Back over the segment while the dialog was up: it stays marked.
  MoveTo(Away());
  QDialog dialog(&MW::Instance());
  QTimer::singleShot(0, &dialog, [&] {
    QCursor::setPos(Canvas()->mapToGlobal(OnIt()));
    dialog.reject();
  });
  ModalDialog::Show(dialog);
  EXPECT_TRUE(Marked());
}

// The drawing scrolled under a still mouse (the wheel), or by a scroll bar
// with the mouse on it: the segment left the mouse and loses its mark.
TEST_F(HoverFollows, AScrollMovesTheMarkWithWhatIsUnderTheMouse) {
  CGraph& pane = *MW::Instance().CGraph0();
  QScrollBar* bar = nullptr;
  for (QScrollBar* b : pane.findChildren<QScrollBar*>())
    if (b->orientation() == Qt::Vertical) bar = b;
  ASSERT_NE(bar, nullptr);
  ASSERT_GT(bar->maximum() - bar->value(), 40) << "the paper must be higher than the pane";
  MoveTo(OnIt());
  ASSERT_TRUE(Marked());
  QWheelEvent down(QPointF(OnIt()), Canvas()->mapToGlobal(QPointF(OnIt())), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(Canvas(), &down);
  EXPECT_FALSE(Marked()) << "after the wheel";
  QWheelEvent up(QPointF(OnIt()), Canvas()->mapToGlobal(QPointF(OnIt())), QPoint(), QPoint(0, 120), Qt::NoButton,
                 Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(Canvas(), &up);
  MoveTo(OnIt());
  ASSERT_TRUE(Marked()) << "back under the mouse";

  // The mouse on the bar, off the canvas.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(Canvas(), &leave);
  QCursor::setPos(bar->mapToGlobal(QPoint(2, 2)));
  bar->setValue(bar->value() + 40);
  EXPECT_FALSE(Marked()) << "after the scroll bar";
}
