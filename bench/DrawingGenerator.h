#pragma once
// Large drawings for the benchmarks, built through the layer routines as a
// user's drawing would be: standalone points, segments with strokes, arrow
// heads and labels, circles and arcs of circles, ellipses and arcs of
// ellipses, curves, polygons and paths, spread over several layers.
#include <QString>
#include <cstdint>
#include <vector>

namespace DrawingGenerator {
// Headless set-up that a drawing needs: every module as a fresh start
// leaves it, with English texts, the factory colours and one live canvas
// whose backdrop is width x height pixels. Needs a QGuiApplication. With
// `undoFolder`, the undo snapshots go there, numbered from the first.
void SetUpCanvas(int width, int height, const QString* undoFolder = nullptr);

// Replaces the drawing with one of `elements` elements (a polygon or a path
// counts as one) spread evenly over `layers` drawing layers. The same
// arguments always give the same drawing.
void Build(int32_t elements, int32_t layers = 8);

// The same kinds of elements, but every one spanning a large part of the
// paper (from a sixth to a half of its height), so that each crosses
// hundreds of others: the worst case for a repair of what changed.
void BuildDense(int32_t elements, int32_t layers = 3);

// `figures` filled triangles, each of three points and three sides of its
// own, every one on the very same place of the paper (a third of its width
// across), filled opaque in one colour, one over the other on one layer:
// each hides all those below it but for their edges.
void BuildStacked(int32_t figures);

// Adds to every drawing layer `count` crossings: two segments that cross
// and the construction of their crossing point, spread over the paper.
void AddCrossings(int32_t count);

// A construction of `token` on the element slots `args` of the current
// layer, as the picking leaves it; its results are made at the next redraw.
int32_t AddConstruction(int32_t token, const std::vector<int32_t>& args);
}  // namespace DrawingGenerator
