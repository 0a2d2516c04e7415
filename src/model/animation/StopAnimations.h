#pragma once
// Stopping a run of the animations from anywhere in the program: the file
// commands, the export, the removal of every animation. The run itself is
// the animation room's (AnimationRun.cpp), which installs its stop here when
// it starts one; before any run there is nothing to stop.
#include <functional>

namespace LayerModule {
// The stop of the run, installed by LayerModule::StartAnimatedObjects.
inline std::function<void()> StopAnimationRun;

// Stops the step loop and puts every animated element of every drawing layer
// back (shown, its initial zoom, its points as the run found them), then
// redraws and gives the drawing aids and the tool window back. Nothing before
// the animations were ever started.
inline void StopAnimatedObjects() {
  if (StopAnimationRun) StopAnimationRun();
}
}  // namespace LayerModule
