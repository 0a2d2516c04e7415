// What the listing of the drawing costs as the drawing grows: the lines of
// every layer made from the tables (the View menu's listing, before the
// window shows it), and the RTF of that listing as a save writes it.
//
// BM_ListingWindow takes the user's route: View > Show the log (the menu's
// command, as its shortcut gives it) on the program's real window, until the
// log window is shown and painted, on the generated drawing (range(1) 0) at
// 10,000 to 100,000 elements and on the drawings of another writer of the
// format (range(1) 2). Beside the wall time: the CPU of the whole process,
// the lines, and the resident memory the drawing took when it was opened
// (drawing_MB) against what the window took on top of it (window_MB).
#include "BenchSupport.h"
#include "DrawingGenerator.h"
#include "RealWindow.h"

#include "app/App_Menus.h"
#include "app/MW.h"
#include "canvas/TCanvas.h"
#include "document/UndoSnapshots.h"
#include "listing/ListingRtf.h"
#include "listing/ListingWriter.h"
#include "listing/ui/LogWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {
using BenchSupport::EnsureDrawing;

void BM_ListingMade(benchmark::State& state) {
  EnsureDrawing(static_cast<int32_t>(state.range(0)));
  size_t lines = 0;
  for (auto _ : state) {
    const DrawingListing l = CGraphModule::MakeDrawingListing();
    lines = l.lines.size();
    benchmark::DoNotOptimize(lines);
  }
  state.counters["elements"] = static_cast<double>(state.range(0));
  state.counters["lines"] = static_cast<double>(lines);
}

void BM_ListingRtf(benchmark::State& state) {
  EnsureDrawing(static_cast<int32_t>(state.range(0)));
  const DrawingListing l = CGraphModule::MakeDrawingListing();
  size_t bytes = 0;
  for (auto _ : state) {
    const QByteArray rtf = ListingRtf::Make(l, "DejaVu Sans", 10, Qt::black);
    bytes = static_cast<size_t>(rtf.size());
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["elements"] = static_cast<double>(state.range(0));
  state.counters["bytes"] = static_cast<double>(bytes);
}

double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The resident size of the process (VmRSS), in megabytes.
double ResidentMegabytes() {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}

void BM_ListingWindow(benchmark::State& state) {
  using namespace RealWindow;
  Open();
  const auto elements = static_cast<int32_t>(state.range(0));
  QString path;
  if (state.range(1) == 2) {
    path = SharedDrawing(elements);
    if (path.isEmpty()) {
      state.SkipWithError("no shared drawing (the packed drawings are looked for in QUILLORA_DRAWINGS)");
      return;
    }
  }
  // The window of an earlier case emptied, so that its lines do not count.
  if (LogWindow* w = LogWindow::Instance()) {
    w->hide();
    w->EFLog()->clear();
  }
  NewDrawing();
  UntilIdle();
  const double empty = ResidentMegabytes();
  if (path.isEmpty()) {
    MW::Instance().resize(kPaperWidth + 120, kPaperHeight + 160);
    DrawingGenerator::Build(elements);
    CGraphModule::LiveCanvas().UpdateDrawing();
  } else {
    OpenAndSettle(path, QSize(kLaptopWidth, kLaptopHeight));
  }
  UntilIdle();
  const double drawing = ResidentMegabytes();
  double cpu = 0, window = 0;
  int lines = 0;
  for (auto _ : state) {
    const double before = ProcessSeconds();
    App::DoMenu("MenuVisuLog");
    // Shown and painted.
    QApplication::processEvents();
    QApplication::processEvents();
    state.PauseTiming();
    cpu += ProcessSeconds() - before;
    LogWindow* w = LogWindow::Instance();
    if (!w || !w->isVisible()) {
      state.SkipWithError("the log window did not show");
      return;
    }
    lines = w->EFLog()->document()->blockCount();
    UntilIdle();
    window = ResidentMegabytes() - drawing;
    w->hide();
    state.ResumeTiming();
  }
  state.counters["elements"] = static_cast<double>(elements);
  state.counters["drawing"] = static_cast<double>(state.range(1));
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
  state.counters["drawing_MB"] = drawing - empty;
  state.counters["window_MB"] = window;
}
}  // namespace

BENCHMARK(BM_ListingMade)->Apply(BenchSupport::ElementCounts);
BENCHMARK(BM_ListingRtf)->Apply(BenchSupport::ElementCounts);
BENCHMARK(BM_ListingWindow)
    ->ArgsProduct({{10000, 30000, 50000, 100000}, {0}})
    ->Args({10000, 2})
    ->Args({100000, 2})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
