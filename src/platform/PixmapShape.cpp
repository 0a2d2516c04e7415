#include "platform/PixmapShape.h"

#include <QPainter>

void PixmapShape::Paint(QPainter& p) const {
  if (Image.isNull()) return;
  p.drawImage(QPointF(-Image.width() / 2.0, -Image.height() / 2.0), Image);
}

QRectF PixmapShape::Bounds() const {
  // Smooth scaling blends a pixel beyond the picture's edge.
  return QRectF(-Image.width() / 2.0 - 1, -Image.height() / 2.0 - 1, Image.width() + 2, Image.height() + 2);
}
