// Commands whose cost grows with the number of members they handle, timed at
// 1,000, 10,000 and 100,000 members: Transform to polygon on a path of n
// curves, a band catching n segments, and Group elements on a multiple
// selection of n segments (whose clearing looks at every group member).
// Each should grow about tenfold from one count to the next.
//
// The BM_Menu ones take the user's route through the program's window: the
// context menu's dispatch (LiveCanvas().Event_ContextualMenuAction) and the
// menu bar's (its item triggered, as a click does), with the band drawn by mouse events, at 10,000,
// 50,000 and 100,000 members, the command's redraw and menu update included:
// Transform to polygon and to path, the band and Group elements, Ungroup,
// Cut, Paste and Edit > Clear of a group, Edit > Clear of a polygon.
#include "BenchSupport.h"
#include "DrawingGenerator.h"
#include "RealWindow.h"

#include "app/App_Menus.h"
#include "app/MainMenuBar.h"
#include "canvas/ui/CanvasWidget.h"
#include "document/HeldUndoStep.h"
#include "document/RecoveryCopy.h"
#include "canvas/TCanvas.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "platform/MenuUpdates.h"
#include "platform/Shell.h"

#include "model/GraphModuleDefaults.h"
#include "editing/ClipboardCommands.h"
#include "model/editing/ShapeConversion.h"
#include "model/editing/StiffnessFields.h"
#include "model/editing/TMultiSelection.h"
#include "geometry/KindWord.h"
#include "hover/BandSearch.h"
#include "hover/TSelection.h"
#include "model/layers/DeletionBatch.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "canvas/ToolState.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <functional>

using namespace CGraphModule;

namespace {
using BenchSupport::kBackdropHeight;
using BenchSupport::kBackdropWidth;

// An empty drawing of one layer on the benchmark canvas.
TLayer& EmptyDrawing() {
  DrawingGenerator::SetUpCanvas(kBackdropWidth, kBackdropHeight);
  DrawingGenerator::Build(0, 1);
  return LayerModule::Current();
}

// A path of n curves along a spiral, so that no two curves share ends.
int32_t PathOf(TLayer& L, int32_t n) {
  const int32_t path = L.AddPolyBezier();
  L.PolyBezierIsOpen = true;
  auto at = [&](int32_t k) {
    const double t = 0.01 * k, r = 1 + 0.001 * k;
    return L.AddPoint(20 + r * std::cos(t), 15 + r * std::sin(t), Point | Standard);
  };
  int32_t from = at(0);
  for (int32_t k = 1; k <= n; ++k) {
    const int32_t to = at(k);
    SlotTable::Slot(L.PolyBeziers, path).AddBezier(L.AddBezier(from, to, at(k), at(k), Bezier));
    from = to;
  }
  L.PolyBezierIsOpen = false;
  return path;
}

void Segments(TLayer& L, int32_t n) {
  for (int32_t k = 0; k < n; ++k) {
    const double x = 1 + (k % 300) * 0.1, y = 1 + (k / 300) * 0.01;
    L.AddSegment(L.AddPoint(x, y, Point | Standard), L.AddPoint(x + 0.05, y, Point | Standard), Segment | Standard);
  }
}

void Finish(benchmark::State& state) {
  state.counters["members"] = static_cast<double>(state.range(0));
}

void BM_TransformPathToPolygon(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    TLayer& L = EmptyDrawing();
    const int32_t path = PathOf(L, n);
    state.ResumeTiming();
    benchmark::DoNotOptimize(ShapeConversion::ConvertToPolygone(path));
  }
  Finish(state);
}

void BM_BandOverSegments(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  TLayer& L = EmptyDrawing();
  Segments(L, n);
  TSelection record;
  for (auto _ : state) {
    record.Init();
    for (int32_t k = 0, last = static_cast<int32_t>(L.Segments.size()); k < last; ++k)
      if (!IsOfKind(SlotTable::Slot(L.Segments, k).Kind, CanbeDeleted)) record.Add(Segment, k);
    benchmark::DoNotOptimize(record.NbrSelections);
  }
  Finish(state);
}

