#pragma once
// What the last search over the canvas found holds about the mouse: the
// elements that could be found anywhere in a box about where it looked,
// told from the hover index's cells, with what the answer stood on (the
// layer and its writes, the index, the view, the keys, the switches). A
// move within the box measures those alone, most often none (an empty
// spot) or the element found; when they find what is marked, the search,
// the marking and the repair it would make are passed over, the marks, the
// description and the element counts standing as they are. A move out of
// the box, or that finds something else there, makes the whole search.
#include "geometry/TPt.h"

class DrawingView;

namespace CGraphModule {
// Keeps what may be found about `mouse` (drawing pixels) of `canvas` under
// selection mode `mode`, once the search there has marked what it found.
// Nothing is kept while the index is not whole for the view, or the layer's
// journal says everything (writes are not marked then).
void KeepReach(const DrawingView& canvas, const TPt& mouse, char mode);
// Whether a search at `mouse` now would find and mark what the layer's
// selected object names, as HoverFoundUnderMouse says it was found: the
// answer kept still stands, and what it lists about the box measured at
// `mouse` finds the same.
bool FindsTheSame(const DrawingView& canvas, const TPt& mouse, char mode);
// What was kept no longer stands (a search off the canvas, one made while
// the view is painted behind, a mark taken off by other means).
void ForgetReach();
}  // namespace CGraphModule
