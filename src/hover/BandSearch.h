#pragma once
// The rubber-band selection: what lies wholly inside the band in the current
// layer, marked Selected and listed in the current selection record.
#include "hover/TSelection.h"

#include <cstdint>
#include <memory>

class DrawingView;

namespace CGraphModule {
// What the last rubber-band drag step caught; none before the first band.
inline std::unique_ptr<TSelection> Selection;

// Marks Selected every live polygon, segment, circle, ellipse, path and
// curve of the current layer whose frame lies inside SelectionRect (edges
// included), clears the mark on the others, and lists them in Selection in
// that order of kinds; the sides of a polygon and the curves of a path are
// marked but the polygon or path stands for them in the list. When the
// number listed differs from the canvas's last count, the drawing is marked
// for a rebuild. Nothing while animations run.
void SearchSelectedObjects(DrawingView& canvas);
// Select All: the band laid over the whole paper, on, its frame shown, and
// what it catches marked and listed as a band dragged there leaves it, for
// the band's commands (Group, Delete, a move, a style) to act on.
void SelectWholePaper(DrawingView& canvas);
}  // namespace CGraphModule
