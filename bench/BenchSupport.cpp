/*
 * Builds the shared benchmark drawing when the request changes and runs the registered benchmarks
 * under a Qt application that defaults to the offscreen platform.
 */
#include "BenchSupport.h"

#include "DrawingGenerator.h"

#include "canvas/TCanvas.h"
#include "render/DisplayList.h"
#include "model/layers/LayerModule.h"

#include <QGuiApplication>

void BenchSupport::ElementCounts(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

void BenchSupport::EnsureDrawing(int32_t elements, bool dense, int32_t crossings) {
  static int64_t built = -1;
  // Packs count, kind and crossings into one number: 10000 dense elements with 5 crossings give
  // 20001005. Keys stay distinct while crossings lies in 0..999.
  const int64_t key = (int64_t{elements} * 2 + (dense ? 1 : 0)) * 1000 + crossings;
  if (built == key) return;
  DrawingGenerator::SetUpCanvas(kBackdropWidth, kBackdropHeight);
  if (dense)
    DrawingGenerator::BuildDense(elements);
  else
    DrawingGenerator::Build(elements);
  if (crossings > 0) DrawingGenerator::AddCrossings(crossings);
  DisplayList::Invalidate();
  LayerModule::DrawLayers(CGraphModule::LiveCanvas());
  built = key;
}

int BenchSupport::Run(int argc, char** argv) {
  // Set before the QGuiApplication is built, whose constructor picks the platform plugin.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
