#pragma once
// The identifiers under which the numeric entries of the view's dialogs
// report their changes to the dispatcher (platform/ContainerNumEditModule).
// The zoom value and the scale factor are read by their dialogs at OK and
// start no case; each has an identifier no other entry uses, so that its
// changes never reach another dialog's case.
#include <cstdint>

namespace ViewEntryIds {
constexpr int32_t kPaperRatio = 14, kPaperWidth = 15, kPaperHeight = 16;
constexpr int32_t kScaleXMin = 20, kScaleWMax = 21, kScaleYMin = 22, kScaleHMax = 23;
constexpr int32_t kTransformLeft = 24, kTransformTop = 25, kTransformWidth = 26, kTransformSize = 27,
                  kTransformRotation = 28, kTransformHeight = 29;
constexpr int32_t kZoomValue = 31, kScaleFactor = 32;
}  // namespace ViewEntryIds
