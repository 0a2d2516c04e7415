// Scrolls of the real canvas control every way (the wheel, with Shift
// sideways, and the scroll bars' arrows) served from the painted margin
// round the view: a scroll shows at once what it keeps and what the margin
// holds, what it uncovered beyond the margin is filled from the margin
// afterwards in the event loop's rounds, input answered between them, and
// a scroll back finds the tiles painted before.
#include "opened_program.h"
#include "shows_redraw.h"

#include "canvas/TCanvas.h"
#include "canvas/ui/CGraph.h"
#include "canvas/ui/CanvasWidget.h"
#include "geometry/KindWord.h"
#include "model/ViewSwitches.h"
#include "model/elements/TSegment.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "model/editing/TObject.h"
#include "render/HoverState.h"
#include "render/DisplayList.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <functional>
#include <random>

using namespace CGraphModule;

namespace {
class ScrollEveryWay : public OpenedProgram {
protected:
  static CGraph& Pane() { return *MW::Instance().CGraph0(); }
  static CanvasWidget& Control() { return *Canvas(); }

  void SetUp() override {
    OpenedProgram::SetUp();
    ASSERT_TRUE(DisplayList::HoldsScrollMargin());
    // As the program scrolls.
    DisplayList::FillScrollsAfterwards(true);
    // Long segments of pens 1 to 4 pixels over the whole paper, many
    // crossing the control's edges wherever the view stands.
    TCanvas& c = LiveCanvas();
    TLayer& L = LayerModule::Current();
    std::mt19937 random(57);
    const int w = c.CSActualRect.Width(), h = c.CSActualRect.Height();
    auto pt = [&] { return L.AddPoint(TPt(int(random() % unsigned(w)), int(random() % unsigned(h))), Point | Standard); };
    for (int k = 0; k < 120; ++k) {
      const int32_t s = L.AddSegment(pt(), pt(), Segment | Standard);
      TStroke& st = L.SegmentAt(s).StrokeRef();
      st.Size = 1 + k % 4;
      st.StrokeColor = QColor::fromHsv((k * 47) % 360, 200, 180);
    }
    c.UpdateDrawing();
    // Zoomed in twice: the paper reaches well beyond the control on every
    // side.
    for (int k = 0; k < 2; ++k) {
      c.Event_ContextualMenuAction("ZoomPlus");
      while (c.PaintsBehind()) QApplication::processEvents();
    }
    c.MoveToCenter();
    QApplication::processEvents();
  }
  void TearDown() override {
    DisplayList::LimitMarginRuns(0);
    DisplayList::FillScrollsAfterwards(false);
    LiveCanvas().Event_ContextualMenuAction("ZoomEgal");
    while (LiveCanvas().PaintsBehind()) QApplication::processEvents();
    OpenedProgram::TearDown();
  }

  // The event loop's idle rounds until the margin holds all it should and
  // nothing is owed.
  static void Idle() { IdleUntilTheMarginIsPainted(); }

  // The view drawn anew, and its margin painted as deep as it is round a
  // view, no deeper.
  static void FreshMargin() {
    Idle();
    DisplayList::Invalidate();
    LiveCanvas().BackdropDrawed = false;
    LiveCanvas().DrawIfStale();
    Idle();
  }

  // The mouse off the canvas (no hover mark follows the scroll), or over
  // the control's middle.
  static void MouseAt(bool middle) {
    TCanvas& c = LiveCanvas();
    if (middle) {
      Hover(QPoint(Control().width() / 2, Control().height() / 2));
    } else {
      c.Event_MouseExit();
      c.Event_MouseStill(false, 0, 0, Qt::NoModifier);
    }
  }

