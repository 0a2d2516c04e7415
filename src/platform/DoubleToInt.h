#pragma once
// The one conversion of a Double to a pixel Integer: round to nearest, halves
// away from zero; values beyond the Int32 range are clamped to it and a value
// that is not a number gives 0. It never fails.
#include <cmath>
#include <cstdint>
#include <limits>

inline int32_t ToInt32(double v) {
  if (std::isnan(v)) return 0;
  // Whatever rounds to the ends of the range or beyond.
  if (v >= 2147483646.5) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483647.5) return std::numeric_limits<int32_t>::min();
  // std::round without the call into the library that every pixel of a
  // redraw paid: the largest double below a half, added away from zero, and
  // the sum truncated. The one rounding of the sum brings a fraction of a
  // half or more (by at least the spacing of the doubles there) to the next
  // integer and leaves one below a half short of it.
  return static_cast<int32_t>(static_cast<int64_t>(v + std::copysign(0.49999999999999994, v)));
}
