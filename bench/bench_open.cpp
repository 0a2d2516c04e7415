// Opening a document on the real window, as the user meets it: the dense
// drawing (every element spanning a large part of the paper) written to a
// file, or a user's drawing (range(1) 2: the drawings of another writer of
// the format, with fills, thick pens and labels, on a laptop's window), then
// opened through the program's own open, until the event loop is
// idle (the window painted, every timer the open started run). Reported
// beside the wall time: the CPU time of the whole process, the time the
// reading alone takes (reading_s) and the canvas's update that ends it
// (update_s: the hover search's grid and a redraw of everything).
//
// BM_OpenAnswering: File > Open through the menu, the open dialog answered
// with the document, over a new drawing (no question asked), until the event
// loop is idle: open_s the time to the drawing shown, late_ms the longest the
// event loop did not answer meanwhile (the lateness of a timer of no delay,
// which fires at every round of the loop the open's dialogs and progress
// run).
//
// BM_MemoryPhases: the resident size of the process (VmRSS) and its peak
// (VmHWM) after the open, after a few drags and after a zoom in and out, in
// megabytes, and after the drags once their undo steps are on the disk
// (drags_written_rss_MB), with the most the drag's still pictures held at a
// step (drag_pictures_MB); after the zoom, what the heap holds in use and
// free between its blocks (zoom_heap_used_MB, zoom_heap_free_MB). Run one
// case alone for a clean figure, e.g.
// --benchmark_filter='MemoryPhases/100000/1'. QUILLORA_STOP_AFTER=open (or
// drags, or zoom) ends the process right after that phase, for a heap profiler's
// account of what it left held (heaptrack's leaks are then the heap).
#include "DrawingGenerator.h"
#include "RealWindow.h"

#include "app/App_Events.h"
#include "app/App_Start.h"
#include "app/MW.h"
#include "app/MainMenuBar.h"
#include "canvas/TCanvas.h"
#include "canvas/ui/CanvasWidget.h"
#include "document/DocumentFile.h"
#include "document/FileCommands.h"
#include "document/HeldUndoStep.h"
#include "document/RecoveryCopy.h"
#include "document/UndoSnapshots.h"
#include "model/elements/TSegment.h"
#include "hover/HoverIndex.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "model/pictures/PictureBudget.h"
#include "model/pictures/PictureKit.h"
#include "model/pictures/TPicture.h"
#include "platform/OutlineCache.h"
#include "platform/PaintScratch.h"
#include "render/DisplayList.h"
#include "render/DragPictures.h"
#include "canvas/Paper.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace CGraphModule;

