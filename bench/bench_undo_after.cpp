// Ctrl+Z right after a command, on the user's drawings: the program's window
// offscreen, the drawing opened through the program's open on a laptop's
// window, the mouse over a segment near the middle, the Delete key (the
// question whether its points go too answered No), then, `gap` ms later
// (the event loop running meanwhile, as it does while the user's hand
// moves), Ctrl+Z through the window's shortcut. Timed from the Ctrl+Z until
// the control has painted the drawing put back (`back_ms`, the figure of the
// case), and until the program has been quiet for 0.4 s (`quiet_ms`, the
// CPU of the whole process beside it). Before each round no copy for crash
// recovery holds the drawing (as after an open): the command's step is
// written by a copy of the program, and the Undo comes while that copy is
// still writing it or having it on the disk. The third argument is how long
// the disk takes to have a file (ms, added before each copy of the
// program's wait for it): 0 for the disk as it is, 4000 for one as slow as
// a loaded machine's can be. The fourth says how the question is answered:
// 0, by the program's shell without a box; 1, by the real box, shown as the
// user sees it and answered with its "n" key (its own event loop running
// while it is up, as on the user's screen), then the mouse, still over the
// place, told to the canvas as the window system does once the box is gone
// (offscreen it tells nothing): the hover marks what lies there now. The
// fifth says what is deleted: 0, the segment; K, the K-th of the largest
// filled circles or ellipses in the view that the hover finds (its repair most of the view: `damage_px`,
// the pixels of the box the Delete repainted). `pixels_back` counts the
// Undos whose repair copied back the pixels kept from before the Delete.
//
// BM_ElementStyleThenUndo: the mouse over a segment near the middle, Element
// style through the context menu's dispatch, the dialog given another pen
// size and OK (the dialog's own showing not timed: its OK button clicked at
// once), then, 300 ms later, Ctrl+Z. For each, the time from the OK (the
// Ctrl+Z) until the control has painted the result (`ok_ms`, `undo_ms`), and
// the longest lateness of a 5 ms timer from then until 2.5 s after the
// result (`ok_late_ms`, `undo_late_ms`): how long the window gave the user
// no answer. The second argument says whether the copy for crash
// recovery holds the drawing when the dialog is asked (1, the watch's copy,
// as after a user's pause) or not (0, as right after the open).
#include "RealWindow.h"

#include "app/App_Menus.h"
#include "app/MW.h"
#include "canvas/TCanvas.h"
#include "canvas/ui/CanvasWidget.h"
#include "document/DocumentFile.h"
#include "document/DrawingAside.h"
#include "document/HeldUndoStep.h"
#include "document/RecoveryCopy.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "geometry/KindWord.h"
#include "model/editing/TObject.h"
#include "model/elements/TSegment.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Shell.h"
#include "render/DisplayList.h"
#include "controls/ContainerNumEdit.h"
#include "controls/EditNum.h"
#include "controls/ModalDialog.h"
#include "style/ui/DlgStrokeStyle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <cstdio>

// QUILLORA_PERF_CONTROL=<fifo> (perf record -D -1 --control fifo:<fifo>):
// the profile taken over the Delete key until its frame only (with
// QUILLORA_PERF_PHASE=undo, over the Ctrl+Z until its frame instead).
void PerfControl(const char* what, bool undo) {
  static FILE* fifo = qEnvironmentVariableIsSet("QUILLORA_PERF_CONTROL")
                          ? std::fopen(qgetenv("QUILLORA_PERF_CONTROL").constData(), "w")
                          : nullptr;
  if (!fifo || undo != (qgetenv("QUILLORA_PERF_PHASE") == "undo")) return;
  std::fprintf(fifo, "%s\n", what);
  std::fflush(fifo);
}

// Qt's entry for a key as the window system gives it (the one its test
// library uses): the shortcuts are looked up as for a real key.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);

using namespace CGraphModule;

