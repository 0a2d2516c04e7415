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
// Draw the right head (the stroke's AnArrow(1)) or the left head (AnArrow(0))
// on the context's drawing when the stroke shows it. `anchor` is where
// the tip goes, in backdrop pixels; `direction` is the way the element runs
// there (radians, counter-clockwise, y up). The right head points along the
// direction, the left one against it. The slot receives a fresh head that
// keeps only the old one's ArrowPos and ZoomValue; `zoom`, the element's own
// size factor, applies to this drawing only.
void DrawRightArrow(const PaintContext& ctx, TStroke& stroke, const TPt& anchor, double direction, bool selected, double zoom);
void DrawLeftArrow(const PaintContext& ctx, TStroke& stroke, const TPt& anchor, double direction, bool selected, double zoom);
// The same on the live canvas's backdrop.
void DrawRightArrow(TStroke& stroke, const TPt& anchor, double direction, bool selected, double zoom);
void DrawLeftArrow(TStroke& stroke, const TPt& anchor, double direction, bool selected, double zoom);

// The thickest pen the style dialog offers.
inline constexpr int32_t kMaxStrokeSize = 200;

// The colour and pen size of an element's stroke, from its stroke and kind
// word; true when the element is not drawn at all (a drawing aid while they
// are hidden in `ctx`). `colour` and `size` are always set.
bool GetElementColorAndSize(const PaintContext& ctx, const TStroke& stroke, uint64_t kind, QColor& colour, int32_t& size);
// The same with today's switches and display colours.
bool GetElementColorAndSize(const TStroke& stroke, uint64_t kind, QColor& colour, int32_t& size);

// One definition-tool line between two backdrop pixels, while definition
// tools are shown; leaves the backdrop's pen and colour as it set them.
void DrawDefToolSeg(const PaintContext& ctx, const TPt& a, const TPt& b);
// The same on the live canvas's backdrop.
void DrawDefToolSeg(const TPt& a, const TPt& b);
}  // namespace CGraphModule
