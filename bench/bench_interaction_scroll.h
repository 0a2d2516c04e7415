#pragma once
// What bench_interaction's files share: the drawing of a case, opened once
// for the cases that follow on it, and the event loop run until it has
// nothing left to do.
#include <benchmark/benchmark.h>

namespace interaction {
// The drawing of the case (args {elements, kind, ...}, see Cases in
// bench_interaction.cpp), or the case skipped when it is not at hand.
bool EnsureDrawing(benchmark::State& state);
// Runs the event loop until two rounds in a row find nothing to do and
// the zoom's painting behind the picture shown has ended.
void UntilNothingLeft();
}  // namespace interaction