namespace {
bool UserDrawing(int32_t elements) { return RealWindow::UserDrawingOnce(elements); }

// How long each copy of the program is held before it has its file on the
// disk (read by the copy as it was when the copy was made).
int slowDiskMs = 0;
void SlowDisk() {
  if (slowDiskMs > 0) QThread::msleep(static_cast<unsigned long>(slowDiskMs));
}

void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWindow* window = MW::Instance().windowHandle();
  qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers);
  qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers);
}

// What a user's pause leaves done, then no copy for crash recovery to give
// the step a second name: the next command's step is written.
void PauseWithoutACopy() {
  RealWindow::UntilIdle();
  RecoveryCopy::KeepSoon();
  RecoveryCopy::KeepNow();
  RecoveryCopy::Finish();
  UndoModule::FinishHeldStep();
  RealWindow::UntilIdle();
  QFile::remove(UndoModule::CurrentCopyFile());
}

// The question box, shown as the user sees it, answered by the key of one of
// its buttons once it is up (its own event loop running meanwhile).
void AnswerTheBoxWithItsKey(int key) {
  auto* poll = new QTimer;
  poll->setInterval(20);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, key] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box || !box->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    QTimer::singleShot(150, box, [box, key] {
      if (QWindow* w = box->windowHandle()) {
        qt_handleKeyEvent(w, QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(key).toLower()));
        qt_handleKeyEvent(w, QEvent::KeyRelease, key, Qt::NoModifier, QString(QChar(key).toLower()));
      }
    });
  });
  poll->start();
}

