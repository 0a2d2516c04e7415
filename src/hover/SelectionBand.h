#pragma once
// The rubber band: the rectangle dragged on empty canvas with no tool, in
// drawing pixels, and its frame with its size in pixels, shown on the canvas
// control over the backdrop (never drawn into it). What the control shows is
// kept here; the control paints it after the backdrop.
#include "hover/KeyboardState.h"
#include "geometry/TRect.h"

#include <Qt>
#include <vector>

class QPainter;

namespace CGraphModule {
// The band, LeftTop its upper-left corner, as the drag handler stores it.
inline TRect SelectionRect;
// The band as it was last drawn; at first a rectangle no drag gives, so
// that the first band is always drawn.
inline TRect OldSelectionRect = [] {
  TRect r;
  r.Set(-10000, -10000, 10000, 10000);
  return r;
}();
// The band frames on the control since it was last shown from its backdrop,
// in control pixels, oldest first.
inline std::vector<TRect> BandsOnScreen;

// Draws the band's frame while a band is on: with Shift held it first makes
// SelectionRect square (by its width); then, when the band differs from the
// one last drawn, it wipes the frames drawn before (erase), puts the new one
// on the control and remembers it as OldSelectionRect.
void DrawASelectionRect(bool erase, Qt::KeyboardModifiers keys = KeysHeld());
// The control shows its backdrop again: no band frame is left on it.
void EraseSelectionBand();
// Whether band frames are on the control: the band is on and one was drawn.
bool SelectionBandShown();
// Paints the band frames on the control (the control's painter, control
// pixels): each outlined inside its rectangle in the selection-rectangle
// colour and pen size, its "width" "x" "height" standing on its top edge.
// Nothing once the band is off.
void PaintSelectionBand(QPainter& p);
}  // namespace CGraphModule
