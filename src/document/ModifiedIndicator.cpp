#include "document/ModifiedIndicator.h"

#include "geometry/KindWord.h"
#include "layers/LayerModule.h"
#include "layers/TLayer.h"

bool CGraphModule::ModifIndicatorRefresh() {
  using namespace CGraphModule;
  bool modified = false;
  for (size_t i = 1; i < LayerModule::Layers.size(); ++i) {
    const TLayer& L = *LayerModule::Layers[i];
    if (L.Modified && !IsOfKind(L.Kind, CanbeDeleted)) modified = true;
  }
  if (!modified) return false;
  // Runs on every change: the emptiness test must not recount the drawing.
  for (size_t i = 1; i < LayerModule::Layers.size(); ++i)
    if (LayerModule::Layers[i]->HasLiveContent()) return true;
  return false;
}
