// One very large figure on the program's real window, offscreen: the mouse
// onto and off a filled polygon of many vertices (the whole program's CPU
// per move), the open of a document holding one of 300,000 vertices, a zoom
// and a scroll on it, and Transform to polygon of a long closed path chosen
// from a right click with the mouse over the path, as the user takes it.
// Each at several sizes, so that the growth can be read: what the user
// meets should cost about what drawing the figure once costs.
#include "RealWindow.h"

#include "app/App_Events.h"
#include "app/MW.h"
#include "canvas/TCanvas.h"
#include "canvas/ui/CGraph.h"
#include "canvas/ui/CanvasWidget.h"
#include "document/DocumentFile.h"
#include "geometry/KindWord.h"
#include "model/ViewSwitches.h"
#include "model/elements/TBezier.h"
#include "model/elements/TPolyBezier.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "model/elements/TStroke.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/MenuUpdates.h"
#include "document/UndoSnapshots.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cmath>
#include <ctime>

using namespace CGraphModule;

namespace {
using namespace RealWindow;

double FiguresCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Runs the event loop until two rounds in a row find nothing to do and no
// picture is painted behind the one shown.
void FiguresSettled() {
  for (int quiet = 0; quiet < 2 || LiveCanvas().PaintsBehind();) {
    QElapsedTimer t;
    t.start();
    QApplication::processEvents(QEventLoop::AllEvents);
    quiet = t.nsecsElapsed() < 200000 ? quiet + 1 : 0;
  }
}

// A new drawing on the generator's paper, the drawing aids hidden (as the
// program starts).
TLayer& FiguresDrawing() {
  Open();
  MW::Instance().resize(kPaperWidth + 120, kPaperHeight + 160);
  NewDrawing();
  ShowAll = false;
  FiguresSettled();
  return LayerModule::Current();
}

// Where a drawing point shows on the canvas control.
QPoint FiguresOnControl(double x, double y) {
  const TCanvas& c = LiveCanvas();
  TPtDbl p;
  p.Set(x, y);
  const TPt at = p.Scale(c.Scale.at(0)) - c.Shift;
  return QPoint(at.x, at.y);
}

// Vertex k of a figure of n: a long straight top from (20, 20) to (140, 20),
// then the rest along a wavy bottom back from x = 140 to x = 20, as the
// coast of a map runs. The mouse over the middle of the top is near no
// vertex, and the figure under it.
// With `star`, the vertices go in and out between radii 10 and 40 about
// (80, 60) instead: a figure of long sides, each crossing many pixels.
bool FigureIsStar = false;
TPtDbl FigureVertex(int32_t k, int32_t n) {
  TPtDbl p;
  if (FigureIsStar) {
    const double t = 2 * M_PI * k / n, r = k % 2 == 0 ? 40 : 10;
    p.Set(80 + r * std::cos(t), 60 + r * std::sin(t));
  } else if (k == 0) {
    p.Set(20, 20);
  } else if (k == 1) {
    p.Set(140, 20);
  } else {
    const double x = 140 - 120.0 * (k - 1) / (n - 1);
    p.Set(x, 90 + 4 * std::sin(x * 1.7));
  }
  return p;
}

// A filled polygon of n sides along that outline, made as a command makes it.
int32_t FilledPolygonOf(TLayer& L, int32_t n) {
  MenuUpdates::Scope menus;
  const int32_t polygon = L.AddPolygone();
  L.PolygoneIsOpen = true;
  auto at = [&](int32_t k) {
    const TPtDbl p = FigureVertex(k, n);
    return L.AddPoint(p.xx, p.yy, Point | Standard);
  };
  const int32_t first = at(0);
  int32_t from = first;
  for (int32_t k = 1; k <= n; ++k) {
    const int32_t to = k == n ? first : at(k);
    const int32_t side = L.AddSegment(from, to, Segment | Standard);
    SlotTable::Slot(L.Polygones, polygon).AddSegment(side);
    L.SegmentAt(side).BelongingTo->SetBelonging(Polygone, polygon, Segment);
    from = to;
  }
  TStroke& firstSide = L.SegmentAt(SlotTable::Slot(L.Polygones, polygon).Segments.front()).StrokeRef();
  firstSide.StrokeKind |= StrokeFillOpacity;
  firstSide.FillColor = QColor(90, 160, 220);
  L.PolygoneIsOpen = false;
  return polygon;
}

// A closed path of n curves along the same outline, each straight (its
// control points at its thirds).
int32_t ClosedPathAlong(TLayer& L, int32_t n) {
  MenuUpdates::Scope menus;
  const int32_t path = L.AddPolyBezier();
  L.PolyBezierIsOpen = true;
  auto point = [&](const TPtDbl& p) { return L.AddPoint(p.xx, p.yy, Point | Standard); };
  const int32_t first = point(FigureVertex(0, n));
  int32_t from = first;
  for (int32_t k = 1; k <= n; ++k) {
    const TPtDbl a = FigureVertex(k - 1, n), b = FigureVertex(k % n, n);
    TPtDbl c1, c2;
    c1.Set(a.xx + (b.xx - a.xx) / 3, a.yy + (b.yy - a.yy) / 3);
    c2.Set(a.xx + 2 * (b.xx - a.xx) / 3, a.yy + 2 * (b.yy - a.yy) / 3);
    const int32_t to = k == n ? first : point(b);
    const int32_t curve = L.AddBezier(from, to, point(c1), point(c2), Bezier | Standard | PolyBezier);
    SlotTable::Slot(L.PolyBeziers, path).AddBezier(curve);
    TBezier& made = SlotTable::Slot(L.Beziers, curve);
    made.BelongingTo->SetBelonging(PolyBezier, path, made.Kind);
    from = to;
  }
  L.PolyBezierIsOpen = false;
  return path;
}

// On the middle of the figure's top, and well above it.
QPoint OntoFigure() { return FigureIsStar ? FiguresOnControl(80 + 25, 60) : FiguresOnControl(80, 20.05); }
QPoint OffFigure() { return FiguresOnControl(80, 12); }

// The mouse onto a filled polygon of n vertices and off it again, in turn:
// each move's CPU (the whole program's) until the control is up to date.
// Args: {vertices, star}.
void BM_MouseOverFilledPolygon(benchmark::State& state) {
  TLayer& L = FiguresDrawing();
  const int32_t n = static_cast<int32_t>(state.range(0));
  FigureIsStar = state.range(1) != 0;
  FilledPolygonOf(L, n);
  LiveCanvas().UpdateDrawing();
  FiguresSettled();
  Move(OffFigure());
  FiguresSettled();
  int64_t marked = 0;
  int k = 0;
  for (auto _ : state) {
    Move(k++ % 2 == 0 ? OntoFigure() : OffFigure());
    marked += L.SelectedObject && L.SelectedObject->Type == Polygone;
  }
  state.counters["vertices"] = double(n);
  state.counters["star"] = FigureIsStar ? 1 : 0;
  FigureIsStar = false;
  state.counters["onto_polygon"] = benchmark::Counter(double(marked), benchmark::Counter::kAvgIterations);
  NewDrawing();
  FiguresSettled();
}

// The document of one filled polygon of n vertices, written through the
// program's save into a folder of the run's own.
QString FilledPolygonDocument(int32_t n) {
  static QTemporaryDir dir;
  const QString path = dir.filePath(QString("polygon-%1-%2.qora").arg(n).arg(FigureIsStar ? "star" : "coast"));
  if (QFile::exists(path)) return path;
  TLayer& L = FiguresDrawing();
  FilledPolygonOf(L, n);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
  DocumentFile::Write(file);
  file.close();
  NewDrawing();
  FiguresSettled();
  return path;
}

// The open of that document through the program's open, a zoom in through
// the context menu's command about the middle, a scroll-bar arrow down, the
// mouse onto the figure and off it: each timed until the window has
// nothing left to do (wall and CPU seconds as counters). Args: {vertices,
// star}: the coast's outline, or the star's of long crossing sides.
void BM_LargeFilledPolygon(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  FigureIsStar = state.range(1) != 0;
  const QString path = FilledPolygonDocument(n);
  if (path.isEmpty()) {
    FigureIsStar = false;
    return state.SkipWithError("the document could not be written");
  }
  double open = 0, zoom = 0, scroll = 0, hover = 0, openCpu = 0, zoomCpu = 0, scrollCpu = 0, hoverCpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FiguresDrawing();
    state.ResumeTiming();
    auto timed = [&](double& wall, double& cpu, auto&& what) {
      QElapsedTimer t;
      t.start();
      const double c0 = FiguresCpuSeconds();
      what();
      FiguresSettled();
      wall += double(t.nsecsElapsed()) * 1e-9;
      cpu += FiguresCpuSeconds() - c0;
    };
    timed(open, openCpu, [&] { App::Event_OpenDocument(path); });
    state.PauseTiming();
    Move(QPoint(Control().width() / 2, Control().height() / 2));
    FiguresSettled();
    state.ResumeTiming();
    timed(zoom, zoomCpu, [] { LiveCanvas().Event_ContextualMenuAction("ZoomPlus"); });
    timed(scroll, scrollCpu, [] {
      MW::Instance().CGraph0()->SBV()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    });
    timed(hover, hoverCpu, [] {
      Move(OntoFigure());
      Move(OffFigure());
    });
    state.PauseTiming();
    LiveCanvas().Event_ContextualMenuAction("ZoomEgal");
    NewDrawing();
    FiguresSettled();
    state.ResumeTiming();
  }
  const double runs = double(state.iterations());
  state.counters["vertices"] = double(n);
  state.counters["open_s"] = open / runs;
  state.counters["zoom_s"] = zoom / runs;
  state.counters["scroll_s"] = scroll / runs;
  state.counters["hover_s"] = hover / runs;
  state.counters["open_cpu_s"] = openCpu / runs;
  state.counters["zoom_cpu_s"] = zoomCpu / runs;
  state.counters["scroll_cpu_s"] = scrollCpu / runs;
  state.counters["hover_cpu_s"] = hoverCpu / runs;
  state.counters["star"] = FigureIsStar ? 1 : 0;
  FigureIsStar = false;
}