void BM_GroupElements(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    TLayer& L = EmptyDrawing();
    Segments(L, n);
    AMultiSelection->Reset();
    for (int32_t k = 0; k < n; ++k) AMultiSelection->Add(Segment, k);
    state.ResumeTiming();
    benchmark::DoNotOptimize(GroupTheMultiSelection());
    AMultiSelection->Reset();
  }
  Finish(state);
}
// ---- Through the program's window ----

// A new drawing in the opened window.
TLayer& WindowDrawing() {
  RealWindow::Open();
  RealWindow::NewDrawing();
  RealWindow::Settle();
  return LayerModule::Current();
}

// A closed path of n curves round a circle in the middle of the paper, made
// as a command makes it: the menus brought up to date once, at the end.
int32_t ClosedPathOf(TLayer& L, int32_t n) {
  MenuUpdates::Scope menus;
  const int32_t path = L.AddPolyBezier();
  L.PolyBezierIsOpen = true;
  auto at = [&](double k) {
    const double t = 2 * M_PI * k / n;
    return L.AddPoint(80 + 40 * std::cos(t), 60 + 40 * std::sin(t), Point | Standard);
  };
  const int32_t first = at(0);
  int32_t from = first;
  for (int32_t k = 1; k <= n; ++k) {
    const int32_t to = k == n ? first : at(k);
    SlotTable::Slot(L.PolyBeziers, path).AddBezier(L.AddBezier(from, to, at(k - 0.66), at(k - 0.33), Bezier));
    from = to;
  }
  L.PolyBezierIsOpen = false;
  return path;
}

// n short segments in rows in the middle of the paper, made as a command
// makes them.
void MiddleSegments(TLayer& L, int32_t n) {
  MenuUpdates::Scope menus;
  for (int32_t k = 0; k < n; ++k) {
    const double x = 65 + (k % 300) * 0.1, y = 55 + (k / 300) * 0.02;
    L.AddSegment(L.AddPoint(x, y, Point | Standard), L.AddPoint(x + 0.05, y, Point | Standard), Segment | Standard);
  }
}

// Where a drawing point shows on the canvas control.
QPoint OnControl(double x, double y) {
  const TCanvas& c = LiveCanvas();
  TPtDbl p;
  p.Set(x, y);
  const TPt at = p.Scale(c.Scale.at(0)) - c.Shift;
  return QPoint(at.x, at.y);
}

// A band drawn with the mouse round every segment MiddleSegments made, from
// a corner with nothing under it.
void BandRoundSegments(int32_t n) {
  const QPoint a = OnControl(64, 54), b = OnControl(96, 56 + (n / 300) * 0.02);
  const QPoint from(std::min(a.x(), b.x()) - 10, std::min(a.y(), b.y()) - 10);
  const QPoint to(std::max(a.x(), b.x()) + 10, std::max(a.y(), b.y()) + 10);
  RealWindow::Move(from);
  RealWindow::Press(from);
  RealWindow::DragTo((from + to) / 2);
  RealWindow::DragTo(to);
  RealWindow::Release(to);
}

// The band's elements made a group, as its context menu does; the group's slot.
int32_t BandGroup(TLayer& L, int32_t n) {
  BandRoundSegments(n);
  LiveCanvas().Event_ContextualMenuAction("groupcreatemulti");
  RealWindow::Settle();
  for (int32_t k = static_cast<int32_t>(L.Groups.size()) - 1; k >= 0; --k)
    if (LayerWalks::IsLive(L.Groups, k)) return k;
  return -1;
}

void Hover(TLayer& L, uint64_t type, int32_t slot) { L.SelectedObject->Set(type, slot); }

void MenuCounts(benchmark::internal::Benchmark* b) {
  b->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
}

void BM_MenuTransformToPolygon(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    TLayer& L = WindowDrawing();
    const int32_t path = ClosedPathOf(L, n);
    RealWindow::Settle();
    Hover(L, PolyBezier, path);
    state.ResumeTiming();
    LiveCanvas().Event_ContextualMenuAction("topolygon");
    RealWindow::Settle();
  }
  Finish(state);
}

