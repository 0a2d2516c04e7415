// A zoom through the context menu as the user meets it on the real window:
// the right click, the menu shown, Zoom + or Zoom - chosen and the menu
// closed, then the main window given the activation back (as the window
// manager does once the menu is gone), and a mouse move 20 ms later, while
// the drawing is painted behind the scaled picture. Counted from the click:
// when the move was answered (it reached the canvas: its information line
// and the tool window's position follow it), when the final picture showed,
// and, on a zoom out, when the band of paper along the top that the picture
// before did not cover first showed half the drawing it shows once whole;
// and the longest round of the event loop meanwhile (the longest an input
// waited) and in the 300 ms after the final picture, a move posted then,
// and the CPU time of every thread, and of the event loop's alone, until
// the final picture. The user's drawings on the real window's size, zoom in
// and out in turn about the middle: on the drawing freshly opened, and (the
// second argument 1) after a session as the user's goes before a zoom:
// wheel notches every way, drags of a point, a segment deleted and the
// Delete undone, twice over, back to the view it began at. The third
// argument 1 takes the generator's drawing of as many elements instead of
// the user's, on the same window. `outlines_made_after_final_*`: the
// figures outlined anew (their borders stroked) from the final picture
// until idle, the margin's.
#include "DrawingGenerator.h"
#include "RealWindow.h"

#include "app/MW.h"
#include "canvas/TCanvas.h"
#include "canvas/ui/CanvasWidget.h"
#include "document/UndoModule.h"
#include "platform/Graphics.h"
#include "render/DisplayList.h"
#include "document/UndoSnapshots.h"
#include "platform/Shell.h"
#include "platform/OutlineCache.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

// Qt's entry for a key as the window system gives it (the one its test
// library uses): the shortcuts are looked up as for a real key.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);

using namespace RealWindow;
using namespace CGraphModule;

namespace {
// QUILLORA_PERF_CONTROL=<fifo> (perf record -D -1 --control fifo:<fifo>):
// the profile taken from the click to the final picture only.
// With QUILLORA_PERF_PHASE=margin, from the final picture until idle instead.
bool PerfOnTheMargin() { return qgetenv("QUILLORA_PERF_PHASE") == "margin"; }
void PerfControl(const char* what) {
  static FILE* fifo = qEnvironmentVariableIsSet("QUILLORA_PERF_CONTROL")
                          ? std::fopen(qgetenv("QUILLORA_PERF_CONTROL").constData(), "w")
                          : nullptr;
  if (!fifo) return;
  std::fprintf(fifo, "%s\n", what);
  std::fflush(fifo);
}

void SessionKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWindow* window = MW::Instance().windowHandle();
  qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers);
  qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers);
  Settle();
}

void SessionNotch(QPoint at, QPoint delta) {
  QWheelEvent e(QPointF(at), QPointF(Control().mapToGlobal(at)), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(&Control(), &e);
  Settle();
}

// What a user does before a zoom: notches of the wheel down and up, right
// and left (the margin painted between), a point dragged there and back,
// a segment deleted and the Delete undone, twice over; the view left where
// it began. True when every step took.
bool Session(QPoint at) {
  for (int round = 0; round < 2; ++round) {
    for (const QPoint delta : {QPoint(0, -120), QPoint(-120, 0)}) {
      for (int k = 0; k < 4; ++k) SessionNotch(at, delta);
      UntilIdle();
      for (int k = 0; k < 4; ++k) SessionNotch(at, -delta);
      UntilIdle();
    }
    const QPoint grip = PointNear(at + QPoint(40, 30));
    Move(grip);
    Press(grip);
    for (int k = 1; k <= 12; ++k) DragTo(grip + QPoint(3 * k, 2 * k));
    Release(grip + QPoint(36, 24));
    UntilIdle();
    const QPoint victim = OverASegment();
    if (victim.x() < 0) return false;
    const int32_t steps = UndoModule::NbrTempoUndo;
    Answer(NoPressed);
    SessionKey(Qt::Key_Delete);
    if (UndoModule::NbrTempoUndo != steps + 1) return false;
    UntilIdle();
    SessionKey(Qt::Key_Z, Qt::ControlModifier);
    UntilIdle();
    Move(grip + QPoint(36, 24));
    Press(grip + QPoint(36, 24));
    for (int k = 11; k >= 0; --k) DragTo(grip + QPoint(3 * k, 2 * k));
    Release(grip);
    UntilIdle();
  }
  return true;
}

// Notes when the first mouse move reaches the control once one is posted.
class MoveWatch : public QObject {
public:
  QElapsedTimer* clock = nullptr;
  double sentAt = -1, answeredAt = -1;
  bool posted = false;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseMove && posted && answeredAt < 0) answeredAt = Ms();
    return QObject::eventFilter(watched, event);
  }
  double Ms() const { return double(clock->nsecsElapsed()) * 1e-6; }
};

