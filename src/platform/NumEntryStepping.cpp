/*
 * Works out one arrow click. Up and Down mirror each other, each making its result finite before
 * holding it at its own bound.
 */
#include "platform/NumEntryStepping.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace NumEntryStepping {
namespace {

double Finite(double v) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  // NaN needs its own test, because clamp would pass it through.
  if (std::isnan(v)) return 0.0;
  return std::clamp(v, -kLargest, kLargest);
}

}  // namespace

std::optional<double> Up(double value, double step, bool hasMaximum, double maxValue) {
  if (!hasMaximum) return Finite(value + step);
  // Written as a negation so that a NaN value or bound also gives nothing.
  if (!(value < maxValue)) return std::nullopt;
  // From 9.5 with a step of 1 and a maximum of 10, the result is 10.
  return std::min(Finite(value + step), maxValue);
}

std::optional<double> Down(double value, double step, bool hasMinimum, double minValue) {
  if (!hasMinimum) return Finite(value - step);
  if (!(minValue < value)) return std::nullopt;
  return std::max(Finite(value - step), minValue);
}

}  // namespace NumEntryStepping
