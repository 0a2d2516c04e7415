// What one mouse move costs the hover search as the drawing grows: the two
// measuring walks over the current layer (every point, then every segment,
// circle, ellipse and curve, points weighing a quarter), at many mouse
// positions spread over the backdrop. The same walks with the frame
// rejection turned off give the cost of measuring every element in full.
#include "BenchSupport.h"
#include "DrawingGenerator.h"

#include "model/HoverFrames.h"
#include "hover/HoverSearch.h"
#include "model/layers/LayerModule.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {
using BenchSupport::EnsureDrawing;
using BenchSupport::kBackdropHeight;
using BenchSupport::kBackdropWidth;
constexpr int kPositions = 256;

// The same mouse positions on every run, over the whole backdrop.
std::vector<TPt> MousePositions() {
  std::vector<TPt> at;
  uint64_t s = 12345;
  auto next = [&s](int range) {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int32_t>((s >> 33) % static_cast<uint64_t>(range));
  };
  for (int k = 0; k < kPositions; ++k) {
    const int32_t x = next(kBackdropWidth);
    at.emplace_back(x, next(kBackdropHeight));
  }
  return at;
}

void HoverWalks(benchmark::State& state, bool frames, bool dense = false) {
  const auto elements = static_cast<int32_t>(state.range(0));
  EnsureDrawing(elements, dense);
  const std::vector<TPt> at = MousePositions();
  const bool before = CGraphModule::HoverFrameRejection;
  CGraphModule::HoverFrameRejection = frames;
  for (auto _ : state) {
    for (const TPt& mouse : at) {
      CGraphModule::HoverCandidate c;
      CGraphModule::MeasurePoints(mouse, c);
      c.best /= 4.0;
      CGraphModule::MeasureCurves(mouse, 'X', c);
      benchmark::DoNotOptimize(c);
    }
  }
  CGraphModule::HoverFrameRejection = before;
  state.SetItemsProcessed(state.iterations() * kPositions);
  state.counters["elements"] = static_cast<double>(elements);
  // Seconds per mouse position.
  state.counters["per_position"] =
      benchmark::Counter(kPositions, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_HoverSearch(benchmark::State& state) { HoverWalks(state, true); }
void BM_HoverSearchMeasuringEverything(benchmark::State& state) { HoverWalks(state, false); }
// The dense drawing: every element spans a large part of the paper, so the
// frames of most of them hold the mouse wherever it is.
void BM_HoverSearchDense(benchmark::State& state) { HoverWalks(state, true, true); }

}  // namespace

BENCHMARK(BM_HoverSearch)->Apply(BenchSupport::ElementCounts);
BENCHMARK(BM_HoverSearchMeasuringEverything)->Apply(BenchSupport::ElementCounts);
BENCHMARK(BM_HoverSearchDense)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return BenchSupport::Run(argc, argv); }
