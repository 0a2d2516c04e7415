#pragma once
// Small services of the framework that the model calls.

namespace Framework {
// Called at each step of the long model loops when set; nothing in the
// program sets it. Tests watch the loops through it, such as that a redraw
// never changes the current layer half way.
inline void (*StepProbe)() = nullptr;

// Long model loops call this once per step. Everything runs on the event loop
// (the animation steps are timer events), so there is nothing to hand over to
// and the call does nothing but call the probe; it marks the places where the
// loop may be cut.
inline void YieldToFramework() {
  if (StepProbe) StepProbe();
}
}  // namespace Framework
