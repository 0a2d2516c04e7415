#pragma once
// What the backdrop showed before the last drag (used by the display list's
// own files and KeptAcrossReread.cpp only). The first repair of a drag keeps
// the backdrop's pixels as they stood, and from then on every repair that
// draws an item anew hands its former item here, the first time only: the
// record as it is, with those items put back, is the record those pixels
// were painted from. An Undo of that drag takes both back in place of what
// the backdrop shows then, so that its repair finds the drawing as it stood
// before the drag and paints little or nothing, instead of painting again
// every element that meets where the dragged ones were and go back to.
//
// Whatever else the drawing did meanwhile, the pixels and the record put
// back agree, and the repair paints what differs from them: the pair is
// given up only when they could no longer be matched to each other (a
// redraw of everything, a scroll or zoom, an element added, removed or
// reordered, a failed repair).
#include "geometry/TPt.h"
#include "render/DisplayListState.h"
#include "render/DragPictures.h"
#include "render/DisplayRecord.h"
#include "render/MarkOverlay.h"

#include <QImage>
#include <QRect>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class DrawingView;

namespace DisplayList::detail {
// A drag's first repair is about to change the record `s` and the backdrop
// of `canvas`: both are kept as they stand. Nothing is kept when something
// was painted outside the elements meanwhile (`strayFree` false).
void KeepBeforeDrag(DrawingView& canvas, const State& s, bool strayFree);

// The item at `place` is replaced (it was `was`; an entry, of the element of
// `type` in `slot`): kept when it is the first time since the drag began.
void ReplacedItem(const Place& place, const Item& was, uint64_t type, int32_t slot);

// A repair committed `s` (`rebuilt`: it laid entries of the record anew, at
// places they may not have stood): what was kept is given up when it no
// longer matches the record.
void AfterRepair(const State& s, bool rebuilt);

// What was kept goes (a redraw of everything, a scroll, a failed repair).
void ForgetBeforeDrag();

// Whether something is kept (for tests).
bool KeepsBeforeDrag();

// Puts what was kept in place of `s` and gives its pixels; false (and
// nothing changed) when nothing is kept or it does not match `s` and
// `backdrop`. What was kept goes either way.
bool TakeBeforeDrag(State& s, const QImage& backdrop, QImage& pixels);
}  // namespace DisplayList::detail
