#include "platform/FigureShape.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

void FigureShape::AddLine(float x1, float y1, float x2, float y2) { lines_.push_back({QPointF(x1, y1), QPointF(x2, y2)}); }

void FigureShape::Paint(QPainter& p) const {
  if (lines_.empty()) return;
  QPainterPath path;
  path.moveTo(lines_.front().a);
  for (const Line& l : lines_) {
    if (path.currentPosition() != l.a) path.moveTo(l.a);
    path.lineTo(l.b);
  }
  if (lines_.back().b == lines_.front().a) path.closeSubpath();
  if (Fill > 0) p.fillPath(path, WithOpacity(FillColor, Fill));
  if (Border > 0 && BorderWidth > 0) {
    QPen pen(WithOpacity(BorderColor, Border), BorderWidth);
    pen.setCosmetic(false);
    pen.setJoinStyle(Qt::MiterJoin);
    p.strokePath(path, pen);
  }
}

QRectF FigureShape::Bounds() const {
  if (lines_.empty()) return QRectF(0, 0, 1, 1);
  double x1 = lines_.front().a.x(), x2 = x1, y1 = lines_.front().a.y(), y2 = y1;
  for (const Line& l : lines_) {
    for (const QPointF& q : {l.a, l.b}) {
      x1 = std::min(x1, q.x());
      x2 = std::max(x2, q.x());
      y1 = std::min(y1, q.y());
      y2 = std::max(y2, q.y());
    }
  }
  // A mitred corner reaches out up to the miter limit (twice the pen) from
  // its vertex.
  const double m = (Border > 0 && BorderWidth > 0) ? 2.0 * BorderWidth + 1.0 : 1.0;
  return QRectF(QPointF(x1 - m, y1 - m), QPointF(x2 + m, y2 + m));
}
