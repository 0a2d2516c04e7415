#pragma once
// Moving an element to another place of the current layer's drawing order.
#include <cstdint>

class TLayer;

namespace CGraphModule {
// Exchanges the place of element (kind, index) with that of the element at
// place newOrder: both list entries and both DrawingOrder fields change, no
// other place moves. The moved entry takes the kind's name in the language
// in use; the displaced one keeps its name. kind is one of Segment,
// Polygone, Circle, Ellipse, Bezier and PolyBezier. A place outside the
// list, an index outside its table or an element whose DrawingOrder does
// not name its own place changes nothing. No undo step, no redraw.
void SwapponsMod(uint64_t kind, int32_t newOrder, int32_t index);

// The DrawingOrder field of element (kind, index) of `layer`, kind compared
// as a whole word with the six kinds that have a place; null when there is
// no such live element.
int32_t* DrawingOrderField(TLayer& layer, uint64_t kind, int32_t index);
}  // namespace CGraphModule
