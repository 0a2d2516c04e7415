// What the user feels on the real window: the program's main window opened
// offscreen, the benchmark drawing or a dense one (every element spanning a
// large part of the paper) on a 1600 x 1200 paper, and synthetic events sent
// to the real canvas control: mouse moves over the drawing, a point dragged
// pixel by pixel, the press, first move and release of a drag, the wheel, a
// scroll-bar arrow and the zoom commands. Each time runs from the event to
// the backdrop and the control being up to date (the pending paint done).
#include "DrawingGenerator.h"
#include "RealWindow.h"

#include "app/App_Menus.h"
#include "app/MW.h"
#include "canvas/TCanvas.h"
#include "canvas/ui/CGraph.h"
#include "canvas/ui/CanvasWidget.h"
#include "document/HeldUndoStep.h"
#include "document/UndoSnapshots.h"
#include "model/editing/TObject.h"
#include "model/elements/TBezier.h"
#include "model/elements/TPolyBezier.h"
#include "model/elements/TSegment.h"
#include "model/ViewSwitches.h"
#include "geometry/KindWord.h"
#include "hover/HoverIndex.h"
#include "hover/HoverSearch.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "render/DisplayList.h"
#include "render/DragPictures.h"
#include "platform/OutlineCache.h"
#include "canvas/Paper.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>

using namespace CGraphModule;

namespace {
using namespace RealWindow;

// The window opened once; the drawing replaced when the case changes.
// `kind` 0 is the benchmark drawing, 1 the dense one, 2 a user's drawing
// (another writer's, opened through the program's open on a laptop's
// window); false when that drawing is not at hand.
bool EnsureDrawing(int32_t elements, int64_t kind) {
  static int64_t built = -1;
  Open();
  const int64_t key = elements * 4 + kind;
  if (built == key) return true;
  if (kind == 2) {
    const QString path = SharedDrawing(elements);
    if (path.isEmpty()) return false;
    NewDrawing();
    OpenAndSettle(path, QSize(kLaptopWidth, kLaptopHeight));
  } else {
    MW::Instance().resize(kPaperWidth + 120, kPaperHeight + 160);
    NewDrawing();
    if (kind == 1)
      DrawingGenerator::BuildDense(elements);
    else
      DrawingGenerator::Build(elements);
    Settle();
    LiveCanvas().UpdateDrawing();
  }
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
// drawings of about 10,000 and 100,000 elements.
void Cases(benchmark::internal::Benchmark* b) {
  for (int dense : {0, 1})
    for (int n : {1000, 10000, 100000}) b->Args({n, dense});
  for (int n : {10000, 100000}) b->Args({n, 2});
  b->Unit(benchmark::kMillisecond)->UseRealTime();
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
  c.UpdateDrawing();
  UntilNothingLeft();
  const QPoint onto(left + 10 * 20 + 10, top + 100), off(left + along * 20 + 80, top);
  Move(off);
  int64_t marked = 0;
  int k = 0;
  for (auto _ : state) {
    Move(k++ % 2 == 0 ? onto : off);
    marked += L.SelectedObject && L.SelectedObject->Type == PolyBezier;
  }
  state.counters["curves"] = static_cast<double>(curves);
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
// hover search takes it.
QPoint PointToDrag() { return PointNear(QPoint(Control().width() / 2, Control().height() / 2)); }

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
      for (int zoom : {0, 2}) b->Args({n, 2, zoom, sideways});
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

// The first steps of a drag, as the user meets them when the point starts
// to move: the press is not timed, the first five steps are (first_step_ms:
// the first alone); the release after is not.
void BM_DragFirstSteps(benchmark::State& state) {
  if (!EnsureDrawing(state)) return;
  const QPoint start = PointToDrag();
  double first = 0;
  int step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QPoint from = start + QPoint(step % 2 * 5, 0);
    const int way = step++ % 2 == 0 ? 1 : -1;
    Move(from);
    Press(from);
    state.ResumeTiming();
    QElapsedTimer t;
    t.start();
    DragTo(from + QPoint(way, 0));
    first += double(t.nsecsElapsed()) * 1e-6;
    for (int k = 2; k <= 5; ++k) DragTo(from + QPoint(way * k, 0));
    state.PauseTiming();
    Release(from + QPoint(way * 5, 0));
    UndoModule::FinishHeldStep();
    state.ResumeTiming();
  }
  Finish(state);
  state.counters["first_step_ms"] = benchmark::Counter(first, benchmark::Counter::kAvgIterations);
}

// Edit > Undo through the menu's dispatch after a drag of a point (the
// drag, its release and the writing of its step not timed), until the
// backdrop and the control are up to date.
void BM_UndoDrag(benchmark::State& state) {
  if (!EnsureDrawing(state)) return;
  const QPoint start = PointToDrag();
  Repairs repairs;
  for (auto _ : state) {
    state.PauseTiming();
    Move(start);
    Press(start);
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
}  // namespace

// A mouse move's CPU is the whole program's: the hover search on the main
// thread and whatever the repair of the marks puts on the others.
BENCHMARK(BM_MouseMove)->Apply(Cases)->MeasureProcessCPUTime();
BENCHMARK(BM_MouseMovePlainWalk)->Apply(Cases)->MeasureProcessCPUTime();
BENCHMARK(BM_MouseOverLongPath)->Arg(5000)->Arg(20000)->Iterations(4)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_DragStep)->Apply(Cases);
BENCHMARK(BM_DragStepLongSegment)->Apply(Cases);
BENCHMARK(BM_DragStartAndRelease)->Apply(Cases);
BENCHMARK(BM_DragRelease)->Apply(Cases);
BENCHMARK(BM_DragReleaseLongSegment)->Apply(Cases);
BENCHMARK(BM_WheelNotch)->Apply(Cases);
BENCHMARK(BM_ScrollBarArrow)->Apply(Cases);
BENCHMARK(BM_ZoomStep)->Apply(Cases);
BENCHMARK(BM_ZoomThroughMenu)->Apply(Cases);
BENCHMARK(BM_WheelNotchBothWays)->Apply(ScrollCases);
BENCHMARK(BM_ScrollArrowBothWays)->Apply(ScrollCases);
BENCHMARK(BM_WheelNotchAfterIdle)->Apply(NotchCases)->Iterations(24);
BENCHMARK(BM_Press)->Apply(Cases);
BENCHMARK(BM_DragFirstSteps)->Apply(Cases);
BENCHMARK(BM_UndoDrag)->Apply(Cases);
BENCHMARK(BM_FullRedraw)->Apply(Cases);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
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
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
