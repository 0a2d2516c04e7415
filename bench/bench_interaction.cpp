// What the user feels on the real window: the program's main window opened
// offscreen, the benchmark drawing or a dense one (every element spanning a
// large part of the paper) on a 1600 x 1200 paper, and synthetic events sent
// to the real canvas control: mouse moves over the drawing, a point dragged
// pixel by pixel, the press, first move and release of a drag, the wheel, a
// scroll-bar arrow and the zoom commands. Each time runs from the event to
// the backdrop and the control being up to date (the pending paint done).
#include "DrawingGenerator.h"
#include "LaneInputs.h"
#include "RealWindow.h"
#include "bench_interaction_scroll.h"

#include "app/App_Menus.h"
#include "app/MW.h"
#include "canvas/TCanvas.h"
#include "canvas/ui/CGraph.h"
#include "canvas/ui/CanvasWidget.h"
#include "document/HeldUndoStep.h"
#include "document/RecoveryCopy.h"
#include "document/UndoSnapshots.h"
#include "model/editing/TObject.h"
#include "model/elements/TBezier.h"
#include "model/elements/TPolyBezier.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "model/ViewSwitches.h"
#include "geometry/KindWord.h"
#include "hover/HoverIndex.h"
#include "hover/HoverSearch.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "platform/MenuUpdates.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "render/DisplayList.h"
#include "render/DragPictures.h"
#include "platform/OutlineCache.h"
#include "platform/PagesAfterFork.h"
#include "platform/PictureMemory.h"
#include <sys/resource.h>
#include "canvas/Paper.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QThread>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QWheelEvent>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace CGraphModule;

namespace {
using namespace RealWindow;

// The window opened once; the drawing replaced when the case changes.
// `kind` 0 is the benchmark drawing, 1 the dense one, 2 a user's drawing
// (another writer's, opened through the program's open on a laptop's
// window), 3 the same on the real window's size with the tool window
// shown, 4 filled triangles stacked one over another; false when that
// drawing is not at hand.
// The drawing of the last case (elements * 8 + kind), -1 when a case left
// the window otherwise.
int64_t built = -1;
bool EnsureDrawing(int32_t elements, int64_t kind) {
  Open();
  const int64_t key = elements * 8 + kind;
  if (built == key) return true;
  if (kind == 2 || kind == 3) {
    const QString path = SharedDrawing(elements);
    if (path.isEmpty()) return false;
    NewDrawing();
    OpenAndSettle(path, kind == 3 ? QSize(kRealWindowWidth, kRealWindowHeight) : QSize(kLaptopWidth, kLaptopHeight));
  } else {
    MW::Instance().resize(kPaperWidth + 120, kPaperHeight + 160);
    NewDrawing();
    if (kind == 1)
      DrawingGenerator::BuildDense(elements);
    else if (kind == 4)
      DrawingGenerator::BuildStacked(elements);
    else
      DrawingGenerator::Build(elements);
    Settle();
    LiveCanvas().UpdateDrawing();
  }
  // On the real window's size the tool window stands beside it, its
  // position line written at every move (a new drawing shows it too, once
  // the main window shows).
  if (kind == 3) ShowToolWindow();
  Settle();
  built = key;
  std::fprintf(stderr, "drawing %d/%d: canvas control %d x %d\n", int(elements), int(kind), Control().width(),
               Control().height());
  return true;
}

// The drawing of the case, or the case skipped when it is not at hand.
bool EnsureDrawing(benchmark::State& state) {
  if (EnsureDrawing(static_cast<int32_t>(state.range(0)), state.range(1))) return true;
  state.SkipWithError("no user's drawing (they are unpacked from QUILLORA_DRAWINGS)");
  return false;
}

// Runs the event loop until two rounds in a row find nothing to do (work
// left for later, a picture painted behind the one shown, done), and the
// zoom's painting behind the picture shown has ended.
void UntilNothingLeft() {
  for (int quiet = 0; quiet < 2 || LiveCanvas().PaintsBehind();) {
    QElapsedTimer t;
    t.start();
    QApplication::processEvents(QEventLoop::AllEvents);
    quiet = t.nsecsElapsed() < 200000 ? quiet + 1 : 0;
  }
}

void Finish(benchmark::State& state) {
  state.counters["elements"] = static_cast<double>(state.range(0));
  state.counters["drawing"] = static_cast<double>(state.range(1));
}

// How the backdrop was brought up to date after each event: repaired (or
// left as it was) rather than redrawn whole, and the pixels repainted.
struct Repairs {
  int64_t repaired = 0, pixels = 0, unevaluated = 0;
  const int64_t made = OutlineCache::Made();
  void Count() {
    if (DisplayList::LastRedrawRepaired()) ++repaired;
    for (const QRect& r : DisplayList::LastDamage()) pixels += int64_t{r.width()} * r.height();
    unevaluated += static_cast<int64_t>(DisplayList::LastEvaluationsPassedOver());
  }
  void Report(benchmark::State& state) const {
    state.counters["repaired"] = benchmark::Counter(double(repaired), benchmark::Counter::kAvgIterations);
    state.counters["pixels"] = benchmark::Counter(double(pixels), benchmark::Counter::kAvgIterations);
    // Elements drawn again without evaluating them first (after a scroll).
    state.counters["unevaluated"] = benchmark::Counter(double(unevaluated), benchmark::Counter::kAvgIterations);
    // Filled figures whose outlines were worked out, not found kept.
    state.counters["outlined"] =
        benchmark::Counter(double(OutlineCache::Made() - made), benchmark::Counter::kAvgIterations);
  }
};

// The generated drawings (plain and dense) at three sizes, then the user's
// drawings of about 10,000 and 100,000 elements on a laptop's window and on
// the real window's size.
void Cases(benchmark::internal::Benchmark* b) {
  for (int dense : {0, 1})
    for (int n : {1000, 10000, 100000}) b->Args({n, dense});
  for (int kind : {2, 3})
    for (int n : {10000, 100000}) b->Args({n, kind});
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}

// Cases, then filled triangles stacked one over another (`/N/4`).
void CasesAndStacks(benchmark::internal::Benchmark* b) {
  Cases(b);
  for (int n : {10000, 100000}) b->Args({n, 4});
}

// The mouse crossing the drawing in steps of 7 pixels with no button held,
// as a quick gesture does: over elements, between them, from one kind to
// another. Counted: how often the mark under the mouse changed.
void BM_MouseMove(benchmark::State& state) {
  if (!EnsureDrawing(state)) return;
  const int w = Control().width(), h = Control().height();
  // The first move after an open or a zoom builds the hover search's grid:
  // timed apart (first_move_ms), so that the time is that of a move.
  QElapsedTimer t;
  t.start();
  Move(QPoint(w / 2 + 3, h / 2 + 3));
  state.counters["first_move_ms"] = double(t.nsecsElapsed()) * 1e-6;
  int step = 0;
  int64_t marked = 0, listed = 0, measured = 0;
  Repairs repairs;
  for (auto _ : state) {
    const int k = step++ % 200;
    const uint64_t before = LayerModule::Current().SelectedObject->Type;
    Move(QPoint(20 + (k * 7) % (w - 40), 20 + (k * 5) % (h - 40)));
    marked += LayerModule::Current().SelectedObject->Type != before;
    repairs.Count();
    listed += int64_t(LastNearSearch().listed);
    measured += int64_t(LastNearSearch().measured);
  }
  Finish(state);
  repairs.Report(state);
  state.counters["mark_changed"] = benchmark::Counter(double(marked), benchmark::Counter::kAvgIterations);
  // Per move, the elements the hover index listed about the mouse and those
  // the search measured.
  if (HoverIndexOn) {
    state.counters["hover_listed"] = benchmark::Counter(double(listed), benchmark::Counter::kAvgIterations);
    state.counters["hover_measured"] = benchmark::Counter(double(measured), benchmark::Counter::kAvgIterations);
  }
}

// The hover index built whole for the view as it stands, one build an
// iteration (what a zoom leaves to be built behind the moves, in slices).
void BM_HoverIndexBuild(benchmark::State& state) {
  if (!EnsureDrawing(state)) return;
  HoverIndex& index = HoverIndex::Live();
  TLayer& L = LayerModule::Current();
  HoverIndex::SetBuildBehindFrom(~size_t{0});
  for (auto _ : state) {
    index.Forget();
    index.Follow(L, LiveScale(), LiveCanvas());
  }
  HoverIndex::SetBuildBehindFrom(HoverIndex::kBuildBehindFrom);
}

// The mouse onto a closed path of range(0) curves and off it again, one
// move an iteration, in the CPU of the whole process: the path marked and
// unmarked whole each time. Rows of 30 curves of 20 pixels, a pixel apart,
// there and back (most of them out of view at 20,000), its points hidden.
void BM_MouseOverLongPath(benchmark::State& state) {
  Open();
  MW::Instance().resize(kPaperWidth + 120, kPaperHeight + 160);
  NewDrawing();
  const bool showAll = ShowAll;
  ShowAll = false;
  TCanvas& c = LiveCanvas();
  TLayer& L = LayerModule::Current();
  const int curves = static_cast<int>(state.range(0)), along = 30, rows = curves / along;
  const int left = 100, top = 60;
  auto at = [&](int row, int step) {
    const int x = row % 2 == 0 ? step * 20 : (along - step) * 20;
    return L.AddPoint(TPt(left + x, top + row) + c.Shift, Point | Standard);
  };
  // The menus brought up to date once the path is built, not at every
  // point and curve added (each counts the drawing).
  std::optional<MenuUpdates::Scope> menus(std::in_place);
  const int32_t path = L.AddPolyBezier();
  L.PolyBezierIsOpen = true;
  const auto addCurve = [&](int32_t a, int32_t b) {
    const int32_t curve = L.AddBezier(a, b, a, b, Bezier | Standard | PolyBezier);
    SlotTable::Slot(L.PolyBeziers, path).AddBezier(curve);
    TBezier& made = SlotTable::Slot(L.Beziers, curve);
    made.BelongingTo->SetBelonging(PolyBezier, path, made.Kind);
  };
  const int32_t first = at(0, 0);
  int32_t from = first;
  for (int row = 0; row < rows; ++row)
    for (int step = row == 0 ? 1 : 0; step <= along; ++step) {
      const int32_t to = at(row, step);
      addCurve(from, to);
      from = to;
    }
  addCurve(from, first);
  L.PolyBezierIsOpen = false;
  menus.reset();
  c.UpdateDrawing();
  UntilNothingLeft();
  const QPoint onto(left + 10 * 20 + 10, top + 100), off(left + along * 20 + 80, top);
  Move(off);
  int64_t marked = 0;
  int k = 0;
  // The first move onto the path and the first off it, on their own: the
  // first mark is measured and drawn where the later ones are kept.
  double firstOnto = 0, firstOff = 0;
  const size_t asMeasured = DisplayList::MarksShownAsMeasured(), measured = DisplayList::MarkedEntriesMeasured();
  for (auto _ : state) {
    const double cpu = RealWindow::ProcessCpuMs();
    Move(k % 2 == 0 ? onto : off);
    if (k < 2) (k == 0 ? firstOnto : firstOff) = RealWindow::ProcessCpuMs() - cpu;
    ++k;
    marked += L.SelectedObject && L.SelectedObject->Type == PolyBezier;
  }
  state.counters["curves"] = static_cast<double>(curves);
  state.counters["first_onto_ms"] = firstOnto;
  state.counters["first_off_ms"] = firstOff;
  // Marks measured, and shown from the picture they were measured on.
  state.counters["measured"] = double(DisplayList::MarkedEntriesMeasured() - measured);
  state.counters["shown_as_measured"] = double(DisplayList::MarksShownAsMeasured() - asMeasured);
  // What one drawing of the path costs alone: the drawing redrawn whole,
  // the path marked and unmarked (the CPU of the process).
  const auto redrawCpu = [&](const QPoint& where) {
    Move(where);
    const double cpu = RealWindow::ProcessCpuMs();
    DisplayList::Invalidate();
    c.BackdropDrawed = false;
    Control().update();
    Settle();
    return RealWindow::ProcessCpuMs() - cpu;
  };
  state.counters["redraw_marked_ms"] = redrawCpu(onto);
  state.counters["redraw_ms"] = redrawCpu(off);
  state.counters["onto_path"] = benchmark::Counter(double(marked), benchmark::Counter::kAvgIterations);
  ShowAll = showAll;
  NewDrawing();
  UntilNothingLeft();
}

// The same with the hover search walking every element of the layer, as it
// did before its index: for comparing the two in one run.
void BM_MouseMovePlainWalk(benchmark::State& state) {
  HoverIndexOn = false;
  BM_MouseMove(state);
  HoverIndexOn = true;
}

// A point of the current layer near the middle of the control, where the
// hover search takes it; near QUILLORA_DRAG_AT=X,Y instead (control pixels)
// when set, to drag where the real-window lane does (`--lane-points`, with
// QUILLORA_BENCH_SCREEN=1600x1000).
QPoint PointToDrag() {
  const QList<QByteArray> at = qgetenv("QUILLORA_DRAG_AT").split(',');
  if (at.size() == 2) return PointNear(QPoint(at[0].toInt(), at[1].toInt()));
  return PointNear(QPoint(Control().width() / 2, Control().height() / 2));
}

// The first end of the longest segment of the current layer whose end lies
// well inside the control: dragging it repaints the most.
QPoint PointOfLongestSegment() {
  TLayer& L = LayerModule::Current();
  const TCanvas& c = LiveCanvas();
  QPoint best(-1, -1);
  int64_t longest = -1;
  for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Segments, L.SegmentsIndex); ++i) {
    const TSegment& s = SlotTable::Slot(L.Segments, i);
    if (IsOfKind(s.Kind, CanbeDeleted)) continue;
    const TPt a = L.PointAt(s.Org).PP.Scale(c.Scale.at(0)) - c.Shift;
    const TPt b = L.PointAt(s.Ext).PP.Scale(c.Scale.at(0)) - c.Shift;
    if (a.x < 80 || a.y < 80 || a.x > Control().width() - 80 || a.y > Control().height() - 80) continue;
    const int64_t dx = int64_t{b.x} - a.x, dy = int64_t{b.y} - a.y;
    if (dx * dx + dy * dy > longest) {
      longest = dx * dx + dy * dy;
      best = QPoint(a.x, a.y);
    }
  }
  return best;
}

