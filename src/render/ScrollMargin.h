#pragma once
// The painted margin round the view (used by the display list's own files
// only): tiles of the paper beyond each edge of the backdrop, painted while
// the user is idle, so that a scroll uncovers pixels already painted and
// paints at once only what was never painted.
//
// The tiles are placed on the paper (drawing pixels), not on the control:
// a scroll moves nothing of them. Each holds what a redraw of everything
// would paint there, for the drawing as the display list's record says it
// stands; a repair takes away every tile that its damage reaches, and a
// change of the view other than its scroll, a redraw of everything or the
// record laid aside (an Undo) takes them all away. A tile is painted as a
// repair after a scroll paints, from the evaluations the elements hold for
// the view: a tile that an element not evaluated since it changed (or lost
// its mark) reaches, a marked point or the partner point of a hovered
// argument is not painted, and those parts come into view painted by the
// repair.
#include <QRect>
#include <QRegion>
#include <vector>

class DrawingView;

namespace DisplayList::detail {
struct State;

// Every tile goes.
void DropMargin();
// The tiles that `damage` (control pixels, as the record's frames) reaches
// go: their pixels may no longer be those of the drawing.
void DamageMargin(const std::vector<QRect>& damage);
// A repair that only showed hover marks over the backdrop and took others
// off (see MarkOverlay): the drawing beneath the marks is as it was.
// `marked`: the frames of the elements whose marks show now, `unmarked`:
// of those whose marks went (control pixels). The tiles the marks reach
// are set aside, the others kept, and none is painted again.
void MarksOverMargin(const std::vector<QRect>& marked, const std::vector<QRect>& unmarked);
// After a scroll has moved the backdrop's pixels: what of `exposed` the
// tiles hold is copied into the backdrop and taken out of `exposed`.
void FillFromMargin(DrawingView& canvas, State& s, QRegion& exposed);
// The margin is painted on at the next rounds of the event loop, if it
// lacks anything.
void ScheduleMargin();
}  // namespace DisplayList::detail
