#include "model/animation/AnimationClock.h"

#include <QElapsedTimer>

namespace {
std::function<int32_t()>& Source() {
  static std::function<int32_t()> source;
  return source;
}

// Ticks of a steady clock; wraps like any tick counter after a year or so,
// and the phases take differences only.
int32_t SteadyTicks() {
  static QElapsedTimer timer;
  if (!timer.isValid()) timer.start();
  return static_cast<int32_t>(static_cast<uint32_t>(timer.elapsed() * AnimationClock::kTicksPerSecond / 1000));
}
}  // namespace

int32_t AnimationClock::Ticks() { return Source() ? Source()() : SteadyTicks(); }

void AnimationClock::SetSource(std::function<int32_t()> source) { Source() = std::move(source); }
