#include "view/Paper.h"

#include "canvas/TCanvas.h"

void CGraphModule::ResetPaperSize(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return;  // a paper without size has no proportions
  // The window keeps its longer side and takes the paper's proportions.
  const double W = UserRect.Width();
  const double H = UserRect.Height();
  const double X = W / H > 1.0 ? W : H;
  const double r = static_cast<double>(width) / static_cast<double>(height);
  const double w = r > 1.0 ? X : X * r;
  const double h = r > 1.0 ? X / r : X;
  UserRect.Set(UserRect.xMin, UserRect.xMin + w, UserRect.yMin, UserRect.yMin + h);
  TCanvas& c = LiveCanvas();
  c.CSInitRect.Set(0, 0, width, height);
  c.CSActualRect.Set(0, 0, width, height);
  c.AdjustScale(UserRect);
}
