#include "model/ModifiedIndicator.h"

#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/MetaFileVersion.h"
#include "model/layers/TLayer.h"
#include "platform/Shell.h"

bool CGraphModule::ModifIndicatorRefresh() {
  using namespace CGraphModule;
  bool modified = false;
  for (size_t i = 1; i < LayerModule::Layers.size(); ++i) {
    const TLayer& L = *LayerModule::Layers[i];
    if (L.Modified && !IsOfKind(L.Kind, CanbeDeleted)) modified = true;
  }
  if (!modified) return false;
  // A background picture is a change of its own, even on an empty drawing.
  if (LayerModule::BackGroundPicture) return true;
  // Runs on every change: the emptiness test must not recount the drawing.
  for (size_t i = 1; i < LayerModule::Layers.size(); ++i)
    if (LayerModule::Layers[i]->HasLiveContent()) return true;
  return false;
}

void CGraphModule::ModifIndicatorReset() {
  for (size_t i = 1; i < LayerModule::Layers.size(); ++i) {
    TLayer& L = *LayerModule::Layers[i];
    if (!IsOfKind(L.Kind, CanbeDeleted)) L.Modified = false;
  }
  App::SomeThingHasChanged = false;
  ShellModule::Get().AdjustMenus();
}

void CGraphModule::ModifIndicatorMark() {
  // As a layer's own change: the animation steps leave the indicator alone.
  if (LayerModule::AnimationIsLaunched) return;
  for (size_t i = 1; i < LayerModule::Layers.size(); ++i) {
    TLayer& L = *LayerModule::Layers[i];
    if (!IsOfKind(L.Kind, CanbeDeleted)) L.Modified = true;
  }
  ++LayerModule::DrawingChanges;
  if (ReadingMode) return;
  App::SomeThingHasChanged = ModifIndicatorRefresh();
  ShellModule::Get().AdjustMenus();
}
