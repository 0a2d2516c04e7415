// A zoom after a session as the user's goes (scrolls every way, a point
// dragged away and back, a segment deleted and the Delete undone) paints
// behind the scaled picture what a redraw of everything paints, and the
// margin painted round the zoomed view holds what a redraw paints there.
#include "support/FilledTriangle.h"
#include "opened_program.h"

#include "app/App_Menus.h"
#include "canvas/TCanvas.h"
#include "canvas/ui/CanvasWidget.h"
#include "geometry/KindWord.h"
#include "model/editing/TObject.h"
#include "model/elements/TPoint.h"
#include "model/elements/TSegment.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/OutlineCache.h"
#include "platform/PictureMemory.h"
#include "platform/Shell.h"
#include "render/DisplayList.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWheelEvent>
#include <random>

using namespace CGraphModule;

namespace {
class ZoomAfterSession : public OpenedProgram {
protected:
  static QImage SessionBackdrop() { return LiveCanvas().Backdrop().convertToFormat(QImage::Format_RGB32); }

  // The backdrop as a redraw of everything paints it, the backdrop kept as
  // it was before.
  static QImage SessionRedrawn() {
    TCanvas& c = LiveCanvas();
    DisplayList::Invalidate();
    c.BackdropDrawed = false;
    c.DrawIfStale();
    return SessionBackdrop();
  }

  static void SessionIdle() {
    QApplication::processEvents();
    QElapsedTimer waited;
    waited.start();
    while ((LiveCanvas().PaintsBehind() || DisplayList::ScrollMarginPending()) && waited.elapsed() < 60000)
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_FALSE(DisplayList::ScrollMarginPending());
  }

  static void SessionNotch(QPoint delta) {
    CanvasWidget& w = *Canvas();
    const QPoint at(w.width() / 2, w.height() / 2);
    QWheelEvent e(QPointF(at), QPointF(w.mapToGlobal(at)), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &e);
    QApplication::processEvents();
  }

  // A notch each way after the margin is painted: each shows what a redraw
  // paints, taken from the margin where the paper reaches beyond the view.
  static void SessionNotchesEveryWay(bool fromTheMargin) {
    for (const QPoint notch : {QPoint(0, -120), QPoint(-120, 0), QPoint(0, 120), QPoint(120, 0)}) {
      SCOPED_TRACE(notch.x() + notch.y());
      SessionNotch(notch);
      if (fromTheMargin) EXPECT_GT(DisplayList::LastPixelsFromMargin(), 0);
      EXPECT_TRUE(SessionBackdrop() == SessionRedrawn());
      SessionIdle();
    }
  }

  static QPoint OnControl(const TPtDbl& p) {
    const TCanvas& c = LiveCanvas();
    const TPt at = p.Scale(c.Scale.at(0)) - c.Shift;
    return QPoint(int(at.x), int(at.y));
  }

  // Long segments of pens 1 to 4 over the whole paper, and filled
  // triangles overlapping them and each other.
  static void SessionDrawing() {
    TCanvas& c = LiveCanvas();
    TLayer& L = LayerModule::Current();
    std::mt19937 random(83);
    const int w = c.CSActualRect.Width(), h = c.CSActualRect.Height();
    auto pt = [&] { return L.AddPoint(TPt(int(random() % unsigned(w)), int(random() % unsigned(h))), Point | Standard); };
    for (int k = 0; k < 120; ++k) {
      const int32_t s = L.AddSegment(pt(), pt(), Segment | Standard);
      TStroke& st = L.SegmentAt(s).StrokeRef();
      st.Size = 1 + k % 4;
      st.StrokeColor = QColor::fromHsv((k * 47) % 360, 200, 180);
    }
    for (int k = 0; k < 30; ++k) AddFilledTriangle(L, pt(), pt(), pt(), QColor::fromHsv((k * 71) % 360, 120, 230));
    c.UpdateDrawing();
    QApplication::processEvents();
  }

  // The live point of the current layer nearest the control's middle,
  // well inside it.
  static int32_t PointNearTheMiddle() {
    TLayer& L = LayerModule::Current();
    const QPoint middle(Canvas()->width() / 2, Canvas()->height() / 2);
    int32_t best = -1;
    int64_t bestDistance = 0;
    for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Points, L.PointsIndex); ++i) {
      if (!LayerWalks::IsLive(L.Points, i)) continue;
      const QPoint d = OnControl(L.PointAt(i).PP) - middle;
      const int64_t distance = int64_t{d.x()} * d.x() + int64_t{d.y()} * d.y();
      if (best < 0 || distance < bestDistance) {
        best = i;
        bestDistance = distance;
      }
    }
    return best;
  }

  // The mouse over the middle of a segment inside the control, that
  // segment found under it; its slot, or -1.
  static int32_t OverASessionSegment() {
    TLayer& L = LayerModule::Current();
    const QRect inner = Canvas()->rect().adjusted(60, 60, -60, -60);
    for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Segments, L.SegmentsIndex); ++i) {
      if (!LayerWalks::IsLive(L.Segments, i)) continue;
      const TSegment& s = SlotTable::Slot(L.Segments, i);
      const QPoint a = OnControl(L.PointAt(s.Org).PP), b = OnControl(L.PointAt(s.Ext).PP);
      const QPoint mid = (a + b) / 2;
      if (!inner.contains(mid)) continue;
      Hover(mid);
      const TObject* o = L.SelectedObject.get();
      if (o && o->Type == Segment && o->Index == i) return i;
    }
    return -1;
  }
};
}  // namespace

