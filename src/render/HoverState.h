#pragma once
// What the hover search found under the mouse as a construction-argument
// candidate, whether its partner point is shown, and the switches and
// thresholds of the hover search and the rubber band.
#include <cstdint>

namespace CGraphModule {
inline uint64_t ArgKind = 0;       // Segment, Circle, Ellipse or Bezier
inline int32_t ArgIndex = -1;      // its slot in the current layer
inline bool ShowCompagnonPoint = false;  // the partner point is shown on request
// While set, mouse moves leave the element under the mouse as it is.
inline bool DontSearchForTheMoment = false;
// A rubber band is on: the last drag on empty canvas with no tool drew one.
inline bool SelectionRectIsOn = false;
// The hover search takes what it found only when its squared pixel distance
// (a quarter of it for a point) lies below this.
inline int32_t MoveSelection = 5;
// Where the last hover search over the canvas looked (control pixels), and
// the drawing's change count then: a press there after the drawing changed
// looks again before the tool takes it.
inline int32_t HoverSearchedX = -100000, HoverSearchedY = -100000;
inline uint64_t HoverSearchedChanges = 0;
// The element marked was found where the mouse was on the canvas, not by
// the search off the canvas that a redraw makes.
inline bool HoverFoundUnderMouse = false;
// The mouse left the canvas (for the menu bar, the tool window, another
// window) and has not moved on it since: the keys that act on the element
// under the mouse act on nothing, whatever a command may have named since.
inline bool MouseLeftCanvas = false;
}  // namespace CGraphModule
