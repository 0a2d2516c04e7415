// What the real window shows of the canvas, offscreen: after a small change
// (a hover mark, a dragged point, the rubber line following the mouse) only
// the part that changed is painted anew, and the screen still shows exactly
// what a paint of everything gives; a step of the view (zoom, wheel, scroll-bar
// arrow, window resize) draws the backdrop once.
#include "support/FilledTriangle.h"
#include "opened_program.h"
#include "shows_redraw.h"

#include "app/App_Menus.h"

#include "canvas/TCanvas.h"
#include "model/ViewSwitches.h"
#include "canvas/ui/CGraph.h"
#include "canvas/ui/CanvasWidget.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "model/elements/TPoint.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TBezier.h"
#include "model/elements/TPolyBezier.h"
#include "model/elements/TSegment.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "render/DisplayList.h"
#include "render/PaintingBehind.h"
#include "hover/HoverSearch.h"
#include "canvas/ToolState.h"
#include "constructions/CancelTool.h"

#include <QMessageBox>
#include <QAction>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <ctime>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>
#include <functional>
#include <random>

using namespace CGraphModule;

namespace {
class CanvasRepaint : public OpenedProgram {
protected:
  static CGraph& Pane() { return *MW::Instance().CGraph0(); }
  static CanvasWidget& Control() { return *Canvas(); }

