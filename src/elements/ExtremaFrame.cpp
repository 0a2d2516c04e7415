#include "elements/ExtremaFrame.h"

#include "canvas/TCanvas.h"
#include "canvas/ViewSwitches.h"
#include "geometry/DoubleToInt.h"

void ExtremaFrame::Draw(const TRectDbl& E, const TColor& colour) {
  TCanvas& canvas = CGraphModule::LiveCanvas();
  const TEchelle& S = canvas.Scale.at(0);
  const TPtDbl& a = S.alpha;
  const TPtDbl& b = S.beta;
  const TPt& shift = canvas.Shift;
  // Each value is one expression converted once; alpha.yy is negative, so
  // the top is the row of yMax and the height comes out positive.
  const int32_t left = ToInt32(a.xx * E.xMin + b.xx - shift.x);
  const int32_t top = ToInt32(a.yy * E.yMax + b.yy - shift.y);
  const int32_t width = ToInt32(a.xx * E.Width() + CGraphModule::TailleDePlume);
  const int32_t height = ToInt32(-a.yy * E.Height() + CGraphModule::TailleDePlume);
  canvas.PenSize(colour.Size);
  Graphics& g = canvas.BackdropGraphics();
  g.ForeColor = colour.Colour;
  g.DrawRect(left, top, width, height);
}
