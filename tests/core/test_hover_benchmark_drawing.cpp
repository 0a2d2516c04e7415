// The hover search on the benchmark drawing (the one the speed is measured
// on): passing over elements by their frames finds, at thousands of mouse
// positions and with each modifier key, what measuring every element finds.
#include "DrawingGenerator.h"

#include "canvas/TCanvas.h"
#include "model/layers/LayerModule.h"
#include "test_hover_walks.h"

#include <gtest/gtest.h>

#include <random>

using namespace CGraphModule;

TEST(HoverOnTheBenchmarkDrawing, FramesFindWhatMeasuringEverythingFinds) {
  DrawingGenerator::SetUpCanvas(800, 600);
  DrawingGenerator::Build(900, 2);
  DrawingGenerator::AddCrossings(10);
  LayerModule::DrawLayers(CGraphModule::LiveCanvas());
  const TPt shift = LiveCanvas().Shift;
  std::mt19937 rng(17);
  std::uniform_int_distribution<int> x(0, 799), y(0, 599);
  int found = 0;
  for (int k = 0; k < 1200; ++k) {
    const TPt mouse(x(rng) + shift.x, y(rng) + shift.y);
    const char mode = "XSG"[k % 3];
    const HoverCandidate plain = MeasureWalks(mouse, mode, false);
    const HoverCandidate fast = MeasureWalks(mouse, mode, true);
    ASSERT_EQ(fast.kind, plain.kind) << "at " << mouse.x << "," << mouse.y << " mode " << mode;
    ASSERT_EQ(fast.index, plain.index) << "at " << mouse.x << "," << mouse.y << " mode " << mode;
    ASSERT_EQ(fast.best, plain.best) << "at " << mouse.x << "," << mouse.y << " mode " << mode;
    if (plain.kind != 0) ++found;
  }
  // The positions fall on elements more often than not in so dense a drawing.
  EXPECT_GT(found, 600);
}