  // A press, a move with the button held or a release at `at`.
  static void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    CanvasWidget& w = Control();
    QMouseEvent e(type, QPointF(at), QPointF(w.mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
  }

  // What the window's picture holds where the control is, as its paints
  // left it: not a fresh paint of the control.
  static QImage OnScreen() {
    QApplication::processEvents();
    CanvasWidget& w = Control();
    QWidget* window = w.window();
    const QPoint at = w.mapTo(window, QPoint(0, 0));
    const QPixmap shot = window->windowHandle()->screen()->grabWindow(window->winId(), at.x(), at.y(), w.width(),
                                                                       w.height());
    return shot.toImage().convertToFormat(QImage::Format_RGB32);
  }
  static QImage Backdrop() { return LiveCanvas().Backdrop().convertToFormat(QImage::Format_RGB32); }
  // The backdrop as a redraw of everything paints it, now.
  static QImage Redrawn() {
    DisplayList::Invalidate();
    LiveCanvas().BackdropDrawed = false;
    LiveCanvas().DrawIfStale();
    return Backdrop();
  }
  // The view at zoom 1, then zoomed in `steps` times through the context
  // menu, each zoom's painting behind let end, and centred.
  static void ZoomedInCentred(int steps) {
    TCanvas& c = LiveCanvas();
    c.Event_ContextualMenuAction("ZoomEgal");
    while (c.PaintsBehind()) QApplication::processEvents();
    for (int z = 0; z < steps; ++z) c.Event_ContextualMenuAction("ZoomPlus");
    while (c.PaintsBehind()) QApplication::processEvents();
    c.MoveToCenter();
    QApplication::processEvents();
  }
  // The box around the pixels where the screen and `expected` (the
  // backdrop) differ, but for the pane's controls that stand over the
  // canvas's corner.
  static QRect Differences(const QImage& expected = Backdrop()) {
    const QImage shown = OnScreen(), backdrop = expected.convertToFormat(QImage::Format_RGB32);
    if (shown.size() != backdrop.size()) return QRect(QPoint(0, 0), shown.size().expandedTo(backdrop.size()));
    QRegion covered;
    for (QWidget* w : Pane().findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w != Pane().GraphPane() && w->isVisible())
        covered += QRect(Control().mapFrom(&Pane(), w->pos()), w->size());
    QRect box;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (shown.pixel(x, y) != backdrop.pixel(x, y) && !covered.contains(QPoint(x, y))) box |= QRect(x, y, 1, 1);
    return box;
  }

  void TearDown() override {
    ShowAll = showAll_;
    OpenedProgram::TearDown();
  }

  // A fan of segments from the middle of the control, their points shown,
  // and a lone point, in control pixels; the middle.
  TPt Build() {
    ShowAll = true;
    TCanvas& c = LiveCanvas();
    TLayer& L = LayerModule::Current();
    const int cx = Control().width() / 2, cy = Control().height() / 2;
    const int32_t centre = L.AddPoint(TPt(cx, cy) + c.Shift, Point | Standard);
    for (int k = 0; k < 8; ++k) {
      const TPt end(cx + (k % 4 - 2) * 90 + 40, cy + (k < 4 ? -150 : 150));
      L.AddSegment(centre, L.AddPoint(end + c.Shift, Point | Standard), Segment | Standard);
    }
    L.AddPoint(TPt(60, 60) + c.Shift, Point | Standard);
    c.UpdateDrawing();
    QApplication::processEvents();
    return TPt(cx, cy);
  }

  // A user's kind of drawing over the whole paper: long segments of pens 1
  // to 4 pixels, some with arrow heads or labels, and filled triangles, many
  // crossing the control's edges wherever the view stands.
  static void BuildAcrossThePaper() {
    TCanvas& c = LiveCanvas();
    TLayer& L = LayerModule::Current();
    std::mt19937 random(31);
    const int w = c.CSActualRect.Width(), h = c.CSActualRect.Height();
    auto pt = [&] { return L.AddPoint(TPt(int(random() % unsigned(w)), int(random() % unsigned(h))), Point | Standard); };
    for (int k = 0; k < 160; ++k) {
      const int32_t s = L.AddSegment(pt(), pt(), Segment | Standard);
      TStroke& st = L.SegmentAt(s).StrokeRef();
      st.Size = 1 + k % 4;
      st.StrokeColor = QColor::fromHsv((k * 47) % 360, 200, 180);
      if (k % 3 == 0) st.StrokeKind |= StrokeHasRightArrow;
      if (k % 7 == 0) L.SegmentAt(s).SetTexte(QString("label %1").arg(k));
    }
    for (int k = 0; k < 24; ++k) {
      const int32_t a = pt(), b = pt(), d = pt();
      AddFilledTriangle(L, a, b, d, QColor::fromHsv((k * 71) % 360, 120, 230));
    }
    c.UpdateDrawing();
    QApplication::processEvents();
  }

private:
  const bool showAll_ = ShowAll;
};
}  // namespace

TEST_F(CanvasRepaint, ASmallChangeRepaintsItsPartAndTheScreenShowsTheBackdrop) {
  const TPt centre = Build();
  const QRect whole = Control().rect();
  ASSERT_EQ(Differences(), QRect());
  TLayer& L = LayerModule::Current();
  struct Step {
    const char* what;
    std::function<void()> act;
    uint64_t marked;  // the type under the mouse after it
    bool part;        // only a part of the control is painted anew
  };
  // The end of the last segment of the fan, dragged with its segment.
  const QPoint onSegment(centre.x - 25, centre.y - 75), onPoint(60, 60), away(centre.x + 200, centre.y),
      end(centre.x + 130, centre.y + 150), dragged = end + QPoint(30, 12);
  const Step steps[] = {
      {"hover on a segment", [&] { Hover(onSegment); }, Segment, true},
      {"hover away", [&] { Hover(away); }, ~uint64_t{0}, true},
      {"hover on a point", [&] { Hover(onPoint); }, Point, true},
      {"hover on the end of a segment", [&] { Hover(end); }, Point, true},
      {"press on it", [&] { Send(QEvent::MouseButtonPress, end, Qt::LeftButton, Qt::LeftButton); }, Point, false},
      {"drag it", [&] { Send(QEvent::MouseMove, end + QPoint(7, 5), Qt::NoButton, Qt::LeftButton); }, Point, true},
      {"drag it on", [&] { Send(QEvent::MouseMove, dragged, Qt::NoButton, Qt::LeftButton); }, Point, true},
  };
  for (const Step& step : steps) {
    step.act();
    QApplication::processEvents();
    EXPECT_EQ(L.SelectedObject->Type, step.marked) << step.what;
    EXPECT_EQ(Differences(), QRect()) << step.what;
    if (step.part) {
      EXPECT_FALSE(Control().LastPainted().isEmpty()) << step.what;
      EXPECT_FALSE((QRegion(whole) - Control().LastPainted()).isEmpty()) << step.what;
    }
  }
  const TPt moved = L.PointAt(L.SelectedObject->Index).PP.Scale(LiveScale()) - LiveCanvas().Shift;
  EXPECT_EQ(QPoint(moved.x, moved.y), dragged);
  Send(QEvent::MouseButtonRelease, dragged, Qt::LeftButton, Qt::NoButton);
  QApplication::processEvents();
  // The point moved, and the screen shows what a redraw of everything gives.
  const QImage repaired = Backdrop();
  EXPECT_EQ(Differences(), QRect());
  EXPECT_TRUE(repaired == Redrawn());
}

TEST_F(CanvasRepaint, EachStepOfTheViewDrawsTheBackdropOnce) {
  Build();
  TCanvas& c = LiveCanvas();
  QScrollBar& bar = *Pane().SBV();
  // A notch of the wheel, turned sideways when `sideways` (a tilted wheel).
  auto wheel = [](int notch, bool sideways = false) {
    CanvasWidget& w = Control();
    const QPoint at(w.width() / 2, w.height() / 2);
    QWheelEvent e(QPointF(at), QPointF(w.mapToGlobal(at)), QPoint(), sideways ? QPoint(notch, 0) : QPoint(0, notch),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &e);
  };
  // A zoom chosen from the context menu opened at the middle of the control.
  auto zoom = [&c](const char* tag) {
    c.Event_ConstructContextualMenu(Control().width() / 2, Control().height() / 2);
    c.Event_ContextualMenuAction(tag);
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    bool repaired = false;  // a scroll that keeps some of the view: the pixels move
  };
  const Step steps[] = {
      {"zoom out, the paper smaller than the pane", [&] { zoom("ZoomMoins"); }},
      {"zoom in, the paper outgrowing the pane", [&] { zoom("ZoomPlus"); }},
      {"zoom in again", [&] { zoom("ZoomPlus"); }},
      {"scroll-bar arrow down", [&] { bar.triggerAction(QAbstractSlider::SliderSingleStepAdd); }, true},
      {"scroll-bar arrow up", [&] { bar.triggerAction(QAbstractSlider::SliderSingleStepSub); }, true},
      {"wheel notch down", [&] { wheel(-120); }, true},
      {"wheel notch up", [&] { wheel(120); }, true},
      {"wheel notch sideways", [&] { wheel(-120, true); }, true},
      {"wheel notch sideways back", [&] { wheel(120, true); }, true},
      {"sideways scroll-bar arrow", [&] { Pane().SBH()->triggerAction(QAbstractSlider::SliderSingleStepAdd); }, true},
      {"scroll-bar page down, the paper's bottom edge coming into the pane",
       [&] { bar.triggerAction(QAbstractSlider::SliderPageStepAdd); }, true},
      {"another page down", [&] { bar.triggerAction(QAbstractSlider::SliderPageStepAdd); }, true},
      {"a page back up", [&] { bar.triggerAction(QAbstractSlider::SliderPageStepSub); }, true},
      {"zoom out", [&] { zoom("ZoomMoins"); }},
      {"zoom out again", [&] { zoom("ZoomMoins"); }},
      // The visible part of the paper changes its size, as with a scroll
      // that brings its edge into view: the pixels that stay are kept.
      {"the window resized", [&] { MW::Instance().resize(900, 700); }, true},
      {"zoom to fit", [&] { zoom("ZoomFit"); }},
  };

  for (const Step& step : steps) {
    const QRect before(c.CSActualRect.LeftTop.x, c.CSActualRect.LeftTop.y, c.CSActualRect.Width(),
                       c.CSActualRect.Height());
    const int64_t redraws = c.FullRedraws, repairs = c.Repairs;
    step.act();
    QApplication::processEvents();
    // A zoom shows at once the picture it showed, scaled, and draws behind
    // it until the drawing is whole; then that is shown.
    while (c.PaintsBehind()) QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_NE(QRect(c.CSActualRect.LeftTop.x, c.CSActualRect.LeftTop.y, c.CSActualRect.Width(),
                    c.CSActualRect.Height()),
              before)
        << step.what;
    EXPECT_EQ(c.FullRedraws - redraws, step.repaired ? 0 : 1) << step.what;
    EXPECT_EQ(c.Repairs - repairs, step.repaired ? 1 : 0) << step.what;
    EXPECT_EQ(Differences(), QRect()) << step.what;
  }
}

// The rubber line of the segment tool follows the mouse: each move shows
// anew only where the line was and where it goes, and the screen shows what
// a paint of the whole control gives.
TEST_F(CanvasRepaint, TheRubberLineRepaintsWhereItWasAndWhereItGoes) {
  const TPt centre = Build();
  QAction* tool = MW::Instance().ToolItem("MenuSegment");
  ASSERT_NE(tool, nullptr);
  tool->trigger();
  const QPoint start(centre.x + 250, centre.y - 200);
  QEnterEvent enter{QPointF(start), QPointF(start), Control().mapToGlobal(QPointF(start))};
  QApplication::sendEvent(&Control(), &enter);
  Hover(start);
  Send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
  QApplication::processEvents();
  ASSERT_TRUE(ShowRubber);
  const QRect whole = Control().rect();
  // Across empty paper, over a segment and away from it again.
  for (const QPoint at : {start + QPoint(40, 10), start + QPoint(-120, 90), QPoint(centre.x - 25, centre.y - 75),
                          start + QPoint(-300, 260), start + QPoint(10, 5)}) {
    Hover(at);
    QApplication::processEvents();
    EXPECT_FALSE((QRegion(whole) - Control().LastPainted()).isEmpty()) << at.x() << "," << at.y();
    // The line is on the screen, over the backdrop, as a paint of all of
    // the control shows it.
    EXPECT_TRUE(Control().LastPainted().contains(at)) << at.x() << "," << at.y();
    EXPECT_NE(Differences(), QRect()) << at.x() << "," << at.y();
    EXPECT_EQ(Differences(Control().grab().toImage()), QRect()) << at.x() << "," << at.y();
  }
  CancelTool();
}

// A zoom's first frame on the screen is the picture shown before it,
// scaled; the drawing painted behind it shows once whole, and is what a
// redraw of everything gives.
TEST_F(CanvasRepaint, AZoomShowsTheScaledPictureFirstThenTheWholeDrawing) {
  Build();
  TCanvas& c = LiveCanvas();
  const QImage before = Backdrop();
  c.Event_ConstructContextualMenu(Control().width() / 2 + 30, Control().height() / 2 - 20);
  c.Event_ContextualMenuAction("ZoomPlus");
  ASSERT_TRUE(c.PaintsBehind());
  const QImage first = c.ShownBackdrop().convertToFormat(QImage::Format_RGB32);
  EXPECT_FALSE(first == before);
  EXPECT_EQ(Differences(first), QRect());
  while (c.PaintsBehind()) QApplication::processEvents();
  EXPECT_EQ(Differences(), QRect());
  const QImage whole = Backdrop();
  EXPECT_FALSE(whole == first);
  EXPECT_TRUE(whole == Redrawn());
  c.Event_ContextualMenuAction("ZoomEgal");  // the window is shared with the next tests
  while (c.PaintsBehind()) QApplication::processEvents();
}

// A zoom chosen in the context menu, the menu shown, chosen from, closed
// and destroyed as a right click does: once the menu is gone the screen
// shows the picture scaled and the drawing is still being painted behind it
// (the menu's going away does not finish the painting first), then whole.
TEST_F(CanvasRepaint, AZoomFromTheContextMenuPaintsBehindOnceTheMenuIsGone) {
  BuildAcrossThePaper();
  TCanvas& c = LiveCanvas();
  // Slices of the fewest steps, so that the painting is seen under way.
  PaintingBehind::SetSliceNanoseconds(0);
  const QPoint at(Control().width() / 2 + 30, Control().height() / 2 - 20);
  for (const char* tag : {"ZoomPlus", "ZoomMoins"}) {
    SCOPED_TRACE(tag);
    ASSERT_TRUE(RightClickAndChoose(at, tag));
    EXPECT_TRUE(c.PaintsBehind());
    EXPECT_EQ(Differences(c.ShownBackdrop()), QRect());
    EXPECT_TRUE(c.PaintsBehind());
    while (c.PaintsBehind()) QApplication::processEvents();
    EXPECT_EQ(Differences(), QRect());
  }
  PaintingBehind::SetSliceNanoseconds(PaintingBehind::kSliceNanoseconds);
}

// The blue square's zoom back to 1:1 shows the picture scaled at once, the
// drawing painted behind it, as the context menu's zoom does; a wheel
// notch, down or sideways (its modifier), while a zoom is painted behind
// moves the picture shown and begins the painting anew for the new place,
// nothing of it finished first. Whole, the backdrop is what a redraw of
// everything gives.
TEST_F(CanvasRepaint, TheBlueSquareAndTheWheelShowAtOnceAndPaintBehind) {
  BuildAcrossThePaper();
  TCanvas& c = LiveCanvas();
  PaintingBehind::SetSliceNanoseconds(0);
  const QPoint at(Control().width() / 2 + 30, Control().height() / 2 - 20);
  Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
  c.Event_ContextualMenuAction("ZoomPlus");
  ASSERT_TRUE(c.PaintsBehind());
  for (const Qt::KeyboardModifiers keys : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
    SCOPED_TRACE(keys == Qt::ShiftModifier ? "sideways" : "down");
    const TPt shift = c.Shift;
    CanvasWidget& w = Control();
    QWheelEvent notch(QPointF(at), QPointF(w.mapToGlobal(at)), QPoint(), QPoint(0, -120), Qt::NoButton, keys,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &notch);
    EXPECT_FALSE(c.Shift == shift);
    EXPECT_TRUE(c.PaintsBehind());
    EXPECT_EQ(Differences(c.ShownBackdrop()), QRect());
    EXPECT_TRUE(c.PaintsBehind());
  }
  while (c.PaintsBehind()) QApplication::processEvents();
  EXPECT_EQ(Differences(), QRect());
  const QImage zoomed = Backdrop();
  QTest::mouseClick(Pane().BBBlue(), Qt::LeftButton);
  EXPECT_EQ(c.ZoomRatio(), 1.0);
  EXPECT_TRUE(c.PaintsBehind());
  const QImage first = c.ShownBackdrop().convertToFormat(QImage::Format_RGB32);
  EXPECT_FALSE(first == zoomed);
  EXPECT_EQ(Differences(first), QRect());
  EXPECT_TRUE(c.PaintsBehind());
  while (c.PaintsBehind()) QApplication::processEvents();
  EXPECT_EQ(Differences(), QRect());
  const QImage whole = Backdrop();
  EXPECT_TRUE(whole == Redrawn());
  PaintingBehind::SetSliceNanoseconds(PaintingBehind::kSliceNanoseconds);
}

// The mouse onto a closed path of many curves finds the path and marks it,
// off it again takes the mark off, and each move costs about what drawing the path
// once costs: what changed is found in time that grows with the path, not
// with its square.
// The CPU a move onto the long path below may take. Under AddressSanitizer
// the program's own band filler is instrumented (the system's rasterizer it
// replaced was not): twice as much, still a fifth of what the square costs.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kMostCpuSecondsForAMove = 5.0;
#else
constexpr double kMostCpuSecondsForAMove = 2.5;
#endif

TEST_F(CanvasRepaint, TheMouseOntoAndOffALongPathCostsAboutOneDrawingOfIt) {
  ShowAll = false;  // the path's points hidden: the mouse finds the path
  TCanvas& c = LiveCanvas();
  TLayer& L = LayerModule::Current();
  // Rows of 30 curves of 20 pixels, 3 pixels apart, there and back: the
  // curves' ends 20 pixels apart along a row, the mouse between them.
  constexpr int kRows = 200, kAlong = 30;  // 6,000 curves
  const int left = 100, top = 60;
  auto at = [&](int k) {
    const int row = k / (kAlong + 1), step = k % (kAlong + 1);
    const int x = row % 2 == 0 ? step * 20 : (kAlong - step) * 20;
    return L.AddPoint(TPt(left + x, top + row * 3) + c.Shift, Point | Standard);
  };
  const int32_t path = L.AddPolyBezier();
  L.PolyBezierIsOpen = true;
  // The curves of a path, as its tools make them: drawn with it.
  const auto addCurve = [&](int32_t a, int32_t b) {
    const int32_t curve = L.AddBezier(a, b, a, b, Bezier | Standard | PolyBezier);
    SlotTable::Slot(L.PolyBeziers, path).AddBezier(curve);
    TBezier& made = SlotTable::Slot(L.Beziers, curve);
    made.BelongingTo->SetBelonging(PolyBezier, path, made.Kind);
  };
  const int32_t first = at(0);
  int32_t from = first;
  for (int row = 0; row < kRows; ++row)
    for (int step = row == 0 ? 1 : 0; step <= kAlong; ++step) {
      const int32_t to = at(row * (kAlong + 1) + step);
      addCurve(from, to);
      from = to;
    }
  addCurve(from, first);
  L.PolyBezierIsOpen = false;
  c.UpdateDrawing();
  QApplication::processEvents();
  const auto cpu = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
  };
  const auto marked = [&] {
    return L.SelectedObject && L.SelectedObject->Type == PolyBezier && L.SelectedObject->Index == path;
  };
  const QPoint onto(left + 10 * 20 + 10, top + 100 * 3), off(left + kAlong * 20 + 80, top);
  Hover(off);
  QApplication::processEvents();
  ASSERT_FALSE(marked());
  for (const QPoint to : {onto, off}) {
    const double before = cpu();
    Hover(to);
    QApplication::processEvents();
    const double spent = cpu() - before;
    EXPECT_EQ(marked(), to == onto) << (L.SelectedObject ? L.SelectedObject->Type : 0);
    // Debug build, loaded machine: a tenth of what the square costs.
    EXPECT_LT(spent, kMostCpuSecondsForAMove) << "seconds of CPU for a move " << (marked() ? "onto" : "off")
                                              << " the path";
  }
}