// Zoomed in once (the paper beyond the pane every way), a session, then a
// zoom in or out through the context menu: painted behind the scaled
// picture, the final picture is what a redraw of everything paints; once
// the margin round it is painted, four notches one way and four back take
// what they uncover from the margin, and that too is what a redraw paints.
TEST_F(ZoomAfterSession, TheZoomsFinalPictureAndItsMarginAreWhatARedrawPaints) {
  TCanvas& c = LiveCanvas();
  TLayer& L = LayerModule::Current();
  SessionDrawing();
  c.Event_ContextualMenuAction("ZoomPlus");
  SessionIdle();
  struct Zoom {
    const char* tag;
    QPoint notch;
  };
  for (const Zoom& zoom : {Zoom{"ZoomPlus", QPoint(0, -120)}, Zoom{"ZoomMoins", QPoint(0, 120)},
                           Zoom{"ZoomPlus", QPoint(-120, 0)}}) {
    SCOPED_TRACE(zoom.tag);
    c.MoveToCenter();
    SessionIdle();
    // The session: scrolls every way and back, the margin painted between.
    for (const QPoint delta : {QPoint(0, -120), QPoint(-120, 0)}) {
      for (int k = 0; k < 3; ++k) SessionNotch(delta);
      SessionIdle();
      for (int k = 0; k < 3; ++k) SessionNotch(-delta);
      SessionIdle();
    }
    // A point dragged away and back.
    const int32_t p = PointNearTheMiddle();
    ASSERT_GE(p, 0);
    const QPoint grip = OnControl(L.PointAt(p).PP);
    Hover(grip);
    QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, grip);
    for (int k = 1; k <= 6; ++k) DragTo(grip + QPoint(5 * k, 3 * k));
    QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, grip + QPoint(30, 18));
    SessionIdle();
    Hover(grip + QPoint(30, 18));
    QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, grip + QPoint(30, 18));
    for (int k = 5; k >= 0; --k) DragTo(grip + QPoint(5 * k, 3 * k));
    QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, grip);
    SessionIdle();
    // A segment deleted and the Delete undone.
    const int32_t s = OverASessionSegment();
    ASSERT_GE(s, 0);
    shell.answers = {NoPressed};
    QTest::keyClick(Canvas(), Qt::Key_Delete);
    shell.answers.clear();
    ASSERT_FALSE(LayerWalks::IsLive(LayerModule::Current().Segments, s));
    SessionIdle();
    MainMenuBar::Item("EditUndo")->trigger();
    SessionIdle();
    ASSERT_TRUE(LayerWalks::IsLive(LayerModule::Current().Segments, s));
    // The zoom, the mouse off any element.
    const QPoint at(Canvas()->width() / 2, Canvas()->height() / 2);
    ASSERT_TRUE(RightClickAndChoose(at, zoom.tag));
    EXPECT_TRUE(c.PaintsBehind());
    // The pictures the session's repairs and marks kept aside went with the
    // old scale: while the zoom paints behind, the pictures held are its
    // backdrop and one kept free for the next scroll, none beside them.
    // (Their blocks are rounded up a little.)
    EXPECT_LT(PictureMemory::HeldBytes(), 3 * size_t(c.Backdrop().sizeInBytes()));
    while (c.PaintsBehind()) QApplication::processEvents();
    c.Event_MouseExit();
    QApplication::processEvents();
    const QImage final = SessionBackdrop();
    EXPECT_TRUE(final == SessionRedrawn());
    SessionIdle();
    // Four notches one way and four back: the way back uncovers what the
    // view showed when the margin was painted.
    for (const int way : {1, -1})
      for (int k = 0; k < 4; ++k) {
        SessionNotch(way * zoom.notch);
        EXPECT_GT(DisplayList::LastPixelsFromMargin(), 0) << way << " " << k;
      }
    const QImage scrolled = SessionBackdrop();
    EXPECT_TRUE(scrolled == SessionRedrawn());
    SessionIdle();
  }
  c.Event_ContextualMenuAction("ZoomEgal");
  while (c.PaintsBehind()) QApplication::processEvents();
}