// One step of dragging the point at `start` (with the elements drawn from
// it), pixel by pixel, out 40 pixels and back; the press before, and the
// drag back to where it started and the release after, are not timed, so
// that every run drags the same point.
void DragSteps(benchmark::State& state, QPoint start) {
  Move(start);
  Press(start);
  int step = 0;
  QPoint at = start;
  // The first step holds the drawing as it was for Undo: the steps after it
  // are what a drag costs.
  DragTo(at + QPoint(0, 1));
  Repairs repairs;
  int64_t shared = 0, still = 0;
  for (auto _ : state) {
    const int offset = (step / 40) % 2 == 0 ? step % 40 + 1 : 39 - step % 40;
    ++step;
    at = start + QPoint(offset, offset / 2 + 1);
    const size_t stillBefore = DisplayList::DragPictures::StillItemsPainted();
    DragTo(at);
    repairs.Count();
    shared += DisplayList::DragPictures::LastStepShared();
    still += int64_t(DisplayList::DragPictures::StillItemsPainted() - stillBefore);
  }
  DragTo(start);
  Release(start);
  Finish(state);
  repairs.Report(state);
  // Steps painted from the still pictures, and the still items painted
  // into them, per step.
  state.counters["shared"] = benchmark::Counter(double(shared), benchmark::Counter::kAvgIterations);
  state.counters["still_items"] = benchmark::Counter(double(still), benchmark::Counter::kAvgIterations);
}

// A point near the middle: in the dense drawing, one whose elements reach
// few pixels.
void BM_DragStep(benchmark::State& state) {
  if (!EnsureDrawing(state)) return;
  DragSteps(state, PointToDrag());
}

// The end of a long segment: what the drag repaints crosses many elements.
void BM_DragStepLongSegment(benchmark::State& state) {
  if (!EnsureDrawing(state)) return;
  DragSteps(state, PointOfLongestSegment());
}

// A drag of a single pixel: the press, the first move (which keeps the
// drawing as it was for Undo) and the release (which stores that step).
void BM_DragStartAndRelease(benchmark::State& state) {
  if (!EnsureDrawing(state)) return;
  const QPoint start = PointToDrag();
  int step = 0;
  for (auto _ : state) {
    const QPoint from = start + QPoint(step % 2, 0), to = start + QPoint(1 - step % 2, 0);
    ++step;
    state.PauseTiming();
    Move(from);
    state.ResumeTiming();
    Press(from);
    DragTo(to);
    Release(to);
  }
  Finish(state);
}

// The release alone after a drag of a few steps of the point at `start`:
// the press and the steps are not timed. The release repairs the moved
// pixels once and hands the undo step to be written.
void DragRelease(benchmark::State& state, QPoint start) {
  int step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QPoint from = start + QPoint(step % 2 * 4, 0), to = start + QPoint((1 - step % 2) * 4, 0);
    ++step;
    Move(from);
    Press(from);
    for (int k = 1; k <= 4; ++k) DragTo(from + (to - from) * k / 4);
    // The last drag's undo step is on disk, as it is unless drags follow
    // each other quicker than the disk writes.
    UndoModule::FinishHeldStep();
    state.ResumeTiming();
    Release(to);
  }
  Finish(state);
}

// A point near the middle, and the end of the longest segment (what the
// release repairs crosses many elements).
void BM_DragRelease(benchmark::State& state) {
  if (!EnsureDrawing(state)) return;
  DragRelease(state, PointToDrag());
}
void BM_DragReleaseLongSegment(benchmark::State& state) {
  if (!EnsureDrawing(state)) return;
  DragRelease(state, PointOfLongestSegment());
}

