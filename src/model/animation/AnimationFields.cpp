#include "model/animation/AnimationFields.h"

#include <algorithm>

namespace AnimationLimits {
void CorrectOnOk(AnimationFields& f) {
  if (f.RotMax > 360) f.RotMax = 360;
  // A negative maximum is taken as a whole turn, not as none.
  if (f.RotMax < 0) f.RotMax = 360;
  if (f.RotMax < f.RotMin) f.RotMin = f.RotMax - 10;
  if (f.RotMin < 0) f.RotMin = 0;

  if (f.ZoomMax > 10) f.ZoomMax = 10;
  if (f.ZoomMax < 0.2) f.ZoomMax = 0.2;
  if (f.ZoomMax < f.ZoomMin) f.ZoomMin = f.ZoomMax - 0.05;
  // A zoom of 0 would shrink the element to nothing and the animation
  // divides by it.
  if (f.ZoomMin <= 0) f.ZoomMin = 0.05;

  for (int32_t* period : {&f.PeriodDurationTraj, &f.PeriodDurationZoom, &f.PeriodDurationRotation,
                          &f.PeriodDurationVisu})
    *period = std::clamp(*period, 1, kMaxPeriodSeconds);
}
}  // namespace AnimationLimits
