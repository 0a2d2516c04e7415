#pragma once
// Where an animation construction hands over once its trajectory is picked:
// the animation settings of one element. The animation dialog comes with the
// editing of animations; until then nothing opens.
#include <cstdint>

namespace AnimationSettings {
// Opens the settings for element (kind, index) of the current layer, along
// the trajectory (trajectoryKind, trajectoryIndex): a live point, segment,
// circle, ellipse or curve, or none when trajectoryKind has every bit set.
void Open(uint64_t kind, int32_t index, uint64_t trajectoryKind, int32_t trajectoryIndex);
}  // namespace AnimationSettings
