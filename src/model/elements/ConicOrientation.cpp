/*
 * Runs the orientation command for circles and ellipses: both overloads hand the element's kind
 * word to one helper, which takes the undo snapshot first, if one can be taken, and only then
 * flips the direction.
 */
#include "model/elements/ConicOrientation.h"

#include "model/elements/ConicShared.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "strings/ParlanCanvasContainer.h"

namespace {
void ReverseWithUndo(TLayer& L, SlotKind& kind) {
  namespace P = ParlanCanvasContainer;
  // The snapshot is of the drawing before the change.
  if (CGraphModule::StoreUndoStep) CGraphModule::StoreUndoStep(P::StrUndoMess + P::CMChangeOrientation);
  Conic::ToggleOrientation(L, kind);
}
}  // namespace

void CGraphModule::ChangeOrientation(TLayer& L, TCircle& c) { ReverseWithUndo(L, c.Kind); }

void CGraphModule::ChangeOrientation(TLayer& L, TEllipse& e) { ReverseWithUndo(L, e.Kind); }
