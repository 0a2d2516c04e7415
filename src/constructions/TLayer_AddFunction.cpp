// Adding a construction from its command: the undo snapshot its token takes,
// then the construction set up in the layer's table (TLayer::NewFunction).
#include "model/constructions/ConstructionCaptions.h"
#include "model/constructions/ConstructionTokens.h"
#include "document/UndoModule.h"
#include "model/layers/TLayer.h"

int32_t TLayer::AddFunction(int32_t token, int32_t /*kindLow*/) {
  // The alignment and the union take no snapshot of their own, nor does an
  // animation (its command takes one before it starts); a token outside the
  // table takes one like the others. The snapshot is taken before the slot
  // search, so it stays even when no slot is had.
  const ConstructionTokens::Row* row = ConstructionTokens::Find(token);
  const bool takesOne = !row || row->snapshot == ConstructionTokens::Snapshot::OnAdding;
  return NewFunction(token, takesOne && UndoModule::StoreCommandForUndo(ConstructionTokens::MenuCaption(token)));
}
