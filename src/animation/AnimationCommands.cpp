#include "animation/AnimationCommands.h"

#include "tools/ToolState.h"
#include "layers/LayerModule.h"

void LayerModule::StartAnimatedObjects() {}

void LayerModule::StopAnimatedObjects() {
  if (AnimationIsLaunched && CGraphModule::StopAnimations) CGraphModule::StopAnimations();
}
