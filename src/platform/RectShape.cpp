/*
 * Paints a rectangle's fill and then its border over it, and reports bounds that hold both.
 */
#include "platform/RectShape.h"

#include <QPainter>

void RectShape::Paint(QPainter& p) const {
  const QRectF r(-Width / 2.0, -Height / 2.0, Width, Height);
  if (Fill > 0) p.fillRect(r, WithOpacity(FillColor, Fill));
  if (Border > 0 && BorderWidth > 0) {
    p.setPen(QPen(WithOpacity(BorderColor, Border), BorderWidth));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
  }
}

QRectF RectShape::Bounds() const {
  // Qt centres the pen on the edge, so half of BorderWidth falls outside; the margin allows all of
  // it.
  const double m = (Border > 0 && BorderWidth > 0 ? BorderWidth : 0) + 1.0;
  return QRectF(-Width / 2.0 - m, -Height / 2.0 - m, Width + 2 * m, Height + 2 * m);
}
