// Ctrl+Z after the Delete key on a segment that lies over another element,
// on the real window offscreen: once the segment is gone the mouse, still
// where it was, marks the element beneath (as the window system tells the
// canvas when the question box has gone). The Undo takes that mark off from
// what was saved under it, and copies back into the segment's place the
// pixels the Delete painted over: neither is painted anew. The window then shows what a
// redraw of everything paints, with the mark on what the mouse is over, and
// the drawing is byte for byte what it was before the Delete.
#include "undo_on_screen.h"

#include "document/DocumentFile.h"
#include "model/editing/TObject.h"
#include "render/DisplayList.h"
#include "shows_redraw.h"
#include "support/UndoCheck.h"

#include <QCursor>
#include <utility>

using namespace CGraphModule;

namespace {
class UndoWithAMarkBeneath : public UndoOnScreen {
protected:
  static std::pair<uint64_t, int32_t> MarkedNow() {
    const TObject& o = *LayerModule::Current().SelectedObject;
    return {o.Type, o.Index};
  }
  // The backdrop's darkest pixel on row `y` between `x0` and `x1`.
  static QPoint DarkestOnRow(int y, int x0, int x1) {
    QPoint best(x0, y);
    for (int x = x0; x <= x1; ++x)
      if (qGray(ReadBackdropPixel(QPoint(x, y))) < qGray(ReadBackdropPixel(best))) best = QPoint(x, y);
    return best;
  }
  // The mouse at `at` for the window system too: a move the program makes
  // of its own (after a dialog, after the Undo) finds it there.
  static void MouseAt(QPoint at) {
    QCursor::setPos(Canvas()->mapToGlobal(at));
    Hover(at);
    QApplication::processEvents();
  }
};

TEST_F(UndoWithAMarkBeneath, TheUndoRepairsTheSegmentsPlaceAndShowsTheMarkOfWhatIsUnderTheMouse) {
  // A large circle about 300,250 of radius 120, and a segment across its
  // outline near 420,250, drawn after it.
  TLayer& L = LayerModule::Current();
  const TPt shift = LiveCanvas().Shift;
  const auto point = [&](int x, int y) { return L.AddPoint(TPt(x, y) + shift, Point | Standard); };
  const int32_t rim = point(420, 250);
  L.AddCircle(rim, rim, point(300, 250), CGraphModule::Circle | Standard);
  L.AddSegment(point(380, 60), point(460, 440), CGraphModule::Segment | Standard);
  LiveCanvas().UpdateDrawing();
  Away();
  // On the segment, two pixels outside the circle's outline.
  const QPoint over(422, 258);
  MouseAt(over);
  const std::pair<uint64_t, int32_t> segment = MarkedNow();
  ASSERT_EQ(segment.first, CGraphModule::Segment) << "the segment is not what the mouse marks";
  Away();
  Pause();
  const QByteArray before = DocumentFile::ToBytes();
  const int32_t steps = UndoModule::NbrTempoUndo;
  // A pixel of the segment far from the circle, set to a colour no redraw
  // paints: the Delete's repair keeps it with what it paints over, and an
  // Undo that copies those pixels back shows it again.
  const QPoint onSegment = DarkestOnRow(98, 380, 396);
  const QRgb segmentWas = ReadBackdropPixel(onSegment), odd = qRgb(1, 2, 3);
  ASSERT_NE(segmentWas, qRgb(255, 255, 255)) << "no segment there";
  WriteBackdropPixel(onSegment, odd);
  DeleteKeyAt(over);
  ASSERT_EQ(UndoModule::NbrTempoUndo, steps + 1) << "the Delete key took no step";
  ASSERT_FALSE(L.IsLiveElement(segment.first, segment.second));
  // A pixel of the circle's outline far from the segment, set to a colour
  // no redraw paints before the circle is marked: its mark keeps it beneath,
  // and an Undo that paints the circle anew paints over it.
  const QPoint far = DarkestOnRow(250, 170, 190);
  const QRgb was = ReadBackdropPixel(far);
  ASSERT_NE(was, qRgb(255, 255, 255)) << "no outline of the circle there";
  WriteBackdropPixel(far, odd);
  // The mouse still there: the circle beneath is marked now.
  MouseAt(over);
  ASSERT_EQ(MarkedNow().first, CGraphModule::Circle) << "nothing marked beneath the segment";
  DisplayList::TakePaintedSinceLastTaken();
  // Read before the mouse, still over the segment, marks it again.
  CtrlZ();
  EXPECT_TRUE(DisplayList::TakePaintedSinceLastTaken().contains(onSegment)) << "the segment's place was not repaired";
  EXPECT_EQ(ReadBackdropPixel(onSegment), odd) << "the Undo painted the segment's place anew";
  EXPECT_EQ(ReadBackdropPixel(far), odd) << "the Undo painted the circle anew";
  WriteBackdropPixel(onSegment, segmentWas);
  WriteBackdropPixel(far, was);
  LiveCanvas().Repaint();
  QApplication::processEvents();
  EXPECT_EQ(UndoModule::NbrTempoUndo, steps);
  ASSERT_TRUE(L.IsLiveElement(segment.first, segment.second)) << "the Undo did not give the segment back";
  // The window shows the redraw, the mark where the mouse is.
  MouseAt(over);
  EXPECT_EQ(MarkedNow(), segment);
  EXPECT_TRUE(ShowsARedrawOfEverything("the segment back and marked after the Undo"));
  EXPECT_EQ(StaleBoxOnScreen(), QRect()) << "the window differs from a paint of the canvas";
  Away();
  EXPECT_TRUE(ShowsARedrawOfEverything("the mouse away after the Undo"));
  EXPECT_TRUE(SameBytes(before, DocumentFile::ToBytes()));
}
}  // namespace
