#pragma once
// Starting and stopping the animations of the drawing from the View menu
// (defined in AnimationRun.cpp), and the animation commands of the canvas.
#include "model/animation/AnimatedElements.h"
#include "model/animation/StopAnimations.h"

#include <cstdint>

namespace LayerModule {
// Hides the drawing aids and the tool window, puts the canvas in tool mode
// 17 and starts the step loop; every live animation sets itself up again at
// its next step. It installs the stop of the run (StopAnimatedObjects).
void StartAnimatedObjects();
}  // namespace LayerModule

class TLayer;

namespace CGraphModule {
// Animates element (kind, index) of L, the current layer (the command's
// caller hands it over), kind its bare type:
// takes an undo step, then waits for the trajectory to be clicked (tool
// mode 15, an animation construction); the redraw after that click hands
// over to AnimationSettings, which asks the animation dialog.
void DoAnimate(TLayer& L, uint64_t kind, int32_t index);
// Shows the element's animation in the animation dialog after taking an
// undo step; OK writes the values back, or with every aspect off removes
// the animation and the element's animated mark. Nothing for an element
// without an animation. L is the current layer, which the caller hands over.
void DoEditAnimate(TLayer& L, uint64_t kind, int32_t index);
}  // namespace CGraphModule
