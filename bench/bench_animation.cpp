// One pass of the animation loop on a large drawing: 100 of its elements
// (segments, circles, polygons and paths, spread over every layer) move along
// a segment, zoom and turn, and the live canvas is redrawn, as each timer step
// does while the animations run. A pass must fit in one frame (16 ms).
#include "BenchSupport.h"

#include "animation/AnimationClock.h"
#include "animation/AnimationCommands.h"
#include "animation/AnimationLoop.h"
#include "geometry/KindWord.h"
#include "layers/LayerModule.h"
#include "layers/LayerWalks.h"
#include "layers/TLayer.h"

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

// 100 animations over the drawing layers, each with a trajectory (a segment
// of its layer), a zoom pulse and a rotation; half of them back and forth.
void AddAnimations(int32_t total) {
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
      a.HasTraj = a.HasZoom = a.HasRotation = true;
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

void BM_AnimationPass(benchmark::State& state) {
  BenchSupport::EnsureDrawing(static_cast<int32_t>(state.range(0)));
  AnimationClock::SetSource([] { return gTicks; });
  AddAnimations(100);
  LayerModule::StartAnimatedObjects();
  AnimationLoop::Pass();  // the set-up of every animation
  for (auto _ : state) {
    gTicks += 1;  // one frame at 60 frames a second
    AnimationLoop::Pass();
  }
  LayerModule::StopAnimatedObjects();
  state.counters["elements"] = static_cast<double>(state.range(0));
  state.counters["animations"] = 100;
}
}  // namespace

BENCHMARK(BM_AnimationPass)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return BenchSupport::Run(argc, argv); }
