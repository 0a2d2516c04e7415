#pragma once
// "Point properties...", "Segment properties..." and the like: the inspector
// on the element under the mouse. After OK the element's lock is written
// back from the window's check box (a point's own bit; an element's bit and
// those of its defining points, with the padlock of the tool window shown
// or hidden to match), and the coordinate system chosen becomes the next
// inspector's. Cancel changes nothing: the window has put the element's
// points back.
#include <cstdint>

class TCanvas;

namespace CanvasCommands {
// `type` is the element's type constant: Point, Segment, Circle, Ellipse or
// Bezier.
void CMGeoProp(TCanvas& canvas, uint64_t type);

// The same on the element (type, index) of the current layer, for callers
// that name the element themselves (the drawing listing makes its layer
// current first). An element that is not there, or that the view does not
// show, opens nothing. The edits the
// window made are one undo step after OK; OK also marks the layer modified.
void InspectElement(uint64_t type, int32_t index);
}  // namespace CanvasCommands
