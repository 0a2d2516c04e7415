#pragma once
// The position line of the tool and help window: where the mouse is, in the
// unit of display, and the magnification; and the colour of the graph
// pane's information line, which tells whether an element lies under the
// mouse and whether a drag is moving it. Also the conversions the element
// descriptions share with it.
#include "geometry/TPt.h"

#include <QColor>
#include <QString>
#include <cstdint>

class DrawingView;

namespace CGraphModule {
// The colours of the information line: an element under the mouse, and one
// being dragged.
inline const QColor kHoverInfoColour = QColor(0, 128, 0);
inline const QColor kDragInfoColour = QColor(255, 0, 0);

// Writes the position line for the mouse at control pixel (x, y) of the live
// canvas into HintPathText and colours its pane's information line.
void ShowStatistics(int32_t x, int32_t y);

// The inverse of the live canvas's magnification: the height of the paper at
// zoom 1 over its height now (1 when either has no height).
double InverseMagnification(const DrawingView& c);
// A drawing pixel of the live canvas on the paper, brought back to zoom 1 by
// r: millimetres (unit 0) or inches (unit 1) from the left edge and up from
// the bottom edge of the view.
double PaperX(const DrawingView& c, const TPt& p, double r, int32_t unit);
double PaperY(const DrawingView& c, const TPt& p, double r, int32_t unit);
// The names of the user units of the axes: those the scale dialog gave,
// else the language's.
QString UserUnitX();
QString UserUnitY();
}  // namespace CGraphModule
