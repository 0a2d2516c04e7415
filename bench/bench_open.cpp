// Opening a document on the real window, as the user meets it: the dense
// drawing (every element spanning a large part of the paper) written to a
// file, then opened through the program's own open, until the event loop is
// idle (the window painted, every timer the open started run). Reported
// beside the wall time: the CPU time of the whole process, and the time the
// reading alone takes.
#include "DrawingGenerator.h"

#include "app/App_Events.h"
#include "app/App_Start.h"
#include "app/MW.h"
#include "app/SplashScreen.h"
#include "canvas/TCanvas.h"
#include "document/DocumentFile.h"
#include "document/ModuleReset.h"
#include "document/UndoSnapshots.h"
#include "view/Paper.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <ctime>

using namespace CGraphModule;

namespace {
constexpr int kPaperWidth = 1600, kPaperHeight = 1200;

double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Runs the event loop until it has had nothing to do for a while: three
// rounds in a row that found no work, a short wait apart so that timers come
// due.
void UntilIdle() {
  int quiet = 0;
  while (quiet < 3) {
    QElapsedTimer t;
    t.start();
    QApplication::processEvents(QEventLoop::AllEvents);
    quiet = t.nsecsElapsed() < 300000 ? quiet + 1 : 0;
    QThread::msleep(30);
  }
}

void NewDrawing() {
  ModuleState::ResetOptions paper = ModuleState::NewDrawing();
  TRectDbl window;
  window.Set(0, 160, 0, 120);  // the generator's user window: 10 pixels a unit
  paper.userWindow = window;
  paper.paper = QSize(kPaperWidth, kPaperHeight);
  ModuleState::ResetAll(paper);
}

void BM_OpenUntilIdle(benchmark::State& state) {
  static bool opened = false;
  if (!opened) {
    App::Event_Open();
    SplashScreen::Instance().CacheSplashScreen();
    MW::Instance().show();
    MW::Instance().resize(kPaperWidth + 120, kPaperHeight + 160);
    opened = true;
  }
  const auto elements = static_cast<int32_t>(state.range(0));
  NewDrawing();
  DrawingGenerator::BuildDense(elements);
  QTemporaryDir dir;
  const QString path = dir.filePath("dense.qora");
  QByteArray bytes;
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      state.SkipWithError("cannot write the temporary document");
      return;
    }
    DocumentFile::Write(file);
  }
  {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    bytes = file.readAll();
  }
  double cpu = 0, reading = 0;
  for (auto _ : state) {
    state.PauseTiming();
    NewDrawing();
    UntilIdle();
    // The reading alone, into the model, for comparison.
    {
      QByteArray copy = bytes;
      QBuffer buffer(&copy);
      buffer.open(QIODevice::ReadOnly);
      QElapsedTimer t;
      t.start();
      DocumentFile::Read(buffer, false);
      reading += double(t.nsecsElapsed()) * 1e-9;
    }
    NewDrawing();
    UntilIdle();
    const double before = ProcessSeconds();
    state.ResumeTiming();
    App::Event_OpenDocument(path);
    UntilIdle();
    state.PauseTiming();
    cpu += ProcessSeconds() - before;
    state.ResumeTiming();
  }
  state.counters["elements"] = static_cast<double>(elements);
  state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
  state.counters["reading_s"] = benchmark::Counter(reading, benchmark::Counter::kAvgIterations);
}
}  // namespace

BENCHMARK(BM_OpenUntilIdle)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  // The window as the program makes it, offscreen unless a display is asked
  // for.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The program's preferences and undo folder go to a folder of the run's own.
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  QTemporaryDir undo;
  UndoModule::AppTempoFolder = undo.path();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
