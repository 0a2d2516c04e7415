#pragma once
// The hover kept with the mouse when what lies under it changes without a
// move: the view scrolled or zoomed under it, or a key about to act on the
// element under it after the drawing changed. One hover state serves the
// mark, the tool window, the information line and the commands: each of
// these brings it up to the mouse's present place first, as a move would.
#include <Qt>
#include <cstdint>

class TCanvas;

namespace CGraphModule {
// Notes that the mouse is at control pixel (x, y) of `canvas`, kept as a
// place in its pane: the control itself moves in the pane with a scroll or
// a zoom, the mouse does not. The mouse is on the canvas again
// (MouseLeftCanvas is cleared).
void NoteMousePlace(const TCanvas& canvas, int32_t x, int32_t y);
// `canvas` goes: no place is kept for it.
void ForgetMousePlace(const TCanvas& canvas);
// The mouse has left the canvas (for the pane's margin round the paper, or
// another window); its last place is kept.
void NoteMouseGone(const TCanvas& canvas);
// The mouse's last place noted, in control pixels of `canvas` (outside the
// control when it was last seen on the pane's margin), and whether it is
// still on the canvas there; false when no place was noted on `canvas`.
bool LastMousePlace(const TCanvas& canvas, int32_t& x, int32_t& y, bool& onCanvas);
// Where the mouse is now in control pixels of `canvas`; false when it is
// not on the canvas.
bool MouseOnCanvas(const TCanvas& canvas, int32_t& x, int32_t& y);
// The view moved under a still mouse: the hover is worked out again where
// the mouse is in the new view, the information line and the tool window
// following; off the canvas the mark comes off. Nothing while the button
// is down.
void FollowMouse(TCanvas& canvas);
// Before a key acts on the element under the mouse: when the last search
// may no longer tell what lies there (the drawing, the view, the layer or
// the keys changed since), the mouse's place is searched again as a move
// there would.
void BringHoverUpToDate(TCanvas& canvas, Qt::KeyboardModifiers keys);
}  // namespace CGraphModule
