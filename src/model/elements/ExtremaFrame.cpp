#include "model/elements/ExtremaFrame.h"

#include "platform/DoubleToInt.h"
#include "platform/Graphics.h"
#include "model/PaintContext.h"

void ExtremaFrame::Draw(const PaintContext& ctx, const TRectDbl& E, const TColor& colour) {
  const TEchelle& S = ctx.Scale;
  const TPtDbl& a = S.alpha;
  const TPtDbl& b = S.beta;
  const TPt& shift = ctx.Shift;
  // Each value is one expression converted once; alpha.yy is negative, so
  // the top is the row of yMax and the height comes out positive.
  const int32_t left = ToInt32(a.xx * E.xMin + b.xx - shift.x);
  const int32_t top = ToInt32(a.yy * E.yMax + b.yy - shift.y);
  const int32_t width = ToInt32(a.xx * E.Width() + ctx.FramePen);
  const int32_t height = ToInt32(-a.yy * E.Height() + ctx.FramePen);
  ctx.PenSize(colour.Size);
  Graphics& g = ctx.G;
  g.ForeColor = colour.Colour;
  g.DrawRect(left, top, width, height);
}

void ExtremaFrame::Draw(const TRectDbl& E, const TColor& colour) { Draw(PaintContext::Live(), E, colour); }