// The band (press, two steps, release) and Group elements on it, timed apart.
void BM_MenuBandAndGroup(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  double band = 0, group = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TLayer& L = WindowDrawing();
    MiddleSegments(L, n);
    RealWindow::Settle();
    state.ResumeTiming();
    QElapsedTimer t;
    t.start();
    BandRoundSegments(n);
    band += double(t.nsecsElapsed()) * 1e-9;
    t.restart();
    LiveCanvas().Event_ContextualMenuAction("groupcreatemulti");
    RealWindow::Settle();
    group += double(t.nsecsElapsed()) * 1e-9;
    state.counters["grouped"] = L.GroupsIndex >= 0 ? SlotTable::Slot(L.Groups, 0).NbrElementsInGroup : 0;
  }
  state.counters["band_s"] = band / double(state.iterations());
  state.counters["group_s"] = group / double(state.iterations());
  Finish(state);
}

// A new drawing of n segments in the middle of the paper, grouped through a
// band, the mouse over the group: its slot.
int32_t HoveredGroupOfSegments(TLayer& L, int32_t n) {
  MiddleSegments(L, n);
  RealWindow::Settle();
  const int32_t g = BandGroup(L, n);
  Hover(L, Group, g);
  return g;
}

// A command on a group of n segments under the mouse, timed alone (a Yes
// answered beforehand to its question, if asked); whether the group is gone.
template <typename Command>
void TimeOnAGroup(benchmark::State& state, Command command, bool answerYes) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    TLayer& L = WindowDrawing();
    const int32_t g = HoveredGroupOfSegments(L, n);
    if (answerYes) RealWindow::Answer(YesPressed);
    state.ResumeTiming();
    command();
    RealWindow::Settle();
    state.PauseTiming();
    state.counters["group_deleted"] = IsOfKind(SlotTable::Slot(L.Groups, g).Kind, CanbeDeleted) ? 1 : 0;
    state.ResumeTiming();
  }
  Finish(state);
}

// Edit > Clear on a group of n segments, their points going too.
void BM_MenuDeleteGroup(benchmark::State& state) {
  TimeOnAGroup(state, [] { MainMenuBar::Item("EditEffacer")->trigger(); }, true);
}

// Ungroup, from the context menu, on a group of n segments.
void BM_MenuUngroup(benchmark::State& state) {
  TimeOnAGroup(state, [] { LiveCanvas().Event_ContextualMenuAction("ungroup"); }, false);
}

// Cut, from the context menu, on a group of n segments (into the clipboard,
// then deleted without its points).
void BM_MenuCutGroup(benchmark::State& state) {
  TimeOnAGroup(state, [] { LiveCanvas().Event_ContextualMenuAction("cutgroup"); }, false);
}

// A closed polygon of n sides round a circle in the middle of the paper,
// made as a command makes it.
int32_t ClosedPolygonOf(TLayer& L, int32_t n) {
  MenuUpdates::Scope menus;
  const int32_t polygon = L.AddPolygone();
  L.PolygoneIsOpen = true;
  auto at = [&](int32_t k) {
    const double t = 2 * M_PI * k / n;
    return L.AddPoint(80 + 40 * std::cos(t), 60 + 40 * std::sin(t), Point | Standard);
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
  L.PolygoneIsOpen = false;
  return polygon;
}

// Transform to path, from the context menu, on a polygon of n sides; its
// stiffness dialog is answered OK at once, on the stiffness it offers.
void BM_MenuTransformToPath(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  ShellModule::Get().Register<StiffnessFields>([](StiffnessFields&) { return true; });
  for (auto _ : state) {
    state.PauseTiming();
    TLayer& L = WindowDrawing();
    const int32_t polygon = ClosedPolygonOf(L, n);
    RealWindow::Settle();
    Hover(L, Polygone, polygon);
    state.ResumeTiming();
    LiveCanvas().Event_ContextualMenuAction("tobezier");
    RealWindow::Settle();
  }
  Finish(state);
}

// Edit > Clear on a polygon of n sides, its points going too.
void BM_MenuDeletePolygon(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    TLayer& L = WindowDrawing();
    const int32_t polygon = ClosedPolygonOf(L, n);
    RealWindow::Settle();
    Hover(L, Polygone, polygon);
    RealWindow::Answer(YesPressed);
    state.ResumeTiming();
    MainMenuBar::Item("EditEffacer")->trigger();
    RealWindow::Settle();
    state.PauseTiming();
    state.counters["polygon_deleted"] = IsOfKind(SlotTable::Slot(L.Polygones, polygon).Kind, CanbeDeleted) ? 1 : 0;
    state.ResumeTiming();
  }
  Finish(state);
}

