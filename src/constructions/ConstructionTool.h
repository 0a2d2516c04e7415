#pragma once
// The canvas side of the constructions: starting one on the element under
// the mouse, the presses of tool mode 15 that pick its arguments, and the
// help line of each step.
#include <QString>
#include <cstdint>

namespace CGraphModule {
// What every construction command does: ends the tool in use, adds a
// construction of `token` to the current layer with the element under the
// mouse as its argument 0 (and, for a division or an animation, that
// element's type), and puts the canvas into tool mode 15 with the help line
// of the next step. A division asks for its number of parts at once. Any
// other construction left waiting in the layer is abandoned first, so that
// the presses go to this one. The slot, or -1 when none could be had.
int32_t StartConstruction(int32_t token);

// A press in tool mode 15: offered to the waiting construction of the
// current layer; the tool ends once none waits.
void DoMouseFunction();

// Shows `text` (a module property, read when shown) as the help line of the
// tool window.
void ShowHelpLine(const QString& text);

// The help line that asks for the next argument after argument 0.
const QString& FirstHelpLine(int32_t token);
}  // namespace CGraphModule
