#pragma once
// Small services of the framework that the model calls.

namespace Framework {
// Called at each step of the long model loops when set; nothing in the
// program sets it. Tests watch the loops through it, such as that a redraw
// never changes the current layer half way.
inline void (*StepProbe)() = nullptr;

// Set for its time by long work that lets the event loop answer between its
// steps (the open of a document reading its records): called at each step of
// the long model loops, it may run the event loop, or stop the work by
// throwing.
inline void (*WorkStep)() = nullptr;

// Long model loops call this once per step. Everything runs on the event loop
// (the animation steps are timer events), so there is nothing to hand over to
// and the call does nothing but call the probe and the work's step; it marks
// the places where the loop may be cut.
inline void YieldToFramework() {
  if (StepProbe) StepProbe();
  if (WorkStep) WorkStep();
}
}  // namespace Framework