// A scroll moves the pixels shown and paints only what comes into view, any
// way, at zoom 1 where it brings the paper's edge into view (the control
// then changes its size) and at zoom 2 inside the paper; a scroll farther
// than the view is drawn whole. Every time the backdrop holds the very
// pixels of a redraw of everything there, and the screen shows it.
TEST_F(CanvasRepaint, AScrollAnyWayMovesThePixelsAndPaintsWhatComesIntoView) {
  BuildAcrossThePaper();
  TCanvas& c = LiveCanvas();
  struct Case {
    const char* what;
    int zoomSteps;
    // How far each scroll goes: 0 a scroll-bar arrow, 1 a page of the bar,
    // 2 farther than the view.
    int how;
  };
  const Case cases[] = {{"zoom 1, the paper's edge coming into view", 0, 1},
                        {"zoom 2, inside the paper", 1, 0},
                        {"zoom 2, a page", 1, 1},
                        {"farther than the view", 1, 2}};
  for (const Case& k : cases) {
    c.Event_ContextualMenuAction("ZoomEgal");
  while (c.PaintsBehind()) QApplication::processEvents();
    for (int z = 0; z < k.zoomSteps; ++z) c.Event_ContextualMenuAction("ZoomPlus");
    while (c.PaintsBehind()) QApplication::processEvents();
    bool resized = false;
    int whole = 0;
    for (const auto& [bar, sign, way] : {std::tuple{Pane().SBV(), 1, "down"}, std::tuple{Pane().SBV(), -1, "up"},
                                         std::tuple{Pane().SBH(), 1, "right"}, std::tuple{Pane().SBH(), -1, "left"}}) {
      const std::string what = std::string(k.what) + ", " + way;
      // From the middle of the paper each time.
      c.MoveToCenter();
      QApplication::processEvents();
      const QRect was(0, 0, Control().width(), Control().height());
      const TPt shift = c.Shift;
      const int64_t redraws = c.FullRedraws, followed = c.ScrollsFollowed;
      const int view = bar == Pane().SBV() ? Control().height() : Control().width();
      const int by = k.how == 0 ? bar->singleStep() : k.how == 1 ? bar->pageStep() : view + 20;
      bar->setValue(bar->value() + sign * by);
      QApplication::processEvents();
      const QRect shown(0, 0, Control().width(), Control().height());
      resized = resized || shown != was;
      const QPoint moved(shift.x - c.Shift.x, shift.y - c.Shift.y);
      const QRect kept = shown & was.translated(moved);
      const QRegion exposed = QRegion(shown) - kept;
      if (kept.isEmpty()) {
        ++whole;
        // Nothing of the old view stays: it is painted anew, or taken from
        // the margin's tiles where the margin had already painted it (how far
        // the margin got since the zoom is the event loop's timing).
        const int64_t anew = c.FullRedraws - redraws, fromTiles = c.ScrollsFollowed - followed;
        EXPECT_EQ(anew + fromTiles, 1) << what;
        if (fromTiles == 1) EXPECT_GT(DisplayList::LastPixelsFromMargin(), 0) << what;
      } else {
        EXPECT_EQ(c.FullRedraws - redraws, 0) << what;
        EXPECT_EQ(c.ScrollsFollowed - followed, 1) << what;
        EXPECT_FALSE(DisplayList::LastDamage().isEmpty()) << what;
        EXPECT_TRUE((DisplayList::LastDamage() - exposed).isEmpty()) << what;
      }
      EXPECT_EQ(Differences(), QRect()) << what;
      const QImage repaired = Backdrop();
      EXPECT_TRUE(repaired == Redrawn()) << what;
    }
    if (k.zoomSteps == 0) EXPECT_TRUE(resized) << k.what;
    if (k.how == 0) EXPECT_FALSE(resized) << k.what;
    if (k.how == 2) EXPECT_EQ(whole, 4) << k.what;
  }
  c.Event_ContextualMenuAction("ZoomEgal");
  while (c.PaintsBehind()) QApplication::processEvents();
}

namespace {

// A notch of the wheel at the middle of the control: down (or, sideways,
// right) for a negative notch.
void WheelNotchAtTheMiddle(CanvasWidget& w, int notch, bool sideways) {
  const QPoint at(w.width() / 2, w.height() / 2);
  QWheelEvent e(QPointF(at), QPointF(w.mapToGlobal(at)), QPoint(), sideways ? QPoint(notch, 0) : QPoint(0, notch),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&w, &e);
}
}  // namespace

