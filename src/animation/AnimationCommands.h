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