// Transform to polygon of a closed path of n curves, as the user takes it:
// the mouse onto the path, a right click, the menu shown, its item chosen
// and the menu destroyed, until the window has nothing left to do; then
// the mouse off the new polygon (off_s). The mouse onto the path is timed
// apart (onto_s).
void BM_RightClickPathToPolygon(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  double onto = 0, off = 0;
  bool converted = true;
  for (auto _ : state) {
    state.PauseTiming();
    TLayer& L = FiguresDrawing();
    ClosedPathAlong(L, n);
    LiveCanvas().UpdateDrawing();
    Move(OffFigure());
    FiguresSettled();
    state.ResumeTiming();
    QElapsedTimer t;
    t.start();
    const QPoint at = OntoFigure();
    Move(at);
    FiguresSettled();
    onto += double(t.nsecsElapsed()) * 1e-9;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      poll.stop();
      if (QAction* item = menu->findChild<QAction*>("topolygon")) item->trigger();
      menu->close();
    });
    poll.start(1);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, Control().mapToGlobal(at));
    QApplication::sendEvent(&Control(), &click);
    FiguresSettled();
    t.restart();
    Move(OffFigure());
    FiguresSettled();
    off += double(t.nsecsElapsed()) * 1e-9;
    int32_t polygons = 0;
    for (int32_t k = 0; k <= LayerWalks::LastSlot(L.Polygones, L.PolygonesIndex); ++k)
      polygons += LayerWalks::IsLive(L.Polygones, k) ? 1 : 0;
    converted = converted && polygons == 1;
  }
  const double runs = double(state.iterations());
  state.counters["curves"] = double(n);
  state.counters["onto_s"] = onto / runs;
  state.counters["off_s"] = off / runs;
  state.counters["converted"] = converted ? 1 : 0;
  NewDrawing();
  FiguresSettled();
}
}  // namespace

BENCHMARK(BM_MouseOverFilledPolygon)
    ->ArgsProduct({{4000, 16000, 64000}, {0, 1}})
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_LargeFilledPolygon)->ArgsProduct({{75000, 300000}, {0, 1}})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RightClickPathToPolygon)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(50000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  QTemporaryDir undo;
  UndoModule::AppTempoFolder = undo.path();
  UseProgramShell();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
