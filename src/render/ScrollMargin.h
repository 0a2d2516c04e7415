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
#include <cstdint>
#include <memory>
#include <vector>

class DrawingView;

namespace DisplayList::detail {
struct State;

// Every tile goes.
void DropMargin();
// The tiles that `damage` (control pixels, as the record's frames) reaches
// go: their pixels may no longer be those of the drawing. `kept` numbers the
// pixels kept from before a repair that stand after this one (0: none; see
// RepairPixelsBefore.cpp): the repair that kept them keeps the tiles its
// damage reaches with them. `putBack` numbers the pixels this repair copied
// back (0: none): when those are the ones the tiles were kept with, the
// drawing is back as they were painted from, and they are held again in
// place of any painted since where that repair's damage reached.
void DamageMargin(const std::vector<QRect>& damage, uint64_t kept = 0, uint64_t putBack = 0);
// After a scroll has moved the backdrop's pixels: what of `exposed` the
// tiles hold is copied into the backdrop and taken out of `exposed`.
void FillFromMargin(DrawingView& canvas, State& s, QRegion& exposed);
// Whether the tiles held cover all of `region` (control pixels).
bool MarginHolds(const DrawingView& canvas, const State& s, const QRegion& region);
// The margin is painted on at the next rounds of the event loop, if it
// lacks anything.
void ScheduleMargin();

// A scroll shows at once what it keeps and what the tiles hold; what is
// left of `exposed` (control pixels) then is owed: painted the paper's
// colour now and filled afterwards from a strip painted for it first (each
// element meeting it drawn once), in the rounds of the event loop, each
// round yielding to input as the margin's painting does. `exposed` is emptied. Nothing is owed (`exposed` left to
// the repair) while the margin cannot be painted soon: an animation runs, a
// drag is on, or no margin is held.
void OweFromMargin(DrawingView& canvas, State& s, QRegion& exposed);
// What of the owed part the repair is to paint now (control pixels), taken
// out: the part the tiles could not be painted for, and (with `all`, a
// drag begun or an animation run) all of it.
QRegion TakeOwedForRepair(const DrawingView& canvas, bool all);
// The repair painted `damage` (control pixels): none of it is owed now.
void OwedPainted(const DrawingView& canvas, const QRegion& damage);
// The backdrop is painted whole: nothing is owed.
void ForgetOwed();

// Tiles set aside while the drawing is read back by an Undo (see
// KeptAcrossReread.h), with the view they were painted for.
struct MarginAside;
struct MarginAsideGone {
  void operator()(MarginAside* aside) const;
};
using HeldMargin = std::unique_ptr<MarginAside, MarginAsideGone>;
// The tiles held now, taken out.
HeldMargin TakeMarginAside();
// A drag begins: the tiles held now are kept for an Undo of it (they share
// their pixels with the held ones until a repair takes those away).
void KeepMarginBeforeDrag();
void ForgetMarginBeforeDrag();
// The tiles kept when the last drag began, taken out; null when none.
HeldMargin TakeMarginBeforeDrag();
// `held` is held again when it was painted for the view `unscrolled` (but
// for its scroll), and dropped otherwise: the record and the pixels it was
// painted with were taken back, and the repair that follows takes away the
// tiles that what the read changed reaches.
void PutMarginBack(HeldMargin held, uint64_t unscrolled);
}  // namespace DisplayList::detail