// One wheel notch at the middle of the control, down (or, `sideways`, to
// the right) when `forth`, else back.
void WheelNotch(bool forth, bool sideways) {
  CanvasWidget& w = Control();
  const QPoint at(w.width() / 2, w.height() / 2);
  const int notch = forth ? -120 : 120;
  QWheelEvent e(QPointF(at), QPointF(w.mapToGlobal(at)), QPoint(), sideways ? QPoint(notch, 0) : QPoint(0, notch),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&w, &e);
}

// One click on the arrow of the vertical (or, `sideways`, the horizontal)
// scroll bar, forth or back.
void ScrollArrow(bool forth, bool sideways) {
  QScrollBar& bar = sideways ? *MW::Instance().CGraph0()->SBH() : *MW::Instance().CGraph0()->SBV();
  bar.triggerAction(forth ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
}

// A scroll of the view, then the other way, after `zoomSteps` zooms in, the
// view centred on the paper first; each timed until the backdrop and the
// control are up to date (a scroll made while a zoom's picture is painted
// behind paints it behind too: until the picture is whole).
template <typename Step>
void ScrollBothWays(benchmark::State& state, int64_t zoomSteps, Step step) {
  if (!EnsureDrawing(state)) return;
  for (int64_t k = 0; k < zoomSteps; ++k) LiveCanvas().Event_ContextualMenuAction("ZoomPlus");
  LiveCanvas().MoveToCenter();
  UntilNothingLeft();
  Repairs repairs;
  int n = 0;
  for (auto _ : state) {
    step(n++ % 2 == 0);
    UntilNothingLeft();
    repairs.Count();
  }
  repairs.Report(state);
  LiveCanvas().Event_ContextualMenuAction("ZoomEgal");
  Settle();
  Finish(state);
}

// Zoomed in twice (the paper larger than the control, its middle in the
// middle of the pane, its edges out of view), the wheel turned one notch
// down and back up.
void BM_WheelNotch(benchmark::State& state) {
  ScrollBothWays(state, 2, [](bool forth) { WheelNotch(forth, false); });
}

// Zoomed in twice, a click on the vertical scroll bar's arrow, down then up.
void BM_ScrollBarArrow(benchmark::State& state) {
  ScrollBothWays(state, 2, [](bool forth) { ScrollArrow(forth, false); });
}

// The same any way: args {elements, drawing, zoom steps in before (0: zoom
// 1, 2: zoom 2), sideways}; the wheel turns its horizontal notch sideways,
// the arrow is the scroll bar's of that direction.
void ScrollCases(benchmark::internal::Benchmark* b) {
  for (int n : {10000, 100000}) {
    for (int sideways : {0, 1}) {
      b->Args({n, 1, 2, sideways});
      for (int kind : {2, 3})
        for (int zoom : {0, 2}) b->Args({n, kind, zoom, sideways});
    }
  }
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}

template <typename Step>
void ScrollAnyWay(benchmark::State& state, Step step) {
  const bool sideways = state.range(3) != 0;
  ScrollBothWays(state, state.range(2), [&](bool forth) { step(forth, sideways); });
  state.counters["zoom_steps"] = double(state.range(2));
  state.counters["sideways"] = double(state.range(3));
}

void BM_WheelNotchBothWays(benchmark::State& state) { ScrollAnyWay(state, WheelNotch); }
void BM_ScrollArrowBothWays(benchmark::State& state) { ScrollAnyWay(state, ScrollArrow); }

// Wheel notches as a user turns them, with idle rounds between (the event
// loop left to run until it has nothing more to do: the margin round the
// view painted), on a canvas of the real window's size (1465 x 880): args
// {elements, drawing, zoom steps in before}. Six notches down, then six up;
// each timed from the event until the control is shown up to date, the idle
// rounds after it not. QUILLORA_SCROLL_MARGIN=0 holds no margin (each notch
// paints what comes into view), for the figures before it.
int64_t ProcessCpuNanoseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

void BM_WheelNotchAfterIdle(benchmark::State& state) {
  if (!EnsureDrawing(state)) return;
  TCanvas& c = LiveCanvas();
  const QSize was = MW::Instance().size();
  constexpr int kRealCanvasWidth = 1465, kRealCanvasHeight = 880;
  for (int k = 0; k < 3; ++k) {
    const QSize pane(c.GPRect.Width(), c.GPRect.Height());
    if (pane == QSize(kRealCanvasWidth, kRealCanvasHeight)) break;
    MW::Instance().resize(MW::Instance().size() + QSize(kRealCanvasWidth, kRealCanvasHeight) - pane);
    UntilNothingLeft();
  }
  for (int64_t k = 0; k < state.range(2); ++k) c.Event_ContextualMenuAction("ZoomPlus");
  c.MoveToCenter();
  const auto idle = [&c] {
    UntilNothingLeft();
    while (DisplayList::ScrollMarginPending() || c.PaintsBehind())
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  };
  idle();
  Repairs repairs;
  int64_t fromMargin = 0, idleCpu = 0;
  int n = 0;
  for (auto _ : state) {
    WheelNotch((n++ / 6) % 2 == 0, false);
    Settle();
    while (c.PaintsBehind()) QApplication::processEvents();
    state.PauseTiming();
    repairs.Count();
    fromMargin += DisplayList::LastPixelsFromMargin();
    const int64_t before = ProcessCpuNanoseconds();
    idle();
    idleCpu += ProcessCpuNanoseconds() - before;
    state.ResumeTiming();
  }
  repairs.Report(state);
  state.counters["from_margin"] = benchmark::Counter(double(fromMargin), benchmark::Counter::kAvgIterations);
  // The CPU of the idle rounds after a notch (the margin painted on), ms.
  state.counters["idle_cpu_ms"] = benchmark::Counter(double(idleCpu) * 1e-6, benchmark::Counter::kAvgIterations);
  state.counters["margin_mb"] = double(DisplayList::ScrollMarginBytes()) / double(1 << 20);
  state.counters["canvas_w"] = double(c.GPRect.Width());
  state.counters["canvas_h"] = double(c.GPRect.Height());
  state.counters["zoom_steps"] = double(state.range(2));
  c.Event_ContextualMenuAction("ZoomEgal");
  MW::Instance().resize(was);
  UntilNothingLeft();
  Finish(state);
}

// The shared drawings and a generated one of 10,000 elements, at zoom 1
// and after one zoom in.
void NotchCases(benchmark::internal::Benchmark* b) {
  for (int zoom : {0, 1}) {
    for (int n : {10000, 100000}) b->Args({n, 2, zoom});
    b->Args({10000, 0, zoom});
  }
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}

// The press on a point with no tool (what keeps the drawing as it was for
// a drag's Undo), timed alone: the move there and the release after are
// not.
void BM_Press(benchmark::State& state) {
  if (!EnsureDrawing(state)) return;
  const QPoint at = PointToDrag();
  for (auto _ : state) {
    state.PauseTiming();
    Move(at);
    state.ResumeTiming();
    Press(at);
    state.PauseTiming();
    Release(at);
    UndoModule::FinishHeldStep();
    state.ResumeTiming();
  }
  Finish(state);
}

// The middle of a side of the polygon of the current layer that spans the
// most pixels, its side well inside the control, where the hover search
// takes that side or the polygon: a press there drags the whole figure.
// (-1, -1) when there is none.
QPoint GripOfLargestFigure() {
  TLayer& L = LayerModule::Current();
  const TCanvas& c = LiveCanvas();
  const auto pixel = [&](int32_t p) { return L.PointAt(p).PP.Scale(c.Scale.at(0)) - c.Shift; };
  struct Grip {
    int64_t area;
    int32_t polygon;
    QPoint at;
  };
  std::vector<Grip> grips;
  for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Polygones, L.PolygonesIndex); ++i) {
    const TPolygone& g = SlotTable::Slot(L.Polygones, i);
    if (IsOfKind(g.Kind, CanbeDeleted) || g.Segments.empty()) continue;
    int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
    QPoint grip(-1, -1);
    for (const int32_t side : g.Segments) {
      const TSegment& s = SlotTable::Slot(L.Segments, side);
      const TPt a = pixel(s.Org), b = pixel(s.Ext);
      left = std::min<int64_t>({left, a.x, b.x}), right = std::max<int64_t>({right, a.x, b.x});
      top = std::min<int64_t>({top, a.y, b.y}), bottom = std::max<int64_t>({bottom, a.y, b.y});
      const QPoint middle((a.x + b.x) / 2, (a.y + b.y) / 2);
      if (grip.x() < 0 && middle.x() > 80 && middle.y() > 80 && middle.x() < Control().width() - 80 &&
          middle.y() < Control().height() - 80)
        grip = middle;
    }
    if (grip.x() >= 0) grips.push_back({(right - left) * (bottom - top), i, grip});
  }
  std::sort(grips.begin(), grips.end(), [](const Grip& a, const Grip& b) { return a.area > b.area; });
  for (size_t k = 0; k < grips.size() && k < 40; ++k) {
    Move(grips[k].at);
    const TObject& o = *L.SelectedObject;
    const TPolygone& g = SlotTable::Slot(L.Polygones, grips[k].polygon);
    if ((o.Type == Polygone && o.Index == grips[k].polygon) ||
        (o.Type == Segment && std::find(g.Segments.begin(), g.Segments.end(), o.Index) != g.Segments.end())) {
      std::fprintf(stderr, "grip of a figure of %d sides spanning %lld pixels at %d, %d\n", int(g.Segments.size()),
                   static_cast<long long>(grips[k].area), grips[k].at.x(), grips[k].at.y());
      return grips[k].at;
    }
  }
  return QPoint(-1, -1);
}

