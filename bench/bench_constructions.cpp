// The constructions' pass of a redraw on the dense drawings with their
// constructions: after one free point moved (a drag step: only what the
// point reaches is evaluated), against a full evaluation of every
// construction (after an undo, an open, a new scale), and the working out of
// the graph that a structural change asks for.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSupport.h"
#include "DrawingGenerator.h"
#include "canvas/TCanvas.h"
#include "model/constructions/ConstructionGraph.h"
#include "model/constructions/TFunction.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "render/DisplayList.h"

using namespace CGraphModule;

namespace {
// Constructions per layer: one crossing for each hundred elements.
constexpr int32_t kElementsPerConstruction = 100;

// A construction of `token` on `args` of L, as the picking leaves it, made
// without the undo snapshot its command takes (a snapshot of the whole
// drawing for each would take longer than the measure).
int32_t Construct(TLayer& L, int32_t token, const std::vector<int32_t>& args) {
  const int32_t f = L.GetNewFunctionsIndex();
  if (f < 0) return f;
  L.SetFunction(f, token, L.Kind);
  TFunction& F = SlotTable::Slot(L.Functions, f);
  F.ArgumentElementsIndex = args;
  F.ArgumentElementsNbr = static_cast<int32_t>(args.size());
  F.Wait = false;
  return f;
}

int32_t Pt(TLayer& L, double x, double y) { return L.AddPoint(x, y, Point | Standard); }

// Two small segments that cross, and their crossing, spread over the paper.
void AddCrossings(TLayer& L, int32_t count, uint64_t seed) {
  for (int32_t c = 0; c < count; ++c) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    const double x = 5 + static_cast<double>(seed >> 40) / static_cast<double>(1ULL << 24) * 150;
    const double y = 5 + static_cast<double>((seed >> 16) & 0xFFFFFF) / static_cast<double>(1ULL << 24) * 110;
    const int32_t a = L.AddSegment(Pt(L, x, y), Pt(L, x + 2, y + 2), Segment | Standard);
    const int32_t b = L.AddSegment(Pt(L, x, y + 2), Pt(L, x + 2, y), Segment | Standard);
    Construct(L, 2, {a, b});
  }
}

// The point the drag moves, in the first layer: shared by two segments, one
// crossed by a third (a crossing construction), and a chain on that
// crossing: a segment from it, a perpendicular to that segment and its
// division into three.
struct Dragged {
  int32_t point = -1;
  TPtDbl at;
};

Dragged BuildChain(TLayer& L) {
  Dragged d;
  d.point = Pt(L, 80, 60);
  d.at = L.PointAt(d.point).PP;
  const int32_t a = L.AddSegment(d.point, Pt(L, 90, 62), Segment | Standard);
  L.AddSegment(d.point, Pt(L, 78, 70), Segment | Standard);
  const int32_t c = L.AddSegment(Pt(L, 84, 58), Pt(L, 86, 66), Segment | Standard);
  const int32_t crossing = Construct(L, 2, {a, c});
  LayerModule::DrawLayers(CGraphModule::LiveCanvas());  // the crossing makes its result
  const int32_t x = SlotTable::Slot(L.Functions, crossing).ResultatsIndex.at(0);
  const int32_t t = L.AddSegment(x, Pt(L, 100, 80), Segment | Standard);
  Construct(L, 18, {Pt(L, 70, 90), t});
  const int32_t divide = Construct(L, 21, {t});
  TFunction& D = SlotTable::Slot(L.Functions, divide);
  D.ArgumentElementsType.assign(1, Segment);
  D.IntArgumentsNbr = 1;
  D.IntArguments = {3};
  D.ResultatsNbr = 3;
  D.ResultatsIndex.assign(3, 0);
  D.ResultatsType.assign(3, static_cast<int32_t>(Point));
  LayerModule::DrawLayers(CGraphModule::LiveCanvas());
  return d;
}

