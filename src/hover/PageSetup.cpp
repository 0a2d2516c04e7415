#include "hover/PageSetup.h"

#include "render/DrawingView.h"
#include "hover/PrinterSetup.h"
#include "platform/DoubleToInt.h"

#include <algorithm>
#include <cmath>

namespace {
bool IsPositive(double v) { return std::isfinite(v) && v > 0; }

// A paper of no pixel, or of more than the canvas accepts, has no use.
int32_t PaperSide(double pixels) {
  return std::clamp(ToInt32(pixels), int32_t{1}, DrawingView::kMaxPaperSide);
}
}  // namespace

double App::UsableScale() {
  // A reference length of 0 or less read from the preferences would divide
  // by nothing: the paper keeps a size instead.
  if (IsPositive(Scale)) return Scale;
  if (IsPositive(Longueur / 500.0)) return Longueur / 500.0;
  return kDefaultLongueur / 500.0;
}

void App::ComputeVirtualPaper() {
  HPixelsPerMM = HorizontalResolution / 25.4;
  VPixelsPerMM = VerticalResolution / 25.4;
  const double s = UsableScale();
  VirtualPaperHeightInit_InPixels = PaperSide(PrintableHeightInPixels / 72.0 * 25.4 / s);
  VirtualPaperWidthInit_InPixels = PaperSide(PrintableWidthInPixels / 72.0 * 25.4 / s);
}

void App::ApplyPageFallback(int32_t orientation) {
  HorizontalResolution = 72;
  VerticalResolution = 72;
  if (orientation == 2) {
    PrintableWidthInPixels = 783;
    PrintableHeightInPixels = 559;
  } else {
    PrintableWidthInPixels = 559;
    PrintableHeightInPixels = 783;
  }
}

void App::ReadDefaultPage() {
  if (!PtrSp) throw PrinterError("no page setup");
  PtrSp->SetLandscape(Orientation == 2);
  // Qt reports a landscape page already turned: the upright page is read,
  // so that turning it here is done once.
  TakePage(PtrSp->Read(true), Orientation != 1);
}

void App::TakePage(const PageMetrics& m, bool crosswise) {
  if (m.Width <= 0 || m.Height <= 0) throw PrinterError("the page has no printable area");
  PageTop = m.PageTop;
  PageLeft = m.PageLeft;
  HorizontalResolution = m.HorizontalResolution;
  VerticalResolution = m.VerticalResolution;
  PageHeight = crosswise ? m.PageWidth : m.PageHeight;
  PageWidth = crosswise ? m.PageHeight : m.PageWidth;
  PrintableHeightInPixels = crosswise ? m.Width : m.Height;
  PrintableWidthInPixels = crosswise ? m.Height : m.Width;
}