// Zoomed in deep through the context menu (the paper far beyond the margin
// every way, the long segments and the fills crossing many of its tiles),
// notches each way take what they uncover from the margin once it is
// painted, and that is what a redraw of everything paints there; so it is
// after zooming out again, the paper's edges in the view or near it.
TEST_F(ZoomAfterSession, AtADeepZoomAndBackOutTheMarginIsWhatARedrawPaints) {
  TCanvas& c = LiveCanvas();
  SessionDrawing();
  const QPoint at(Canvas()->width() / 2, Canvas()->height() / 2);
  struct Step {
    const char* tag;
    int times;
    bool paperBeyondEveryWay;
  };
  for (const Step& step : {Step{"ZoomPlus", 4, true}, Step{"ZoomMoins", 3, false}, Step{"ZoomMoins", 2, false}}) {
    SCOPED_TRACE(step.tag);
    for (int k = 0; k < step.times; ++k) {
      ASSERT_TRUE(RightClickAndChoose(at, step.tag));
      while (c.PaintsBehind()) QApplication::processEvents();
    }
    c.Event_MouseExit();
    SessionIdle();
    SessionNotchesEveryWay(step.paperBeyondEveryWay);
  }
  c.Event_ContextualMenuAction("ZoomEgal");
  while (c.PaintsBehind()) QApplication::processEvents();
}

// The margin's pictures after a zoom share the figures' outlines their
// round worked out; with a budget that the round's figures outgrow, some
// are worked out in one picture and found in the next, others worked out
// in each: the margin still holds what a redraw paints, whatever the
// notch. Once it is painted the round is over, and what is asked for after
// it is kept again, whatever the round kept.
TEST_F(ZoomAfterSession, TheMarginsPicturesSharingOutlinesBeyondTheBudgetPaintWhatARedrawPaints) {
  TCanvas& c = LiveCanvas();
  SessionDrawing();
  struct BudgetBack {
    ~BudgetBack() {
      OutlineCache::SetBudget(OutlineCache::kDefaultBudget);
      OutlineCache::Forget();
    }
  } budgetBack;
  const QPoint at(Canvas()->width() / 2, Canvas()->height() / 2);
  for (const size_t budget : {size_t{3} << 10, size_t{7} << 10}) {
    SCOPED_TRACE(budget);
    OutlineCache::Forget();
    OutlineCache::SetBudget(budget);
    for (int k = 0; k < 2; ++k) {
      ASSERT_TRUE(RightClickAndChoose(at, "ZoomPlus"));
      while (c.PaintsBehind()) QApplication::processEvents();
    }
    c.Event_MouseExit();
    const int64_t madeBefore = OutlineCache::Made();
    SessionIdle();
    EXPECT_GT(OutlineCache::Made(), madeBefore) << "the margin outlined no figure";
    EXPECT_LE(OutlineCache::KeptBytes(), budget);
    // Asked for now, a figure is kept.
    const auto make = [] {
      OutlineCache::Relative r;
      r.polygons.push_back(QPolygonF(8));
      r.oddEven.push_back(false);
      return r;
    };
    const int figure = 0;
    const uint64_t owner = OutlineCache::OwnerOf(&figure, 0);
    OutlineCache::Find({0x5eed, 0x5eed, 1}, owner, make);
    const int64_t made = OutlineCache::Made();
    OutlineCache::Find({0x5eed, 0x5eed, 1}, owner, make);
    EXPECT_EQ(OutlineCache::Made(), made) << "the margin's round was still held";
    SessionNotchesEveryWay(true);
    c.Event_ContextualMenuAction("ZoomEgal");
    while (c.PaintsBehind()) QApplication::processEvents();
  }
}

// Figures under a large opaque one drawn after them show nothing in the
// margin round a zoomed view: its pictures pass over them, outlines and
// all, as the view's final picture does, and what the notches take from
// the margin is what a redraw paints.
TEST_F(ZoomAfterSession, TheMarginOutlinesNoFigureALaterOpaqueOneHides) {
  TCanvas& c = LiveCanvas();
  TLayer& L = LayerModule::Current();
  std::mt19937 random(29);
  const int w = c.CSActualRect.Width(), h = c.CSActualRect.Height();
  auto pt = [&] { return L.AddPoint(TPt(int(random() % unsigned(w)), int(random() % unsigned(h))), Point | Standard); };
  for (int k = 0; k < 40; ++k) AddFilledTriangle(L, pt(), pt(), pt(), QColor::fromHsv((k * 53) % 360, 140, 220));
  AddFilledTriangle(L, L.AddPoint(TPt(-20, -20), Point | Standard), L.AddPoint(TPt(3 * w, -20), Point | Standard),
                    L.AddPoint(TPt(-20, 3 * h), Point | Standard), QColor(40, 90, 160));
  c.UpdateDrawing();
  QApplication::processEvents();
  SessionIdle();
  const QPoint at(Canvas()->width() / 2, Canvas()->height() / 2);
  ASSERT_TRUE(RightClickAndChoose(at, "ZoomPlus"));
  while (c.PaintsBehind()) QApplication::processEvents();
  c.Event_MouseExit();
  const int64_t madeBefore = OutlineCache::Made(), tilesBefore = DisplayList::MarginTilesPainted();
  SessionIdle();
  EXPECT_GT(DisplayList::MarginTilesPainted(), tilesBefore);
  EXPECT_LE(OutlineCache::Made() - madeBefore, 1) << "the margin outlined the figures it does not show";
  SessionNotchesEveryWay(true);
  c.Event_ContextualMenuAction("ZoomEgal");
  while (c.PaintsBehind()) QApplication::processEvents();
}
