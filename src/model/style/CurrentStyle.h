#pragma once
// The current style: what every new element's stroke and arrow heads are
// given. The style commands replace it by the last style applied; resetting
// the graph module brings it back to these start values.
#include "geometry/KindWord.h"

#include <QColor>
#include <cstdint>

namespace CGraphModule {
inline QColor CurrentStrokeColor = QColor(0, 0, 0);
inline int32_t CurrentStrokeSize = 1;  // pen width in pixels at zoom 1
inline uint64_t CurrentStrokeKind = StrokeVisible;
inline QColor CurrentFillColor = QColor(0xAA, 0xAA, 0xAA);
// Places of the arrow heads along the element, 0 at its start and 1 at its end.
inline double CurrentLeftArrowPos = 0.0;
inline double CurrentRightArrowPos = 1.0;
// Size factors of the arrow heads; 1 is the natural size.
inline double CurrentZoomLeftValue = 1.0;
inline double CurrentZoomRightValue = 1.0;

// True while the stroke style dialog is shown: arrow-head outlines are then
// drawn in a colour of their own, so that the preview shows them apart from
// the fill.
inline bool ArrowTest = false;
}  // namespace CGraphModule
