#pragma once
// Small services of the framework that the model calls.

namespace Framework {
// Long model loops call this once per step. Everything runs on the event loop
// (the animation steps are timer events), so there is nothing to hand over to
// and the call does nothing; it marks the places where the loop may be cut.
inline void YieldToFramework() {}
}  // namespace Framework