// Waits, as a user resting a moment does, until the copy for recovery holds
// the drawing as it stands (at most a second and a half).
void CopyForRecoveryMade() {
  QElapsedTimer clock;
  clock.start();
  while (!clock.hasExpired(1500) && !RecoveryCopy::Tick()) {
    QApplication::processEvents(QEventLoop::AllEvents);
    QThread::msleep(10);
  }
  RecoveryCopy::Finish();
}

// The first steps of a drag, as the user meets them when the point starts
// to move: the press is not timed, the first five steps are (first_step_ms:
// the first alone, first_step_cpu_ms its CPU on the event loop); the
// release after is not. With range(2) 1, the drag takes the largest figure
// by a side (GripOfLargestFigure) instead of a point near the middle. With
// range(3) 1, the mouse rests on it before the press until the copy for
// recovery holds the drawing (not timed), as when a drag does not follow
// another within a second; otherwise drags follow one another at once.
// The same, the mouse held still for `pauseMs` between the press and the
// first move (the event loop running meanwhile, as while a user who has
// pressed the button makes ready to move it), timed from the first move.
void DragFirstSteps(benchmark::State& state, bool rested, int64_t pauseMs, bool undoEach = false);

void BM_DragFirstSteps(benchmark::State& state) {
  if (!EnsureDrawing(state)) return;
  DragFirstSteps(state, state.range(3) == 1, 0);
}

// BM_DragFirstSteps rested, with a pause of range(3) milliseconds after the
// press, during which the still pictures are prepared: first_step_items
// counts what the first step drew, first_step_shared how often it was
// painted from the pictures (QUILLORA_DRAG_AHEAD=0: the code before, which
// prepares nothing).
void BM_DragAfterPause(benchmark::State& state) {
  if (!EnsureDrawing(state)) return;
  DragFirstSteps(state, true, state.range(3));
}

// BM_DragAfterPause with Edit > Undo through the menu after each drag (not
// timed), as the real-window lane gives each drag back before the next:
// the first step follows a drawing read back. On the lane's window size.
void BM_DragAfterUndo(benchmark::State& state) {
  if (!EnsureDrawing(state)) return;
  DragFirstSteps(state, true, state.range(3), true);
}

// The mouse held still, the button down, for `ms` milliseconds (none when
// 0 or less): the event loop runs meanwhile, as it does for a user.
void HoldStill(int64_t ms) {
  if (ms <= 0) return;
  QElapsedTimer held;
  held.start();
  while (!held.hasExpired(ms)) {
    QApplication::processEvents(QEventLoop::AllEvents);
    QThread::msleep(1);
  }
}

// With QUILLORA_PERF_CONTROL naming perf's control fifo (`perf record
// --control fifo:PATH -D -1`), the profile is taken from the first move to
// the end of the first step alone, or from the press on with
// QUILLORA_PERF_FROM_PRESS=1.
void PerfControl(bool on) {
  static const QByteArray path = qgetenv("QUILLORA_PERF_CONTROL");
  if (path.isEmpty()) return;
  if (FILE* f = std::fopen(path.constData(), "w")) {
    std::fputs(on ? "enable\n" : "disable\n", f);
    std::fclose(f);
  }
}
bool PerfFromPress() { return qEnvironmentVariable("QUILLORA_PERF_FROM_PRESS") == QLatin1String("1"); }

void DragFirstSteps(benchmark::State& state, bool rested, int64_t pauseMs, bool undoEach) {
  const QPoint start = state.range(2) == 1 ? GripOfLargestFigure() : PointToDrag();
  if (start.x() < 0) {
    state.SkipWithError("no figure to take by a side");
    return;
  }
  double first = 0, firstCpu = 0, firstItems = 0, firstShared = 0, firstMost = 0, firstLeast = 1e18, second = 0, laterSteps = 0;
  double firstOutlined = 0, firstLeftOut = 0, firstHidden = 0;
  const auto threadCpuMs = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
  };
  int step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Each drag starts where the last one ended, or, undone, where it began.
    const QPoint from = undoEach ? start : start + QPoint(step % 2 * 5, 0);
    const int way = step++ % 2 == 0 ? 1 : -1;
    Move(from);
    if (rested) CopyForRecoveryMade();
    if (PerfFromPress()) PerfControl(true);
    Press(from);
    HoldStill(pauseMs);
    const size_t drawnBefore = DisplayList::ItemsDrawnByRepairs();
    const size_t hiddenBefore = DisplayList::ItemsHiddenByRepairs();
    const int64_t outlinedBefore = OutlineCache::Made();
    const int64_t leftOutBefore = Graphics::StretchesLeftOut;
    state.ResumeTiming();
    if (!PerfFromPress()) PerfControl(true);
    QElapsedTimer t;
    t.start();
    const double cpu = threadCpuMs();
    DragTo(from + QPoint(way, 0));
    firstCpu += threadCpuMs() - cpu;
    const double firstMs = double(t.nsecsElapsed()) * 1e-6;
    first += firstMs;
    firstMost = std::max(firstMost, firstMs);
    firstLeast = std::min(firstLeast, firstMs);
    PerfControl(false);
    firstItems += double(DisplayList::ItemsDrawnByRepairs() - drawnBefore);
    firstHidden += double(DisplayList::ItemsHiddenByRepairs() - hiddenBefore);
    firstOutlined += double(OutlineCache::Made() - outlinedBefore);
    firstLeftOut += double(Graphics::StretchesLeftOut - leftOutBefore);
    firstShared += DisplayList::DragPictures::LastStepShared() ? 1 : 0;
    QElapsedTimer later;
    later.start();
    for (int k = 2; k <= 5; ++k) {
      DragTo(from + QPoint(way * k, 0));
      if (k == 2) second += double(later.nsecsElapsed()) * 1e-6;
    }
    laterSteps += double(later.nsecsElapsed()) * 1e-6;
    state.PauseTiming();
    Release(from + QPoint(way * 5, 0));
    UndoModule::FinishHeldStep();
    if (undoEach) {
      App::DoMenu("EditUndo");
      QApplication::processEvents();
    }
    state.ResumeTiming();
  }
  Finish(state);
  state.counters["first_step_ms"] = benchmark::Counter(first, benchmark::Counter::kAvgIterations);
  // The event loop's own CPU for the first step (what a loaded machine
  // does not stretch; a copy of the program writing the step is not in it).
  state.counters["first_step_cpu_ms"] = benchmark::Counter(firstCpu, benchmark::Counter::kAvgIterations);
  // The quickest and the slowest first step of the iterations.
  state.counters["first_step_min_ms"] = firstLeast;
  state.counters["first_step_max_ms"] = firstMost;
  // The second step alone, and the four steps after the first together.
  state.counters["second_step_ms"] = benchmark::Counter(second, benchmark::Counter::kAvgIterations);
  state.counters["later_steps_ms"] = benchmark::Counter(laterSteps, benchmark::Counter::kAvgIterations);
  // What the first step drew from the still pictures (the moving items and
  // the still ones it had to paint into them), and how often it was painted
  // from them.
  state.counters["first_step_items"] = benchmark::Counter(firstItems, benchmark::Counter::kAvgIterations);
  state.counters["first_step_shared"] = benchmark::Counter(firstShared, benchmark::Counter::kAvgIterations);
  // The still items it left undrawn, opaque fills after them covering them.
  state.counters["first_step_hidden"] = benchmark::Counter(firstHidden, benchmark::Counter::kAvgIterations);
  // The figures' outlines the first step worked out anew (not kept).
  state.counters["first_step_outlined"] = benchmark::Counter(firstOutlined, benchmark::Counter::kAvgIterations);
  // The stretches of outlines the first step left out (Graphics::Thin).
  state.counters["first_step_left_out"] = benchmark::Counter(firstLeftOut, benchmark::Counter::kAvgIterations);
}