  // What the window's picture holds where the control is (its pending
  // paints made first, when `settled`).
  static QImage OnScreen(bool settled = true) {
    if (settled) QApplication::processEvents();
    CanvasWidget& w = Control();
    QWidget* window = w.window();
    const QPoint at = w.mapTo(window, QPoint(0, 0));
    return window->windowHandle()
        ->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), w.width(), w.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  static QImage Backdrop() { return LiveCanvas().Backdrop().convertToFormat(QImage::Format_RGB32); }
  // Whether the screen shows the backdrop, but for the pane's controls
  // standing over the canvas's corner.
  static bool ScreenShowsTheBackdrop(bool settled = true) {
    const QImage shown = OnScreen(settled), backdrop = Backdrop();
    if (shown.size() != backdrop.size()) return false;
    QRegion covered;
    for (QWidget* w : Pane().findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w != Pane().GraphPane() && w->isVisible()) covered += QRect(Control().mapFrom(&Pane(), w->pos()), w->size());
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (shown.pixel(x, y) != backdrop.pixel(x, y) && !covered.contains(QPoint(x, y))) return false;
    return true;
  }
  // The box round the pixels where the backdrop differs from what a redraw
  // of everything paints (within `part`, when given: control pixels).
  static QRect WhereNotAWholeRedraw(const QRegion& part = QRegion()) {
    const QImage kept = Backdrop();
    DisplayList::Invalidate();
    TCanvas& c = LiveCanvas();
    c.BackdropDrawed = false;
    c.DrawIfStale();
    const QImage redrawn = Backdrop();
    if (kept.size() != redrawn.size()) return QRect(QPoint(0, 0), kept.size());
    QRect box;
    for (int y = 0; y < kept.height(); ++y)
      for (int x = 0; x < kept.width(); ++x)
        if (kept.pixel(x, y) != redrawn.pixel(x, y) && (part.isEmpty() || part.contains(QPoint(x, y))))
          box |= QRect(x, y, 1, 1);
    return box;
  }
};

// The scrolls any way: a notch of the wheel (with Shift, sideways; tilted,
// sideways too) or a click on the scroll bar's arrow.
struct Way {
  const char* what;
  std::function<void(bool forth)> scroll;
};

void Notch(bool forth, bool shift, bool tilted = false) {
  CanvasWidget& w = *MW::Instance().CGraph0()->Cnvs();
  const QPoint at(w.width() / 2, w.height() / 2);
  const int notch = forth ? -120 : 120;
  QWheelEvent e(QPointF(at), QPointF(w.mapToGlobal(at)), QPoint(), tilted ? QPoint(notch, 0) : QPoint(0, notch),
                Qt::NoButton, shift ? Qt::ShiftModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&w, &e);
}

void Arrow(QScrollBar* bar, bool forth) {
  bar->triggerAction(forth ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
}

bool IsArrow(const Way& way) { return std::string(way.what).find("arrow") != std::string::npos; }

std::vector<Way> Ways() {
  CGraph& pane = *MW::Instance().CGraph0();
  return {
      {"the wheel down and up", [](bool forth) { Notch(forth, false); }},
      {"the wheel up and down", [](bool forth) { Notch(!forth, false); }},
      {"Shift and the wheel right and left", [](bool forth) { Notch(forth, true); }},
      {"Shift and the wheel left and right", [](bool forth) { Notch(!forth, true); }},
      {"the wheel tilted right and left", [](bool forth) { Notch(forth, false, true); }},
      {"the arrow down and up", [&pane](bool forth) { Arrow(pane.SBV(), forth); }},
      {"the arrow up and down", [&pane](bool forth) { Arrow(pane.SBV(), !forth); }},
      {"the arrow right and left", [&pane](bool forth) { Arrow(pane.SBH(), forth); }},
      {"the arrow left and right", [&pane](bool forth) { Arrow(pane.SBH(), !forth); }},
  };
}
}  // namespace

// Four notches (or arrow clicks) one way and four back, idle rounds after
// each: every scroll takes all it uncovers from the margin and paints
// nothing at once, and the way back paints no tile again (those painted on
// the way are kept): the idle rounds after it paint nothing.
TEST_F(ScrollEveryWay, AScrollBackAnyWayFindsTheMarginPaintedOnTheWay) {
  TCanvas& c = LiveCanvas();
  for (const Way& way : Ways()) {
    SCOPED_TRACE(way.what);
    c.MoveToCenter();
    MouseAt(false);
    FreshMargin();
    const TPt start = c.Shift;
    for (bool forth : {true, false}) {
      const int64_t tiles = DisplayList::MarginTilesPainted();
      for (int k = 0; k < 4; ++k) {
        DisplayList::TakePaintedSinceLastTaken();
        way.scroll(forth);
        QApplication::processEvents();
        EXPECT_GT(DisplayList::LastPixelsFromMargin(), 0) << forth << k;
        EXPECT_TRUE(DisplayList::TakePaintedSinceLastTaken().isEmpty()) << forth << k;
        EXPECT_TRUE(DisplayList::OwedFromMargin().isEmpty()) << forth << k;
        Idle();
      }
      if (!forth) EXPECT_EQ(DisplayList::MarginTilesPainted() - tiles, 0);
    }
    EXPECT_EQ(QPoint(c.Shift.x, c.Shift.y), QPoint(start.x, start.y));
    EXPECT_TRUE(ScreenShowsTheBackdrop());
    EXPECT_EQ(WhereNotAWholeRedraw(), QRect());
  }
}

// One notch or two (or arrow clicks) any way after a pause, within what the
// margin holds: the pixels copied in from its tiles are those a redraw of
// everything paints there. A tile's polygons cut to its bands' rows got
// their new corners a rounding apart from the backdrop's (the same sum
// taken farther from the picture's corner), which on these whole-pixel
// ends tipped the rasterizer's half steps: one band of rows along a thick
// segment's edges a level or two off after Shift and the wheel right.
TEST_F(ScrollEveryWay, WhatTheMarginHoldsIsWhatARedrawPaintsThere) {
  TCanvas& c = LiveCanvas();
  for (const Way& way : Ways()) {
    for (int notches : {1, 2}) {
      SCOPED_TRACE(std::string(way.what) + ", " + std::to_string(notches));
      c.MoveToCenter();
      MouseAt(false);
      FreshMargin();
      for (int k = 0; k < notches; ++k) {
        way.scroll(true);
        Control().repaint();
        EXPECT_TRUE(DisplayList::OwedFromMargin().isEmpty()) << k;
      }
      EXPECT_GT(DisplayList::LastPixelsFromMargin(), 0);
      EXPECT_EQ(WhereNotAWholeRedraw(), QRect());
      Idle();
    }
  }
}

// Notches (or arrow clicks) in a quick turn, each come before a round of
// the event loop could paint the margin on, farther than the margin
// reaches: each is shown at once (the control's paint made at once),
// painting nothing, what it uncovered beyond the margin the paper's colour;
// the margin then fills it first, on a strip of its own, in rounds of the
// event loop between which input is answered (a posted call runs while
// some is still owed), and once it has, what was owed holds what a redraw
// of everything paints there, with the mouse over the drawing or off the
// canvas.
TEST_F(ScrollEveryWay, TenQuickNotchesShowAtOnceAndWhatTheyUncoveredIsFilledFirst) {
  TCanvas& c = LiveCanvas();
  for (const Way& way : Ways()) {
    for (bool mouseOver : {false, true}) {
      SCOPED_TRACE(std::string(way.what) + (mouseOver ? ", the mouse over the drawing" : ", the mouse off"));
      c.MoveToCenter();
      MouseAt(mouseOver);
      FreshMargin();
      // Notches of 48 pixels (arrow clicks of 16) four past the margin's
      // depth, from as far back: the paper reaches beyond them.
      const int notches = DisplayList::ScrollMarginDepth() / 48 + 4;
      const int steps = IsArrow(way) ? 3 * notches : notches;
      for (int k = 0; k < steps; ++k) way.scroll(false);
      FreshMargin();
      // A round of the margin's painting draws a few elements of a tile:
      // filling what was uncovered from its tiles would take many rounds.
      DisplayList::LimitMarginRuns(8);
      bool owed = false;
      QRegion filled;  // what was owed, drawing pixels
      for (int k = 0; k < steps; ++k) {
        DisplayList::TakePaintedSinceLastTaken();
        // Painted at once, if anything: the hover mark following the mouse,
        // where it was and where it goes.
        const QRegion marked = DisplayList::MarksShownOver();
        const TPt was = c.Shift;
        way.scroll(true);
        Control().repaint();
        const QPoint moved(was.x - c.Shift.x, was.y - c.Shift.y);
        EXPECT_TRUE((DisplayList::TakePaintedSinceLastTaken() - marked.translated(moved) -
                     DisplayList::MarksShownOver())
                        .isEmpty())
            << k;
        EXPECT_TRUE(ScreenShowsTheBackdrop(false)) << k;
        owed = owed || !DisplayList::OwedFromMargin().isEmpty();
        filled += DisplayList::OwedFromMargin().translated(c.Shift.x, c.Shift.y);
      }
      EXPECT_TRUE(owed);
      bool answeredWhileOwed = false;
      QTimer::singleShot(0, [&] { answeredWhileOwed = !DisplayList::OwedFromMargin().isEmpty(); });
      QElapsedTimer waited;
      waited.start();
      while (!DisplayList::OwedFromMargin().isEmpty() && waited.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
      EXPECT_TRUE(answeredWhileOwed);
      EXPECT_TRUE(DisplayList::OwedFromMargin().isEmpty());
      EXPECT_TRUE(ScreenShowsTheBackdrop());
      // The mark under the mouse shown over the backdrop comes off first.
      MouseAt(false);
      QApplication::processEvents();
      EXPECT_EQ(WhereNotAWholeRedraw(filled.translated(-c.Shift.x, -c.Shift.y)), QRect());
      DisplayList::LimitMarginRuns(0);
      Idle();
    }
  }
}

// Ten notches (thirty arrow clicks) in a quick turn after a pause, any way:
// the margin reaches as deep as they go, so that each shows at once,
// painting nothing and owing nothing (at 100,000 elements what is owed
// takes seconds to paint), and what they show is what a redraw of
// everything paints.
TEST_F(ScrollEveryWay, TenQuickNotchesAfterAPauseAreAllInTheMargin) {
  TCanvas& c = LiveCanvas();
  for (const Way& way : Ways()) {
    SCOPED_TRACE(way.what);
    c.MoveToCenter();
    MouseAt(false);
    FreshMargin();
    ASSERT_GE(DisplayList::ScrollMarginDepth(), 10 * 48);
    const int steps = IsArrow(way) ? 30 : 10;
    for (int k = 0; k < steps; ++k) {
      DisplayList::TakePaintedSinceLastTaken();
      way.scroll(true);
      Control().repaint();
      EXPECT_GT(DisplayList::LastPixelsFromMargin(), 0) << k;
      EXPECT_TRUE(DisplayList::TakePaintedSinceLastTaken().isEmpty()) << k;
      EXPECT_TRUE(DisplayList::OwedFromMargin().isEmpty()) << k;
    }
    EXPECT_TRUE(ScreenShowsTheBackdrop());
    EXPECT_EQ(WhereNotAWholeRedraw(), QRect());
    Idle();
  }
}

// The view scrolled beyond the paper's edge any way, so that the paper
// leaves the control a sliver or nothing, then a pause, then ten quick
// notches back: the margin beyond the edge the paper shows is held for the
// view the window shows where the paper fills it, not for the sliver (for
// which it was too dear, and every tile went), and holds all they bring
// back; what they show is what a redraw of everything paints.
TEST_F(ScrollEveryWay, TheWayBackFromBeyondThePapersEdgeIsInTheMargin) {
  TCanvas& c = LiveCanvas();
  struct Edge {
    const char* what;
    bool vertical, end;
  };
  for (const Edge& e : {Edge{"beyond the bottom", true, true}, Edge{"beyond the top", true, false},
                        Edge{"beyond the right", false, true}, Edge{"beyond the left", false, false}}) {
    SCOPED_TRACE(e.what);
    c.MoveToCenter();
    MouseAt(false);
    FreshMargin();
    const QSize whole = c.ShownBackdrop().size();
    QScrollBar* bar = e.vertical ? Pane().SBV() : Pane().SBH();
    bar->setValue(e.end ? bar->maximum() : bar->minimum());
    QApplication::processEvents();
    Idle();
    const QSize cut = c.ShownBackdrop().size();
    ASSERT_LT(e.vertical ? cut.height() : cut.width(), (e.vertical ? whole.height() : whole.width()) / 4);
    for (int k = 0; k < 10; ++k) {
      DisplayList::TakePaintedSinceLastTaken();
      Notch(!e.end, !e.vertical);
      Control().repaint();
      EXPECT_TRUE(DisplayList::TakePaintedSinceLastTaken().isEmpty()) << k;
      EXPECT_TRUE(DisplayList::OwedFromMargin().isEmpty()) << k;
    }
    EXPECT_GT((e.vertical ? c.ShownBackdrop().height() : c.ShownBackdrop().width()), 10 * 48 - 48);
    EXPECT_TRUE(ScreenShowsTheBackdrop());
    EXPECT_EQ(WhereNotAWholeRedraw(), QRect());
    Idle();
  }
}

// Ten quick notches (thirty arrow clicks) any way after a pause, the event
// loop's rounds run between them: while nothing is owed the margin's
// painting waits for the run to end (each notch served at once, not after a
// round of it), then paints what the view at the run's end lacks. The wait
// after a notch is made long here, so that the run is a quick one however
// long the machine takes over each notch; its end is the wait put back.
TEST_F(ScrollEveryWay, TheMarginWaitsForAQuickRunOfNotchesToEnd) {
  TCanvas& c = LiveCanvas();
  struct ScrollWaitKept {
    ~ScrollWaitKept() { DisplayList::WaitAfterScrolls(-1); }
  } waitKept;
  for (const Way& way : Ways()) {
    SCOPED_TRACE(way.what);
    c.MoveToCenter();
    MouseAt(false);
    FreshMargin();
    const int64_t painted = DisplayList::MarginTilesPainted();
    DisplayList::WaitAfterScrolls(int64_t{600} * 1'000'000'000);
    for (int k = 0; k < (IsArrow(way) ? 30 : 10); ++k) {
      const int64_t rounds = DisplayList::MarginRounds();
      way.scroll(true);
      QApplication::processEvents();
      EXPECT_TRUE(DisplayList::OwedFromMargin().isEmpty()) << k;
      EXPECT_EQ(DisplayList::MarginRounds(), rounds) << "a round of the margin's painting came between notches " << k;
      EXPECT_TRUE(DisplayList::ScrollMarginPending()) << k;
    }
    EXPECT_EQ(DisplayList::MarginTilesPainted(), painted) << "the margin painted before the run ended";
    DisplayList::WaitAfterScrolls(-1);
    Idle();
    EXPECT_GT(DisplayList::MarginTilesPainted(), painted);
    EXPECT_EQ(WhereNotAWholeRedraw(), QRect());
  }
}

// Shift pressed with the mouse over the drawing, as before Shift and the
// wheel: the hover is brought up to date where the mouse is (a segment of
// no group stays marked) and the backdrop is not drawn anew, so that the
// sideways notch that follows shows at once.
namespace {
// Whether the mouse marks an element of the current layer.
bool MarksAnElement() {
  const TLayer* L = LayerModule::CurrentLayer;
  return L && L->SelectedObject && L->SelectedObject->Type != ~uint64_t{0} && HoverFoundUnderMouse;
}
}  // namespace

TEST_F(ScrollEveryWay, ShiftPressedOverTheDrawingDrawsNothingAnew) {
  TCanvas& c = LiveCanvas();
  c.MoveToCenter();
  Idle();
  // Across the control's middle row until the mouse is over a segment.
  for (int x = 20; x < Control().width() - 20; x += 7) {
    Hover(QPoint(x, Control().height() / 2));
    QApplication::processEvents();
    if (!MarksAnElement()) continue;
    const int64_t repairs = c.Repairs, redraws = c.FullRedraws;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(&Control(), &press);
    QApplication::processEvents();
    EXPECT_TRUE(MarksAnElement());
    EXPECT_EQ(c.Repairs - repairs, 0);
    EXPECT_EQ(c.FullRedraws - redraws, 0);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(&Control(), &release);
    QApplication::processEvents();
    return;
  }
  FAIL() << "no segment to hover";
}

// The first notch after a zoom through the context menu, in and out, is
// served as the others: what it uncovers is in the margin, and which
// entries are drawn from which points, of the drawing and not of the view,
// is kept through the zoom's redraw of everything rather than worked out
// anew at that notch (some 50 ms at 100,000 elements). Its picture is what
// a redraw of everything paints, and so is that of a segment's end dragged
// after it.
TEST_F(ScrollEveryWay, TheFirstNotchAfterAZoomIsServedAsTheOthers) {
  TCanvas& c = LiveCanvas();
  const QPoint middle(Control().width() / 2, Control().height() / 2);
  for (const char* zoom : {"ZoomPlus", "ZoomMoins"}) {
    SCOPED_TRACE(zoom);
    c.MoveToCenter();
    MouseAt(true);
    Idle();
    ASSERT_TRUE(RightClickAndChoose(middle, zoom));
    while (c.PaintsBehind()) QApplication::processEvents();
    Idle();
    const int64_t built = DisplayList::LinksBuilt();
    DisplayList::TakePaintedSinceLastTaken();
    Notch(true, false);
    QApplication::processEvents();
    EXPECT_GT(DisplayList::LastPixelsFromMargin(), 0);
    EXPECT_TRUE(DisplayList::OwedFromMargin().isEmpty());
    EXPECT_EQ(DisplayList::LinksBuilt(), built) << "the notch worked out anew what is drawn from what";
    EXPECT_TRUE(ScreenShowsTheBackdrop());
    EXPECT_EQ(WhereNotAWholeRedraw(), QRect());
    // A segment's end in view, dragged: the repair finds what is drawn from
    // it through what was kept.
    TLayer& L = LayerModule::Current();
    QPoint end(-1, -1);
    for (int32_t s = 0; s < int32_t(L.Segments.size()) && end.x() < 0; ++s) {
      const TPt at = L.PointAt(L.SegmentAt(s).Org).PP.Scale(c.Scale.at(0)) - c.Shift;
      if (at.x > 40 && at.y > 40 && at.x < Control().width() - 40 && at.y < Control().height() - 40)
        end = QPoint(at.x, at.y);
    }
    ASSERT_GE(end.x(), 0);
    Hover(end);
    QApplication::processEvents();
    QTest::mousePress(&Control(), Qt::LeftButton, Qt::NoModifier, end);
    for (int k = 1; k <= 3; ++k) DragTo(end + QPoint(9 * k, 5 * k));
    QTest::mouseRelease(&Control(), Qt::LeftButton, Qt::NoModifier, end + QPoint(27, 15));
    QApplication::processEvents();
    EXPECT_EQ(WhereNotAWholeRedraw(), QRect()) << "after the drag";
    Idle();
  }
}
