#pragma once
// The one-line descriptions of the element under the mouse, one routine per
// element type, each for the element in slot `index` of its table of the
// current layer: its noun and slot, its defining points by their slots in
// the point table (a point: its position in the unit of display), and its
// place in the drawing order. Each writes HintDescription and raises the
// padlock (HintLocked) exactly when the element's own kind word is locked.
// `kind` is the low half of the element's kind word and is not read.
#include <QString>
#include <cstdint>

namespace CGraphModule {
void ShowPtStatistics(int32_t kind, int32_t index);
void ShowSegmentStatistics(int32_t kind, int32_t index);
void ShowPolygoneStatistics(int32_t kind, int32_t index);
void ShowCircleStatistics(int32_t kind, int32_t index);
void ShowEllipseStatistics(int32_t kind, int32_t index);
void ShowBezierStatistics(int32_t kind, int32_t index);
void ShowPolyBezierStatistics(int32_t kind, int32_t index);
void ShowGroupStatistics(int32_t kind, int32_t index);

// The end of a description that gives the element's place in the drawing
// order; empty for an element that has none (a negative place).
QString DrawingOrderSuffix(int32_t drawingOrder);
}  // namespace CGraphModule
