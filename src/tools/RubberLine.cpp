#include "tools/RubberLine.h"

#include "canvas/CanvasHost.h"
#include "canvas/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "tools/ToolState.h"
#include "preferences/DisplayColours.h"

#include <algorithm>

bool CGraphModule::RubberLineShown() { return ShowRubber && InsideCanvas; }

void CGraphModule::ShowRubberLine(bool) {
  if (!RubberLineShown()) return;
  TCanvas& live = LiveCanvas();
  if (live.GraphOwner) live.GraphOwner->RepaintCanvas();
}

void CGraphModule::PaintRubberLine(QPainter& p, const TCanvas& canvas) {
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