// The context menu's Paste of a group of n segments that its Copy put in the
// clipboard.
void BM_MenuPasteGroup(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    TLayer& L = WindowDrawing();
    const int32_t g = HoveredGroupOfSegments(L, n);
    LiveCanvas().Event_ContextualMenuAction("copygroup");
    RealWindow::Move(OnControl(30, 30));
    state.ResumeTiming();
    LiveCanvas().Event_ContextualMenuAction("pastegroup");
    RealWindow::Settle();
    state.PauseTiming();
    state.counters["segments_after"] = static_cast<double>(LayerModule::Current().Segments.size());
    state.ResumeTiming();
  }
  Finish(state);
}
// ---- The commands on a user's drawing ----
// The shared drawings of another writer (fills, arrow heads, labels), on
// the laptop-sized window, each command taken as the user takes it: the
// mouse over an element near the middle, the command through the menu's
// dispatch, timed until the window shows its outcome. Before each, the program
// is given the pause a user leaves between two commands (the copy for
// crash recovery written, the event loop idle); after each, an untimed
// Undo puts the drawing back. 0 Group (of what a band catches), 1 Edit >
// Clear (Yes), 2 Cut, 3 Paste, 4 Undo (of a Clear), 5 Paste style; 6 Edit >
// Clear with no copy holding the drawing (as the first command after an
// open finds it: its step is written), 7 the watch's tick that writes the
// copy for crash recovery (what it holds the event loop for).
const char* const kUserCommandNames[] = {"group", "clear", "cut", "paste", "undo", "pastestyle", "clearnocopy", "tick"};

bool UserDrawing(int32_t elements) { return RealWindow::UserDrawingOnce(elements); }

// The mouse on the live point nearest to `target`, the element under it
// hovered.
QPoint HoverNear(QPoint target) {
  const QPoint at = RealWindow::PointNear(target);
  RealWindow::Move(at);
  return at;
}

// What a user's pause after a change leaves done: the copy for crash
// recovery on the disk (the watch writes it a second after the change),
// nothing left for the event loop. The first command after an open finds
// no copy (the document needs none) and writes its step itself: not timed
// here.
void Pause() {
  RealWindow::UntilIdle();
  RecoveryCopy::KeepSoon();
  RecoveryCopy::KeepNow();
  RecoveryCopy::Finish();
  UndoModule::FinishHeldStep();
  RealWindow::UntilIdle();
}

