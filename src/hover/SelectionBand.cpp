/*
 * Keeps the frames of the drag band in control pixels and paints them when the control asks.
 * DrawASelectionRect converts the band, stores it in BandsOnScreen and requests a repaint;
 * PaintSelectionBand later draws from that list, so the drag itself needs no painter.
 */
#include "hover/SelectionBand.h"

#include "render/CanvasHost.h"
#include "render/HoverState.h"
#include "render/DrawingView.h"
#include "colours/DisplayColours.h"

#include <QFont>
#include <QPainter>
#include <algorithm>

void CGraphModule::DrawASelectionRect(bool erase, Qt::KeyboardModifiers keys) {
  if (!SelectionRectIsOn) return;
  TRect& R = SelectionRect;
  // Squaring comes before the comparison, so pressing Shift with the mouse still can count as a
  // change: a band 50 wide from y 20 ends at 70.
  if (keys & Qt::ShiftModifier) R.RightBottom.y = R.LeftTop.y + R.Width();
  if (!R.NotTheSameAs(OldSelectionRect)) return;
  DrawingView& c = LiveDrawingView();
  if (erase) EraseSelectionBand();
  TRect shown;
  shown.SetRect(R.LeftTop.x - c.Shift.x, R.LeftTop.y - c.Shift.y, R.Width(), R.Height());
  BandsOnScreen.push_back(shown);
  OldSelectionRect.Set(R);
  if (c.GraphOwner) c.GraphOwner->RepaintCanvas();
}

void CGraphModule::EraseSelectionBand() { BandsOnScreen.clear(); }

bool CGraphModule::SelectionBandShown() { return SelectionRectIsOn && !BandsOnScreen.empty(); }

void CGraphModule::PaintSelectionBand(QPainter& p) {
  if (!SelectionBandShown()) return;
  const QColor colour = gColorSelectionRect.Colour;
  const int pen = std::max(1, gColorSelectionRect.Size);
  p.save();
  p.setFont(QFont());
  p.setPen(colour);
  for (const TRect& r : BandsOnScreen) {
    const int x = r.LeftTop.x, y = r.LeftTop.y, w = r.Width(), h = r.Height();
    // The strips are no thicker than the band, so a pen of 5 on a band 3 wide stays inside it.
    if (w > 0 && h > 0) {
      // The outline lies inside the rectangle, as the drawing's frames do.
      const int pw = std::min(pen, w), ph = std::min(pen, h);
      p.fillRect(QRect(x, y, w, ph), colour);
      p.fillRect(QRect(x, y + h - ph, w, ph), colour);
      p.fillRect(QRect(x, y, pw, h), colour);
      p.fillRect(QRect(x + w - pw, y, pw, h), colour);
    }
    p.drawText(QPoint(x, y), QString::number(w) + "x" + QString::number(h));
  }
  p.restore();
}