namespace {
using namespace RealWindow;

double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

bool WriteDrawing(int32_t elements, bool dense, const QString& path) {
  NewDrawing();
  if (dense)
    DrawingGenerator::BuildDense(elements);
  else
    DrawingGenerator::Build(elements);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  DocumentFile::Write(file);
  return file.flush();
}

// The drawing of `elements` elements (dense or plain) written through the
// program's save by a run of this program of its own, so that building it
// never counts in this process's time or memory; empty when it cannot be
// written.
QString DrawingWrittenApart(int32_t elements, bool dense) {
  static QTemporaryDir dir;
  const QString path = dir.filePath(QString("apart-%1-%2.qora").arg(elements).arg(dense ? "dense" : "plain"));
  if (QFile::exists(path)) return path;
  const int code = QProcess::execute(QCoreApplication::applicationFilePath(),
                                     {"--write-drawing", QString::number(elements), dense ? "dense" : "plain", path});
  return code == 0 && QFile::exists(path) ? path : QString();
}

// The document a case opens: range(1) 0 the plain generated drawing, 1 the
// dense one, 2 the user's drawing of that many elements (on a laptop's
// window, as the interaction benchmarks show it).
QString DocumentOfCase(const benchmark::State& state) {
  const auto elements = static_cast<int32_t>(state.range(0));
  if (state.range(1) == 2) {
    MW::Instance().resize(kLaptopWidth, kLaptopHeight);
    return SharedDrawing(elements);
  }
  MW::Instance().resize(kPaperWidth + 120, kPaperHeight + 160);
  return DrawingWrittenApart(elements, state.range(1) != 0);
}

void BM_OpenUntilIdle(benchmark::State& state) {
  Open();
  const auto elements = static_cast<int32_t>(state.range(0));
  const QString path = DocumentOfCase(state);
  if (path.isEmpty()) {
    state.SkipWithError("no document to open (the user's drawings are unpacked from QUILLORA_DRAWINGS)");
    return;
  }
  QByteArray bytes;
  {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    bytes = file.readAll();
  }
  double cpu = 0, reading = 0, updating = 0;
  for (auto _ : state) {
    state.PauseTiming();
    NewDrawing();
    UntilIdle();
    // The reading alone, into the model, for comparison. The reader ends
    // with the canvas's update (the hover search's grid built, everything
    // drawn): that update is timed again at once, from nothing kept, and
    // taken off.
    {
      QByteArray copy = bytes;
      QBuffer buffer(&copy);
      buffer.open(QIODevice::ReadOnly);
      QElapsedTimer t;
      t.start();
      DocumentFile::Read(buffer, false);
      const double read = double(t.nsecsElapsed()) * 1e-9;
      HoverIndex::Live().Forget();
      DisplayList::Invalidate();
      t.start();
      LiveCanvas().UpdateDrawing();
      const double update = double(t.nsecsElapsed()) * 1e-9;
      reading += read - update;
      updating += update;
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
  state.counters["drawing"] = static_cast<double>(state.range(1));
  state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
  state.counters["reading_s"] = benchmark::Counter(reading, benchmark::Counter::kAvgIterations);
  state.counters["update_s"] = benchmark::Counter(updating, benchmark::Counter::kAvgIterations);
}

// The longest the event loop kept a timer of no delay waiting, from the
// watch's start: it fires at every round of the loop. The application holds
// it, as it holds the program's idle timers: what it runs reads nothing of
// the drawing (as the window system's ping of the real window), and a
// painting behind the picture shown goes on past it.
class OpenLateness {
public:
  OpenLateness() : probe_(QCoreApplication::instance()) {
    clock_.start();
    probe_.setInterval(0);
    probe_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe_, &QTimer::timeout, [this] {
      const int64_t now = clock_.nsecsElapsed();
      longest_ = std::max(longest_, now - last_);
      last_ = now;
    });
    probe_.start();
  }
  int64_t Longest() const { return std::max<int64_t>(longest_, clock_.nsecsElapsed() - last_); }

private:
  QElapsedTimer clock_;
  QTimer probe_;
  int64_t last_ = 0, longest_ = 0;
};

void BM_OpenAnswering(benchmark::State& state) {
  UseProgramShell();
  Open();
  const auto elements = static_cast<int32_t>(state.range(0));
  const QString path = DocumentOfCase(state);
  if (path.isEmpty()) {
    state.SkipWithError("no document to open (the user's drawings are unpacked from QUILLORA_DRAWINGS)");
    return;
  }
  // The open dialog, once it shows, is given the document and accepted.
  QTimer answer;
  answer.setInterval(5);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    answer.stop();
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept();
  });
  double late = 0, opening = 0;
  for (auto _ : state) {
    state.PauseTiming();
    NewDrawing();
    UntilIdle();
    state.ResumeTiming();
    QElapsedTimer t;
    t.start();
    answer.start();
    int64_t longest = 0;
    {
      OpenLateness lateness;
      MainMenuBar::Item("MenuOpenMetafile")->trigger();
      opening += double(t.nsecsElapsed()) * 1e-9;
      UntilIdle();
      longest = lateness.Longest();
    }
    late = std::max(late, double(longest) * 1e-6);
    if (QFileInfo(CGraphModule::CurrentMetaFileFolderItem).canonicalFilePath() != QFileInfo(path).canonicalFilePath()) state.SkipWithError("the document was not opened");
  }
  state.counters["elements"] = static_cast<double>(elements);
  state.counters["drawing"] = static_cast<double>(state.range(1));
  state.counters["open_s"] = benchmark::Counter(opening, benchmark::Counter::kAvgIterations);
  state.counters["late_ms"] = late;
  NewDrawing();
  UntilIdle();
}