void BM_MenuOnUserDrawing(benchmark::State& state) {
  const auto elements = static_cast<int32_t>(state.range(0));
  const auto command = static_cast<int>(state.range(1));
  if (!UserDrawing(elements)) {
    state.SkipWithError("no user's drawing (they are unpacked from QUILLORA_DRAWINGS)");
    return;
  }
  const QPoint middle(RealWindow::Control().width() / 2, RealWindow::Control().height() / 2);
  for (auto _ : state) {
    state.PauseTiming();
    const QPoint at = HoverNear(middle);
    std::function<void()> timed;
    switch (command) {
      case 0: {
        const QPoint from = at - QPoint(60, 60), to = at + QPoint(60, 60);
        RealWindow::Move(from);
        RealWindow::Press(from);
        RealWindow::DragTo((from + to) / 2);
        RealWindow::DragTo(to);
        RealWindow::Release(to);
        timed = [] { LiveCanvas().Event_ContextualMenuAction("groupcreatemulti"); };
        break;
      }
      case 1:
        RealWindow::Answer(YesPressed);
        timed = [] { MainMenuBar::Item("EditEffacer")->trigger(); };
        break;
      case 2: timed = [] { LiveCanvas().Event_ContextualMenuAction("cut"); }; break;
      case 3:
        LiveCanvas().Event_ContextualMenuAction("copy");
        RealWindow::Move(at + QPoint(40, 30));
        timed = [] { LiveCanvas().Event_ContextualMenuAction("paste"); };
        break;
      case 4:
        RealWindow::Answer(YesPressed);
        MainMenuBar::Item("EditEffacer")->trigger();
        timed = [] { App::DoMenu("EditUndo"); };
        break;
      case 5:
        LiveCanvas().Event_ContextualMenuAction("copystyle");
        HoverNear(at + QPoint(80, 50));
        timed = [] { LiveCanvas().Event_ContextualMenuAction("pastestyle"); };
        break;
      case 6:
        RealWindow::Answer(YesPressed);
        timed = [] { MainMenuBar::Item("EditEffacer")->trigger(); };
        break;
      case 7: timed = [] { RecoveryCopy::Tick(); }; break;
    }
    Pause();
    // No copy to give the step a second name.
    if (command == 6) QFile::remove(UndoModule::CurrentCopyFile());
    if (command == 7) {
      // A change the copy does not hold, a second after the last copy.
      RecoveryCopy::KeepSoon();
      QThread::msleep(1100);
    }
    const int32_t steps = UndoModule::NbrTempoUndo;
    state.ResumeTiming();
    timed();
    RealWindow::Settle();
    state.PauseTiming();
    RealWindow::UntilIdle();
    state.counters["stepped"] = UndoModule::NbrTempoUndo - steps;
    // The drawing put back for the next round.
    UndoModule::FinishHeldStep();
    while (UndoModule::NbrTempoUndo > 0) App::DoMenu("EditUndo");
    RealWindow::UntilIdle();
    state.ResumeTiming();
  }
  state.SetLabel(kUserCommandNames[command]);
  state.counters["elements"] = elements;
}

void UserCommands(benchmark::internal::Benchmark* b) {
  for (int n : {10000, 100000})
    for (int c = 0; c < 8; ++c) b->Args({n, c});
  b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
}
}  // namespace

BENCHMARK(BM_MenuOnUserDrawing)->Apply(UserCommands);
BENCHMARK(BM_MenuTransformToPolygon)->Apply(MenuCounts);
BENCHMARK(BM_MenuBandAndGroup)->Apply(MenuCounts);
BENCHMARK(BM_MenuDeleteGroup)->Apply(MenuCounts);
BENCHMARK(BM_MenuPasteGroup)->Apply(MenuCounts);
BENCHMARK(BM_MenuUngroup)->Apply(MenuCounts);
BENCHMARK(BM_MenuCutGroup)->Apply(MenuCounts);
BENCHMARK(BM_MenuTransformToPath)->Apply(MenuCounts);
BENCHMARK(BM_MenuDeletePolygon)->Apply(MenuCounts);
BENCHMARK(BM_TransformPathToPolygon)->Apply(BenchSupport::ElementCounts)->Iterations(1);
BENCHMARK(BM_BandOverSegments)->Apply(BenchSupport::ElementCounts)->Iterations(1);
BENCHMARK(BM_GroupElements)->Apply(BenchSupport::ElementCounts)->Iterations(1);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The program's preferences and undo folder go to a folder of the run's own.
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  QTemporaryDir undo;
  UndoModule::AppTempoFolder = undo.path();
  RealWindow::UseProgramShell();
  // QUILLORA_BENCH_STEPWISE=1 deletes many elements one after another, each
  // step walking the layer as it would alone: the figures before batching.
  if (qEnvironmentVariableIntValue("QUILLORA_BENCH_STEPWISE") == 1) LayerWalks::DeletionBatch::Batching = false;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
