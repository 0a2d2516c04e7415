#pragma once
// The frame of an extent on a drawing: the rectangle of the extent's
// pixels, grown by the element pen size (TailleDePlume) so that it shows
// around a drawn outline, in the colour and pen size of a display colour.
#include "geometry/TRectDbl.h"
#include "colours/TColor.h"

struct PaintContext;

namespace ExtremaFrame {
// Leaves the context's colour and pen as it set them.
void Draw(const PaintContext& ctx, const TRectDbl& extent, const TColor& colour);
// The same on the live canvas's backdrop.
void Draw(const TRectDbl& extent, const TColor& colour);
}  // namespace ExtremaFrame
