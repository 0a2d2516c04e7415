#pragma once
// The canvas's context menu. Building it is in two steps: reading the state
// that the menu depends on (which also does what a contextual click does to
// that state: the selection band goes off, and a band that caught a single
// element or group makes it the element under the mouse), then making the
// menu from that state alone, so that the menu of any state can be checked
// without a drawing.
#include "platform/MenuTree.h"

#include <QString>
#include <cstdint>

class TCanvas;

namespace CanvasCommands {
// The type of the element under the mouse when there is none.
inline constexpr uint64_t kNothingHovered = ~uint64_t{0};

struct MenuState {
  // A selection band is on the canvas, with what it caught.
  bool band = false;
  int32_t bandSelections = 0;
  bool bandCanCreateGroup = false;
  bool bandCanCompleteGroup = false;
  int32_t bandGroup = 0;  // the group its elements may complete
  bool bandHasOneChoice = false;
  // Tool mode 14 (multiple selection) and its shift-clicked elements.
  bool multipleSelection = false;
  int32_t multiSelected = 0;
  // The element under the mouse: its type constant and slot.
  uint64_t type = kNothingHovered;
  int32_t index = -1;
  bool animated = false;           // its kind word says it is animated
  int32_t animation = -1;          // the slot of its animation, -1 for none
  bool pointCalculated = false;    // a point that a construction computes
  int32_t pointFunctionToken = -1; // the token of that construction
  bool arc = false;                // a circle or an ellipse that is an arc
  int32_t pathCurves = 0;          // the curves of a path
  // Live elements of the current layer (polygon sides count as segments,
  // path curves as curves).
  int32_t points = 0, segments = 0, circles = 0, ellipses = 0, beziers = 0;
  // The clipboard and the copied style.
  bool clipboardEmpty = true;
  bool showClipboardRect = false;
  bool clipboardHoldsGroup = false;
  bool styleCopied = false;
};

// Reads the state for a contextual click on `canvas`, switching the band off
// (and, when it caught a single element or group, making that the element
// under the mouse; when it did not, leaving no element under the mouse).
MenuState ReadMenuState(TCanvas& canvas);

// The menu for `s`: every item named by its tag, titled by the module text
// of the language in force.
MenuTree ContextMenuFor(const MenuState& s);

// Runs the command of a chosen item, found by its tag without regard to
// letter case. False for a tag that names no command (a submenu's).
bool DispatchMenuAction(TCanvas& canvas, const QString& tag);
// Whether a tag names a command (without regard to letter case).
bool HasCommand(const QString& tag);
}  // namespace CanvasCommands
