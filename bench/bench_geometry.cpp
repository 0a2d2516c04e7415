// Cost of the geometry primitives that every curve intersection and every
// redraw runs many times.
#include "geometry/Angles.h"
#include "geometry/TEchelle.h"
#include "geometry/TPt.h"

#include <benchmark/benchmark.h>

static void BM_SegSegIntersection(benchmark::State& state) {
  const TPtDbl A(0, 0), B(10, 0), M(5, -5), N(5, 5);
  TPtDbl I;
  for (auto _ : state) benchmark::DoNotOptimize(CGraphModule::SegSegIntersection(true, A, B, M, N, I));
}
BENCHMARK(BM_SegSegIntersection);

static void BM_ScalePoint(benchmark::State& state) {
  TEchelle E;
  TRect R;
  R.Set(0, 0, 1600, 1200);
  TRectDbl X;
  X.Set(-10, 10, -10, 10);
  E.Set(R, X, true);
  TPtDbl p(3.5, -2.25);
  for (auto _ : state) benchmark::DoNotOptimize(p.Scale(E));
}
BENCHMARK(BM_ScalePoint);

BENCHMARK_MAIN();
