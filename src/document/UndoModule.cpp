#include "document/UndoModule.h"

#include "elements/ConicOrientation.h"

void UndoModule::StoreForUndo() {
  if (!ActualHasChanged) return;
  ++NbrSnapshotsStored;
  if (CGraphModule::StoreUndoStep) CGraphModule::StoreUndoStep(CGraphModule::LastStroreForUndoMessage);
}

void UndoModule::RestoreFromUndo() {
  if (CGraphModule::RestoreUndoStep) CGraphModule::RestoreUndoStep();
}
