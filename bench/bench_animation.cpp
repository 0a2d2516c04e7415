// One pass of the animation loop on a large drawing: 100 of its elements
// (segments, circles, polygons and paths, spread over every layer) move along
// a segment, zoom and turn (or only turn), and the live canvas is repaired
// where they changed, as each timer step does while the animations run; and
// the steps alone, without the redraw. A pass should fit in one frame
// (16 ms); the counters say how much of the backdrop was painted anew.
#include "BenchSupport.h"

#include "model/animation/AnimationClock.h"
#include "animation/AnimationCommands.h"
#include "animation/AnimationLoop.h"
#include "model/animation/AnimationTable.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "render/DisplayList.h"

#include <benchmark/benchmark.h>

using namespace CGraphModule;

namespace {
int32_t gTicks = 0;

// The first `count` live elements of `table`, lowest slots first.
template <typename T>
std::vector<int32_t> LiveSlots(const Table<T>& table, int32_t highest, size_t count) {
  std::vector<int32_t> found;
  for (int32_t i = 0; i <= LayerWalks::LastSlot(table, highest) && found.size() < count; ++i)
    if (!IsOfKind(table[static_cast<size_t>(i)]->Kind, CanbeDeleted)) found.push_back(i);
  return found;
}

// 100 animations over the drawing layers, each with a rotation and, when
// `moving`, a trajectory (a segment of its layer) and a zoom pulse; half of
// them back and forth.
void AddAnimations(int32_t total, bool moving) {
  const int32_t layers = LayerModule::LayersIndex;
  int32_t made = 0;
  for (int32_t k = 1; k <= layers && made < total; ++k) {
    TLayer& L = *LayerModule::Layers[static_cast<size_t>(k)];
    const auto share = static_cast<size_t>((total - made + (layers - k)) / (layers - k + 1));
    std::vector<std::pair<uint64_t, int32_t>> picked;
    const std::vector<int32_t> segments = LiveSlots(L.Segments, L.SegmentsIndex, share + 1);
    for (int32_t s : std::vector<int32_t>(segments.begin() + 1, segments.end())) picked.push_back({Segment, s});
    for (int32_t c : LiveSlots(L.Circles, L.CirclesIndex, share / 4)) picked.push_back({Circle, c});
    for (int32_t g : LiveSlots(L.Polygones, L.PolygonesIndex, share / 4)) picked.push_back({Polygone, g});
    for (int32_t p : LiveSlots(L.PolyBeziers, L.PolyBeziersIndex, share / 4)) picked.push_back({PolyBezier, p});
    picked.resize(std::min(picked.size(), share));
    for (size_t i = 0; i < picked.size(); ++i) {
      const int32_t n = L.AddAnimatedObject();
      TAnim& a = SlotTable::Slot(L.AnimatedObject, n);
      a.ObjectKind = picked[i].first;
      a.ObjectIndex = picked[i].second;
      a.HasRotation = true;
      a.HasTraj = a.HasZoom = moving;
      a.AltZoom = a.AltRot = i % 2 == 0;
      a.TrajectoryKind = Segment;
      a.TrajectoryIndex = segments.front();
      a.PeriodDurationTraj = 5;
      a.PeriodDurationZoom = 3;
      a.PeriodDurationRotation = 4;
      a.ZoomInitial = 1.0;
      a.IndexDuCalque = L.IndexDuCalque;
      a.CanBeErased = false;
      ++made;
    }
  }
}

// Elements moving, zooming and turning all over the paper (range 1 = 1), or
// turning in place (0).
void BM_AnimationPass(benchmark::State& state) {
  BenchSupport::EnsureDrawing(static_cast<int32_t>(state.range(0)));
  AnimationClock::SetSource([] { return gTicks; });
  CGraphModule::DeleteAnimations();
  AddAnimations(100, state.range(1) == 1);
  LayerModule::StartAnimatedObjects();
  AnimationLoop::Pass();  // the set-up of every animation
  int64_t repaired = 0, pixels = 0;
  for (auto _ : state) {
    gTicks += 1;  // one frame at 60 frames a second
    AnimationLoop::Pass();
    if (DisplayList::LastRedrawRepaired()) ++repaired;
    for (const QRect& r : DisplayList::LastDamage()) pixels += int64_t{r.width()} * r.height();
  }
  LayerModule::StopAnimatedObjects();
  state.counters["elements"] = static_cast<double>(state.range(0));
  state.counters["animations"] = 100;
  state.counters["repaired"] = benchmark::Counter(static_cast<double>(repaired), benchmark::Counter::kAvgIterations);
  state.counters["pixels"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}

// The steps alone (moving, zooming and turning): every layer steps its
// animations, nothing is drawn.
void BM_AnimationSteps(benchmark::State& state) {
  BenchSupport::EnsureDrawing(static_cast<int32_t>(state.range(0)));
  AnimationClock::SetSource([] { return gTicks; });
  CGraphModule::DeleteAnimations();
  AddAnimations(100, true);
  LayerModule::StartAnimatedObjects();
  AnimationLoop::Pass();
  for (auto _ : state) {
    gTicks += 1;
    for (int32_t k = 1; k <= LayerModule::LayersIndex; ++k) LayerModule::Layers[static_cast<size_t>(k)]->RunAnimations();
  }
  LayerModule::StopAnimatedObjects();
  state.counters["elements"] = static_cast<double>(state.range(0));
}
}  // namespace

BENCHMARK(BM_AnimationPass)->Args({10000, 1})->Args({10000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnimationSteps)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return BenchSupport::Run(argc, argv); }
