// Commands whose cost grows with the number of members they handle, timed at
// 1,000, 10,000 and 100,000 members: Transform to polygon on a path of n
// curves, a band catching n segments, and Group elements on a multiple
// selection of n segments (whose clearing looks at every group member).
// Each should grow about tenfold from one count to the next.
#include "BenchSupport.h"
#include "DrawingGenerator.h"

#include "canvas/GraphModuleDefaults.h"
#include "editing/ClipboardCommands.h"
#include "editing/ShapeConversion.h"
#include "editing/TMultiSelection.h"
#include "geometry/KindWord.h"
#include "hover/BandSearch.h"
#include "hover/TSelection.h"
#include "layers/LayerModule.h"
#include "layers/TLayer.h"

#include <benchmark/benchmark.h>
#include <cmath>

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
}  // namespace

BENCHMARK(BM_TransformPathToPolygon)->Apply(BenchSupport::ElementCounts)->Iterations(1);
BENCHMARK(BM_BandOverSegments)->Apply(BenchSupport::ElementCounts)->Iterations(1);
BENCHMARK(BM_GroupElements)->Apply(BenchSupport::ElementCounts)->Iterations(1);

int main(int argc, char** argv) { return BenchSupport::Run(argc, argv); }
