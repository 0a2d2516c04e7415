#pragma once
// The paper: its user-unit window and its size in screen pixels.
#include "geometry/TRectDbl.h"

#include <cstdint>

namespace CGraphModule {
// The user-coordinate window of the paper.
inline TRectDbl UserRect = [] {
  TRectDbl r;
  r.Set(0, 40, 0, 30);
  return r;
}();

// Gives the paper width x height pixels: the user window keeps its xMin and
// yMin and its longer side, and takes the paper's proportions;
// the live canvas's paper rectangles and scale follow.
void ResetPaperSize(int32_t width, int32_t height);
}  // namespace CGraphModule
