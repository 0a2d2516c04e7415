#include "animation/AnimationSettings.h"

void AnimationSettings::Open(uint64_t /*kind*/, int32_t /*index*/, uint64_t /*trajectoryKind*/,
                             int32_t /*trajectoryIndex*/) {}
