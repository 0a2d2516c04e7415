#pragma once
// The union of many rectangles as one region, built in a single sweep down
// their rows: the pixels of them added one by one, in the bands a region's
// own operations leave (each band's spans apart, a band of the same spans
// as the one right above it joined to it), without a region made and
// united for each rectangle. An outline's pieces are hundreds of
// rectangles a row or two high.
#include <QRect>
#include <QRegion>
#include <vector>

namespace DisplayList {
// `rects` may be reordered; empty rectangles are left out.
QRegion UnionOfRects(std::vector<QRect>& rects);
}  // namespace DisplayList
