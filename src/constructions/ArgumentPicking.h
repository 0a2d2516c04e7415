#pragma once
// Picking the arguments of a construction on the canvas (tool mode 15): each
// press offers the element under the mouse (the current layer's
// SelectedObject, as the hover test left it) to the waiting construction of
// the current layer, which takes it or refuses it by the rule of its token.
// A refusal is silent; an accepted argument clicks. Once the last argument is
// in, the construction no longer waits, the tool ends and the drawing is
// redrawn, which evaluates the construction for the first time.
#include "model/constructions/ConstructionSnapshot.h"

#include <cstdint>

class TLayer;

namespace CGraphModule {
// Finds the lowest waiting construction of the current layer and offers it
// the candidate. False when none waits, else the answer of
// GetWaitingArgument; a caller ends the tool on False.
bool GetFunctionNextArgument();
// Offers the candidate to construction `index` of L, the current layer: true
// while it still waits (also after a press that changed nothing), false once
// it no longer does (complete, or abandoned in the parts dialog), and then
// the tool has ended and the drawing been redrawn. An argument taken, and
// the construction completed, mark L modified as any change does.
bool GetWaitingArgument(TLayer& L, int32_t index);
// The construction whose arguments are being picked has an undo snapshot of
// its own, so that cancelling it, or refusing it, goes back to that snapshot
// and leaves no step for a construction that was not made.
bool PickingTookSnapshot();
}  // namespace CGraphModule
