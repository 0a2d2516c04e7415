#pragma once
// Reversing the element on which the canvas's context menu was opened.

namespace CGraphModule {
// Runs the SelectedObject of the current layer the other way: a segment, a
// curve or a circle or ellipse arc by its own Swap, a polygon or a path by
// each member's, in member order, the member list left as it is. Any other
// kind changes nothing. Takes no undo step: its caller has taken one.
void SwapElement();
}  // namespace CGraphModule
