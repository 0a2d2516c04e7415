#pragma once
// Stopping and removing the animations of the drawing. The table of one
// layer (adding, resetting and putting back a slot) is TLayer's: see
// TLayer::AddAnimatedObject and TLayer::ResetInitialZoom in layers/TLayer.h.

namespace CGraphModule {
// Stops running animations (their elements put back), clears the animated
// mark of every live animation's element and empties the animation table of
// every drawing layer.
void DeleteAnimations();
}  // namespace CGraphModule
