#pragma once
// What the hover search found under the mouse as a construction-argument
// candidate, and whether its partner point is shown.
#include <cstdint>

namespace CGraphModule {
inline uint64_t ArgKind = 0;       // Segment, Circle, Ellipse or Bezier
inline int32_t ArgIndex = -1;      // its slot in the current layer
inline bool ShowCompagnonPoint = true;
inline bool DontSearchForTheMoment = false;
inline bool SelectionRectIsOn = false;
}  // namespace CGraphModule
