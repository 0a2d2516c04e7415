#include "platform/PixmapShape.h"

#include <QPainter>

void PixmapShape::Paint(QPainter& p) const {
  if (Image.isNull()) return;
  p.drawImage(QPointF(-Image.width() / 2.0, -Image.height() / 2.0), Image);
}
