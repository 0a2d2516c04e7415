/*
 * Clears the launched flag, then resets each layer's table, last index and count together, leaving
 * out layer 0.
 */
#include "animation/AnimationTable.h"

#include "layers/LayerModule.h"
#include "layers/TLayer.h"

void CGraphModule::DeleteAnimations() {
  LayerModule::AnimationIsLaunched = false;
  for (size_t i = 1; i < LayerModule::Layers.size(); ++i) {
    TLayer& L = *LayerModule::Layers[i];
    L.AnimatedObject.clear();
    L.AnimatedObjectIndex = -1;
    L.NbrAnimatedObjects = 0;
  }
}
