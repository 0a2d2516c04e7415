#pragma once
// The one conversion of a Double to a pixel Integer: round to nearest, halves
// away from zero; values beyond the Int32 range are clamped to it and a value
// that is not a number gives 0. It never fails.
#include <cmath>
#include <cstdint>
#include <limits>

inline int32_t ToInt32(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::round(v);
  if (r >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (r <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}
