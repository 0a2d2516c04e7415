#pragma once
// Stopping and removing the animations of the drawing.

namespace CGraphModule {
// Stops running animations and empties the animation table of every drawing
// layer.
void DeleteAnimations();
}  // namespace CGraphModule
