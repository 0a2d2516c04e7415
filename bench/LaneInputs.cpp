/*
 * Plays user input into the offscreen window and records how long each one takes to show, to be
 * answered and to go quiet. Measure is the core: it installs a PaintWatch, sends the input, queues
 * a mouse move behind it and runs the event loop through UntilQuiet; Record then files the times
 * under row names. SingleNotches, QuickNotches and MoreRows put the view into a known state before
 * a measure and bring it back afterwards. The order matters, since the rows share one window, one
 * mouse position and one zoom.
 */
#include "LaneInputs.h"

#include "RealWindow.h"

#include "app/App_Menus.h"
#include "app/MW.h"
#include "canvas/TCanvas.h"
#include "canvas/ui/CGraph.h"
#include "canvas/ui/CanvasWidget.h"
#include "canvas/ui/Hint.h"
#include "geometry/KindWord.h"
#include "listing/ui/LogWindow.h"
#include "model/editing/TObject.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

using namespace CGraphModule;
using namespace RealWindow;

namespace LaneInputs {
namespace {
// Filled by hand because QScrollBar::initStyleOption is protected. The style places arrows and
// groove from these values, so they have to mirror the bar's present state.
QStyleOptionSlider OptionOf(QScrollBar& bar) {
  QStyleOptionSlider o;
  o.initFrom(&bar);
  o.orientation = bar.orientation();
  o.minimum = bar.minimum(), o.maximum = bar.maximum();
  o.sliderPosition = o.sliderValue = bar.value();
  o.singleStep = bar.singleStep(), o.pageStep = bar.pageStep();
  return o;
}

QScrollBar& Bar(bool sideways) {
  return sideways ? *MW::Instance().CGraph0()->SBH() : *MW::Instance().CGraph0()->SBV();
}

bool NothingUnderTheMouse() {
  const TObject* o = LayerModule::Current().SelectedObject.get();
  // An object whose Type is one of the two highest 64-bit values counts as nothing, just as a null
  // one does.
  return !o || o->Type >= ~uint64_t{0} - 1;
}

// The tool window's place in the canvas's pixels: the mouse there is over
// the tool window, not the canvas.
QRect ToolWindowOnCanvas() {
  Hint& hint = Hint::Instance();
  if (!hint.isVisible()) return {};
  return QRect(Control().mapFromGlobal(hint.frameGeometry().topLeft()), hint.frameGeometry().size());
}

// What one input did, as the lane reads it off the screen.
struct Watched {
  // -1 stands for not observed; Record leaves such values out of the rows.
  double first = -1, last = -1, answer = -1;
  Cost cost;
};

// Stamps the end of each paint of the canvas and of the position line.
class PaintWatch : public QObject {
public:
  // Both widgets are filtered for the life of the watch, so two watches alive at once would each
  // try to deliver the same paint.
  PaintWatch() : line_(Hint::Instance().STPathOn()) {
    Control().installEventFilter(this);
    if (line_) line_->installEventFilter(this);
    clock.start();
  }
  ~PaintWatch() override {
    Control().removeEventFilter(this);
    if (line_) line_->removeEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    // Other events, and paints of other widgets, go on their normal way.
    if (e->type() != QEvent::Paint || (o != &Control() && o != line_)) return false;
    // The paint is carried out here, so that the clock is read when it has ended and not when it
    // was asked for. Returning true then keeps Qt from delivering it a second time. The call goes
    // through QObject, where event is public.
    o->event(e);
    (o == &Control() ? canvasPaints : linePaints).push_back(clock.nsecsElapsed());
    return true;
  }
  QElapsedTimer clock;
  std::vector<int64_t> canvasPaints, linePaints;
  // Stays -1 until the queued mouse move has been delivered.
  int64_t probeHandled = -1;

private:
  QLabel* line_;
};

// Sends the input, and `probe` (a mouse move to that place) queued right
// after it; the times from the input (or, `fromEnd`, from when `send`
// returned: the last of a run of notches).
Watched Measure(const std::function<void()>& send, std::optional<QPoint> probe, bool fromEnd = false) {
  // Shared with the queued call below, which may still be waiting when this function returns. The
  // watch is built before the start time is taken, so installing the filters is not charged to the
  // input.
  auto watch = std::make_shared<PaintWatch>();
  const Start s = Now();
  watch->clock.restart();
  send();
  // The point times are counted from: 0 for the start of the input, or the moment send returned.
  const int64_t in = fromEnd ? watch->clock.nsecsElapsed() : 0;
  if (probe) {
    const QPoint to = *probe;
    // Queued once send has returned, so the move is served by the event loop that UntilQuiet runs,
    // behind events of the same priority already posted here. The time it waits there is part of
    // the answer.
    QMetaObject::invokeMethod(
        qApp,
        [watch, to] {
          DeliverNow(Control(), QEvent::MouseMove, to, Qt::NoButton, Qt::NoButton);
          watch->probeHandled = watch->clock.nsecsElapsed();
        },
        Qt::QueuedConnection);
  }
  Watched w;
  w.cost = UntilQuiet(s);
  // With fromEnd, a paint during the run comes out as 0: if send returned at 150 ms, a paint at
  // 144 ms gives 0 and one at 171 ms gives 21.
  const auto ms = [in](int64_t ns) { return std::max(0.0, double(ns - in) * 1e-6); };
  if (!watch->canvasPaints.empty()) {
    w.first = ms(watch->canvasPaints.front());
    w.last = ms(watch->canvasPaints.back());
  }
  if (watch->probeHandled >= 0) {
    // The answer is the first paint of the position line at or after the move was handled. With
    // the move handled at 30 ms and line paints at 12 and 33 ms it is 33; with the paint at 12
    // alone it is 30.
    int64_t answered = watch->probeHandled;
    for (int64_t t : watch->linePaints)
      if (t >= watch->probeHandled) {
        answered = t;
        break;
      }
    w.answer = ms(answered);
  }
  // The wall time loses the length of the run, but the CPU time still covers all of it.
  if (fromEnd) w.cost.wallMs = std::max(0.0, w.cost.wallMs - double(in) * 1e-6);
  return w;
}

// Files each chosen time as name_key_ms, for instance zoomed_arrow_down_first_ms. A key not named
// in the chain below is taken as cpu.
void Record(Rows& rows, const std::string& name, const Watched& w,
            std::initializer_list<const char*> keys = {"first", "answer", "last", "wall", "cpu"}) {
  for (const char* k : keys) {
    const std::string key(k);
    const double v = key == "first"    ? w.first
                     : key == "answer" ? w.answer
                     : key == "last"   ? w.last
                     : key == "wall"   ? w.cost.wallMs
                     : key == "gap"    ? w.cost.answerMs
                                       : w.cost.cpuMs;
    if (v >= 0) rows[name + "_" + key + "_ms"].push_back(v);
  }
}

void Settled() { UntilQuiet(Now()); }

constexpr int kProbePx = 6;
// Turned round by each probe on the canvas, so successive moves go 6 pixels right, then left.
int probeWay = 1;
// A move of 6 pixels sideways, or from the margin beside the paper (where a
// move shows nothing) onto the canvas, 80 pixels inside its left edge.
QPoint NextProbe(QPoint from) {
  // A negative x is how EmptyCorner marks a place in the margin left of the canvas.
  if (from.x() < 0) return QPoint(80, from.y());
  const QPoint to = from + QPoint(kProbePx * probeWay, 0);
  probeWay = -probeWay;
  return to;
}

bool Sideways(const std::string& way) { return way == "right" || way == "left"; }
bool Forth(const std::string& way) { return way == "down" || way == "right"; }
std::string Back(const std::string& way) {
  return way == "down" ? "up" : way == "up" ? "down" : way == "right" ? "left" : "right";
}

// A wheel notch at `at` as the X server gives it: down or up, sideways with
// Shift held (the program reads Shift with the wheel as sideways).
void Notch(QPoint at, const std::string& way) {
  // To the canvas under the mouse, else to the drawing pane (the margin
  // beside the paper), as the window system's wheel reaches them.
  QWidget* w = &Control();
  QPoint local = at;
  // A place outside the canvas has to be mapped into the pane's own pixels before it is sent
  // there.
  if (!Control().rect().contains(at)) {
    w = MW::Instance().CGraph0();
    local = Control().mapTo(w, at);
  }
  // Qt counts 120 for one wheel notch, negative for down. Sideways notches keep the vertical delta
  // and differ by the Shift modifier alone.
  QWheelEvent e(QPointF(local), QPointF(w->mapToGlobal(local)), QPoint(), QPoint(0, Forth(way) ? -120 : 120),
                Qt::NoButton, Sideways(way) ? Qt::ShiftModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
}

void Shift(const std::string& way, bool press) {
  // Up and down need no key, so callers may press and release around every direction.
  if (!Sideways(way)) return;
  QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Shift,
              press ? Qt::ShiftModifier : Qt::NoModifier);
  QApplication::sendEvent(&Control(), &e);
}

// A click on the arrow of `way`, the press and the release delivered at
// once, nothing run between them.
void ArrowClick(const std::string& way) {
  QScrollBar& bar = Bar(Sideways(way));
  const QPoint at = ArrowOf(bar, Forth(way));
  DeliverNow(bar, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  DeliverNow(bar, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// Measures one wheel notch for each place and direction, then one arrow click for each direction.
// places must not be empty, as the arrow part takes its resting point from the first entry.
void SingleNotches(Rows& rows, const std::string& view, const std::vector<std::pair<std::string, QPoint>>& places,
                   int repeats) {
  for (const auto& [place, at] : places)
    for (const std::string way : {"down", "up", "right", "left"})
      for (int r = 0; r < repeats; ++r) {
        Move(at);
        Shift(way, true);
        Settled();
        // Up and left are prepared by an unmeasured notch the other way, which gives them room to
        // scroll; down and right are undone after the measure. Either way a round pairs each notch
        // with its opposite, so the repeats start from like views.
        if (!Forth(way)) {
          Notch(at, Back(way));
          Settled();
        }
        Record(rows, view + "_wheel_" + way + "_" + place, Measure([&] { Notch(at, way); }, NextProbe(at)));
        if (Forth(way)) Notch(at, Back(way));
        Settled();
        Shift(way, false);
      }
  const QPoint at = places.front().second;
  for (const std::string way : {"down", "up", "right", "left"})
    for (int r = 0; r < repeats; ++r) {
      Move(at);
      Settled();
      if (!Forth(way)) ArrowClick(Back(way));
      QScrollBar& bar = Bar(Sideways(way));
      // The mouse is brought over the arrow and the window left to settle first, so that hover
      // painting does not fall into the measured click.
      SendTo(bar, QEvent::MouseMove, ArrowOf(bar, Forth(way)), Qt::NoButton, Qt::NoButton);
      Settled();
      Record(rows, view + "_arrow_" + way, Measure([&] { ArrowClick(way); }, NextProbe(at)));
      if (Forth(way)) ArrowClick(Back(way));
      Move(at);
      Settled();
    }
}

// Ten notches on a clock of 16 ms, as the X server hands them on: those
// whose time came while the program was busy follow each other at once.
// Down, then up (back where it was), right, then left.
void QuickNotches(Rows& rows, const std::string& view, QPoint at, int repeats) {
  constexpr int kNotches = 10, kGapMs = 16;
  for (const std::string way : {"down", "up", "right", "left"})
    for (int r = 0; r < repeats; ++r) {
      Move(at);
      Shift(way, true);
      Settled();
      const auto run = [&] {
        QElapsedTimer clock;
        clock.start();
        for (int k = 0; k < kNotches; ++k) {
          // Notch k is due k * 16 ms after the first, the last at 144 ms. If notch 0 takes 40 ms,
          // notches 1 and 2 are already late and go without a wait. The sleep runs no events, so
          // posted paints are not served by it.
          const int64_t wait = int64_t{k} * kGapMs * 1000000 - clock.nsecsElapsed();
          if (wait > 0) QThread::usleep(static_cast<unsigned long>(wait / 1000));
          Notch(at, way);
        }
      };
      // Timed from the end of the run and without a probe, so there is no answer to record.
      Record(rows, view + "_ten_" + way, Measure(run, std::nullopt, true), {"last", "wall", "cpu"});
      Shift(way, false);
      Settled();
    }
}
}  // namespace

QPoint ArrowOf(QScrollBar& bar, bool forth) {
  // The arrow's place depends on the style and the bar's size, so it is asked for at each use.
  const QStyleOptionSlider o = OptionOf(bar);
  return bar.style()
      ->subControlRect(QStyle::CC_ScrollBar, &o, forth ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine, &bar)
      .center();
}

QRect GrooveOf(QScrollBar& bar) {
  const QStyleOptionSlider o = OptionOf(bar);
  return bar.style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarGroove, &bar);
}

void ThroughTheContextMenu(QPoint at, const char* tag) {
  QTimer poll;
  // The timer is started before the event is sent, because a menu run in its own event loop holds
  // sendEvent until it closes; the timer then fires inside that loop.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    // Stopped before the item is triggered, so an action that runs events cannot enter this
    // handler again.
    poll.stop();
    // Items are found by object name. With no match the menu is closed and nothing is chosen.
    if (QAction* item = menu->findChild<QAction*>(tag)) item->trigger();
    menu->close();
  });
  poll.start(1);
  QContextMenuEvent click(QContextMenuEvent::Mouse, at, Control().mapToGlobal(at));
  QApplication::sendEvent(&Control(), &click);
  Settle();
}

void BackToZoom1() {
  const QPoint middle(Control().width() / 2, Control().height() / 2);
  Move(middle);
  UntilQuiet(Now());
  ThroughTheContextMenu(middle, "ZoomEgal");
  UntilQuiet(Now());
}

QPoint EmptyCorner() {
  // The drawing pane beside the paper, where the canvas leaves it some.
  const QPoint inPane = Control().mapTo(Control().parentWidget(), QPoint(0, 0));
  // Goes 40 pixels into the pane, or to the middle of a narrower strip: 100 free pixels give x =
  // -40, 70 give -35. Below 60 the search moves on to the paper.
  if (inPane.x() >= 60) return QPoint(-std::min(40, inPane.x() / 2), Control().height() / 2);
  const int w = Control().width(), h = Control().height();
  const QRect tool = ToolWindowOnCanvas().adjusted(-60, -60, 60, 60);
  // Tried in the order top left, bottom left, bottom right, top right, stepping inwards along the
  // diagonal from 40 to 240 pixels.
  for (const QPoint corner : {QPoint(0, 0), QPoint(0, 1), QPoint(1, 1), QPoint(1, 0)})
    for (int in = 40; in <= 240; in += 20) {
      const QPoint at(corner.x() ? w - in : in, corner.y() ? h - in : in);
      if (tool.contains(at)) continue;
      bool empty = true;
      // Tests a grid of 5 by 5 places, 10 pixels apart, by moving the mouse and reading what the
      // program selected. The mouse is left at the last place tried, so callers that care must
      // move it back.
      for (int dx = -20; dx <= 20 && empty; dx += 10)
        for (int dy = -20; dy <= 20 && empty; dy += 10) {
          Move(at + QPoint(dx, dy));
          empty = NothingUnderTheMouse();
        }
      if (empty) return at;
    }
  return QPoint(-1, -1);
}

QPoint LargeFigureGrip() {
  TLayer& L = LayerModule::Current();
  const TCanvas& c = LiveCanvas();
  const QRect inner = Control().rect().adjusted(80, 80, -80, -80);
  const QRect tool = ToolWindowOnCanvas().adjusted(-40, -40, 40, 40);
  const auto onScreen = [&](int32_t point) {
    // From user units to canvas pixels: scaled by the current zoom, then moved by the scroll
    // offset. The result holds until the view next changes.
    const TPt at = L.PointAt(point).PP.Scale(c.Scale.at(0)) - c.Shift;
    return QPoint(at.x, at.y);
  };
  QPoint best(-1, -1);
  int64_t largest = -1;
  for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Polygones, L.PolygonesIndex); ++i) {
    const TPolygone& p = SlotTable::Slot(L.Polygones, i);
    if (IsOfKind(p.Kind, CanbeDeleted) || p.Segments.empty()) continue;
    QRect box;
    std::vector<QPoint> vertices;
    for (int32_t s : p.Segments) {
      const TSegment& seg = SlotTable::Slot(L.Segments, s);
      const QPoint a = onScreen(seg.Org);
      // A rectangle of one pixel is used because QRect's union ignores a null rectangle.
      box |= QRect(a, QSize(1, 1));
      box |= QRect(onScreen(seg.Ext), QSize(1, 1));
      // PointNear walks all the points of the layer, so the two cheap tests come first. It passes
      // over points marked CanbeDeleted; equality means that a remaining point lies on this very
      // pixel.
      if (inner.contains(a) && !tool.contains(a) && PointNear(a) == a) vertices.push_back(a);
    }
    // Taken in 64 bits: zoomed in, a box of 60000 by 50000 pixels would overflow an int. The area
    // includes what lies off the screen, and on a tie the earlier polygon stays.
    const int64_t area = int64_t{box.width()} * box.height();
    if (!vertices.empty() && area > largest) {
      largest = area;
      best = vertices.front();
    }
  }
  return best;
}