// Edit > Undo through the menu's dispatch after a drag of a point (the
// drag, its release and the writing of its step not timed), until the
// backdrop and the control are up to date.
void UndoDrag(benchmark::State& state, int64_t pauseMs);
void BM_UndoDrag(benchmark::State& state) {
  if (!EnsureDrawing(state)) return;
  UndoDrag(state, 0);
}
// The same, the mouse held still for range(3) ms after the press (the
// drag's first step painted from the still pictures prepared meanwhile).
void BM_UndoDragAfterPause(benchmark::State& state) {
  if (!EnsureDrawing(state)) return;
  UndoDrag(state, state.range(3));
}
void UndoDrag(benchmark::State& state, int64_t pauseMs) {
  const QPoint start = PointToDrag();
  Repairs repairs;
  for (auto _ : state) {
    state.PauseTiming();
    Move(start);
    Press(start);
    HoldStill(pauseMs);
    for (int k = 1; k <= 4; ++k) DragTo(start + QPoint(k, k));
    Release(start + QPoint(4, 4));
    UndoModule::FinishHeldStep();
    Settle();
    state.ResumeTiming();
    App::DoMenu("EditUndo");
    // A scroll made while a zoom's picture is painted behind paints it
    // behind too: timed until the picture is whole.
    UntilNothingLeft();
    repairs.Count();
  }
  repairs.Report(state);
  Finish(state);
}

// One zoom step, in and out in turn (the commands of the context menu),
// about the middle of the control. The zoom keeps still the point where the
// menu was asked for: the mouse is brought there first, untimed, as the
// click that opens the menu would (else every step would zoom about where
// the last case left the mouse, and the paper would creep out of view).
// The time is that of the final picture (what the event loop does until it
// has nothing left); first_frame_ms is that of the first frame shown.
void BM_ZoomStep(benchmark::State& state) {
  if (!EnsureDrawing(state)) return;
  int step = 0;
  double first = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Move(QPoint(Control().width() / 2, Control().height() / 2));
    state.ResumeTiming();
    QElapsedTimer t;
    t.start();
    LiveCanvas().Event_ContextualMenuAction(step++ % 2 == 0 ? "ZoomPlus" : "ZoomMoins");
    Settle();
    first += double(t.nsecsElapsed()) * 1e-6;
    UntilNothingLeft();
  }
  LiveCanvas().Event_ContextualMenuAction("ZoomEgal");
  UntilNothingLeft();
  Finish(state);
  state.counters["first_frame_ms"] = benchmark::Counter(first, benchmark::Counter::kAvgIterations);
}

// The same zoom through the context menu as the user takes it: a right
// click, the menu shown, its Zoom + or Zoom - chosen and the menu closed
// and destroyed, then one round of the loop (first_frame_ms: from the
// click to the scaled picture shown), and the painting behind it to the
// end (the time).
void BM_ZoomThroughMenu(benchmark::State& state) {
  if (!EnsureDrawing(state)) return;
  int step = 0;
  double first = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QPoint at(Control().width() / 2, Control().height() / 2);
    Move(at);
    const char* tag = step++ % 2 == 0 ? "ZoomPlus" : "ZoomMoins";
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      poll.stop();
      if (QAction* item = menu->findChild<QAction*>(tag)) item->trigger();
      menu->close();
    });
    poll.start(1);
    state.ResumeTiming();
    QElapsedTimer t;
    t.start();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, Control().mapToGlobal(at));
    QApplication::sendEvent(&Control(), &click);
    Settle();
    first += double(t.nsecsElapsed()) * 1e-6;
    UntilNothingLeft();
  }
  LiveCanvas().Event_ContextualMenuAction("ZoomEgal");
  UntilNothingLeft();
  Finish(state);
  state.counters["first_frame_ms"] = benchmark::Counter(first, benchmark::Counter::kAvgIterations);
}

