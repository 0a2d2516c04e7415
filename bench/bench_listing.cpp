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
// (drawing_MB) against what the window took on top of it (window_MB), the
// most the process held meanwhile over the drawing (peak_MB), and what is
// left over the drawing once the window's Close button has closed it
// (closed_MB). rss_*_MB are the process's own figures: with the drawing
// open, with the window open, its peak, after the close.
#include "BenchSupport.h"
#include "DrawingGenerator.h"
#include "RealWindow.h"

#include "app/App_Menus.h"
#include "app/MW.h"
#include "canvas/TCanvas.h"
#include "document/UndoSnapshots.h"
#include "listing/ListingPages.h"
#include "listing/ListingRtf.h"
#include "platform/Graphics.h"
#include "listing/ListingWriter.h"
#include "listing/ui/ListingView.h"
#include "listing/ui/LogWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPdfWriter>
#include <QPushButton>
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

// A field of the process's status in megabytes: VmRSS, the resident size,
// or VmHWM, the most it has been.
double StatusMegabytes(const char* field) {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QByteArray name = QByteArray(field) + ':';
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(name)) return line.mid(name.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}
double ResidentMegabytes() { return StatusMegabytes("VmRSS"); }
// The peak starts again from the resident size as it is now.
void ResetPeak() {
  QFile f("/proc/self/clear_refs");
  if (f.open(QIODevice::WriteOnly)) f.write("5");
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
    w->EFLog()->Clear();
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
  double cpu = 0, window = 0, peak = 0, closed = 0, rssOpen = 0;
  int lines = 0;
  for (auto _ : state) {
    ResetPeak();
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
    lines = w->EFLog()->Text().LineCount();
    UntilIdle();
    rssOpen = ResidentMegabytes();
    window = rssOpen - drawing;
    // Closed as the user closes it.
    w->PBClose()->click();
    UntilIdle();
    peak = StatusMegabytes("VmHWM") - drawing;
    closed = ResidentMegabytes() - drawing;
    state.ResumeTiming();
  }
  state.counters["elements"] = static_cast<double>(elements);
  state.counters["drawing"] = static_cast<double>(state.range(1));
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
  state.counters["drawing_MB"] = drawing - empty;
  state.counters["window_MB"] = window;
  state.counters["peak_MB"] = peak;
  state.counters["closed_MB"] = closed;
  state.counters["rss_drawing_MB"] = drawing;
  state.counters["rss_open_MB"] = rssOpen;
  state.counters["rss_peak_MB"] = drawing + peak;
  state.counters["rss_closed_MB"] = drawing + closed;
}

// The listing printed on pages (File > Print of the log window, its pages
// going to a PDF file here): the wall time and the most the process held
// over what it held before, the listing's lines included.
void BM_ListingPrint(benchmark::State& state) {
  EnsureDrawing(static_cast<int32_t>(state.range(0)));
  QTemporaryDir dir;
  int pages = 0;
  double peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const double before = ResidentMegabytes();
    ResetPeak();
    state.ResumeTiming();
    const DrawingListing l = CGraphModule::MakeDrawingListing();
    {
      QPdfWriter pdf(dir.filePath("log.pdf"));
      pdf.setResolution(300);
      Graphics g(&pdf);
      pages = ListingPages::Print(g, l, "DejaVu Sans", 10, Qt::black, g.Width(), g.Height(), nullptr);
    }
    state.PauseTiming();
    peak = StatusMegabytes("VmHWM") - before;
    state.ResumeTiming();
  }
  state.counters["elements"] = static_cast<double>(state.range(0));
  state.counters["pages"] = pages;
  state.counters["peak_MB"] = peak;
}
}  // namespace

BENCHMARK(BM_ListingMade)->Apply(BenchSupport::ElementCounts);
BENCHMARK(BM_ListingRtf)->Apply(BenchSupport::ElementCounts);
BENCHMARK(BM_ListingPrint)->Apply(BenchSupport::ElementCounts)->Unit(benchmark::kMillisecond)->Iterations(1);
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
