// bench_interaction's scrolls any way as a user makes them after a pause:
// the view centred, the event loop left to run until it has nothing more to
// do (the margin round the view painted), then one notch of the wheel (with
// Shift sideways, the key pressed first as a user holds it) or one click on
// a scroll bar's arrow, or ten notches a quick turn apart, the mouse over
// the drawing's figures at the control's middle or off the canvas.
//
// Args {elements, drawing (see Cases), zoom steps in before, way (0 down,
// 1 up, 2 right, 3 left), input (0 the wheel, 1 the scroll bar's arrow),
// mouse (0 off the canvas, 1 over the figures), notches (1 or 10)}.
// Counted, each iteration on its own:
// - frame_ms: from the first input to the control shown for the last one,
//   the inputs of a quick turn falling due every 16 ms whether or not the
//   program is done with the one before (the lag of a turn's end).
// - lag_ms: from the moment the last input fell due to its frame.
// - answer_ms: the longest the event loop kept an input waiting from the
//   first input until it had nothing left to do (a timer of no delay fires
//   at each of its rounds: the longest gap between two firings).
// - done_ms, cpu_ms: until then, and the whole process's CPU meanwhile.
// - from_margin: the pixels the last scroll took from the margin.
#include "RealWindow.h"
#include "bench_interaction_scroll.h"

#include "app/MW.h"
#include "canvas/TCanvas.h"
#include "canvas/ui/CGraph.h"
#include "canvas/ui/CanvasWidget.h"
#include "render/DisplayList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

using namespace RealWindow;
using CGraphModule::LiveCanvas;

