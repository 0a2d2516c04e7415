#include "hover/RubberLine.h"

#include "render/CanvasHost.h"
#include "model/GraphModuleDefaults.h"
#include "render/DrawingView.h"
#include "render/ToolProgress.h"
#include "colours/DisplayColours.h"

#include <QRegion>
#include <algorithm>

bool CGraphModule::RubberLineShown() { return ShowRubber && InsideCanvas; }

void CGraphModule::ShowRubberLine(bool) {
  if (!RubberLineShown()) return;
  // The control shows anew where the line was and where it is now.
  LiveDrawingView().Repaint(QRegion());
}

QRect CGraphModule::RubberLineArea(const DrawingView& canvas) {
  if (!RubberLineShown()) return QRect();
  const TPt from = canvas.StartRubber - canvas.Shift;
  const TPt to = LastMouseDownPosInDrawing - canvas.Shift;
  const int size = std::max(1, gColorRubber.Size);
  // The pen hangs half its size down-right of the ends, and its square caps
  // reach less than its size beyond them whichever way the line goes; a
  // pixel more for the rounding.
  const QRect ends(QPoint(std::min(from.x, to.x), std::min(from.y, to.y)),
                   QPoint(std::max(from.x, to.x), std::max(from.y, to.y)));
  return ends.adjusted(-size - 1, -size - 1, 2 * size + 1, 2 * size + 1);
}

void CGraphModule::PaintRubberLine(QPainter& p, const DrawingView& canvas) {
  if (!RubberLineShown()) return;
  const TPt from = canvas.StartRubber - canvas.Shift;
  const TPt to = LastMouseDownPosInDrawing - canvas.Shift;
  // A square pen of the rubber size, as every line of the drawing has.
  const int size = std::max(1, gColorRubber.Size);
  QPen pen(gColorRubber.Colour, size, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  p.save();
  p.setPen(pen);
  p.setRenderHint(QPainter::Antialiasing, false);
  const double half = size / 2.0;  // the pen hangs down-right of its point
  p.drawLine(QPointF(from.x + half, from.y + half), QPointF(to.x + half, to.y + half));
  p.restore();
}
