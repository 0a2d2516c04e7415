#pragma once
// The page the drawing is printed on, and the paper it gives the canvas: the
// printable area in points of 1/72 inch, the unit the sizes are shown in,
// and the paper's size in screen pixels at zoom 1 at the calibrated screen
// scale. Without a printer the page is a landscape A4-like 783 x 559 points.
#include "hover/PrinterSetup.h"

#include <cstdint>
#include <memory>

namespace App {
inline int32_t Unit = 0;         // 0 millimetres, 1 inches
inline int32_t Orientation = 2;  // 1 portrait, 2 landscape
// The last reading of the page metrics succeeded: a printer page is usable.
inline bool PrinterExist = false;
inline double Longueur = 109.0;  // millimetres measured for 500 screen pixels
inline double Scale = 109.0 / 500.0;  // millimetres per screen pixel
// The page setup: none until DefaultPrinter or PrinterSetUp makes it, then
// the same one for the rest of the run, so that what the user chose in its
// dialog stays in force.
inline std::unique_ptr<PrinterSetup> PtrSp;
// The page as last read; the fallback leaves them alone.
inline int32_t PageTop = 0;
inline int32_t PageLeft = 0;
inline int32_t PageHeight = 0;
inline int32_t PageWidth = 0;
// The printable area, taken as points of 1/72 inch whatever the resolution.
inline int32_t PrintableWidthInPixels = 783;
inline int32_t PrintableHeightInPixels = 559;
inline int32_t HorizontalResolution = 72;
inline int32_t VerticalResolution = 72;
inline double HPixelsPerMM = 72 / 25.4;
inline double VPixelsPerMM = 72 / 25.4;
inline int32_t VirtualPaperWidthInit_InPixels = 0;
inline int32_t VirtualPaperHeightInit_InPixels = 0;

// The reference length of the factory settings, in millimetres.
constexpr double kDefaultLongueur = 109.0;

// The millimetres per screen pixel that the paper is computed with: Scale,
// or, when Scale is no positive number, Longueur / 500, or the factory
// scale when neither is usable. Never 0 or less.
double UsableScale();
// The pixels per millimetre from the resolutions, then the paper in screen
// pixels from the printable area and the screen scale.
void ComputeVirtualPaper();
// The page metrics fallback for the orientation: 72 dots per inch and a
// printable area of 783 x 559 points (559 x 783 in portrait). The page's
// own metrics (PageTop, PageLeft, PageHeight, PageWidth) keep their values.
void ApplyPageFallback(int32_t orientation);
// Reads the page of PtrSp as the start-up does: Landscape from Orientation,
// then the metrics of the upright page, taken crosswise unless Orientation
// is 1. Throws PrinterError when PtrSp is none or cannot be read; nothing
// is changed then.
void ReadDefaultPage();
// Takes the page metrics `m` as the page in force, crosswise (width and
// height exchanged) when asked. Throws PrinterError, changing nothing, when
// the page has no printable area.
void TakePage(const PageMetrics& m, bool crosswise);
}  // namespace App
