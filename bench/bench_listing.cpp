// What the listing of the drawing costs as the drawing grows: the lines of
// every layer made from the tables (the View menu's listing, before the
// window shows it), and the RTF of that listing as a save writes it.
#include "BenchSupport.h"
#include "DrawingGenerator.h"

#include "listing/ListingRtf.h"
#include "listing/ListingWriter.h"

#include <benchmark/benchmark.h>

namespace {
using BenchSupport::EnsureDrawing;

void BM_ListingMade(benchmark::State& state) {
  EnsureDrawing(static_cast<int32_t>(state.range(0)));
  size_t lines = 0;
  for (auto _ : state) {
    const DrawingListing l = CGraphModule::MakeDrawingListing();
    lines = l.lines.size();
    benchmark::DoNotOptimize(lines);
  }
  state.counters["elements"] = static_cast<double>(state.range(0));
  state.counters["lines"] = static_cast<double>(lines);
}

void BM_ListingRtf(benchmark::State& state) {
  EnsureDrawing(static_cast<int32_t>(state.range(0)));
  const DrawingListing l = CGraphModule::MakeDrawingListing();
  size_t bytes = 0;
  for (auto _ : state) {
    const QByteArray rtf = ListingRtf::Make(l, "DejaVu Sans", 10, Qt::black);
    bytes = static_cast<size_t>(rtf.size());
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["elements"] = static_cast<double>(state.range(0));
  state.counters["bytes"] = static_cast<double>(bytes);
}
}  // namespace

BENCHMARK(BM_ListingMade)->Apply(BenchSupport::ElementCounts);
BENCHMARK(BM_ListingRtf)->Apply(BenchSupport::ElementCounts);

int main(int argc, char** argv) { return BenchSupport::Run(argc, argv); }