QPoint SegmentToDelete() { return OverASegment(ToolWindowOnCanvas()); }

void PrintPoints() {
  QWidget& window = *Control().window();
  const QPoint grip = LargeFigureGrip();
  if (grip.x() >= 0) std::printf("grip_large %d %d\n", grip.x(), grip.y());
  QScrollBar& h = Bar(true);
  for (bool forth : {true, false}) {
    const QPoint at = h.mapTo(&window, ArrowOf(h, forth));
    std::printf("%s %d %d\n", forth ? "arrow_right" : "arrow_left", at.x(), at.y());
  }
  for (bool sideways : {false, true}) {
    QScrollBar& bar = Bar(sideways);
    const QRect g = GrooveOf(bar).translated(bar.mapTo(&window, QPoint(0, 0)));
    std::printf("%s %d %d %d %d\n", sideways ? "groove_h" : "groove_v", g.x(), g.y(), g.width(), g.height());
  }
  Hint& hint = Hint::Instance();
  const QRect line = hint.STPathOn()->geometry();
  std::printf("hint %d %d %d %d %d %d\n", hint.width(), hint.height(), line.x(), line.y(), line.width(),
              line.height());
  // Searched before BackToZoom1 changes the view, since the place belongs to the present zoom.
  QPoint corner = EmptyCorner();
  std::printf("corner_zoomed %d %d\n", corner.x(), corner.y());
  // As the table's zoom rows leave the view (Zoom = then Zoom + about the
  // middle), then back at zoom 1.
  BackToZoom1();
  ThroughTheContextMenu(QPoint(Control().width() / 2, Control().height() / 2), "ZoomPlus");
  UntilQuiet(Now());
  BackToZoom1();
  corner = EmptyCorner();
  std::printf("corner_zoom1 %d %d\n", corner.x(), corner.y());
}

