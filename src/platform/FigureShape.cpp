#include "platform/FigureShape.h"

#include <QPainter>
#include <QPainterPath>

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