// The rows of the real window's table, with the inputs the real-window
// lane (bench/window_lane.py) gives the program on an X display, in the same
// order and on the same clock, so that the two stand side by side: the user's
// drawing opened on the real window's size, the tool window shown; 150 mouse
// moves 40 ms apart; drags of the point nearest the middle, 100 steps of
// (2, 1) pixels 20 ms apart (onto new ground), with the release and Edit >
// Undo after each; a wheel notch down at zoom 1 (and back up, untimed); one
// Zoom + through the context menu, shown, chosen and destroyed; then a wheel
// notch and a click on the vertical scroll bar's arrow, down (and back up,
// untimed). Each input is timed until the program has been quiet for 0.4 s
// (what a release hands on, the copy of the drawing written aside and the
// window's update included), its CPU that of the whole process. Medians of
// QUILLORA_ROWS_REPEATS repeats (3 unless set). The lane's figures and these
// differ by the X path (events, the flush of the window to the server) and
// by nothing else of the program. After them, LaneInputs::MoreRows makes
// the lane's later rows (scrolls every way, quick notches, the zoom watched,
// a large figure's drag, the listing; QUILLORA_ROWS_MORE=0 leaves them out).
namespace tablerows {
constexpr int kMoves = 150, kMoveGapMs = 40, kDragSteps = 100, kDragGapMs = 20;

// The moves' path on a canvas of `size`, k from 0 (where the mouse waits).
QPoint MoveAt(int k, QSize size) {
  return QPoint(20 + (k * 7) % (size.width() - 40), 20 + (k * 5) % (size.height() - 40));
}
QPoint DragStepAt(QPoint grip, int step) { return grip + QPoint(2 * step, step); }

// Sends the moves `first` to `last` of `at` on a clock of `gapMs`, as the
// window system gives them: the moves whose time came while the program
// was busy with an earlier one reach it as one, the latest (Qt merges the
// motion events it finds queued). The moves delivered.
template <typename At>
int MovesOnAClock(int first, int last, int gapMs, At at, Qt::MouseButtons held) {
  QElapsedTimer clock;
  clock.start();
  const int64_t gapNs = int64_t{gapMs} * 1000000;
  int delivered = 0, next = first;
  QEventLoop loop;
  QTimer due;
  due.setSingleShot(true);
  due.setTimerType(Qt::PreciseTimer);
  QObject::connect(&due, &QTimer::timeout, [&] {
    const int latest = std::min<int>(last, first + int(clock.nsecsElapsed() / gapNs));
    const int sent = std::max(next, latest);
    Send(QEvent::MouseMove, at(sent), Qt::NoButton, held);
    ++delivered;
    next = sent + 1;
    if (next > last) {
      loop.quit();
      return;
    }
    const int64_t wait = int64_t{next - first} * gapNs - clock.nsecsElapsed();
    due.start(int(std::max<int64_t>(0, wait / 1000000)));
  });
  due.start(0);
  loop.exec();
  return delivered;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 == 1 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

using LaneInputs::ArrowOf;
using LaneInputs::ThroughTheContextMenu;

// Where the lane's inputs go on the window of the user's drawing of
// `elements` elements: printed for bench/window_lane.py (`--lane-points`).
bool PrintPoints(int32_t elements) {
  if (!EnsureDrawing(elements, 3)) return false;
  QWidget& window = *Control().window();
  const QPoint canvas = Control().mapTo(&window, QPoint(0, 0));
  const QPoint grip = PointToDrag();
  std::printf("window %d %d\ncanvas %d %d %d %d\ngrip %d %d\n", window.width(), window.height(), canvas.x(),
              canvas.y(), Control().width(), Control().height(), grip.x(), grip.y());
  // The unpacked drawing the program opens, for the lane (a path: its own line).
  std::printf("drawing %s\n", SharedDrawing(elements).toLocal8Bit().constData());
  // At zoom 1 as the drawing opens: the segment the Delete key takes before
  // a Ctrl+Z right after it.
  const QPoint doomed = LaneInputs::SegmentToDelete();
  if (doomed.x() >= 0) std::printf("delete_at %d %d\n", doomed.x(), doomed.y());
  // One of the largest filled figures in that view, on its outline.
  const QPoint filled = RealWindow::OverALargeFill();
  if (filled.x() >= 0) std::printf("fill_delete_at %d %d\n", filled.x(), filled.y());
  // Zoomed in about the middle, as the table's Zoom + through the menu.
  Move(QPoint(Control().width() / 2, Control().height() / 2));
  LiveCanvas().Event_ContextualMenuAction("ZoomPlus");
  UntilNothingLeft();
  QScrollBar& bar = *MW::Instance().CGraph0()->SBV();
  for (bool forth : {true, false}) {
    const QPoint at = bar.mapTo(&window, ArrowOf(bar, forth));
    std::printf("%s %d %d\n", forth ? "arrow_down" : "arrow_up", at.x(), at.y());
  }
  LaneInputs::PrintPoints();
  std::fflush(stdout);
  return true;
}
}  // namespace tablerows

void BM_TableRows(benchmark::State& state) {
  using namespace tablerows;
  const auto elements = static_cast<int32_t>(state.range(0));
  const QString path = SharedDrawing(elements);
  if (path.isEmpty()) {
    state.SkipWithError("no user's drawing (they are unpacked from QUILLORA_DRAWINGS)");
    return;
  }
  const int repeats = std::max(1, qEnvironmentVariableIsSet("QUILLORA_ROWS_REPEATS")
                                      ? qEnvironmentVariableIntValue("QUILLORA_ROWS_REPEATS")
                                      : 3);
  std::map<std::string, std::vector<double>> rows;
  double rss = 0, peak = 0, opened = 0;
  for (auto _ : state) {
    Open();
    NewDrawing();
    UntilIdle();
    // The peak from here on: an earlier case's is not this one's.
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
    clear.close();
    built = -1;
    const Start open = Now();
    if (!EnsureDrawing(elements, 3)) break;
    opened = UntilQuiet(open, 1000).wallMs;
    const QSize size = Control().size();
    const QPoint middle(size.width() / 2, size.height() / 2);
    const auto record = [&](const char* name, const Cost& c) {
      rows[std::string(name) + "_ms"].push_back(c.wallMs);
      rows[std::string(name) + "_cpu_ms"].push_back(c.cpuMs);
      rows[std::string(name) + "_answer_ms"].push_back(c.answerMs);
    };
    for (int r = 0; r < repeats; ++r) {
      Move(MoveAt(0, size));
      UntilQuiet(Now());
      const Start s = Now();
      MovesOnAClock(1, kMoves, kMoveGapMs, [&](int k) { return MoveAt(k, size); }, Qt::NoButton);
      rows["move_cpu_ms"].push_back(UntilQuiet(s).cpuMs / kMoves);
    }
    const QPoint grip = PointToDrag();
    for (int r = 0; r < repeats; ++r) {
      Move(grip);
      UntilQuiet(Now());
      Start s = Now();
      Press(grip);
      record("press", UntilQuiet(s));
      s = Now();
      DragTo(DragStepAt(grip, 1));
      record("first_step", UntilQuiet(s));
      MovesOnAClock(2, 5, kDragGapMs, [&](int k) { return DragStepAt(grip, k); }, Qt::LeftButton);
      UntilQuiet(Now());
      s = Now();
      const int delivered =
          MovesOnAClock(6, kDragSteps, kDragGapMs, [&](int k) { return DragStepAt(grip, k); }, Qt::LeftButton);
      const Cost steps = UntilQuiet(s);
      rows["drag_cpu_ms"].push_back(steps.cpuMs / (kDragSteps - 5));
      rows["drag_delivered"].push_back(delivered);
      s = Now();
      Release(DragStepAt(grip, kDragSteps));
      record("release", UntilQuiet(s));
      s = Now();
      App::DoMenu("EditUndo");
      record("undo", UntilQuiet(s));
    }
    Move(middle);
    UntilQuiet(Now());
    for (int r = 0; r < repeats; ++r) {
      const Start s = Now();
      WheelNotch(true, false);
      record("wheel_zoom1", UntilQuiet(s));
      WheelNotch(false, false);
      UntilQuiet(Now());
    }
    {
      const Start s = Now();
      ThroughTheContextMenu(middle, "ZoomPlus");
      record("zoom_menu", UntilQuiet(s));
    }
    QScrollBar& bar = *MW::Instance().CGraph0()->SBV();
    for (int r = 0; r < repeats; ++r) {
      Move(middle);
      UntilQuiet(Now());
      Start s = Now();
      WheelNotch(true, false);
      record("wheel_zoomed", UntilQuiet(s));
      WheelNotch(false, false);
      UntilQuiet(Now());
      SendTo(bar, QEvent::MouseMove, ArrowOf(bar, true), Qt::NoButton, Qt::NoButton);
      UntilQuiet(Now());
      s = Now();
      ClickAt(bar, ArrowOf(bar, true));
      record("arrow_zoomed", UntilQuiet(s));
      SendTo(bar, QEvent::MouseMove, ArrowOf(bar, false), Qt::NoButton, Qt::NoButton);
      ClickAt(bar, ArrowOf(bar, false));
      UntilQuiet(Now());
    }
    rss = StatusMegabytes("VmRSS"), peak = StatusMegabytes("VmHWM");
    KeepMemoryMap();
#if defined(__GLIBC__)
    // What the heap holds at the end: in use (in its arenas and in blocks
    // mapped of their own), free between the blocks in use, and of the
    // kept outlines.
    const struct mallinfo2 heap = mallinfo2();
    state.counters["heap_used_MB"] = static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
    state.counters["heap_free_MB"] = static_cast<double>(heap.fordblks) / (1 << 20);
    // The resident size once the heap's free memory is given back (what an
    // idle tick does): what is left is in use, or not the heap's.
    malloc_trim(0);
    state.counters["rss_trimmed_MB"] = StatusMegabytes("VmRSS");
#endif
    state.counters["outlines_MB"] = static_cast<double>(OutlineCache::KeptBytes()) / (1 << 20);
    // What the pools of pictures of the backdrop's size and of the hover
    // marks' blocks keep free for the next ones.
    state.counters["pictures_free_MB"] = static_cast<double>(PictureMemory::FreeBytes()) / (1 << 20);
    state.counters["blocks_free_MB"] = static_cast<double>(PictureMemory::FreeBlockBytes()) / (1 << 20);
    // The lane's later rows: scrolls every way, quick notches, the zoom
    // watched, a large figure's drag, the listing.
    // QUILLORA_ROWS_MORE=0 leaves them out.
    if (qgetenv("QUILLORA_ROWS_MORE") != "0") LaneInputs::MoreRows(rows, repeats);
  }
  for (const auto& [name, values] : rows) state.counters[name] = Median(values);
  state.counters["open_ms"] = opened;
  state.counters["rss_MB"] = rss;
  state.counters["peak_MB"] = peak;
  state.counters["canvas_width"] = Control().width();
  state.counters["canvas_height"] = Control().height();
  // The window is left zoomed in: the next case opens its drawing again.
  built = -1;
  Finish(state);
}

// The table's mouse moves alone, on the user's drawing at the real window's
// size, the tool window shown (or on the generated drawing): move_cpu_ms as
// BM_TableRows gives it (150 moves on a clock of 40 ms, the CPU until the
// program is quiet, per move),
// with what the moves did: marks_per_move (the hover marks drawn), and
// tiles_per_move (the painted margin's tiles painted again). Then the same
// moves one at a time, each until the loop has nothing left:
// marking_cpu_ms for those that changed what is marked, plain_cpu_ms for
// the others (marking_share: the part of the moves that did); and again
// each after a pause of the clock's 40 ms (marking_paused_cpu_ms,
// plain_paused_cpu_ms), as on the clock.
void PerfSpan(const std::string& span, bool on);

void BM_TableMoves(benchmark::State& state) {
  using namespace tablerows;
  const auto elements = static_cast<int32_t>(state.range(0));
  // range(1): 3 the user's drawing at the real window's size, 0 the
  // generated one.
  const int64_t kind = state.range(1);
  if (kind == 3 && SharedDrawing(elements).isEmpty()) {
    state.SkipWithError("no user's drawing (they are unpacked from QUILLORA_DRAWINGS)");
    return;
  }
  std::vector<double> clocked, marks, tiles, marking[2], plain[2];
  for (auto _ : state) {
    if (!EnsureDrawing(elements, kind)) break;
    const QSize size = Control().size();
    Move(MoveAt(0, size));
    UntilQuiet(Now());
    const size_t marksBefore = DisplayList::MarksDrawn();
    const int64_t tilesBefore = DisplayList::MarginTilesPainted();
    const Start s = Now();
    PerfSpan("table_moves", true);
    MovesOnAClock(1, kMoves, kMoveGapMs, [&](int k) { return MoveAt(k, size); }, Qt::NoButton);
    clocked.push_back(UntilQuiet(s).cpuMs / kMoves);
    PerfSpan("table_moves", false);
    marks.push_back(double(DisplayList::MarksDrawn() - marksBefore) / kMoves);
    tiles.push_back(double(DisplayList::MarginTilesPainted() - tilesBefore) / kMoves);
    for (const int pause : {0, kMoveGapMs}) {
      Move(MoveAt(0, size));
      UntilQuiet(Now());
      const std::string span = pause > 0 ? "table_moves_paused" : "table_moves_straight";
      PerfSpan(span, true);
      for (int k = 1; k <= kMoves; ++k) {
        const TObject& o = *LayerModule::Current().SelectedObject;
        const auto was = std::make_pair(o.Type, o.Index);
        const size_t drawn = DisplayList::MarksDrawn();
        if (pause > 0) QThread::msleep(pause);
        const double cpu = ProcessCpuMs();
        Move(MoveAt(k, size));
        Settle();
        const double used = ProcessCpuMs() - cpu;
        const TObject& now = *LayerModule::Current().SelectedObject;
        const bool changed = std::make_pair(now.Type, now.Index) != was || DisplayList::MarksDrawn() != drawn;
        (changed ? marking : plain)[pause > 0].push_back(used);
      }
      PerfSpan(span, false);
      UntilQuiet(Now());
    }
  }
  state.counters["move_cpu_ms"] = Median(clocked);
  state.counters["marks_per_move"] = Median(marks);
  state.counters["tiles_per_move"] = Median(tiles);
  state.counters["marking_cpu_ms"] = Median(marking[0]);
  state.counters["plain_cpu_ms"] = Median(plain[0]);
  state.counters["marking_paused_cpu_ms"] = Median(marking[1]);
  state.counters["plain_paused_cpu_ms"] = Median(plain[1]);
  state.counters["marking_share"] =
      double(marking[0].size()) / double(std::max<size_t>(1, marking[0].size() + plain[0].size()));
  Finish(state);
}

// Moves of a pixel that stay where the last one was: over an empty spot
// (range(2) 0: two places a pixel apart where nothing is found) or over
// the same element (1: two such places on one element, found at both),
// back and forth, each move until the loop has nothing left, in the CPU
// of the whole process (cpu_per_move_ms). The places are the first such
// pair of pixels found across the view, on the user's drawings at the
// real window's size with the tool window shown (kind 3), or on the
// generated one (kind 0). stayed: the share of the moves that found what
// the first found.
void BM_MoveStaying(benchmark::State& state) {
  if (!EnsureDrawing(state)) return;
  const bool onElement = state.range(2) == 1;
  const QSize size = Control().size();
  auto marked = [] {
    const TObject& o = *LayerModule::Current().SelectedObject;
    return std::make_pair(o.Type, o.Index);
  };
  std::vector<QPoint> square;
  for (int y = 40; y < size.height() - 40 && square.empty(); y += 11)
    for (int x = 40; x < size.width() - 40 && square.empty(); x += 13) {
      const std::vector<QPoint> at{QPoint(x, y), QPoint(x + 1, y)};
      Move(at[0]);
      UntilNothingLeft();
      const auto first = marked();
      if ((first.first != ~uint64_t{0}) != onElement) continue;
      bool same = true;
      for (const QPoint& p : at) {
        Move(p);
        UntilNothingLeft();
        same = same && marked() == first;
      }
      if (same) square = at;
    }
  if (square.empty()) {
    state.SkipWithError("no such place in the view");
    return;
  }
  Move(square[0]);
  UntilNothingLeft();
  const auto first = marked();
  int k = 0;
  int64_t stayed = 0;
  double cpu = 0;
  for (auto _ : state) {
    const double before = ProcessCpuMs();
    Move(square[static_cast<size_t>(++k % 2)]);
    Settle();
    cpu += ProcessCpuMs() - before;
    stayed += marked() == first;
  }
  state.counters["cpu_per_move_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
  state.counters["stayed"] = benchmark::Counter(double(stayed), benchmark::Counter::kAvgIterations);
  // Whether each place finds what the walk of every element finds there,
  // reached from the other place.
  int agreed = 0;
  for (size_t k = 0; k < square.size(); ++k) {
    Move(square[(k + 1) % square.size()]);
    UntilNothingLeft();
    Move(square[k]);
    UntilNothingLeft();
    const auto seen = marked();
    HoverIndexOn = false;
    Move(square[(k + 1) % square.size()]);
    UntilNothingLeft();
    Move(square[k]);
    UntilNothingLeft();
    HoverIndexOn = true;
    agreed += marked() == seen;
  }
  state.counters["agreed"] = double(agreed) / double(square.size());
  Finish(state);
}

// A redraw of everything into the 1600 x 1200 backdrop, shown.
void BM_FullRedraw(benchmark::State& state) {
  if (!EnsureDrawing(state)) return;
  for (auto _ : state) {
    DisplayList::Invalidate();
    LiveCanvas().BackdropDrawed = false;
    Control().update();
    Settle();
  }
  Finish(state);
}

// A drag as the user makes it: the point near the middle pressed, then 100
// steps of 2 pixels onto new ground (down and to the right, one iteration
// back up and to the left), then the release; each iteration is one whole
// drag. first_step_ms is the wall time of the first step, step_cpu_ms the
// process's CPU per step over steps 6 to 100, release_ms the wall time of
// the release until the window and its menus are up to date (release_cpu_ms
// its CPU), outlined_per_step the figures outlined afresh per step and
// second_step_ms the wall time of the second step (where the still
// pictures begin), worst_step_ms that of the slowest of steps 3 to 100.
void BM_DragOnward(benchmark::State& state) {
  if (!EnsureDrawing(state)) return;
  const auto cpuNow = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
  };
  const QPoint start = PointToDrag();
  double first = 0, stepsCpu = 0, releaseWall = 0, releaseCpu = 0, worst = 0, second = 0;
  int64_t outlined = 0;
  int round = 0;
  constexpr int kSteps = 100;
  for (auto _ : state) {
    const int way = round++ % 2 == 0 ? 1 : -1;
    const QPoint from = way > 0 ? start : start + QPoint(2 * kSteps, kSteps);
    state.PauseTiming();
    Move(from);
    Press(from);
    state.ResumeTiming();
    QElapsedTimer t;
    t.start();
    DragTo(from + QPoint(2 * way, way));
    first += double(t.nsecsElapsed()) * 1e-6;
    for (int k = 2; k <= kSteps; ++k) {
      const double cpu = cpuNow();
      const int64_t made = OutlineCache::Made();
      t.restart();
      DragTo(from + QPoint(2 * k * way, k * way));
      const double wall = double(t.nsecsElapsed()) * 1e-6;
      if (k == 2) second += wall;
      if (k >= 3) worst = std::max(worst, wall);
      if (k >= 6) {
        stepsCpu += cpuNow() - cpu;
        outlined += OutlineCache::Made() - made;
      }
    }
    const double cpu = cpuNow();
    t.restart();
    Release(from + QPoint(2 * kSteps * way, kSteps * way));
    UntilNothingLeft();
    releaseWall += double(t.nsecsElapsed()) * 1e-6;
    releaseCpu += cpuNow() - cpu;
    state.PauseTiming();
    UndoModule::FinishHeldStep();
    state.ResumeTiming();
  }
  Finish(state);
  const double n = double(state.iterations());
  state.counters["first_step_ms"] = first / n;
  state.counters["step_cpu_ms"] = stepsCpu / (n * (kSteps - 5));
  state.counters["release_ms"] = releaseWall / n;
  state.counters["release_cpu_ms"] = releaseCpu / n;
  state.counters["outlined_per_step"] = double(outlined) / (n * (kSteps - 5));
  // What the kept outlines of the drawing's filled figures hold.
  state.counters["outlines_MB"] = double(OutlineCache::KeptBytes()) / 1e6;
  state.counters["outlined_figures"] = double(OutlineCache::KeptFigures());
  state.counters["second_step_ms"] = second / n;
  state.counters["worst_step_ms"] = worst;
}

// A zoom in within a session against the same zoom right after the drawing
// is opened: the user's drawing opened anew on the real window's size, Zoom +
// through the context menu about the middle, timed to its final picture (and
// the event loop's CPU until then), then, once the program is quiet, a wheel
// notch down (timed until the control is up to date: first_notch_ms, with
// the pixels it took from the margin), back up and Zoom =; then the session
// of `range(1)`, then the same zoom and notch again. The session: 0 nothing,
// 1 the real-window table's (150 moves, three drags of 100 steps each
// released and undone, three notches at zoom 1 down and up), 2 the drags
// released and not undone, 3 the drags and their Undos without the moves and
// notches, 4 the moves and notches alone. page_faults is the process's
// minor faults over the zoom to its final picture; forks and pages_made_own
// what PagesAfterFork saw and did (QUILLORA_OWN_PAGES=0 for the program
// without it).
// QUILLORA_PERF_CTL and QUILLORA_PERF_ACK name the control and answer
// fifos of a `perf record --control fifo:CTL,ACK -D -1`: the samples are
// taken over what QUILLORA_PERF_SPAN names alone ("zoom_fresh",
// "zoom_session", "notch_fresh", "notch_session", "table_moves": the
// clocked moves of BM_TableMoves; "table_moves_straight" and
// "table_moves_paused": its moves one at a time, straight after one another
// and each after the pause).
void PerfSpan(const std::string& span, bool on) {
  static const QByteArray ctl = qgetenv("QUILLORA_PERF_CTL"), ack = qgetenv("QUILLORA_PERF_ACK");
  if (ctl.isEmpty() || qgetenv("QUILLORA_PERF_SPAN") != QByteArray::fromStdString(span)) return;
  if (FILE* f = std::fopen(ctl.constData(), "w")) {
    std::fputs(on ? "enable\n" : "disable\n", f);
    std::fclose(f);
  }
  if (FILE* f = std::fopen(ack.constData(), "r")) {
    char line[16];
    if (!std::fgets(line, sizeof line, f)) line[0] = 0;
    std::fclose(f);
  }
}

void BM_ZoomInASession(benchmark::State& state) {
  using namespace tablerows;
  const auto elements = static_cast<int32_t>(state.range(0));
  const int64_t session = state.range(1);
  if (SharedDrawing(elements).isEmpty()) {
    state.SkipWithError("no user's drawing (they are unpacked from QUILLORA_DRAWINGS)");
    return;
  }
  const auto loopCpu = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
  };
  std::vector<double> finals[2], loops[2], notches[2], fromMargin[2], faults[2];
  const auto minorFaults = [] {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_minflt);
  };
  for (auto _ : state) {
    built = -1;
    if (!EnsureDrawing(elements, 3)) break;
    UntilQuiet(Now());
    const QSize size = Control().size();
    const QPoint middle(size.width() / 2, size.height() / 2);
    for (int after = 0; after < 2; ++after) {
      if (after == 1) {
        if (session == 1 || session == 4)
          MovesOnAClock(1, kMoves, kMoveGapMs, [&](int k) { return MoveAt(k, size); }, Qt::NoButton);
        if (session >= 1 && session <= 3) {
          const QPoint grip = PointToDrag();
          for (int r = 0; r < 3; ++r) {
            Move(grip);
            UntilQuiet(Now());
            Press(grip);
            for (int k = 1; k <= kDragSteps; ++k) DragTo(DragStepAt(grip, k));
            Release(DragStepAt(grip, kDragSteps));
            UntilQuiet(Now());
            if (session != 2) {
              App::DoMenu("EditUndo");
              UntilQuiet(Now());
            }
          }
        }
        if (session == 1 || session == 4) {
          Move(middle);
          for (int r = 0; r < 3; ++r) {
            WheelNotch(true, false);
            UntilQuiet(Now());
            WheelNotch(false, false);
            UntilQuiet(Now());
          }
        }
      }
      Move(middle);
      UntilQuiet(Now());
      QElapsedTimer t;
      t.start();
      const std::string when = after ? "_session" : "_fresh";
      PerfSpan("zoom" + when, true);
      const double cpu = loopCpu(), faulted = minorFaults();
      ThroughTheContextMenu(middle, "ZoomPlus");
      while (LiveCanvas().PaintsBehind()) QApplication::processEvents();
      PerfSpan("zoom" + when, false);
      faults[after].push_back(minorFaults() - faulted);
      finals[after].push_back(double(t.nsecsElapsed()) * 1e-6);
      loops[after].push_back(loopCpu() - cpu);
      UntilQuiet(Now());
      PerfSpan("notch" + when, true);
      t.restart();
      WheelNotch(true, false);
      Settle();
      PerfSpan("notch" + when, false);
      notches[after].push_back(double(t.nsecsElapsed()) * 1e-6);
      fromMargin[after].push_back(double(DisplayList::LastPixelsFromMargin()));
      UntilQuiet(Now());
      WheelNotch(false, false);
      UntilQuiet(Now());
      LaneInputs::BackToZoom1();
    }
  }
  for (int after = 0; after < 2; ++after) {
    const std::string when = after ? "_session" : "_fresh";
    state.counters["final_ms" + when] = Median(finals[after]);
    state.counters["loop_cpu_ms" + when] = Median(loops[after]);
    state.counters["first_notch_ms" + when] = Median(notches[after]);
    state.counters["notch_from_margin" + when] = Median(fromMargin[after]);
    state.counters["page_faults" + when] = Median(faults[after]);
  }
  state.counters["forks"] = double(PagesAfterFork::Forks());
  state.counters["pages_made_own"] = double(PagesAfterFork::PagesMadeOwn());
  built = -1;
  Finish(state);
}
}  // namespace

