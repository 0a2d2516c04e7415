#pragma once
// What every tool step shares: the point under the mouse as the last hover
// search left it, and the choice of the point a step takes.
#include "geometry/TPt.h"
#include "model/layers/LayerModule.h"
#include "model/PaintContext.h"

#include <cstdint>
#include <initializer_list>

class TLayer;

namespace ToolSteps {
// The point the last hover search found under the mouse in the current
// layer, or -1 when it found no point.
int32_t HoveredPoint();

// The point a step takes for a press at drawing pixel (x, y): the hovered
// point, unless it is one of `excluded` (then the press is refused); with no
// point hovered, a new point there (kind Point + Standard), unless
// `refuseAtPrevious` and the press is exactly at Previous.
struct Choice {
  bool ok = false;       // false: the press is refused
  int32_t index = -1;    // the point taken
  bool created = false;  // the step made it
};
Choice ChoosePoint(int32_t x, int32_t y, std::initializer_list<int32_t> excluded, bool refuseAtPrevious);

// Adds the role bits to a point's kind word.
void GiveRole(int32_t point, uint64_t bits);
// Draws a point of the current layer into the backdrop now.
void DrawPoint(int32_t point);
// Shows an element the step just made in the current layer now, evaluated
// first for the live view. The backdrop is repaired rather than the element
// painted over it: the repair paints it in its place in the drawing order,
// its points and everything a redraw of everything paints after it on top.
void RepairBackdropNow();
template <typename Element>
void DrawMade(Element& e) {
  TLayer& L = LayerModule::Current();
  const PaintContext ctx = PaintContext::Live(L);
  e.Evaluate(ctx, L);
  RepairBackdropNow();
}
// A point's position in drawing pixels.
TPt DrawingPixel(int32_t point);
}  // namespace ToolSteps
