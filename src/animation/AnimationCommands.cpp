#include "animation/AnimationCommands.h"

#include "tools/ToolState.h"
#include "layers/LayerModule.h"
#include "layers/LayerWalks.h"
#include "layers/SlotTable.h"
#include "layers/TLayer.h"

int32_t CGraphModule::GetAnimatedIndex(uint64_t kind, int32_t index) {
  const TLayer* L = LayerModule::CurrentLayer;
  if (!L) return -1;
  for (int32_t i = 0, last = LayerWalks::LastSlot(L->AnimatedObject, L->AnimatedObjectIndex); i <= last; ++i) {
    const TAnim& a = SlotTable::Slot(L->AnimatedObject, i);
    if (!a.CanBeErased && a.ObjectKind == kind && a.ObjectIndex == index) return i;
  }
  return -1;
}

void CGraphModule::DoAnimate(uint64_t, int32_t) {}
void CGraphModule::DoEditAnimate(uint64_t, int32_t) {}
