#pragma once
// The page the drawing is printed on, and the paper it gives the canvas: the
// printable area in points of 1/72 inch, the unit the sizes are shown in,
// and the paper's size in screen pixels at zoom 1 at the calibrated screen
// scale. Without a printer the page is a landscape A4-like 783 x 559 points.
#include <cstdint>

namespace App {
inline int32_t Unit = 0;         // 0 millimetres, 1 inches
inline int32_t Orientation = 2;  // 1 portrait, 2 landscape
inline bool PrinterExist = false;
inline double Longueur = 109.0;  // millimetres measured for 500 screen pixels
inline double Scale = 109.0 / 500.0;  // millimetres per screen pixel
inline int32_t PrintableWidthInPixels = 783;
inline int32_t PrintableHeightInPixels = 559;
inline int32_t VirtualPaperWidthInit_InPixels = 0;
inline int32_t VirtualPaperHeightInit_InPixels = 0;

// The paper in screen pixels from the printable area and the screen scale.
void ComputeVirtualPaper();
}  // namespace App
