#pragma once
// Starting and stopping the animations of the drawing from the View menu.
// The animation engine is not there yet: nothing starts, and stopping stops
// only what the canvas runs.
namespace LayerModule {
// Starts the animations of the drawing; nothing runs them yet.
void StartAnimatedObjects();
// Stops running animations and puts their elements back; nothing when none
// runs.
void StopAnimatedObjects();
}  // namespace LayerModule

#include <cstdint>

namespace CGraphModule {
// The slot of the animation of element `index` of type `kind` in the current
// layer's animation table, or -1 when no live animation moves it.
int32_t GetAnimatedIndex(uint64_t kind, int32_t index);
// Animates the element, or edits its animation, from the context menu. The
// animation dialogs are not there yet: nothing changes for now.
void DoAnimate(uint64_t kind, int32_t index);
void DoEditAnimate(uint64_t kind, int32_t index);
}  // namespace CGraphModule