// Opened through the program's open, then three drags of 20 steps (each
// with its Undo step) and a zoom in and out, until idle after each phase:
// quiet for long enough that what the program does once it is quiet (give
// the memory freed back) has been done.
void BM_MemoryPhases(benchmark::State& state) {
  const auto settle = [] { UntilIdle(12); };
  Open();
  const auto elements = static_cast<int32_t>(state.range(0));
  const QString path = DocumentOfCase(state);
  if (path.isEmpty()) {
    state.SkipWithError("no document to open (the user's drawings are unpacked from QUILLORA_DRAWINGS)");
    return;
  }
  NewDrawing();
  settle();
  // The peak from here on: an earlier case's is not this one's.
  QFile clear("/proc/self/clear_refs");
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
  const double start = StatusMegabytes("VmRSS");
  double phases[3][2] = {};
  double pictures = 0, written = 0, scratch = 0, margin = 0, outlines = 0, outlineFigures = 0, heapUsed = 0, heapFree = 0;
  for (auto _ : state) {
    App::Event_OpenDocument(path);
    settle();
    phases[0][0] = StatusMegabytes("VmRSS"), phases[0][1] = StatusMegabytes("VmHWM");
    // QUILLORA_STOP_AFTER=open, drags or zoom ends the process there, as it is
    // (for a heap profiler's account of what the phase left held).
    const QByteArray stopAfter = qgetenv("QUILLORA_STOP_AFTER");
    if (stopAfter == "open") std::_Exit(0);
    const QSize size = Control().size();
    for (int drag = 0; drag < 3; ++drag) {
      const QPoint from = PointNear(QPoint(size.width() * (drag + 1) / 4, size.height() / 2));
      Move(from);
      Press(from);
      for (int step = 1; step <= 20; ++step) {
        DragTo(from + QPoint(step, step / 2));
        pictures = std::max(pictures, static_cast<double>(DisplayList::DragPictures::HeldBytes()) / (1 << 20));
      }
      Release(from + QPoint(20, 10));
      settle();
    }
    phases[1][0] = StatusMegabytes("VmRSS"), phases[1][1] = StatusMegabytes("VmHWM");
    if (stopAfter == "drags") std::_Exit(0);
    // The last drag's undo step may still be on its way to the disk (its
    // bytes go once the system holds them): the same once it is there.
    UndoModule::FinishHeldStep();
    RecoveryCopy::Finish();
    written = StatusMegabytes("VmRSS");
    Move(QPoint(size.width() / 2, size.height() / 2));
    LiveCanvas().Event_ContextualMenuAction("ZoomPlus");
    settle();
    LiveCanvas().Event_ContextualMenuAction("ZoomMoins");
    settle();
    phases[2][0] = StatusMegabytes("VmRSS"), phases[2][1] = StatusMegabytes("VmHWM");
    KeepMemoryMap();
    if (stopAfter == "zoom") std::_Exit(0);
    // What the painting threads' scratch and the scroll margin's tiles
    // hold of it once quiet.
    scratch = static_cast<double>(PaintScratch::HeldBytes()) / (1 << 20);
    margin = static_cast<double>(DisplayList::ScrollMarginBytes()) / (1 << 20);
    outlines = static_cast<double>(OutlineCache::KeptBytes()) / (1 << 20);
    outlineFigures = static_cast<double>(OutlineCache::KeptFigures());
#if defined(__GLIBC__)
    // What the heap holds then: in use (in its arenas and in blocks mapped
    // of their own), and free between the blocks in use.
    const struct mallinfo2 heap = mallinfo2();
    heapUsed = static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
    heapFree = static_cast<double>(heap.fordblks) / (1 << 20);
#endif
  }
  state.counters["zoom_heap_used_MB"] = heapUsed;
  state.counters["zoom_heap_free_MB"] = heapFree;
  state.counters["zoom_outlines_MB"] = outlines;
  state.counters["zoom_outline_figures"] = outlineFigures;
  state.counters["zoom_scratch_MB"] = scratch;
  state.counters["zoom_margin_MB"] = margin;
  state.counters["elements"] = static_cast<double>(elements);
  state.counters["drawing"] = static_cast<double>(state.range(1));
  state.counters["before_MB"] = start;
  state.counters["drags_written_rss_MB"] = written;
  // The most the drags' still pictures held at a step.
  state.counters["drag_pictures_MB"] = pictures;
  const char* names[3] = {"open", "drags", "zoom"};
  for (int i = 0; i < 3; ++i) {
    state.counters[std::string(names[i]) + "_rss_MB"] = phases[i][0];
    state.counters[std::string(names[i]) + "_peak_MB"] = phases[i][1];
  }
  NewDrawing();
  UntilIdle();
}

