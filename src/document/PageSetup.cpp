#include "document/PageSetup.h"

#include "geometry/DoubleToInt.h"

void App::ComputeVirtualPaper() {
  // A scale that is no number of millimetres per pixel leaves the paper as
  // it was rather than giving it no size or an infinite one.
  if (!(Scale > 0)) return;
  VirtualPaperWidthInit_InPixels = ToInt32(PrintableWidthInPixels / 72.0 * 25.4 / Scale);
  VirtualPaperHeightInit_InPixels = ToInt32(PrintableHeightInPixels / 72.0 * 25.4 / Scale);
}
