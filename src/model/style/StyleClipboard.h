#pragma once
// The style clipboard: one stroke style taken from an element by "Copy
// style", to be given to other elements by "Paste style". It lives in memory
// only and never shares an object with an element. A reset of the graph
// module clears ClipBoardStrokeExist only (the paste is then no longer
// offered); the values stay until the next copy.
#include "model/elements/TStroke.h"

#include <cstdint>
#include <memory>

namespace CGraphModule {
// The copied stroke, with two heads of its own; made by the first copy.
// Size is the source's pen width times the source's zoom.
inline std::unique_ptr<TStroke> ClipboardStroke;
inline double ClipBoardStrokeAdjustRotationLeft = 0.0;
inline double ClipBoardStrokeAdjustRotationRight = 0.0;
// The source's approximation; 100 from a segment or a polygon.
inline int32_t ClipBoardNbrApproxSeg = 0;
}  // namespace CGraphModule
