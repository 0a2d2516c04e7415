#pragma once
// Large drawings for the benchmarks, built through the layer routines as a
// user's drawing would be: standalone points, segments with strokes, arrow
// heads and labels, circles and arcs of circles, ellipses and arcs of
// ellipses, curves, polygons and paths, spread over several layers.
#include <cstdint>

namespace DrawingGenerator {
// Headless set-up that a drawing needs: English texts, the factory colours,
// one live canvas whose backdrop is width x height pixels, the graph
// module's defaults and a fresh layer stack. Needs a QGuiApplication.
void SetUpCanvas(int width, int height);

// Replaces the drawing with one of `elements` elements (a polygon or a path
// counts as one) spread evenly over `layers` drawing layers. The same
// arguments always give the same drawing.
void Build(int32_t elements, int32_t layers = 8);
}  // namespace DrawingGenerator
