#pragma once
// The rubber line: while a tool waits for its next point, a line follows the
// mouse from the point it placed last. It is never drawn into the backdrop:
// the canvas control paints it over the backdrop from the tool state
// (ShowRubber, StartRubber) and the mouse point of the last hover search.
#include <QPainter>
#include <QRect>

class DrawingView;

namespace CGraphModule {
// Asks the canvas to show the line anew, when a tool wants one and the mouse
// is over the canvas; nothing otherwise.
void ShowRubberLine(bool restore);
// Whether the line is shown: a tool wants one and the mouse is over the
// canvas.
bool RubberLineShown();
// The box, in control pixels, of every pixel the line paints on `canvas`
// now; empty when it is not shown.
QRect RubberLineArea(const DrawingView& canvas);
// Paints the line over the backdrop of `canvas`, in control pixels, in the
// rubber colour and size.
void PaintRubberLine(QPainter& p, const DrawingView& canvas);
}  // namespace CGraphModule
