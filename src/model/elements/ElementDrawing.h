#pragma once
// Drawing steps that every drawn element shares: its arrow heads at the
// stroke ends, the colour and pen size it is drawn with, and the lines that
// show how it was defined.
#include "geometry/TPt.h"

#include <QColor>
#include <cstdint>

class TStroke;
struct PaintContext;

namespace CGraphModule {
// The evaluation of an element's heads: when the stroke shows the right head
// (the stroke's AnArrow(1)) or the left head (AnArrow(0)), its slot receives
// a fresh head that keeps only the old one's ArrowPos and ZoomValue, coloured
// for `selected`, built at the zoom of the view `ctx` shows and of `zoom`
// (the element's own size factor, for this drawing only) and turned for
// `direction`, the way the element runs at the head (radians,
// counter-clockwise, y up). The right head points along the direction, the
// left one against it.
void PlaceRightArrow(const PaintContext& ctx, TStroke& stroke, double direction, bool selected, double zoom);
void PlaceLeftArrow(const PaintContext& ctx, TStroke& stroke, double direction, bool selected, double zoom);
// Drawing the head the evaluation placed, when the stroke shows it, with
// its tip at `anchor` (backdrop pixels); `zoom` as it was placed with.
void DrawRightArrow(const PaintContext& ctx, const TStroke& stroke, const TPt& anchor, double zoom);
void DrawLeftArrow(const PaintContext& ctx, const TStroke& stroke, const TPt& anchor, double zoom);
// Both steps on the live canvas's backdrop, for a head drawn on its own.
void DrawRightArrow(TStroke& stroke, const TPt& anchor, double direction, bool selected, double zoom);
void DrawLeftArrow(TStroke& stroke, const TPt& anchor, double direction, bool selected, double zoom);

// The thickest pen the style dialog offers.
inline constexpr int32_t kMaxStrokeSize = 200;

// The colour and pen size of an element's stroke, from its stroke and kind
// word; true when the element is not drawn at all (a drawing aid while they
// are hidden in `ctx`). `colour` and `size` are always set.
bool GetElementColorAndSize(const PaintContext& ctx, const TStroke& stroke, uint64_t kind, QColor& colour, int32_t& size);

// One definition-tool line between two backdrop pixels, while definition
// tools are shown; leaves the backdrop's pen and colour as it set them.
void DrawDefToolSeg(const PaintContext& ctx, const TPt& a, const TPt& b);
}  // namespace CGraphModule