// The slowest picture a document can ask for: a segment picture of 2,048 a
// side with its transparency carried along, blur and sharpen counters at
// 100, opened through the program's open until idle. What the filters cost
// against what the reading and drawing cost: filter_s is the filter chain
// alone on the picture and mask of that size.
void BM_OpenFilteredPicture(benchmark::State& state) {
  Open();
  MW::Instance().resize(kPaperWidth + 120, kPaperHeight + 160);
  static QTemporaryDir dir;
  const QString picture = dir.filePath("speckled.png"), path = dir.filePath("filtered-picture.qora");
  const int32_t side = 2048;
  QImage source(256, 256, QImage::Format_ARGB32);
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x)
      source.setPixel(x, y, qRgba((x * 37 + y * 11) & 255, (x * y) & 255, (x ^ y) & 255, x < 128 ? 255 : (y * 2) & 255));
  source.save(picture, "PNG");
  NewDrawing();
  TLayer& layer = LayerModule::Current();
  TSegment& s = layer.SegmentAt(layer.AddSegment(layer.AddPoint(1, 1, Point | Standard), layer.AddPoint(40, 30, Point | Standard), Segment | Standard));
  TPicture& p = s.PictureRef();
  p.PictPath = picture;
  p.HasAMask = true;
  p.BlurrHits = p.SharperHits = 100;
  p.Pix = std::make_unique<PixmapShape>(QImage(side, side, QImage::Format_ARGB32));
  {
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    DocumentFile::Write(file);
  }
  const QImage scaled = PictureKit::Scaled(source, side, side);
  const QImage mask = PictureKit::ScaledMask(source, side, side);
  const PictureAdjustments adjustments = p.Settings();
  double filtering = 0;
  for (auto _ : state) {
    state.PauseTiming();
    NewDrawing();
    UntilIdle();
    {
      // The passes as the reader gives them.
      const PictureBudget::Reading reading;
      const int32_t blur = PictureBudget::Passes(TPicture::PassesOf(100), int64_t{side} * side, 2);
      const int32_t sharpen = PictureBudget::Passes(TPicture::PassesOf(100), int64_t{side} * side, 2);
      QElapsedTimer t;
      t.start();
      benchmark::DoNotOptimize(adjustments.Apply(scaled, &mask, blur, sharpen));
      filtering += double(t.nsecsElapsed()) * 1e-9;
    }
    state.ResumeTiming();
    App::Event_OpenDocument(path);
    UntilIdle();
  }
  state.counters["filter_s"] = benchmark::Counter(filtering, benchmark::Counter::kAvgIterations);
  NewDrawing();
  UntilIdle();
}
}  // namespace

BENCHMARK(BM_OpenFilteredPicture)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenUntilIdle)
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({10000, 2})
    ->Args({100000, 2})
    ->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MemoryPhases)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({10000, 2})
    ->Args({100000, 2})
    ->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// Last: it puts the program's own shell in place for the rest of the run.
BENCHMARK(BM_OpenAnswering)
    ->Args({10000, 2})
    ->Args({100000, 2})
    ->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  // The window as the program makes it, offscreen unless a display is asked
  // for.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The program's preferences and undo folder go to a folder of the run's own.
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  QTemporaryDir undo;
  UndoModule::AppTempoFolder = undo.path();
  // --write-drawing COUNT dense|plain PATH: only writes that drawing (for
  // BM_MemoryPhases).
  if (argc == 5 && QByteArray(argv[1]) == "--write-drawing") {
    DrawingGenerator::SetUpCanvas(kPaperWidth, kPaperHeight);
    return WriteDrawing(std::atoi(argv[2]), QByteArray(argv[3]) == "dense", QString::fromLocal8Bit(argv[4])) ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