namespace interaction {
bool EnsureDrawing(benchmark::State& state) { return ::EnsureDrawing(state); }
void UntilNothingLeft() { ::UntilNothingLeft(); }
}  // namespace interaction

// A mouse move's CPU is the whole program's: the hover search on the main
// thread and whatever the repair of the marks puts on the others.
BENCHMARK(BM_MouseMove)->Apply(Cases)->MeasureProcessCPUTime();
BENCHMARK(BM_MouseMovePlainWalk)->Apply(Cases)->MeasureProcessCPUTime();
BENCHMARK(BM_HoverIndexBuild)->Args({100000, 0})->Args({100000, 3})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MouseOverLongPath)->Arg(5000)->Arg(20000)->Iterations(40)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_DragStep)->Apply(Cases);
BENCHMARK(BM_DragStepLongSegment)->Apply(Cases);
BENCHMARK(BM_DragStartAndRelease)->Apply(Cases);
BENCHMARK(BM_DragRelease)->Apply(Cases);
BENCHMARK(BM_DragReleaseLongSegment)->Apply(Cases);
BENCHMARK(BM_WheelNotch)->Apply(Cases);
BENCHMARK(BM_ScrollBarArrow)->Apply(Cases);
BENCHMARK(BM_ZoomStep)->Apply(CasesAndStacks);
BENCHMARK(BM_ZoomThroughMenu)->Apply(CasesAndStacks);
BENCHMARK(BM_WheelNotchBothWays)->Apply(ScrollCases);
BENCHMARK(BM_ScrollArrowBothWays)->Apply(ScrollCases);
BENCHMARK(BM_WheelNotchAfterIdle)->Apply(NotchCases)->Iterations(24);
BENCHMARK(BM_Press)->Apply(Cases);
BENCHMARK(BM_DragFirstSteps)->Apply([](benchmark::internal::Benchmark* b) {
  for (int dense : {0, 1})
    for (int n : {1000, 10000, 100000}) b->Args({n, dense, 0, 0});
  for (int kind : {2, 3})
    for (int n : {10000, 100000})
      for (int grip : {0, 1})
        for (int rested : {0, 1}) b->Args({n, kind, grip, rested});
  b->Unit(benchmark::kMillisecond)->UseRealTime();
});
BENCHMARK(BM_DragAfterPause)->Apply([](benchmark::internal::Benchmark* b) {
  // A quick drag (the button held 100-300 ms before the mouse moves) and
  // one after a pause of a second.
  for (int n : {10000, 100000})
    for (int grip : {0, 1})
      for (int held : {100, 150, 300, 1000}) b->Args({n, 2, grip, held});
  b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);
});
BENCHMARK(BM_DragAfterUndo)->Apply([](benchmark::internal::Benchmark* b) {
  for (int n : {10000, 100000})
    for (int grip : {0, 1}) b->Args({n, 3, grip, 150});
  b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);
});
BENCHMARK(BM_UndoDrag)->Apply(Cases);
BENCHMARK(BM_UndoDragAfterPause)->Args({10000, 2, 0, 1000})->Args({100000, 2, 0, 3000})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullRedraw)->Apply(CasesAndStacks);
BENCHMARK(BM_MoveStaying)->Apply([](benchmark::internal::Benchmark* b) {
  for (int kind : {0, 3})
    for (int n : {10000, 100000})
      for (int what : {0, 1}) b->Args({n, kind, what});
  b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(400);
});
BENCHMARK(BM_DragOnward)->Apply(Cases)->Iterations(4);
BENCHMARK(BM_TableRows)->Args({10000, 3})->Args({100000, 3})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZoomInASession)
    ->ArgsProduct({{10000, 100000}, {0, 1, 2, 3, 4}})
    ->Iterations(qEnvironmentVariableIsSet("QUILLORA_SESSION_ROUNDS") ? qEnvironmentVariableIntValue("QUILLORA_SESSION_ROUNDS") : 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TableMoves)->Args({10000, 3})->Args({100000, 3})->Args({10000, 0})->Args({100000, 0})->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  // QUILLORA_BENCH_SCREEN=WxH gives the offscreen platform a screen of that
  // size (800 x 600 unless set), as the real-window lane does (1600x1000):
  // where the tool window stands, beside the main window or over the
  // drawing, follows the screen.
  QTemporaryFile screenConfig;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    QByteArray platform = "offscreen";
    const QList<QByteArray> sides = qgetenv("QUILLORA_BENCH_SCREEN").split('x');
    if (sides.size() == 2 && sides[0].toInt() > 0 && sides[1].toInt() > 0 && screenConfig.open()) {
      screenConfig.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": )" + sides[0] +
                         R"(, "height": )" + sides[1] + R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
      screenConfig.flush();
      platform += ":configfile=" + QFile::encodeName(screenConfig.fileName());
    }
    qputenv("QT_QPA_PLATFORM", platform);
  }
  // The program's preferences and undo folder go to a folder of the run's own.
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  QTemporaryDir undo;
  UndoModule::AppTempoFolder = undo.path();
  // The menus brought up to date as the program does, the drag's included.
  RealWindow::UseProgramShell();
  // QUILLORA_KEYS_FROM=N: a layer's numbers that say what changed are worked
  // out on several threads from N entries on (for comparing thresholds).
  if (qEnvironmentVariableIsSet("QUILLORA_KEYS_FROM"))
    DisplayList::WorkOutNumbersSideBySideFrom(qEnvironmentVariable("QUILLORA_KEYS_FROM").toULong());
  // QUILLORA_PASS_OVER_HIDDEN=0: the repairs draw also the elements opaque
  // fills after them cover (for comparing).
  if (qEnvironmentVariable("QUILLORA_PASS_OVER_HIDDEN") == QLatin1String("0")) DisplayList::PassOverHidden(false);
  // --lane-points N: where bench/window_lane.py sends its inputs on the
  // window of the user's drawing of N elements.
  if (argc == 3 && QByteArray(argv[1]) == "--lane-points") return tablerows::PrintPoints(std::atoi(argv[2])) ? 0 : 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
