/*
 * Toggles the orientation of a circle or an ellipse through its kind word, after storing an undo
 * step.
 */
#include "elements/ConicOrientation.h"

#include "elements/ConicShared.h"
#include "elements/TCircle.h"
#include "elements/TEllipse.h"
#include "strings/ParlanCanvasContainer.h"

namespace {
// Without a StoreUndoStep hook the orientation still changes, only with no undo step.
void ReverseWithUndo(TLayer& L, SlotKind& kind) {
  namespace P = ParlanCanvasContainer;
  // The snapshot is of the drawing before the change.
  if (CGraphModule::StoreUndoStep) CGraphModule::StoreUndoStep(P::StrUndoMess + P::CMChangeOrientation);
  Conic::ToggleOrientation(L, kind);
}
}  // namespace

void CGraphModule::ChangeOrientation(TLayer& L, TCircle& c) { ReverseWithUndo(L, c.Kind); }

void CGraphModule::ChangeOrientation(TLayer& L, TEllipse& e) { ReverseWithUndo(L, e.Kind); }
