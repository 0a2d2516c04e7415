#pragma once
// The part of the control a small change of the backdrop has the window
// copy to the screen. A hover mark's area is hundreds of rectangles a row
// or two high; the window copies each from the backdrop and the X server is
// sent each alone, which costs far more than the pixels. The area is copied
// instead in bands of rows, each band as few spans as the area's pieces in
// it leave apart: some more pixels copied, each of them the backdrop's own.
#include <QRegion>

namespace CanvasRepaint {
// Bands of this many rows, on the control's rows (a band starts at a
// multiple of it).
inline constexpr int kBandRows = 16;
// Pieces of a band no farther apart than this many pixels make one span.
inline constexpr int kSpanGap = 24;
// An area of no more rectangles than this is copied as it is.
inline constexpr int kFewRects = 8;

// `area` in bands: every pixel of it, and only pixels of the bands its
// rows meet, each no farther than kSpanGap from a pixel of it on its band.
QRegion InBands(const QRegion& area);
}  // namespace CanvasRepaint