void BM_UndoRightAfterCommand(benchmark::State& state) {
  const auto elements = static_cast<int32_t>(state.range(0));
  const auto gapMs = static_cast<int>(state.range(1));
  slowDiskMs = static_cast<int>(state.range(2));
  const bool realBox = state.range(3) != 0;
  const bool largeFill = state.range(4) != 0;
  const int fillRank = static_cast<int>(state.range(4)) - 1;
  DrawingAside::BeforeTheDisk = &SlowDisk;
  if (!UserDrawing(elements)) {
    state.SkipWithError("no user's drawing (they are unpacked from QUILLORA_DRAWINGS)");
    return;
  }
  MW::Instance().activateWindow();
  RealWindow::Control().setFocus();
  RealWindow::UntilIdle();
  std::vector<double> back, quiet, cpu, deleteMs;
  int same = 0, rounds = 0;
  const size_t pixelsBackBefore = DisplayList::PixelsPutBack();
  double damagePx = 0;
  for (auto _ : state) {
    PauseWithoutACopy();
    const QPoint at = largeFill ? RealWindow::OverALargeFill(fillRank) : RealWindow::OverASegment();
    if (at.x() < 0) {
      state.SkipWithError(largeFill ? "no large filled figure hovered" : "no segment to delete near the middle");
      return;
    }
    const int32_t steps = UndoModule::NbrTempoUndo;
    if (realBox)
      AnswerTheBoxWithItsKey(Qt::Key_N);
    else
      RealWindow::Answer(NoPressed);
    QElapsedTimer deleting;
    deleting.start();
    PerfControl("enable", false);
    Key(Qt::Key_Delete);
    RealWindow::Settle();
    PerfControl("disable", false);
    deleteMs.push_back(static_cast<double>(deleting.nsecsElapsed()) / 1e6);
    // The box gone, the window system tells the canvas where the mouse is,
    // still over the place: the hover marks what it finds there now.
    if (realBox) RealWindow::Move(at);
    const QRect damage = DisplayList::LastDamage().boundingRect();
    damagePx = double(damage.width()) * damage.height();
    if (UndoModule::NbrTempoUndo != steps + 1) {
      state.SkipWithError("the Delete key took no undo step");
      return;
    }
    QElapsedTimer hand;
    hand.start();
    while (!hand.hasExpired(gapMs)) {
      QApplication::processEvents();
      QThread::msleep(1);
    }
    const RealWindow::Start s = RealWindow::Now();
    QElapsedTimer clock;
    clock.start();
    PerfControl("enable", true);
    Key(Qt::Key_Z, Qt::ControlModifier);
    RealWindow::Settle();
    PerfControl("disable", true);
    const double backMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    state.SetIterationTime(backMs / 1000);
    const RealWindow::Cost c = RealWindow::UntilQuiet(s);
    back.push_back(backMs);
    quiet.push_back(c.wallMs);
    cpu.push_back(c.cpuMs);
    ++rounds;
    same += UndoModule::NbrTempoUndo == steps;
  }
  slowDiskMs = 0;
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  state.counters["elements"] = elements;
  state.counters["damage_px"] = damagePx;
  state.counters["pixels_back"] = static_cast<double>(DisplayList::PixelsPutBack() - pixelsBackBefore);
  state.counters["back_ms"] = median(back);
  state.counters["back_min_ms"] = back.empty() ? 0 : *std::min_element(back.begin(), back.end());
  state.counters["back_max_ms"] = back.empty() ? 0 : *std::max_element(back.begin(), back.end());
  state.counters["quiet_ms"] = median(quiet);
  // From the Delete key until its frame (the box's own time with it, when
  // the real box is answered).
  state.counters["delete_ms"] = median(deleteMs);
  state.counters["cpu_ms"] = median(cpu);
  // Every round's Undo took the command's step back.
  state.counters["stepped_back"] = rounds > 0 && same == rounds ? 1 : 0;
}
// The longest lateness of a timer due every 5 ms, counted from `From`: how
// long the event loop left a tick waiting past its time.
class LoopLateness {
public:
  LoopLateness() {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const int64_t now = clock_.nsecsElapsed();
      if (from_ >= 0) worst_ = std::max(worst_, now - std::max(last_, from_) - kPeriodNs);
      last_ = now;
    });
    clock_.start();
    last_ = 0;
    timer_.start(int(kPeriodNs / 1000000));
  }
  // Counts from now, what came before forgotten.
  void From() {
    from_ = clock_.nsecsElapsed();
    worst_ = 0;
  }
  // Runs the event loop for the span after an input in which its work
  // behind (a copy of the drawing written, memory given back) is done.
  void Watch() {
    QElapsedTimer span;
    span.start();
    while (!span.hasExpired(kWatchMs)) {
      QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
  }
  double WorstMs() const { return static_cast<double>(std::max<int64_t>(worst_, 0)) / 1e6; }

private:
  static constexpr int64_t kPeriodNs = 5000000;
  static constexpr int kWatchMs = 2500;
  QTimer timer_;
  QElapsedTimer clock_;
  int64_t last_ = 0, from_ = -1, worst_ = 0;
};

double MedianOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_ElementStyleThenUndo(benchmark::State& state) {
  const auto elements = static_cast<int32_t>(state.range(0));
  const bool copyHeld = state.range(1) != 0;
  if (!UserDrawing(elements)) {
    state.SkipWithError("no user's drawing (they are unpacked from QUILLORA_DRAWINGS)");
    return;
  }
  MW::Instance().activateWindow();
  RealWindow::Control().setFocus();
  RealWindow::UntilIdle();
  std::vector<double> ok, okLate, undo, undoLate;
  int rounds = 0, styled = 0, givenBack = 0;
  const ModalDialog::Runner runner = ModalDialog::Run();
  for (auto _ : state) {
    if (copyHeld) {
      // The watch's own copy, as its tick takes it a second after a change.
      RealWindow::UntilIdle();
      UndoModule::FinishHeldStep();
      RecoveryCopy::Finish();
      RecoveryCopy::KeepSoon();
      QElapsedTimer wait;
      wait.start();
      while (!wait.hasExpired(5000) && !RecoveryCopy::Tick()) {
        QApplication::processEvents();
        QThread::msleep(20);
      }
      RecoveryCopy::Finish();
      RealWindow::UntilIdle();
    } else {
      PauseWithoutACopy();
    }
    const QPoint at = RealWindow::OverASegment();
    if (at.x() < 0) {
      state.SkipWithError("no segment near the middle");
      break;
    }
    const int32_t slot = LayerModule::Current().SelectedObject->Index;
    const int32_t size = SlotTable::Slot(LayerModule::Current().Segments, slot).Stroke->Size;
    const int32_t steps = UndoModule::NbrTempoUndo;
    LoopLateness late;
    QElapsedTimer clock;
    ModalDialog::Run() = [&](QDialog& dialog) {
      dialog.show();
      DlgStrokeStyle& d = DlgStrokeStyle::Instance();
      d.EditThickness()->EF()->Set(int32_t{size == 5 ? 3 : 5});
      late.From();
      clock.start();
      d.PBOk()->click();
    };
    LiveCanvas().Event_ContextualMenuAction("elementstyle");
    RealWindow::Settle();
    ok.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    late.Watch();
    okLate.push_back(late.WorstMs());
    ModalDialog::Run() = runner;
    styled += SlotTable::Slot(LayerModule::Current().Segments, slot).Stroke->Size != size &&
              UndoModule::NbrTempoUndo == steps + 1;
    QElapsedTimer hand;
    hand.start();
    while (!hand.hasExpired(300)) {
      QApplication::processEvents();
      QThread::msleep(1);
    }
    // The window the dialog left active again, as the user's click gives it.
    MW::Instance().activateWindow();
    RealWindow::Control().setFocus();
    QApplication::processEvents();
    late.From();
    clock.start();
    PerfControl("enable", true);
    Key(Qt::Key_Z, Qt::ControlModifier);
    RealWindow::Settle();
    PerfControl("disable", true);
    const double undoMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    state.SetIterationTime((ok.back() + undoMs) / 1000);
    undo.push_back(undoMs);
    late.Watch();
    undoLate.push_back(late.WorstMs());
    givenBack += SlotTable::Slot(LayerModule::Current().Segments, slot).Stroke->Size == size &&
                 UndoModule::NbrTempoUndo == steps;
    ++rounds;
  }
  ModalDialog::Run() = runner;
  state.counters["elements"] = elements;
  state.counters["ok_ms"] = MedianOf(ok);
  state.counters["ok_late_ms"] = MedianOf(okLate);
  state.counters["undo_ms"] = MedianOf(undo);
  state.counters["undo_late_ms"] = MedianOf(undoLate);
  state.counters["ok_late_max_ms"] = okLate.empty() ? 0 : *std::max_element(okLate.begin(), okLate.end());
  state.counters["undo_late_max_ms"] = undoLate.empty() ? 0 : *std::max_element(undoLate.begin(), undoLate.end());
  // Every round's OK styled the segment in one step, and its Undo gave the
  // old size back.
  state.counters["styled"] = rounds > 0 && styled == rounds ? 1 : 0;
  state.counters["given_back"] = rounds > 0 && givenBack == rounds ? 1 : 0;
}
}  // namespace

BENCHMARK(BM_ElementStyleThenUndo)
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

BENCHMARK(BM_UndoRightAfterCommand)
    ->Args({10000, 300, 0, 0, 0})
    ->Args({100000, 300, 0, 0, 0})
    ->Args({10000, 300, 4000, 0, 0})
    ->Args({100000, 300, 4000, 0, 0})
    ->Args({10000, 300, 0, 1, 0})
    ->Args({100000, 300, 0, 1, 0})
    ->Args({100000, 300, 0, 0, 1})
    ->Args({10000, 300, 0, 1, 1})
    ->Args({100000, 300, 0, 1, 1})
    ->ArgsProduct({{100000}, {300}, {0}, {1}, {2, 3, 4, 5, 6, 7, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The program's preferences and undo folder go to a folder of the run's own.
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  QTemporaryDir undo;
  UndoModule::AppTempoFolder = undo.path();
  RealWindow::UseProgramShell();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
