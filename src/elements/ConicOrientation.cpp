#include "elements/ConicOrientation.h"

#include "elements/ConicShared.h"
#include "elements/TCircle.h"
#include "elements/TEllipse.h"
#include "strings/ParlanCanvasContainer.h"

namespace {
void ReverseWithUndo(SlotKind& kind) {
  namespace P = ParlanCanvasContainer;
  // The snapshot is of the drawing before the change.
  if (CGraphModule::StoreUndoStep) CGraphModule::StoreUndoStep(P::StrUndoMess + P::CMChangeOrientation);
  Conic::ToggleOrientation(kind);
}
}  // namespace

void CGraphModule::ChangeOrientation(TCircle& c) { ReverseWithUndo(c.Kind); }

void CGraphModule::ChangeOrientation(TEllipse& e) { ReverseWithUndo(e.Kind); }