// After the user has been idle, a wheel notch or a scroll-bar arrow any way
// uncovers what the margin round the view already holds: nothing is painted
// anew, and the backdrop and the screen show what a redraw of everything
// gives there.
TEST_F(CanvasRepaint, AfterIdleAScrollUncoversThePaintedMarginAndPaintsNothing) {
  ASSERT_TRUE(DisplayList::HoldsScrollMargin());
  BuildAcrossThePaper();
  TCanvas& c = LiveCanvas();
  struct Case {
    const char* what;
    int zoomSteps;
    std::function<void()> scroll;
  };
  const Case cases[] = {
      {"zoom 1, a notch down", 0, [] { WheelNotchAtTheMiddle(Control(), -120, false); }},
      {"zoom 1, a notch up", 0, [] { WheelNotchAtTheMiddle(Control(), 120, false); }},
      {"zoom 2, a notch down", 1, [] { WheelNotchAtTheMiddle(Control(), -120, false); }},
      {"zoom 2, a notch up", 1, [] { WheelNotchAtTheMiddle(Control(), 120, false); }},
      {"zoom 2, a notch right", 1, [] { WheelNotchAtTheMiddle(Control(), -120, true); }},
      {"zoom 2, a notch left", 1, [] { WheelNotchAtTheMiddle(Control(), 120, true); }},
      {"zoom 2, the arrow down", 1, [] { Pane().SBV()->triggerAction(QAbstractSlider::SliderSingleStepAdd); }},
      {"zoom 2, the arrow left", 1, [] { Pane().SBH()->triggerAction(QAbstractSlider::SliderSingleStepSub); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    c.Event_ContextualMenuAction("ZoomEgal");
    while (c.PaintsBehind()) QApplication::processEvents();
    for (int z = 0; z < k.zoomSteps; ++z) c.Event_ContextualMenuAction("ZoomPlus");
    while (c.PaintsBehind()) QApplication::processEvents();
    c.MoveToCenter();
    // The mouse off the canvas: no hover mark follows it with the scroll.
    c.Event_MouseExit();
    c.Event_MouseStill(false, 0, 0, Qt::NoModifier);
    IdleUntilTheMarginIsPainted();
    EXPECT_GT(DisplayList::ScrollMarginBytes(), 0u);
    const TPt shift = c.Shift;
    const int64_t redraws = c.FullRedraws, followed = c.ScrollsFollowed;
    DisplayList::TakePaintedSinceLastTaken();
    k.scroll();
    QApplication::processEvents();
    EXPECT_NE(QPoint(shift.x, shift.y), QPoint(c.Shift.x, c.Shift.y));
    EXPECT_EQ(c.FullRedraws - redraws, 0);
    EXPECT_EQ(c.ScrollsFollowed - followed, 1);
    EXPECT_GT(DisplayList::LastPixelsFromMargin(), 0);
    EXPECT_TRUE(DisplayList::LastDamage().isEmpty());
    EXPECT_TRUE(DisplayList::TakePaintedSinceLastTaken().isEmpty());
    EXPECT_EQ(Differences(), QRect());
    const QImage scrolled = Backdrop();
    EXPECT_TRUE(scrolled == Redrawn());
  }
  c.Event_ContextualMenuAction("ZoomEgal");
  while (c.PaintsBehind()) QApplication::processEvents();
}

// The Undo of a drag puts back what the drag moved, the pixels shown before
// it and the margin's tiles painted then, and the elements it read back are
// evaluated anew when next drawn: after idle rounds the margin is whole
// again, a notch either way paints nothing anew, and what it shows is what
// a redraw of everything gives.
TEST_F(CanvasRepaint, AfterTheUndoOfADragAndIdleRoundsANotchUncoversTheMarginWhole) {
  ASSERT_TRUE(DisplayList::HoldsScrollMargin());
  BuildAcrossThePaper();
  TCanvas& c = LiveCanvas();
  TLayer& L = LayerModule::Current();
  for (const int zoomSteps : {0, 1}) {
    SCOPED_TRACE(zoomSteps == 0 ? "zoom 1" : "zoom 2");
    c.Event_ContextualMenuAction("ZoomEgal");
    while (c.PaintsBehind()) QApplication::processEvents();
    for (int z = 0; z < zoomSteps; ++z) c.Event_ContextualMenuAction("ZoomPlus");
    while (c.PaintsBehind()) QApplication::processEvents();
    c.MoveToCenter();
    QApplication::processEvents();
    const int w = Control().width(), h = Control().height();
    // A point in the view, its segments running beyond each edge, a circle,
    // an arc and an ellipse drawn from it reaching beyond them: the drag
    // changes pixels in the margin too.
    const TPt mid(w / 2 + 37, h / 2 + 23);
    const auto point = [&](TPt at) { return L.AddPoint(at + c.Shift, Point | Standard); };
    const int32_t centre = point(mid);
    for (const TPt& end : {TPt(mid.x, -150), TPt(mid.x + 40, h + 150), TPt(-150, mid.y), TPt(w + 150, mid.y - 30)})
      L.AddSegment(centre, point(end), Segment | Standard);
    const int32_t far = point(TPt(mid.x + w / 2 + 60, mid.y + 20));
    L.AddCircle(far, far, centre, Circle | Standard);
    L.AddCircle(point(TPt(mid.x, mid.y + h / 2 + 90)), point(TPt(mid.x - w / 2 - 90, mid.y)), centre,
                Circle | Standard);
    L.AddEllipse(centre, point(TPt(mid.x + 200, mid.y + 40)), far, far, Ellipse | Standard);
    c.UpdateDrawing();
    QApplication::processEvents();
    for (const int notch : {-120, 120}) {
      IdleUntilTheMarginIsPainted();
      const TPtDbl before = L.PointAt(centre).PP;
      const TPt on = before.Scale(LiveScale()) - c.Shift;
      const QPoint hub(on.x, on.y);
      Hover(hub);
      ASSERT_TRUE(L.SelectedObject && L.SelectedObject->Type == Point);
      Send(QEvent::MouseButtonPress, hub, Qt::LeftButton, Qt::LeftButton);
      for (int k = 1; k <= 10; ++k) {
        Send(QEvent::MouseMove, hub + QPoint(4 * k, 3 * k), Qt::NoButton, Qt::LeftButton);
        QApplication::processEvents();
      }
      Send(QEvent::MouseButtonRelease, hub + QPoint(40, 30), Qt::LeftButton, Qt::NoButton);
      QApplication::processEvents();
      ASSERT_NE(L.PointAt(centre).PP.xx, before.xx);
      ASSERT_EQ(App::DoMenu("EditUndo"), std::optional<bool>(true));
      QApplication::processEvents();
      ASSERT_EQ(L.PointAt(centre).PP.xx, before.xx);
      ASSERT_EQ(L.PointAt(centre).PP.yy, before.yy);
      // The tiles held when the drag began came back with the pixels.
      EXPECT_GT(DisplayList::ScrollMarginBytes(), 0u);
      // The mouse off the canvas: no hover mark follows it with the scroll.
      c.Event_MouseExit();
      c.Event_MouseStill(false, 0, 0, Qt::NoModifier);
      IdleUntilTheMarginIsPainted();
      const int64_t followed = c.ScrollsFollowed, redraws = c.FullRedraws;
      DisplayList::TakePaintedSinceLastTaken();
      WheelNotchAtTheMiddle(Control(), notch, false);
      QApplication::processEvents();
      EXPECT_EQ(c.ScrollsFollowed - followed, 1) << notch;
      EXPECT_EQ(c.FullRedraws - redraws, 0) << notch;
      EXPECT_GT(DisplayList::LastPixelsFromMargin(), 0) << notch;
      EXPECT_TRUE(DisplayList::LastDamage().isEmpty()) << notch;
      EXPECT_TRUE(DisplayList::TakePaintedSinceLastTaken().isEmpty()) << notch;
      EXPECT_EQ(Differences(), QRect()) << notch;
      const QImage scrolled = Backdrop();
      EXPECT_TRUE(scrolled == Redrawn()) << notch;
    }
  }
  c.Event_ContextualMenuAction("ZoomEgal");
  while (c.PaintsBehind()) QApplication::processEvents();
}

// The elements an Undo read back and a tile of the margin then evaluated
// are evaluated for the view as it is too: after the Undo of a drag and idle
// rounds, what the curves' evaluations hold (their pixels in the view) is
// what a redraw of everything leaves, and the mouse over a segment that
// runs on into the margin finds it.
TEST_F(CanvasRepaint, TheElementsATileEvaluatesAfterAnUndoAreEvaluatedForTheView) {
  ASSERT_TRUE(DisplayList::HoldsScrollMargin());
  BuildAcrossThePaper();
  TCanvas& c = LiveCanvas();
  TLayer& L = LayerModule::Current();
  c.Event_ContextualMenuAction("ZoomEgal");
  while (c.PaintsBehind()) QApplication::processEvents();
  c.MoveToCenter();
  QApplication::processEvents();
  const int w = Control().width(), h = Control().height();
  const TPt mid(w / 2 + 37, h / 2 + 23);
  const auto point = [&](TPt at) { return L.AddPoint(at + c.Shift, Point | Standard); };
  const int32_t centre = point(mid);
  L.AddSegment(centre, point(TPt(mid.x, -150)), Segment | Standard);
  L.AddSegment(centre, point(TPt(w + 150, mid.y - 30)), Segment | Standard);
  const int32_t far = point(TPt(mid.x + w / 2 + 60, mid.y + 20));
  L.AddCircle(far, far, centre, Circle | Standard);
  L.AddCircle(point(TPt(mid.x, mid.y + h / 2 + 90)), point(TPt(mid.x - w / 2 - 90, mid.y)), centre,
              Circle | Standard);
  L.AddEllipse(centre, point(TPt(mid.x + 200, mid.y + 40)), far, far, Ellipse | Standard);
  // Drawn anew, the margin's tiles went: the drag begins with none held,
  // and the Undo puts back none.
  c.UpdateDrawing();
  QApplication::processEvents();
  // What the curves' evaluations hold in view pixels.
  const auto evaluated = [&] {
    std::vector<int> out;
    const auto take = [&](const auto& table) {
      for (size_t i = 0; i < table.size(); ++i)
        if (LayerWalks::IsLive(table, static_cast<int64_t>(i)))
          for (const TPt& p : {table[i]->PO, table[i]->PC, table[i]->PE}) out.insert(out.end(), {p.x, p.y});
    };
    take(L.Circles);
    take(L.Ellipses);
    return out;
  };
  const TPtDbl before = L.PointAt(centre).PP;
  const TPt on = before.Scale(LiveScale()) - c.Shift;
  const QPoint hub(on.x, on.y);
  Hover(hub);
  ASSERT_TRUE(L.SelectedObject && L.SelectedObject->Type == Point);
  Send(QEvent::MouseButtonPress, hub, Qt::LeftButton, Qt::LeftButton);
  for (int k = 1; k <= 10; ++k) {
    Send(QEvent::MouseMove, hub + QPoint(4 * k, 3 * k), Qt::NoButton, Qt::LeftButton);
    QApplication::processEvents();
  }
  Send(QEvent::MouseButtonRelease, hub + QPoint(40, 30), Qt::LeftButton, Qt::NoButton);
  QApplication::processEvents();
  ASSERT_NE(L.PointAt(centre).PP.xx, before.xx);
  ASSERT_EQ(App::DoMenu("EditUndo"), std::optional<bool>(true));
  QApplication::processEvents();
  ASSERT_EQ(L.PointAt(centre).PP.xx, before.xx);
  c.Event_MouseExit();
  c.Event_MouseStill(false, 0, 0, Qt::NoModifier);
  IdleUntilTheMarginIsPainted();
  EXPECT_GT(DisplayList::ScrollMarginBytes(), 0u);
  const std::vector<int> afterTheMargin = evaluated();
  // The mouse on the segment going up into the margin, away from the others.
  const QPoint up(mid.x, 12);
  Hover(up);
  EXPECT_TRUE(L.SelectedObject && L.SelectedObject->Type == Segment);
  Hover(QPoint(4, 4));
  QApplication::processEvents();
  DisplayList::Invalidate();
  c.BackdropDrawed = false;
  c.DrawIfStale();
  EXPECT_EQ(afterTheMargin, evaluated());
  Hover(up);
  EXPECT_TRUE(L.SelectedObject && L.SelectedObject->Type == Segment);
  Hover(QPoint(4, 4));
  QApplication::processEvents();
}

// A hover mark shown over the backdrop changes none of the pixels beneath
// it, which the margin's tiles hold: the mouse coming onto a long segment
// that runs on beyond the view and going off it again takes no tile away,
// and the notch after it paints nothing anew and shows what a redraw of
// everything gives.
TEST_F(CanvasRepaint, AHoverMarkShownOverTheBackdropTakesNoTileOfTheMargin) {
  TCanvas& c = LiveCanvas();
  c.Event_ContextualMenuAction("ZoomPlus");
  while (c.PaintsBehind()) QApplication::processEvents();
  c.MoveToCenter();
  QApplication::processEvents();
  TLayer& L = LayerModule::Current();
  const int w = Control().width(), h = Control().height();
  L.AddSegment(L.AddPoint(TPt(w / 2 + 120, -300) + c.Shift, Point | Standard),
               L.AddPoint(TPt(w / 2 + 120, h + 300) + c.Shift, Point | Standard), Segment | Standard);
  c.UpdateDrawing();
  const QPoint away(w / 2 - 300, 40), on(w / 2 + 120, h / 2);
  Hover(away);
  QApplication::processEvents();
  IdleUntilTheMarginIsPainted();
  const size_t bytes = DisplayList::ScrollMarginBytes();
  ASSERT_GT(bytes, 0u);
  for (const QPoint at : {on, away}) {
    Hover(at);
    QApplication::processEvents();
    ASSERT_EQ(L.SelectedObject && L.SelectedObject->Type == Segment, at == on);
    if (at == on) EXPECT_FALSE(DisplayList::MarksShownOver().isEmpty());
    EXPECT_EQ(DisplayList::ScrollMarginBytes(), bytes);
    IdleUntilTheMarginIsPainted();
  }
  const int64_t followed = c.ScrollsFollowed;
  WheelNotchAtTheMiddle(Control(), -120, false);
  QApplication::processEvents();
  EXPECT_EQ(c.ScrollsFollowed - followed, 1);
  EXPECT_GT(DisplayList::LastPixelsFromMargin(), 0);
  EXPECT_TRUE(DisplayList::LastDamage().isEmpty());
  EXPECT_EQ(Differences(), QRect());
  const QImage scrolled = Backdrop();
  EXPECT_TRUE(scrolled == Redrawn());
  c.Event_ContextualMenuAction("ZoomEgal");
  while (c.PaintsBehind()) QApplication::processEvents();
}

// The margin painted while a hover mark is shown over a long segment that
// runs on below the view holds the segment unmarked, as it lies beneath
// the mark: a notch down then uncovers it whole and paints nothing anew,
// whether the mark went just before or goes with the paper, and what it
// shows is what a redraw of everything gives.
TEST_F(CanvasRepaint, TheMarginPaintedUnderAHoverMarkShownOverHoldsTheElementUnmarked) {
  TCanvas& c = LiveCanvas();
  TLayer& L = LayerModule::Current();
  c.Event_ContextualMenuAction("ZoomPlus");
  while (c.PaintsBehind()) QApplication::processEvents();
  const int w = Control().width(), h = Control().height();
  for (const bool markGoes : {true, false}) {
    SCOPED_TRACE(markGoes ? "the mark gone before the notch" : "the mark kept");
    c.MoveToCenter();
    QApplication::processEvents();
    // Through the middle, where the wheel turns (and the mouse then is).
    const int x = w / 2 + (markGoes ? 0 : 3);
    L.AddSegment(L.AddPoint(TPt(x, -300) + c.Shift, Point | Standard),
                 L.AddPoint(TPt(x, h + 300) + c.Shift, Point | Standard), Segment | Standard);
    // The segment's damage took away the tiles it meets: they are painted
    // again with its mark shown.
    c.UpdateDrawing();
    const QPoint away(w / 2 - 300, 40), on(x, h / 2);
    Hover(on);
    ASSERT_TRUE(L.SelectedObject && L.SelectedObject->Type == Segment);
    QApplication::processEvents();
    ASSERT_FALSE(DisplayList::MarksShownOver().isEmpty());
    IdleUntilTheMarginIsPainted();
    ASSERT_FALSE(DisplayList::MarksShownOver().isEmpty());
    if (markGoes) {
      Hover(away);
      QApplication::processEvents();
      ASSERT_TRUE(DisplayList::MarksShownOver().isEmpty());
    }
    const int64_t followed = c.ScrollsFollowed, redraws = c.FullRedraws;
    DisplayList::TakePaintedSinceLastTaken();
    WheelNotchAtTheMiddle(Control(), -120, false);
    QApplication::processEvents();
    EXPECT_EQ(c.ScrollsFollowed - followed, 1);
    EXPECT_EQ(c.FullRedraws - redraws, 0);
    EXPECT_GT(DisplayList::LastPixelsFromMargin(), 0);
    // (The mark kept is taken off and shown again where it went.)
    if (markGoes) {
      EXPECT_TRUE(DisplayList::LastDamage().isEmpty());
      EXPECT_TRUE(DisplayList::TakePaintedSinceLastTaken().isEmpty());
    }
    EXPECT_EQ(Differences(), QRect());
    const QImage scrolled = Backdrop();
    EXPECT_TRUE(scrolled == Redrawn());
    Hover(away);
    QApplication::processEvents();
  }
  c.Event_ContextualMenuAction("ZoomEgal");
  while (c.PaintsBehind()) QApplication::processEvents();
}

// A tile of the margin across the view's edge takes its part in the view
// from the backdrop, but for what a hover mark shown over the backdrop
// covers there, which it paints as a redraw of everything does: a long
// segment along an edge, just inside the view and marked while its tiles
// are painted again, then the mark gone, four notches away from that edge
// and four back, the way back uncovering those tiles: the segment shows
// unmarked, as a redraw of everything paints it, both ways.
TEST_F(CanvasRepaint, ATileAcrossTheViewsEdgeHoldsWhatARedrawPaintsUnderAMarkShownOver) {
  TCanvas& c = LiveCanvas();
  TLayer& L = LayerModule::Current();
  c.Event_ContextualMenuAction("ZoomPlus");
  while (c.PaintsBehind()) QApplication::processEvents();
  const int w = Control().width(), h = Control().height();
  struct Edge {
    const char* what;
    bool sideways;
  };
  for (const Edge& edge : {Edge{"the top edge, the wheel down and up", false},
                           Edge{"the left edge, the wheel tilted right and left", true}}) {
    SCOPED_TRACE(edge.what);
    c.MoveToCenter();
    QApplication::processEvents();
    // 20 pixels inside the edge, beyond the view both ways along it.
    const TPt from = edge.sideways ? TPt(20, -300) : TPt(-300, 20);
    const TPt to = edge.sideways ? TPt(20, h + 300) : TPt(w + 300, 20);
    L.AddSegment(L.AddPoint(from + c.Shift, Point | Standard), L.AddPoint(to + c.Shift, Point | Standard),
                 Segment | Standard);
    // Its damage takes away the tiles it meets: they are painted again
    // with its mark shown over the backdrop.
    c.UpdateDrawing();
    const QPoint on = edge.sideways ? QPoint(20, h / 2) : QPoint(w / 2, 20);
    const QPoint away(w / 2 + 40, h / 2 + 40);
    Hover(on);
    ASSERT_TRUE(L.SelectedObject && L.SelectedObject->Type == Segment);
    QApplication::processEvents();
    ASSERT_FALSE(DisplayList::MarksShownOver().isEmpty());
    IdleUntilTheMarginIsPainted();
    Hover(away);
    QApplication::processEvents();
    ASSERT_TRUE(DisplayList::MarksShownOver().isEmpty());
    for (const int notch : {-120, 120}) {
      for (int k = 0; k < 4; ++k) {
        WheelNotchAtTheMiddle(Control(), notch, edge.sideways);
        QApplication::processEvents();
        EXPECT_GT(DisplayList::LastPixelsFromMargin(), 0) << notch << " " << k;
      }
      IdleUntilTheMarginIsPainted();
    }
    EXPECT_EQ(Differences(), QRect());
    const QImage back = Backdrop();
    EXPECT_TRUE(back == Redrawn());
    IdleUntilTheMarginIsPainted();
  }
  c.Event_ContextualMenuAction("ZoomEgal");
  while (c.PaintsBehind()) QApplication::processEvents();
}

// The mouse comes onto the canvas at control pixel `at`, as from beyond it;
// it leaves it again.
void EnterTheCanvasAt(CanvasWidget& w, QPoint at) {
  QEnterEvent enter{QPointF(at), QPointF(at), w.mapToGlobal(QPointF(at))};
  QApplication::sendEvent(&w, &enter);
}
void LeaveTheCanvas(CanvasWidget& w) {
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&w, &leave);
}

// The element marked under a still mouse goes with the paper at a wheel
// notch: its mark, shown over the backdrop, comes off and is shown again
// where the element went, drawn once (not drawn anew in place with
// everything round it); the backdrop then shows what a redraw of
// everything gives (the segment is the last drawn, so its mark shown over
// it is its mark in place). Both when the scroll resizes the control (at
// zoom 1 the paper's edges are in view) and when the backdrop stays.
TEST_F(CanvasRepaint, AWheelNotchUnderAStillMouseMovesItsHoverMarkWithThePaper) {
  // On a drawing of its own: the segment must be the last drawn, whatever an
  // earlier test of the same run left.
  shell.answers = {QMessageBox::No, QMessageBox::No};
  Choose("MenuNew");
  TCanvas& c = LiveCanvas();
  TLayer& L = LayerModule::Current();
  struct Case {
    const char* what;
    int zoomSteps;
  };
  for (const Case& k : {Case{"zoom 1, the control resized by the scroll", 0}, Case{"zoom 2", 1}}) {
    SCOPED_TRACE(k.what);
    ZoomedInCentred(k.zoomSteps);
    const int w = Control().width(), h = Control().height();
    // A long upright segment through the control's middle, where the wheel
    // turns.
    L.AddSegment(L.AddPoint(TPt(w / 2, h / 2 - 200) + c.Shift, Point | Standard),
                 L.AddPoint(TPt(w / 2, h / 2 + 200) + c.Shift, Point | Standard), Segment | Standard);
    c.UpdateDrawing();
    QApplication::processEvents();
    // The mouse on the canvas, where the segment stays under it.
    EnterTheCanvasAt(Control(), QPoint(w / 2 + 200, h / 2));
    Hover(QPoint(w / 2 + 200, h / 2));
    QApplication::processEvents();
    const size_t markedBefore = DisplayList::MarksDrawn();
    Hover(QPoint(w / 2, h / 2));
    QApplication::processEvents();
    ASSERT_TRUE(L.SelectedObject && L.SelectedObject->Type == Segment);
    EXPECT_EQ(DisplayList::MarksDrawn() - markedBefore, 1u);
    ASSERT_FALSE(DisplayList::MarksShownOver().isEmpty());
    IdleUntilTheMarginIsPainted();
    for (const int notch : {-120, 120}) {
      const int64_t followed = c.ScrollsFollowed, redraws = c.FullRedraws;
      const size_t drawn = DisplayList::MarksDrawn();
      WheelNotchAtTheMiddle(Control(), notch, false);
      QApplication::processEvents();
      EXPECT_EQ(c.ScrollsFollowed - followed, 1) << notch;
      EXPECT_EQ(c.FullRedraws - redraws, 0) << notch;
      // Shown over again once where the segment went, under the mouse.
      EXPECT_EQ(DisplayList::MarksDrawn() - drawn, 1u) << notch;
      EXPECT_TRUE(L.SelectedObject && L.SelectedObject->Type == Segment) << notch;
      EXPECT_EQ(Differences(), QRect()) << notch;
      const QImage scrolled = Backdrop();
      EXPECT_TRUE(scrolled == Redrawn()) << notch;
      // The redraw of everything drew the mark in place: shown over again.
      Hover(QPoint(w / 2 + 200, h / 2));
      QApplication::processEvents();
      Hover(QPoint(w / 2, h / 2));
      QApplication::processEvents();
      IdleUntilTheMarginIsPainted();
    }
    Hover(QPoint(w / 2 + 200, h / 2));
    LeaveTheCanvas(Control());
  }
  c.Event_ContextualMenuAction("ZoomEgal");
  while (c.PaintsBehind()) QApplication::processEvents();
}

// A segment drawn with the mouse, marked under the mouse on the canvas:
// its ends, points drawn after every element of their layer, show over its
// mark as a redraw of everything shows them, both as the mark comes and as
// it goes with the paper at a wheel notch.
TEST_F(CanvasRepaint, AMarkedSegmentShowsItsEndsOverItsMarkAsARedrawDoes) {
  shell.answers = {QMessageBox::No, QMessageBox::No};
  Choose("MenuNew");
  ShowAll = ShowPoints = true;
  TCanvas& c = LiveCanvas();
  ZoomedInCentred(1);
  TLayer& L = LayerModule::Current();
  const int w = Control().width(), h = Control().height();
  const QPoint upper(w / 2 + 60, h / 2 - 110), lower(w / 2 + 60, h / 2 + 110), onIt(w / 2 + 60, h / 2 - 20);
  Choose("MenuSegment");
  Click(upper);
  Click(lower);
  CancelTool();
  L.Statistics();
  ASSERT_EQ(L.NbrSegments, 1);
  const QPoint away(40, 40);
  EnterTheCanvasAt(Control(), away);
  for (const int notch : {0, -120, 120}) {
    SCOPED_TRACE(notch);
    // The mark comes anew, shown over the backdrop.
    Hover(away);
    QApplication::processEvents();
    Hover(onIt);
    QApplication::processEvents();
    ASSERT_TRUE(L.SelectedObject && L.SelectedObject->Type == Segment);
    if (notch != 0) {
      const int64_t followed = c.ScrollsFollowed;
      WheelNotchAtTheMiddle(Control(), notch, false);
      QApplication::processEvents();
      EXPECT_EQ(c.ScrollsFollowed - followed, 1);
      EXPECT_TRUE(L.SelectedObject && L.SelectedObject->Type == Segment) << "the mouse is still on it";
    }
    EXPECT_EQ(Differences(), QRect());
    const QImage shown = Backdrop();
    EXPECT_TRUE(shown == Redrawn());
  }
  LeaveTheCanvas(Control());
  c.Event_ContextualMenuAction("ZoomEgal");
  while (c.PaintsBehind()) QApplication::processEvents();
}

// A notch of the wheel brings another element under a still mouse, or the
// mouse is on a scroll bar's arrow: what lies under the mouse in the new view
// is worked out before the backdrop is drawn for it, so that the scroll's
// one repair takes the old mark off and shows the new one alone. The old
// mark is never drawn again where the paper took it; the screen and the
// backdrop show what a redraw of everything gives, the element that came
// marked. The curve that lost its mark ends in a head, which its evaluation
// worked out in the mark's colour: the next repair that paints it there
// draws it as a redraw of everything does.
TEST_F(CanvasRepaint, AScrollOntoAnotherElementDrawsTheNewMarkAloneAndNeverTheOldOneMoved) {
  TCanvas& c = LiveCanvas();
  QScrollBar& bar = *Pane().SBV();
  struct Case {
    const char* what;
    int zoomSteps;
    bool arrow;  // the scroll-bar arrow, the mouse on it: no mark after
  };
  for (const Case& k : {Case{"zoom 1, the control resized by the scroll", 0, false}, Case{"zoom 2", 1, false},
                        Case{"zoom 2, the scroll bar's arrow", 1, true}}) {
    SCOPED_TRACE(k.what);
    // A drawing of its own: the segments must be the last drawn.
    shell.answers = {QMessageBox::No, QMessageBox::No};
    Choose("MenuNew");
    TLayer& L = LayerModule::Current();
    ZoomedInCentred(k.zoomSteps);
    const int w = Control().width(), h = Control().height();
    const QPoint mouse(w / 2, h / 2);
    // The mouse's place in the pane, which a scroll does not move.
    const QPoint inPane = mouse + QPoint(c.Control.LeftTop.x, c.Control.LeftTop.y);
    const auto paperUnderMouse = [&] {
      return TPt(inPane.x() - c.Control.LeftTop.x + c.Shift.x, inPane.y() - c.Control.LeftTop.y + c.Shift.y);
    };
    // How far the paper goes under the mouse at a notch down (or a click on
    // the arrow down).
    const TPt before = paperUnderMouse();
    const auto scroll = [&](bool down) {
      if (k.arrow)
        bar.triggerAction(down ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
      else
        WheelNotchAtTheMiddle(Control(), down ? -120 : 120, false);
      QApplication::processEvents();
    };
    scroll(true);
    const int32_t step = paperUnderMouse().y - before.y;
    scroll(false);
    ASSERT_EQ(paperUnderMouse().y, before.y);
    ASSERT_GT(step, 10);
    // A level curve under the mouse, ending in a head, and a long level
    // segment as far below as a notch goes.
    const TPt m = paperUnderMouse();
    const auto pt = [&](int32_t x, int32_t y) { return L.AddPoint(TPt(x, y), Point | Standard); };
    const int32_t first = L.AddBezier(pt(m.x - 200, m.y), pt(m.x + 120, m.y), pt(m.x - 100, m.y), pt(m.x + 20, m.y),
                                      Bezier | Standard);
    SlotTable::Slot(L.Beziers, first).StrokeRef().StrokeKind |= StrokeHasRightArrow;
    SlotTable::Slot(L.Beziers, first).StrokeRef().Size = 3;
    const int32_t second = L.AddSegment(L.AddPoint(TPt(m.x - 200, m.y + step), Point | Standard),
                                        L.AddPoint(TPt(m.x + 200, m.y + step), Point | Standard), Segment | Standard);
    c.UpdateDrawing();
    QApplication::processEvents();
    EnterTheCanvasAt(Control(), mouse);
    Hover(mouse);
    QApplication::processEvents();
    ASSERT_TRUE(L.SelectedObject && L.SelectedObject->Type == Bezier && L.SelectedObject->Index == first);
    ASSERT_FALSE(DisplayList::MarksShownOver().isEmpty());
    IdleUntilTheMarginIsPainted();
    if (k.arrow) LeaveTheCanvas(Control());  // onto the scroll bar
    const int64_t followed = c.ScrollsFollowed, redraws = c.FullRedraws;
    const size_t drawn = DisplayList::MarksDrawn();
    scroll(true);
    EXPECT_EQ(c.ScrollsFollowed - followed, 1);
    EXPECT_EQ(c.FullRedraws - redraws, 0);
    if (k.arrow) {
      // Off the canvas: the mark came off, and none was drawn.
      EXPECT_EQ(DisplayList::MarksDrawn() - drawn, 0u);
      EXPECT_TRUE(DisplayList::MarksShownOver().isEmpty());
      EXPECT_FALSE(L.SelectedObject && L.SelectedObject->Type == Bezier);
      EnterTheCanvasAt(Control(), mouse);
    } else {
      EXPECT_EQ(DisplayList::MarksDrawn() - drawn, 1u) << "the new mark alone";
      EXPECT_TRUE(L.SelectedObject && L.SelectedObject->Type == Segment && L.SelectedObject->Index == second);
      EXPECT_FALSE(DisplayList::MarksShownOver().isEmpty());
    }
    EXPECT_EQ(Differences(), QRect());
    // The mouse onto empty paper: the marks come off; then a segment laid
    // across the head of the curve: the repair paints the head again.
    Hover(QPoint(w / 2 + 250, h / 2 - 150));
    QApplication::processEvents();
    const TPt head(m.x + 120, m.y);
    L.AddSegment(L.AddPoint(TPt(head.x - 6, head.y - 30), Point | Standard),
                 L.AddPoint(TPt(head.x + 6, head.y + 30), Point | Standard), Segment | Standard);
    c.BackdropDrawed = false;
    c.Draw(true);
    QApplication::processEvents();
    EXPECT_EQ(Differences(), QRect());
    const QImage repaired = Backdrop();
    EXPECT_TRUE(repaired == Redrawn()) << "the head as a redraw of everything paints it";
    LeaveTheCanvas(Control());
  }
  c.Event_ContextualMenuAction("ZoomEgal");
  while (c.PaintsBehind()) QApplication::processEvents();
}

// While the margin is held, an edit (a point dragged, its segments reaching
// below the view), a hover mark on a segment that runs on below the view,
// and the mark taken off again each change pixels in the margin: a scroll
// down then, at once or after idle rounds, shows no stale pixel.
TEST_F(CanvasRepaint, AnEditOrAHoverMarkWhileTheMarginIsHeldLeavesNoStalePixels) {
  ShowAll = true;
  TCanvas& c = LiveCanvas();
  c.Event_ContextualMenuAction("ZoomPlus");
  while (c.PaintsBehind()) QApplication::processEvents();
  c.MoveToCenter();
  QApplication::processEvents();
  TLayer& L = LayerModule::Current();
  const int w = Control().width(), h = Control().height();
  // A fan of segments from a point in the view to points below it, and a
  // long upright segment from the view's middle to well below it.
  const QPoint hub(w / 2 - 150, h - 120), top(w / 2 + 120, h / 2), below(w / 2 + 120, h + 150);
  const int32_t centre = L.AddPoint(TPt(hub.x(), hub.y()) + c.Shift, Point | Standard);
  for (int k = 0; k < 6; ++k)
    L.AddSegment(centre, L.AddPoint(TPt(hub.x() - 150 + 60 * k, h + 40 + 25 * k) + c.Shift, Point | Standard),
                 Segment | Standard);
  L.AddSegment(L.AddPoint(TPt(top.x(), top.y()) + c.Shift, Point | Standard),
               L.AddPoint(TPt(below.x(), below.y()) + c.Shift, Point | Standard), Segment | Standard);
  c.UpdateDrawing();
  const QPoint onUpright(top.x(), top.y() + 60), away(w / 2 - 300, 40);
  const QPoint dragged = hub + QPoint(90, 40);
  struct Step {
    const char* what;
    std::function<void()> before;  // done and painted round before the change
    std::function<void()> act;
    bool idle;  // idle rounds between the change and the scroll
  };
  const auto none = [] {};
  const auto marked = [&] {
    Hover(onUpright);
    ASSERT_TRUE(L.SelectedObject && L.SelectedObject->Type == Segment);
  };
  const Step steps[] = {
      {"the hub dragged, scrolled at once", none,
       [&] {
         Hover(hub);
         Send(QEvent::MouseButtonPress, hub, Qt::LeftButton, Qt::LeftButton);
         Send(QEvent::MouseMove, hub + QPoint(6, 4), Qt::NoButton, Qt::LeftButton);
         Send(QEvent::MouseMove, dragged, Qt::NoButton, Qt::LeftButton);
         Send(QEvent::MouseButtonRelease, dragged, Qt::LeftButton, Qt::NoButton);
       },
       false},
      {"the hub dragged back, after idle", none,
       [&] {
         Hover(dragged);
         Send(QEvent::MouseButtonPress, dragged, Qt::LeftButton, Qt::LeftButton);
         Send(QEvent::MouseMove, dragged - QPoint(6, 4), Qt::NoButton, Qt::LeftButton);
         Send(QEvent::MouseMove, hub, Qt::NoButton, Qt::LeftButton);
         Send(QEvent::MouseButtonRelease, hub, Qt::LeftButton, Qt::NoButton);
       },
       true},
      {"the upright segment marked, scrolled at once", none, marked, false},
      {"the upright segment marked, after idle", none, marked, true},
      {"the mark taken off, scrolled at once", marked, [&] { Hover(away); }, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    Hover(away);
    step.before();
    IdleUntilTheMarginIsPainted();
    ASSERT_GT(DisplayList::ScrollMarginBytes(), 0u);
    step.act();
    QApplication::processEvents();
    if (step.idle) IdleUntilTheMarginIsPainted();
    // Scrolled down and back: both ways uncover the margin.
    for (const int notch : {-120, 120}) {
      const int64_t followed = c.ScrollsFollowed;
      WheelNotchAtTheMiddle(Control(), notch, false);
      QApplication::processEvents();
      EXPECT_EQ(c.ScrollsFollowed - followed, 1) << notch;
      EXPECT_EQ(Differences(), QRect()) << notch;
      const QImage scrolled = Backdrop();
      // Whatever was marked stays marked in the redraw of everything.
      EXPECT_TRUE(scrolled == Redrawn()) << notch;
      IdleUntilTheMarginIsPainted();
    }
  }
  c.Event_ContextualMenuAction("ZoomEgal");
  while (c.PaintsBehind()) QApplication::processEvents();
}

// Hover marks that come and go over a drawing whose elements cross the
// view's edges leave the margin's tiles as they are (they hold the drawing
// beneath the marks, shown over the backdrop): none is painted again. A
// scroll then, the last mark shown or taken off, uncovers them and shows
// what a redraw of everything gives.
TEST_F(CanvasRepaint, HoverMarksComingAndGoingPaintNoTileOfTheMarginAgain) {
  BuildAcrossThePaper();
  TCanvas& c = LiveCanvas();
  c.Event_ContextualMenuAction("ZoomPlus");
  while (c.PaintsBehind()) QApplication::processEvents();
  c.MoveToCenter();
  QApplication::processEvents();
  TLayer& L = LayerModule::Current();
  const int w = Control().width(), h = Control().height();
  std::mt19937 random(11);
  for (const bool markedAtTheEnd : {true, false}) {
    SCOPED_TRACE(markedAtTheEnd ? "a mark shown at the scroll" : "no mark shown at the scroll");
    // Nothing marked while the margin is painted: every tile is painted.
    SearchSelectedElement(c, -100000, -100000);
    IdleUntilTheMarginIsPainted();
    ASSERT_GT(DisplayList::ScrollMarginBytes(), 0u);
    const int64_t painted = DisplayList::MarginTilesPainted();
    const size_t marks = DisplayList::MarksDrawn();
    QPoint last;
    for (int k = 0; k < 40 || (L.SelectedObject->Type == ~uint64_t{0}) == markedAtTheEnd; ++k) {
      ASSERT_LT(k, 400);
      last = QPoint(int(random() % unsigned(w)), int(random() % unsigned(h)));
      Hover(last);
      IdleUntilTheMarginIsPainted();
    }
    EXPECT_GE(DisplayList::MarksDrawn() - marks, 5u);
    EXPECT_EQ(DisplayList::MarginTilesPainted() - painted, 0);
    for (const int notch : {-120, 120}) {
      const int64_t followed = c.ScrollsFollowed;
      WheelNotchAtTheMiddle(Control(), notch, false);
      QApplication::processEvents();
      EXPECT_EQ(c.ScrollsFollowed - followed, 1) << notch;
      EXPECT_GT(DisplayList::LastPixelsFromMargin(), 0) << notch;
      EXPECT_EQ(Differences(), QRect()) << notch;
      // A mark shown over the backdrop stands over what is drawn after its
      // element: taken off first, it leaves what a redraw gives.
      SearchSelectedElement(c, -100000, -100000);
      ASSERT_EQ(L.SelectedObject->Type, ~uint64_t{0});
      QApplication::processEvents();
      const QImage scrolled = Backdrop();
      EXPECT_TRUE(scrolled == Redrawn()) << notch;
      if (markedAtTheEnd) Hover(last);
      IdleUntilTheMarginIsPainted();
    }
  }
  c.Event_ContextualMenuAction("ZoomEgal");
  while (c.PaintsBehind()) QApplication::processEvents();
}

// A tile whose elements take longer than a round is painted over several
// rounds, a run of its elements at a time (here two a round), and a change
// between two of its rounds reaching it (an element it has drawn already
// dragged, an element added) begins it anew, while a hover mark shown over
// the backdrop leaves it going: after idle rounds every tile is held, and
// notches any way uncover them and show what a redraw of everything gives.
TEST_F(CanvasRepaint, ATilePaintedOverSeveralRoundsShowsWhatARedrawGivesWhateverChangedBetween) {
  ASSERT_TRUE(DisplayList::HoldsScrollMargin());
  TCanvas& c = LiveCanvas();
  struct LimitKept {
    ~LimitKept() { DisplayList::LimitMarginRuns(0); }
  } limitKept;
  // Every tile taken away (the view changed and came back), then `rounds`
  // rounds of painting.
  const auto viewAnew = [&](int rounds) {
    DisplayList::LimitMarginRuns(2);
    c.Event_ContextualMenuAction("ZoomEgal");
    while (c.PaintsBehind()) QApplication::processEvents();
    c.Event_ContextualMenuAction("ZoomPlus");
    while (c.PaintsBehind()) QApplication::processEvents();
    c.MoveToCenter();
    QApplication::processEvents();
    const int64_t from = DisplayList::MarginRounds();
    QElapsedTimer waited;
    waited.start();
    while (DisplayList::MarginRounds() - from < rounds && waited.elapsed() < 20000)
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_EQ(DisplayList::MarginRounds() - from, rounds);
  };
  TLayer& L = LayerModule::Current();
  // The tiles lie on the paper, 128 pixels a side; the one at the view's
  // top-left corner, nearest the view, is painted first.
  viewAnew(0);
  const auto floorToTile = [](int v) { return v >= 0 ? v / 128 * 128 : -((-v + 127) / 128) * 128; };
  const QRect first(floorToTile(c.Shift.x) - c.Shift.x, floorToTile(c.Shift.y) - c.Shift.y, 128, 128);
  ASSERT_LT(first.top(), 0);
  const int w = Control().width(), h = Control().height();
  // First in the drawing order, so that the first runs of that tile draw
  // them: a fan from a point in the view up through the middle of that tile
  // and on beyond the margin, crossing the rows a notch up uncovers.
  const QPoint through = first.center();
  const QPoint hub(through.x() + 30, h / 2), away(w / 2 + 200, h - 40);
  const int32_t centre = L.AddPoint(TPt(hub.x(), hub.y()) + c.Shift, Point | Standard);
  for (int k = -2; k <= 2; ++k) {
    const QPoint end = hub + (through + QPoint(12 * k, 0) - hub) * 3;
    L.AddSegment(centre, L.AddPoint(TPt(end.x(), end.y()) + c.Shift, Point | Standard), Segment | Standard);
  }
  BuildAcrossThePaper();
  const QPoint dragged = hub + QPoint(50, 24);
  QPoint fanAt = hub;
  // On the fan's middle segment, inside the view.
  const QPoint onFan = hub + (through - hub) / 3;
  struct Change {
    const char* what;
    std::function<void()> act;
  };
  const Change changes[] = {
      {"nothing", [] {}},
      {"the fan's point dragged",
       [&] {
         const QPoint to = fanAt == hub ? dragged : hub;
         const double was = L.PointAt(centre).PP.xx;
         Hover(fanAt);
         Send(QEvent::MouseButtonPress, fanAt, Qt::LeftButton, Qt::LeftButton);
         Send(QEvent::MouseMove, fanAt + QPoint(6, 4), Qt::NoButton, Qt::LeftButton);
         Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
         Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
         fanAt = to;
         EXPECT_NE(L.PointAt(centre).PP.xx, was);
       }},
      {"a segment added across the tile",
       [&] {
         L.AddSegment(L.AddPoint(TPt(first.left() - 40, first.top()) + c.Shift, Point | Standard),
                      L.AddPoint(TPt(w / 2, h / 2 + 30) + c.Shift, Point | Standard), Segment | Standard);
         c.UpdateDrawing();
       }},
      {"a segment of the fan marked", [&] { Hover(onFan); }},
  };
  for (const Change& change : changes) {
    for (const int rounds : {1, 4}) {
      SCOPED_TRACE(std::string(change.what) + " after " + std::to_string(rounds) + " rounds");
      Hover(away);
      const int64_t painted = DisplayList::MarginTilesPainted();
      viewAnew(rounds);
      // More than two elements meet that tile: it is not done yet.
      EXPECT_EQ(DisplayList::MarginTilesPainted(), painted);
      ASSERT_EQ(DisplayList::LastMarginTile(), first);
      change.act();
      QApplication::processEvents();
      // The rest as quickly as the rounds' time allows.
      DisplayList::LimitMarginRuns(0);
      IdleUntilTheMarginIsPainted();
      ASSERT_GT(DisplayList::ScrollMarginBytes(), 0u);
      for (const auto& [notch, sideways] : {std::pair{120, false}, std::pair{-120, false}, std::pair{-120, false},
                                            std::pair{120, true}, std::pair{-120, true}, std::pair{-120, true}}) {
        const int64_t followed = c.ScrollsFollowed;
        WheelNotchAtTheMiddle(Control(), notch, sideways);
        QApplication::processEvents();
        EXPECT_EQ(c.ScrollsFollowed - followed, 1) << notch;
        EXPECT_GT(DisplayList::LastPixelsFromMargin(), 0) << notch;
        EXPECT_EQ(Differences(), QRect()) << notch;
        // A mark shown over the backdrop (the element under the still
        // mouse) taken off first, it leaves what a redraw gives.
        SearchSelectedElement(c, -100000, -100000);
        QApplication::processEvents();
        const QImage scrolled = Backdrop();
        EXPECT_TRUE(scrolled == Redrawn()) << notch;
        IdleUntilTheMarginIsPainted();
      }
    }
  }
  c.Event_ContextualMenuAction("ZoomEgal");
  while (c.PaintsBehind()) QApplication::processEvents();
}

// A picture of the margin drawn over many rounds (two elements a round)
// keeps what every round drew until its last element is drawn, and then
// paints it all at once: an opaque figure drawn late over elements drawn in
// earlier rounds hides them, the thick pens, arrow heads and labels drawn
// after it across it show over it, and the elements beneath it outside it
// show as drawn. Notches any way uncover what a redraw of everything gives.
TEST_F(CanvasRepaint, AMarginPictureDrawnOverManyRoundsShowsWhatARedrawGivesBeneathAndOverALateFill) {
  ASSERT_TRUE(DisplayList::HoldsScrollMargin());
  TCanvas& c = LiveCanvas();
  struct LimitKept {
    ~LimitKept() { DisplayList::LimitMarginRuns(0); }
  } limitKept;
  BuildAcrossThePaper();
  TLayer& L = LayerModule::Current();
  const int w = Control().width(), h = Control().height();
  const auto at = [&](int x, int y) { return L.AddPoint(TPt(x, y) + c.Shift, Point | Standard); };
  // Opaque, across the view's top-left corner and far beyond it.
  AddFilledTriangle(L, at(-700, -500), at(w / 2, -600), at(-600, h / 2), QColor(20, 90, 160));
  for (int k = 0; k < 6; ++k) {
    const int32_t s = L.AddSegment(at(-500 + 90 * k, -450), at(60 + 40 * k, 120 + 30 * k), Segment | Standard);
    TStroke& st = L.SegmentAt(s).StrokeRef();
    st.Size = 3 + k;
    st.StrokeColor = QColor::fromHsv((k * 53) % 360, 220, 200);
    st.StrokeKind |= StrokeHasRightArrow;
    L.SegmentAt(s).SetTexte(QString("over %1").arg(k));
  }
  c.UpdateDrawing();
  QApplication::processEvents();
  DisplayList::LimitMarginRuns(2);
  c.Event_ContextualMenuAction("ZoomEgal");
  while (c.PaintsBehind()) QApplication::processEvents();
  c.Event_ContextualMenuAction("ZoomPlus");
  while (c.PaintsBehind()) QApplication::processEvents();
  c.MoveToCenter();
  c.Event_MouseExit();
  c.Event_MouseStill(false, 0, 0, Qt::NoModifier);
  const int64_t rounds = DisplayList::MarginRounds();
  IdleUntilTheMarginIsPainted();
  ASSERT_GT(DisplayList::ScrollMarginBytes(), 0u);
  EXPECT_GT(DisplayList::MarginRounds() - rounds, 100);
  for (const auto& [notch, sideways] : {std::pair{120, false}, std::pair{120, true}, std::pair{-120, false},
                                        std::pair{-120, false}, std::pair{-120, true}, std::pair{-120, true}}) {
    SCOPED_TRACE(std::to_string(notch) + (sideways ? " sideways" : ""));
    const int64_t redraws = c.FullRedraws;
    WheelNotchAtTheMiddle(Control(), notch, sideways);
    QApplication::processEvents();
    EXPECT_EQ(c.FullRedraws - redraws, 0);
    EXPECT_GT(DisplayList::LastPixelsFromMargin(), 0);
    EXPECT_TRUE(DisplayList::LastDamage().isEmpty());
    EXPECT_EQ(Differences(), QRect());
    const QImage scrolled = Backdrop();
    EXPECT_TRUE(scrolled == Redrawn());
    IdleUntilTheMarginIsPainted();
  }
  c.Event_ContextualMenuAction("ZoomEgal");
  while (c.PaintsBehind()) QApplication::processEvents();
}
