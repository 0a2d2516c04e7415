#pragma once
// Where the first run of an animation construction hands over: the settings
// of the new animation (the animation dialog) are the animation commands'.
// The reset of every module (ModuleState::ResetAll), which the start, the
// test fixtures and the benchmarks go through, installs them here; with
// nothing installed the construction asks nothing.
#include <cstdint>
#include <functional>

namespace AnimationHandOver {
// Opens the settings of a new animation of element (kind, index) of the
// current layer along the trajectory (trajectoryKind, trajectoryIndex),
// none when trajectoryKind has every bit set: AnimationSettings::Open.
inline std::function<void(uint64_t kind, int32_t index, uint64_t trajectoryKind, int32_t trajectoryIndex)>
    OpenSettings;
}  // namespace AnimationHandOver