namespace {
constexpr int64_t kNotchGapNs = 16'000'000;

// The longest wait of an input, from when `Watch` begins: a timer of no
// delay fires at every round of the event loop.
class Gaps {
public:
  Gaps() {
    clock_.start();
    probe_.setInterval(0);
    QObject::connect(&probe_, &QTimer::timeout, [this] {
      const int64_t now = clock_.nsecsElapsed();
      longest_ = std::max(longest_, now - last_);
      last_ = now;
    });
    probe_.start();
  }
  // A gap that an event sent by the benchmark itself (the input) began.
  void Restart() { last_ = clock_.nsecsElapsed(); }
  int64_t Longest() const { return std::max<int64_t>(longest_, clock_.nsecsElapsed() - last_); }

private:
  QElapsedTimer clock_;
  QTimer probe_;
  int64_t last_ = 0, longest_ = 0;
};

bool Busy() { return DisplayList::ScrollMarginPending() || LiveCanvas().PaintsBehind(); }

// The event loop run until nothing is left: the margin painted, nothing
// painted behind, two quiet rounds in a row.
void UntilIdle() {
  for (int quiet = 0; quiet < 2 || Busy();) {
    QElapsedTimer t;
    t.start();
    QApplication::processEvents(Busy() ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
    quiet = t.nsecsElapsed() < 200000 ? quiet + 1 : 0;
  }
}

void SendKey(QEvent::Type type) {
  QKeyEvent e(type, Qt::Key_Shift, type == QEvent::KeyPress ? Qt::ShiftModifier : Qt::NoModifier);
  QApplication::sendEvent(&Control(), &e);
}

// One notch at `at` of the control, or one click on an arrow.
void Input(int way, int input, QPoint at) {
  const bool sideways = way >= 2, forth = way == 0 || way == 2;
  if (input == 1) {
    QScrollBar& bar = sideways ? *MW::Instance().CGraph0()->SBH() : *MW::Instance().CGraph0()->SBV();
    bar.triggerAction(forth ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
    return;
  }
  CanvasWidget& w = Control();
  const int notch = forth ? -120 : 120;
  QWheelEvent e(QPointF(at), QPointF(w.mapToGlobal(at)), QPoint(), QPoint(0, notch), Qt::NoButton,
                sideways ? Qt::ShiftModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&w, &e);
}

double CpuMs() { return ProcessCpuMs(); }

void BM_ScrollAfterIdle(benchmark::State& state) {
  if (!interaction::EnsureDrawing(state)) return;
  TCanvas& c = LiveCanvas();
  const int way = int(state.range(3)), input = int(state.range(4)), notches = int(state.range(6));
  const bool overFigures = state.range(5) != 0;
  for (int64_t k = 0; k < state.range(2); ++k) c.Event_ContextualMenuAction("ZoomPlus");
  interaction::UntilNothingLeft();
  const QPoint middle(Control().width() / 2, Control().height() / 2);
  double frame = 0, lag = 0, answer = 0, done = 0, cpu = 0;
  int64_t fromMargin = 0;
  for (auto _ : state) {
    state.PauseTiming();
    c.MoveToCenter();
    if (overFigures) {
      Move(middle);
    } else {
      c.Event_MouseExit();
      c.Event_MouseStill(false, 0, 0, Qt::NoModifier);
    }
    UntilIdle();
    state.ResumeTiming();
    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = CpuMs();
    Gaps gaps;
    const bool shift = input == 0 && way >= 2;
    if (shift) SendKey(QEvent::KeyPress);
    int64_t due = 0;
    for (int n = 0; n < notches; ++n) {
      due = n * kNotchGapNs;
      while (clock.nsecsElapsed() < due) QApplication::processEvents(QEventLoop::AllEvents, 1);
      gaps.Restart();
      Input(way, input, middle);
      Settle();
    }
    const int64_t shown = clock.nsecsElapsed();
    if (shift) SendKey(QEvent::KeyRelease);
    UntilIdle();
    const int64_t idle = clock.nsecsElapsed();
    frame += shown * 1e-6;
    lag += (shown - due) * 1e-6;
    answer += gaps.Longest() * 1e-6;
    done += idle * 1e-6;
    cpu += CpuMs() - cpuBefore;
    fromMargin += DisplayList::LastPixelsFromMargin();
  }
  const double n = double(state.iterations());
  state.counters["frame_ms"] = frame / n;
  state.counters["lag_ms"] = lag / n;
  state.counters["answer_ms"] = answer / n;
  state.counters["done_ms"] = done / n;
  state.counters["cpu_ms"] = cpu / n;
  state.counters["from_margin"] = double(fromMargin) / n;
  c.Event_ContextualMenuAction("ZoomEgal");
  interaction::UntilNothingLeft();
}

// The shared drawings on the real window's size, at zoom 1 and after one
// zoom in: every way, the wheel once and ten times, the arrow once, the
// mouse over the figures and off the canvas.
void ScrollAfterIdleCases(benchmark::internal::Benchmark* b) {
  for (int n : {10000, 100000})
    for (int zoom : {0, 1})
      for (int way = 0; way < 4; ++way)
        for (int mouse : {0, 1}) {
          b->Args({n, 3, zoom, way, 0, mouse, 1});
          b->Args({n, 3, zoom, way, 0, mouse, 10});
          b->Args({n, 3, zoom, way, 1, mouse, 1});
        }
  // Zoomed in twice: ten notches go beyond the margin's depth whichever
  // way (zoomed in once, the paper's edge stops a run of them on these
  // drawings), and what they uncover beyond it is painted afterwards.
  for (int n : {10000, 100000})
    for (int way = 0; way < 4; ++way) b->Args({n, 3, 2, way, 0, 1, 10});
  // QUILLORA_SCROLL_ITERATIONS: more iterations, for a profile of the scroll.
  const int iterations =
      qEnvironmentVariableIsSet("QUILLORA_SCROLL_ITERATIONS") ? qEnvironmentVariableIntValue("QUILLORA_SCROLL_ITERATIONS") : 3;
  b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(std::max(1, iterations));
}
}  // namespace

BENCHMARK(BM_ScrollAfterIdle)->Apply(ScrollAfterIdleCases);
