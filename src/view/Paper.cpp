#include "view/Paper.h"

#include "canvas/TCanvas.h"

void CGraphModule::ResetPaperSize(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return;  // a paper without size has no proportions
  const double longSide = UserRect.Width();
  const double w = width >= height ? longSide : longSide * width / height;
  const double h = width >= height ? longSide * height / width : longSide;
  UserRect.Set(UserRect.xMin, UserRect.xMin + w, UserRect.yMin, UserRect.yMin + h);
  TCanvas& c = LiveCanvas();
  c.CSInitRect.Set(0, 0, width, height);
  c.CSActualRect.Set(0, 0, width, height);
  c.AdjustScale(UserRect);
}