void MoreRows(Rows& rows, int repeats) {
  const QPoint middle(Control().width() / 2, Control().height() / 2);
  // The first step of a drag on a vertex of a large polygon.
  const QPoint grip = LargeFigureGrip();
  // Without a grip these rows are left out and the others still run.
  if (grip.x() >= 0)
    for (int r = 0; r < repeats; ++r) {
      Move(grip);
      Settled();
      Press(grip);
      Settled();
      // No probe is queued, as a move with no button held would disturb the drag. The gap key
      // gives the end of the work before the first pause of 50 ms.
      Record(rows, "large_first_step",
             Measure([&] { DeliverNow(Control(), QEvent::MouseMove, grip + QPoint(2, 1), Qt::NoButton, Qt::LeftButton); },
                     std::nullopt),
             {"first", "gap", "wall", "cpu"});
      // Four more steps, from (4,2) to (10,5), make it a real drag; the release comes at the last
      // of them.
      for (int k = 2; k <= 5; ++k) {
        QThread::msleep(20);
        DragTo(grip + QPoint(2 * k, k));
      }
      Settled();
      Release(grip + QPoint(10, 5));
      Settled();
      // Takes the drag back, so that grip is still on the vertex in the next round.
      App::DoMenu("EditUndo");
      Settled();
    }
  const auto places = [&] {
    std::vector<std::pair<std::string, QPoint>> out{{"figures", middle}};
    const QPoint corner = EmptyCorner();
    // Compared as a whole point, because a margin place has a negative x too.
    if (corner != QPoint(-1, -1)) out.emplace_back("margin", corner);
    Move(middle);
    Settled();
    return out;
  };
  SingleNotches(rows, "zoomed", places(), repeats);
  // Zoom + from zoom 1 through the context menu, Zoom = before it.
  for (int r = 0; r < repeats; ++r) {
    // Going back to zoom 1 first gives each Zoom + the same start. The loop also leaves the view
    // zoomed in once, as the zoomed notches after it expect.
    Move(middle);
    ThroughTheContextMenu(middle, "ZoomEgal");
    Settled();
    Record(rows, "zoom_menu_watched", Measure([&] { ThroughTheContextMenu(middle, "ZoomPlus"); }, NextProbe(middle)));
    Move(middle);
    Settled();
  }
  QuickNotches(rows, "zoomed", middle, repeats);
  BackToZoom1();
  SingleNotches(rows, "zoom1", places(), repeats);
  // The listing opened from the View menu and closed by its button.
  Move(middle);
  UntilQuiet(Now(), 1000);
  rows["listing_before_MB"].push_back(StatusMegabytes("VmRSS"));
  QFile clear("/proc/self/clear_refs");
  // On Linux, writing 5 to clear_refs resets the peak resident size. If that fails, the peak row
  // is skipped, as VmHWM would still hold the highest value of the whole run.
  const bool peakReset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
  clear.close();
  const Start s = Now();
  App::DoMenu("MenuVisuLog");
  // The second of quiet asked for here is not in wallMs, which ends at the last work seen.
  const Cost open = UntilQuiet(s, 1000);
  rows["listing_open_ms"].push_back(open.wallMs);
  rows["listing_open_cpu_ms"].push_back(open.cpuMs);
  rows["listing_rss_MB"].push_back(StatusMegabytes("VmRSS"));
  if (peakReset) rows["listing_peak_MB"].push_back(StatusMegabytes("VmHWM"));
  // The closing row is added just when the listing did open.
  if (LogWindow* log = LogWindow::Instance(); log && log->isVisible()) {
    log->PBClose()->click();
    UntilQuiet(Now(), 1000);
    // Three seconds more of the event loop, as the lane waits.
    QEventLoop wait;
    QTimer::singleShot(3000, &wait, &QEventLoop::quit);
    wait.exec();
    UntilQuiet(Now(), 1000);
    rows["listing_closed_MB"].push_back(StatusMegabytes("VmRSS"));
  }
}
}  // namespace LaneInputs
