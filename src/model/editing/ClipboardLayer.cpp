#include "model/editing/ClipboardLayer.h"

#include "model/editing/TObject.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"

#include <cstdint>

namespace CGraphModule {
void ClipBoardEmptied() {
  ClipBoardEmpty = true;
  ShowClipBoardRect = false;
  TLayer* clip = LayerModule::ClipLayer;
  if (!clip || clip->CopiedObject.empty()) return;
  clip->CopiedObject.resize(1);
  if (TObject* entry = clip->CopiedObject.front().get()) {
    entry->Type = ~uint64_t{0};
    entry->Index = -1;
  }
}
}  // namespace CGraphModule
