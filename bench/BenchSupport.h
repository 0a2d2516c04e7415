#pragma once
// What every benchmark program shares: the element counts it measures at,
// the benchmark drawing built once per count, and its main function.
#include <benchmark/benchmark.h>
#include <cstdint>

namespace BenchSupport {
inline constexpr int kBackdropWidth = 1600, kBackdropHeight = 1200;

// 1,000, 10,000 and 100,000 elements, timed in milliseconds.
void ElementCounts(benchmark::internal::Benchmark* b);

// The benchmark drawing of `elements` elements (with `dense`, the dense
// drawing) on a 1600 x 1200 backdrop, drawn once (derived fields as after a
// redraw). Building takes longer than most measures: the drawing is built
// again only when the count or the kind changes. `crossings` adds that many
// crossings with their constructions to every layer (AddCrossings).
void EnsureDrawing(int32_t elements, bool dense = false, int32_t crossings = 0);

// Runs the benchmarks the command line selects, headless unless a platform
// is named.
int Run(int argc, char** argv);
}  // namespace BenchSupport
