#pragma once
// The element style command: the style of one element of the current layer
// edited in the stroke style dialog. After OK it takes an undo step, writes
// the edited style back into the element (for a polygon or a path into
// every member), moves the element in the drawing order when its order was
// changed, puts its zoom back to 1 when Reset zoom was pressed, makes the
// style the style of new elements and marks the layer modified. Cancel
// changes nothing.
#include <cstdint>

struct StrokeStyleFields;

namespace CGraphModule {
// kind is the element's bare type constant (Segment, Polygone, Circle,
// Ellipse, Bezier or PolyBezier, compared as a whole word); index its slot
// in the table of that kind. Any other kind loads and writes back nothing,
// but OK still takes the undo step and sets the style of new elements.
void SetElementStyle(int32_t index, uint64_t kind);

// The style of new elements becomes the dialog's; the stroke is always
// visible and never a drawing aid.
void TakeAsCurrentStyle(const StrokeStyleFields& f);
}  // namespace CGraphModule
