#pragma once
// The commands behind the items of the canvas's context menu. Each acts on
// the element on which the menu was opened: the SelectedObject of the
// current layer, which the hover test leaves alone while the menu is open.
// The commands redraw `canvas` where they change what it shows.
#include <cstdint>

class TCanvas;

namespace CanvasCommands {
// ---- Arcs: the whole circle or ellipse and an arc of it -------------------
// Closing releases the arc's own end point and its connection point (those
// that nothing else uses) and ties the end back to the origin; opening makes
// a new end point a quarter of a turn on.
void CMCloseCircle(TCanvas& canvas);
void CMOpenCircle(TCanvas& canvas);
void CMCloseEllipse(TCanvas& canvas);
void CMOpenEllipse(TCanvas& canvas);

// ---- Opening a segment or a curve: a small gap near its middle -----------
void CMOpenSeg(TCanvas& canvas);
void CMOpenBez(TCanvas& canvas);

// ---- Direction ----------------------------------------------------------
// Reverses the element (a polygon or a path: each of its members), with an
// undo snapshot first.
void CMSwap(TCanvas& canvas);
// Reverses the running sense of a circle or an ellipse.
void CMChangeOrientation(TCanvas& canvas);

// ---- Text and lock dialogs ------------------------------------------------
// The text of a segment through the text dialog (see SegmentText.h). OK
// takes an undo snapshot, then writes the label; Cancel leaves the segment
// and its stroke as they were. Either way the tool in use ends and `canvas`
// is redrawn.
void CMAddText(TCanvas& canvas);
// Locks or unlocks a polygon, a path or a group (`type`: Polygone,
// PolyBezier or Group) through the lock dialog. OK takes an undo snapshot,
// then applies the box to the element and its members and shows the
// padlock of the tool window accordingly; Cancel changes nothing. No redraw.
void CMLockUnlock(TCanvas& canvas, uint64_t type);
}  // namespace CanvasCommands