// The CPU time of the whole process (every thread), ms.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// The CPU time of the event loop's thread alone, ms.
double LoopCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// The pixels of the band along the top of `picture` that are not white.
int64_t DrawnAlongTheTop(const QImage& picture, int rows) {
  const QImage p = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32_Premultiplied
                       ? picture
                       : picture.convertToFormat(QImage::Format_RGB32);
  int64_t n = 0;
  for (int y = 0; y < std::min(rows, p.height()); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(p.constScanLine(y));
    for (int x = 0; x < p.width(); ++x) n += (line[x] & 0xffffff) != 0xffffff;
  }
  return n;
}

void BM_ZoomMenuAnswer(benchmark::State& state) {
  Open();
  if (state.range(2) == 0) {
    const QString path = SharedDrawing(int32_t(state.range(0)));
    if (path.isEmpty()) {
      state.SkipWithError("no user's drawing (they are unpacked from QUILLORA_DRAWINGS)");
      return;
    }
    NewDrawing();
    OpenAndSettle(path, QSize(kRealWindowWidth, kRealWindowHeight));
  } else {
    MW::Instance().resize(kRealWindowWidth, kRealWindowHeight);
    NewDrawing();
    DrawingGenerator::Build(int32_t(state.range(0)));
    Settle();
    LiveCanvas().UpdateDrawing();
    UntilIdle();
  }
  TCanvas& c = LiveCanvas();
  const QPoint at(Control().width() / 2, Control().height() / 2);
  if (state.range(1) != 0) {
    MW::Instance().activateWindow();
    Control().setFocus();
    UntilIdle();
    if (!Session(at)) {
      state.SkipWithError("the session found no point to drag or segment to delete");
      return;
    }
  }
  // The paper a zoom out by the square root of 2 brings in above the
  // picture shrunk about the middle: the top 14 % of the control, less a
  // margin.
  const int band = Control().height() * 12 / 100;
  MoveWatch watch;
  Control().installEventFilter(&watch);
  QTimer due(QCoreApplication::instance());
  due.setSingleShot(true);
  int step = 0;
  double answer[2] = {0, 0}, finished[2] = {0, 0}, longest[2] = {0, 0}, cpu[2] = {0, 0}, bandHalf = 0;
  double afterWhole[2] = {0, 0}, loopCpu[2] = {0, 0}, idleCpu[2] = {0, 0}, kept[2] = {0, 0}, tiles[2] = {0, 0};
  double outlined[2] = {0, 0};
  int count[2] = {0, 0};
  for (auto _ : state) {
    const bool out = step++ % 2 == 1;
    Move(at);
    while (c.PaintsBehind()) QApplication::processEvents();
    Settle();
    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = ProcessCpuMs(), loopBefore = LoopCpuMs();
    double cpuWhole = -1, loopWhole = -1;
    int64_t outlinedWhole = 0;
    watch.clock = &clock;
    watch.sentAt = watch.answeredAt = -1;
    watch.posted = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      poll.stop();
      if (QAction* item = menu->findChild<QAction*>(out ? "ZoomMoins" : "ZoomPlus")) item->trigger();
      menu->close();
      MW::Instance().activateWindow();
      // The move is due 20 ms after the menu closed: it waits from then,
      // however late the loop comes to post it.
      watch.sentAt = watch.Ms() + 20;
      // From a timer of the application's own, as the window system's
      // input comes: not one the painting waits for.
      due.disconnect();
      QObject::connect(&due, &QTimer::timeout, [&] {
        watch.posted = true;
        QApplication::postEvent(&Control(), new QMouseEvent(QEvent::MouseMove, QPointF(at + QPoint(7, 5)),
                                                            Control().mapToGlobal(QPointF(at + QPoint(7, 5))),
                                                            Qt::NoButton, Qt::NoButton, Qt::NoModifier));
      });
      due.start(20);
    });
    poll.start(1);
    if (step == 1) {
      state.counters["shift_x"] = c.Shift.x;
      state.counters["shift_y"] = c.Shift.y;
    }
    const int64_t keptBefore = Graphics::PrimitivesKept;
    const int64_t tilesBefore = DisplayList::MarginTilesPainted();
    if (!PerfOnTheMargin()) PerfControl("enable");
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, Control().mapToGlobal(at));
    QApplication::sendEvent(&Control(), &click);
    double longestRound = 0, wholeAt = -1;
    std::vector<std::pair<double, int64_t>> shown;
    while (wholeAt < 0 || watch.answeredAt < 0) {
      const double before = watch.Ms();
      QApplication::processEvents();
      const double after = watch.Ms();
      longestRound = std::max(longestRound, after - before);
      if (out && wholeAt < 0) shown.emplace_back(after, DrawnAlongTheTop(c.ShownBackdrop(), band));
      if (wholeAt < 0 && !c.PaintsBehind()) {
        wholeAt = after;
        PerfControl(PerfOnTheMargin() ? "enable" : "disable");
        kept[out] += double(Graphics::PrimitivesKept - keptBefore);
        cpuWhole = ProcessCpuMs();
        loopWhole = LoopCpuMs();
        outlinedWhole = OutlineCache::Made();
      }
      if (after > 60000) break;
    }
    // A move right after the final picture, as the user's hand goes on, and
    // the rounds of the next 300 ms: the longest one is how long an input
    // may wait then (the hover index built for the new view, the margin's
    // rounds).
    {
      const QPoint next = at + QPoint(-6, 4);
      QApplication::postEvent(&Control(), new QMouseEvent(QEvent::MouseMove, QPointF(next),
                                                          Control().mapToGlobal(QPointF(next)), Qt::NoButton,
                                                          Qt::NoButton, Qt::NoModifier));
      double longestAfter = 0;
      const double from = watch.Ms();
      while (watch.Ms() - from < 300) {
        const double before = watch.Ms();
        QApplication::processEvents();
        longestAfter = std::max(longestAfter, watch.Ms() - before);
      }
      afterWhole[out] = std::max(afterWhole[out], longestAfter);
    }
    // Then until the program is idle, the margin round the view painted:
    // the CPU of every thread from the final picture on.
    {
      QElapsedTimer idle;
      idle.start();
      while ((DisplayList::ScrollMarginPending() || idle.elapsed() < 100) && idle.elapsed() < 120000) {
        if (DisplayList::ScrollMarginPending()) idle.restart();
        QApplication::processEvents();
        QThread::msleep(1);
      }
      UntilIdle();
      idleCpu[out] += ProcessCpuMs() - cpuWhole;
      if (PerfOnTheMargin()) PerfControl("disable");
      tiles[out] += double(DisplayList::MarginTilesPainted() - tilesBefore);
      outlined[out] += double(OutlineCache::Made() - outlinedWhole);
    }
    answer[out] += watch.answeredAt - watch.sentAt;
    finished[out] += wholeAt;
    cpu[out] += cpuWhole - cpuBefore;
    loopCpu[out] += loopWhole - loopBefore;
    longest[out] = std::max(longest[out], longestRound);
    ++count[out];
    if (out) {
      const int64_t whole = DrawnAlongTheTop(c.ShownBackdrop(), band);
      double half = wholeAt;
      for (const auto& [ms, drawn] : shown)
        if (2 * drawn >= whole) {
          half = ms;
          break;
        }
      bandHalf += half;
    }
  }
  Control().removeEventFilter(&watch);
  c.Event_ContextualMenuAction("ZoomEgal");
  while (c.PaintsBehind()) QApplication::processEvents();
  for (int out : {0, 1}) {
    if (count[out] == 0) continue;
    const char* way = out ? "out" : "in";
    state.counters[std::string("answer_ms_") + way] = answer[out] / count[out];
    state.counters[std::string("final_ms_") + way] = finished[out] / count[out];
    state.counters[std::string("longest_round_ms_") + way] = longest[out];
    state.counters[std::string("after_final_longest_round_ms_") + way] = afterWhole[out];
    state.counters[std::string("cpu_ms_") + way] = cpu[out] / count[out];
    state.counters[std::string("loop_cpu_ms_") + way] = loopCpu[out] / count[out];
    state.counters[std::string("cpu_until_idle_ms_") + way] = idleCpu[out] / count[out];
    state.counters[std::string("primitives_") + way] = kept[out] / count[out];
    state.counters[std::string("margin_tiles_") + way] = tiles[out] / count[out];
    state.counters[std::string("outlines_made_after_final_") + way] = outlined[out] / count[out];
  }
  if (count[1] > 0) state.counters["new_paper_half_drawn_ms_out"] = bandHalf / count[1];
}
}  // namespace

BENCHMARK(BM_ZoomMenuAnswer)
    ->Args({10000, 0, 0})
    ->Args({100000, 0, 0})
    ->Args({10000, 1, 0})
    ->Args({100000, 1, 0})
    ->Args({10000, 0, 1})
    ->Args({100000, 0, 1})
    ->Args({10000, 1, 1})
    ->Args({100000, 1, 1})
    ->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  // The offscreen platform on a screen of the real window lane's size.
  QTemporaryFile screenConfig;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    QByteArray platform = "offscreen";
    if (screenConfig.open()) {
      screenConfig.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1600, "height": 1000,)"
                         R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
      screenConfig.flush();
      platform += ":configfile=" + QFile::encodeName(screenConfig.fileName());
    }
    qputenv("QT_QPA_PLATFORM", platform);
  }
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  QTemporaryDir undo;
  UndoModule::AppTempoFolder = undo.path();
  UseProgramShell();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
