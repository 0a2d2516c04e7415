// What the user feels while working on a large drawing: a redraw of
// everything (after a zoom or a scroll, and with nothing changed), one step
// of dragging a point shared by two segments with a construction that
// follows it, from the mouse event to the backdrop updated, and the memory
// the drawing takes.
#include "BenchSupport.h"
#include "DrawingGenerator.h"

#include "canvas/TCanvas.h"
#include "canvas/Paper.h"
#include "model/editing/TObject.h"
#include "geometry/KindWord.h"
#include "render/DisplayList.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <unistd.h>

using namespace CGraphModule;

namespace {
using BenchSupport::EnsureDrawing;
using BenchSupport::kBackdropHeight;
using BenchSupport::kBackdropWidth;

void Finish(benchmark::State& state) { state.counters["elements"] = static_cast<double>(state.range(0)); }

// A scroll or a zoom: every element is drawn anew.
void BM_RedrawAfterViewChange(benchmark::State& state) {
  EnsureDrawing(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    DisplayList::Invalidate();
    LiveCanvas().Draw(false);
  }
  Finish(state);
}

// The canvas asked to redraw when nothing changed (a hover passing from one
// kind of element to another with no mark to show, a window exposed).
void BM_RedrawUnchanged(benchmark::State& state) {
  EnsureDrawing(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) LiveCanvas().Draw(false);
  Finish(state);
}

// Zoomed in four times (a sixteenth of the drawing in view): a scroll by 40
// pixels, where the elements that stay outside the backdrop are not drawn,
// against a redraw of everything at that zoom.
void ScrollZoomedIn(benchmark::State& state, bool forget) {
  EnsureDrawing(static_cast<int32_t>(state.range(0)));
  TCanvas& canvas = LiveCanvas();
  TRectDbl quarter;
  quarter.Set(60, 100, 45, 75);
  canvas.AdjustScale(quarter);
  DisplayList::Invalidate();
  canvas.Draw(false);
  int step = 0;
  for (auto _ : state) {
    canvas.Shift = canvas.Shift + TPt(step++ % 2 == 0 ? 40 : -40, 0);
    if (forget) DisplayList::Invalidate();
    canvas.Draw(false);
  }
  canvas.AdjustScale(UserRect);
  DisplayList::Invalidate();
  canvas.Draw(false);
  Finish(state);
}
void BM_ScrollZoomedIn(benchmark::State& state) { ScrollZoomedIn(state, false); }
void BM_RedrawZoomedIn(benchmark::State& state) { ScrollZoomedIn(state, true); }

// A free point P shared by segments P-A and P-B; segment C-D crosses P-A,
// and a construction keeps their crossing.
struct DraggedPoint {
  int32_t point, construction, crossing;  // P, the construction, C-D
};
DraggedPoint AddDraggedPoint(TLayer& L) {
  const int32_t P = L.AddPoint(80.0, 60.0, Point | Standard);
  const int32_t a = L.AddSegment(P, L.AddPoint(90.0, 62.0, Point | Standard), Segment | Standard);
  L.AddSegment(P, L.AddPoint(78.0, 70.0, Point | Standard), Segment | Standard);
  const int32_t c = L.AddSegment(L.AddPoint(84.0, 58.0, Point | Standard), L.AddPoint(86.0, 66.0, Point | Standard),
                                 Segment | Standard);
  return {P, DrawingGenerator::AddConstruction(2, {a, c}), c};
}

// Point P shared by segments P-A and P-B; segment C-D crosses P-A, and a
// construction keeps their crossing. The mouse drags P one pixel at a time,
// back and forth, through the canvas's own drag handler.
void BM_DragSharedPoint(benchmark::State& state) {
  EnsureDrawing(static_cast<int32_t>(state.range(0)));
  TCanvas& canvas = LiveCanvas();
  TLayer& L = LayerModule::Current();
  const int32_t P = AddDraggedPoint(L).point;
  canvas.Draw(false);  // the construction makes its result

  L.SelectedObject->Set(Point, P);
  canvas.MouseDown = true;
  const int x0 = 800 - canvas.Shift.x, y0 = 600 - canvas.Shift.y;
  canvas.MousePosInCanvas.Set(x0, y0);
  int step = 0;
  int64_t repaired = 0, pixels = 0;
  for (auto _ : state) {
    // Out 40 pixels and back again.
    const int offset = (step / 40) % 2 == 0 ? step % 40 + 1 : 39 - step % 40;
    ++step;
    canvas.Event_MouseDrag(x0 + offset, y0 + offset / 2, Qt::NoModifier);
    if (DisplayList::LastRedrawRepaired()) ++repaired;
    for (const QRect& r : DisplayList::LastDamage()) pixels += int64_t{r.width()} * r.height();
  }
  canvas.MouseDown = false;
  canvas.DragIsOn = false;
  L.DeletePoint(P);
  Finish(state);
  state.counters["repaired"] = benchmark::Counter(static_cast<double>(repaired), benchmark::Counter::kAvgIterations);
  state.counters["pixels"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}

// The model work of one step of a drag on the dense drawing with its
// constructions (fifteen crossings a layer): a free point shared by two
// segments, one of them an argument of a crossing, moved by a pixel and the
// backdrop repaired; only the finding of what changed is timed (the
// constructions evaluated, the numbers worked out, what changed measured),
// not the painting. The second argument is 0 for a repair that works out
// the numbers of every element, as before the journals were trusted.
void BM_DragStepModelWork(benchmark::State& state) {
  EnsureDrawing(static_cast<int32_t>(state.range(0)), true, 15);
  DisplayList::TrustJournals(state.range(1) != 0);
  TCanvas& canvas = LiveCanvas();
  TLayer& L = LayerModule::Current();
  const auto [P, f, c] = AddDraggedPoint(L);
  canvas.Draw(false);  // the construction makes its result
  canvas.Draw(false);  // what the repair keeps of the layers' shape is built
  L.SelectedObject->Set(Point, P);
  int step = 0;
  size_t numbers = 0;
  for (auto _ : state) {
    const int dx = (step / 20) % 2 == 0 ? 1 : -1;
    ++step;
    canvas.ShiftHovered(TPt(dx, 0));
    canvas.Draw(false);
    numbers += DisplayList::LastNumbersWorkedOut();
    state.SetIterationTime(static_cast<double>(DisplayList::LastFindingNanoseconds()) * 1e-9);
  }
  L.DeleteFunction(f, 2);
  L.DeletePoint(P);
  L.DeletePoint(L.SegmentAt(c).Org);
  L.DeletePoint(L.SegmentAt(c).Ext);
  DisplayList::TrustJournals(true);
  canvas.Draw(false);
  Finish(state);
  state.counters["numbers"] = benchmark::Counter(static_cast<double>(numbers), benchmark::Counter::kAvgIterations);
}

void DragStepCounts(benchmark::internal::Benchmark* b) {
  for (int64_t trusted : {1, 0})
    for (int64_t n : {10000, 100000}) b->Args({n, trusted});
  // Only the finding is timed, the painting around it is not: a fixed
  // count of steps keeps the run short.
  b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);
}

int64_t ResidentBytes() {
  QFile f("/proc/self/statm");
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = f.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// The resident memory a drawing adds, built and drawn once (with what the
// canvas keeps of it), per element. Run it alone for a clean figure:
// --benchmark_filter=ResidentSize
void BM_ResidentSize(benchmark::State& state) {
  const auto elements = static_cast<int32_t>(state.range(0));
  DrawingGenerator::SetUpCanvas(kBackdropWidth, kBackdropHeight);
  DrawingGenerator::Build(0);
  DisplayList::Invalidate();
  LiveCanvas().Draw(false);
  const int64_t before = ResidentBytes();
  for (auto _ : state) {
    DrawingGenerator::Build(elements);
    DisplayList::Invalidate();
    LiveCanvas().Draw(false);
  }
  const int64_t after = ResidentBytes();
  Finish(state);
  state.counters["bytes_per_element"] = static_cast<double>(after - before) / elements;
}

}  // namespace

BENCHMARK(BM_RedrawAfterViewChange)->Apply(BenchSupport::ElementCounts);
BENCHMARK(BM_RedrawUnchanged)->Apply(BenchSupport::ElementCounts);
BENCHMARK(BM_DragSharedPoint)->Apply(BenchSupport::ElementCounts);
BENCHMARK(BM_DragStepModelWork)->Apply(DragStepCounts);
BENCHMARK(BM_ScrollZoomedIn)->Apply(BenchSupport::ElementCounts);
BENCHMARK(BM_RedrawZoomedIn)->Apply(BenchSupport::ElementCounts);
BENCHMARK(BM_ResidentSize)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return BenchSupport::Run(argc, argv); }
