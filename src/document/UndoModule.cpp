#include "document/UndoModule.h"

#include "elements/ConicOrientation.h"
#include "strings/ParlanCanvasContainer.h"

void UndoModule::StoreForUndo() {
  if (!ActualHasChanged) return;
  ++NbrSnapshotsStored;
  if (CGraphModule::StoreUndoStep) CGraphModule::StoreUndoStep(CGraphModule::LastStroreForUndoMessage);
}

void UndoModule::StoreCommandForUndo(const QString& commandText) {
  ActualHasChanged = true;
  CGraphModule::LastStroreForUndoMessage = ParlanCanvasContainer::StrUndoMess + commandText;
  StoreForUndo();
}

void UndoModule::RestoreFromUndo() {
  if (CGraphModule::RestoreUndoStep) CGraphModule::RestoreUndoStep();
}
