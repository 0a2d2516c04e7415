#pragma once
// The clock of the animations: ticks of a sixtieth of a second. Every phase
// is taken from the ticks elapsed since the run started, so the speed of the
// animations never depends on how often the drawing is redrawn. Tests put a
// clock of their own in place of the steady one.
#include <cstdint>
#include <functional>

namespace AnimationClock {
inline constexpr int32_t kTicksPerSecond = 60;

// The tick count now.
int32_t Ticks();

// Makes `source` the clock (an empty one puts the steady clock back).
void SetSource(std::function<int32_t()> source);
}  // namespace AnimationClock
