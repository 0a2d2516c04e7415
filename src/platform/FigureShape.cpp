#include "platform/FigureShape.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

void FigureShape::AddLine(float x1, float y1, float x2, float y2) { lines_.push_back({QPointF(x1, y1), QPointF(x2, y2)}); }

QPainterPath FigureShape::Path() const {
  QPainterPath path;
  path.moveTo(lines_.front().a);
  for (const Line& l : lines_) {
    if (path.currentPosition() != l.a) path.moveTo(l.a);
    path.lineTo(l.b);
  }
  if (lines_.back().b == lines_.front().a) path.closeSubpath();
  return path;
}

QPen FigureShape::BorderPen(double scale) const {
  QPen pen(WithOpacity(BorderColor, Border), BorderWidth);
  pen.setCosmetic(false);
  // The border is filled as the outline its pen sweeps. Qt traces a pen
  // of one pixel or less as lines whose pixels depend on the clip, and a
  // figure must come out the same when only part of it is painted again.
  // Such thin lines met at the corners without mitres: a sharp tip (an
  // arrow's) gets none either.
  pen.setJoinStyle(BorderWidth * scale <= 1.0 ? Qt::BevelJoin : Qt::MiterJoin);
  return pen;
}

namespace {
double ScaleOf(const QTransform& t) { return std::max(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22())); }
}  // namespace

void FigureShape::Paint(QPainter& p) const {
  if (lines_.empty()) return;
  const QPainterPath path = Path();
  if (Fill > 0) p.fillPath(path, WithOpacity(FillColor, Fill));
  if (Border > 0 && BorderWidth > 0) {
    const QPen pen = BorderPen(ScaleOf(p.transform()));
    p.fillPath(QPainterPathStroker(pen).createStroke(path), pen.brush());
  }
}

bool FigureShape::Outlines(const QTransform& transform, std::vector<Outline>& out) const {
  if (lines_.empty()) return true;
  const QPainterPath path = Path();
  // Subpaths joined into one polygon go back the way they came, which
  // either rule leaves out.
  if (Fill > 0)
    out.push_back(Outline{path.toFillPolygon(transform), path.fillRule() == Qt::OddEvenFill,
                          WithOpacity(FillColor, Fill)});
  if (Border > 0 && BorderWidth > 0) {
    const QPen pen = BorderPen(ScaleOf(transform));
    const QPainterPath stroke = QPainterPathStroker(pen).createStroke(path);
    out.push_back(Outline{stroke.toFillPolygon(transform), stroke.fillRule() == Qt::OddEvenFill, pen.color()});
  }
  return true;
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