// The dense drawing of `elements` elements with its constructions, built
// once per count; the point a drag moves.
Dragged EnsureDrawing(int32_t elements) {
  static int32_t built = -1;
  static Dragged dragged;
  if (built == elements) return dragged;
  DrawingGenerator::SetUpCanvas(BenchSupport::kBackdropWidth, BenchSupport::kBackdropHeight);
  DrawingGenerator::BuildDense(elements);
  for (int32_t k = 1; k <= LayerModule::LayersIndex; ++k)
    AddCrossings(*LayerModule::Layers[static_cast<size_t>(k)], elements / kElementsPerConstruction,
                 static_cast<uint64_t>(1000 + k));
  DisplayList::Invalidate();
  LayerModule::DrawLayers(CGraphModule::LiveCanvas());
  dragged = BuildChain(LayerModule::Current());
  built = elements;
  return dragged;
}

template <typename F>
void ForEachLayer(F&& f) {
  for (int32_t k = 1; k <= LayerModule::LayersIndex; ++k) f(*LayerModule::Layers[static_cast<size_t>(k)]);
}

int64_t Constructions() {
  int64_t n = 0;
  ForEachLayer([&](TLayer& L) { n += static_cast<int64_t>(ConstructionGraph::Of(L).Order().size()); });
  return n;
}

void Finish(benchmark::State& state, int64_t evaluated) {
  state.counters["elements"] = static_cast<double>(state.range(0));
  state.counters["constructions"] = static_cast<double>(Constructions());
  state.counters["evaluated"] = benchmark::Counter(static_cast<double>(evaluated), benchmark::Counter::kAvgIterations);
}

// One drag step of the model: the point moves and is marked, as the drag
// marks it, on journals the last redraw cleared; every layer's
// constructions' pass follows.
void BM_ConstructionsAfterPointMoved(benchmark::State& state) {
  const Dragged d = EnsureDrawing(static_cast<int32_t>(state.range(0)));
  TLayer& L = LayerModule::Current();
  ForEachLayer([](TLayer& layer) {
    layer.Changes.Clear();
    layer.RunConstructions();
  });
  int step = 0;
  int64_t evaluated = 0;
  for (auto _ : state) {
    ForEachLayer([](TLayer& layer) { layer.Changes.Clear(); });
    const double offset = 0.1 * (step++ % 2 == 0 ? 1 : -1);
    L.PointAt(d.point).PP.Set(d.at.xx + offset, d.at.yy + offset / 2);
    L.Changes.MarkPoint(d.point);
    ForEachLayer([&](TLayer& layer) {
      layer.RunConstructions();
      evaluated += static_cast<int64_t>(ConstructionGraph::Of(layer).LastEvaluated().size());
    });
  }
  L.PointAt(d.point).PP.Set(d.at);
  Finish(state, evaluated);
}

// The same step with every construction evaluated, as when everything is
// marked (and as every redraw did before).
void BM_ConstructionsFull(benchmark::State& state) {
  const Dragged d = EnsureDrawing(static_cast<int32_t>(state.range(0)));
  TLayer& L = LayerModule::Current();
  int step = 0;
  int64_t evaluated = 0;
  for (auto _ : state) {
    const double offset = 0.1 * (step++ % 2 == 0 ? 1 : -1);
    L.PointAt(d.point).PP.Set(d.at.xx + offset, d.at.yy + offset / 2);
    ForEachLayer([&](TLayer& layer) {
      layer.Changes.MarkEverything();
      layer.RunConstructions();
      evaluated += static_cast<int64_t>(ConstructionGraph::Of(layer).LastEvaluated().size());
    });
  }
  L.PointAt(d.point).PP.Set(d.at);
  Finish(state, evaluated);
}

// The graph of every layer worked out again, as after an element or a
// construction is added or deleted.
void BM_ConstructionGraphBuild(benchmark::State& state) {
  EnsureDrawing(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) ForEachLayer([](TLayer& layer) { ConstructionGraph::Of(layer).Build(layer); });
  Finish(state, 0);
}
}  // namespace

// In microseconds: a drag step's pass takes a few.
BENCHMARK(BM_ConstructionsAfterPointMoved)->Apply(BenchSupport::ElementCounts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConstructionsFull)->Apply(BenchSupport::ElementCounts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConstructionGraphBuild)->Apply(BenchSupport::ElementCounts)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return BenchSupport::Run(argc, argv); }
