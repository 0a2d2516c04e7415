#include "platform/Graphics.h"

#include "platform/Object2D.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainterPath>
#include <algorithm>

Graphics::Graphics(QPaintDevice* device) : painter_(std::make_unique<QPainter>(device)) {}

Graphics::~Graphics() {
  if (painter_->isActive()) painter_->end();
}

int Graphics::Width() const { return painter_->device() ? painter_->device()->width() : 0; }
int Graphics::Height() const { return painter_->device() ? painter_->device()->height() : 0; }

void Graphics::Prepare() {
  painter_->setRenderHint(QPainter::Antialiasing, AntiAlias);
  painter_->setRenderHint(QPainter::TextAntialiasing, AntiAlias);
  painter_->setTransform(QTransform());
}

// The area the rectangular pen sweeps when its top-left corner runs from
// (x1, y1) to (x2, y2): the convex hull of the pen at both ends.
QPolygonF Graphics::PenHull(double x1, double y1, double x2, double y2) const {
  const double w = std::max(1, PenWidth), h = std::max(1, PenHeight);
  std::vector<QPointF> pts = {{x1, y1}, {x1 + w, y1}, {x1 + w, y1 + h}, {x1, y1 + h},
                              {x2, y2}, {x2 + w, y2}, {x2 + w, y2 + h}, {x2, y2 + h}};
  std::sort(pts.begin(), pts.end(), [](const QPointF& a, const QPointF& b) {
    return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
  });
  auto cross = [](const QPointF& o, const QPointF& a, const QPointF& b) {
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
  };
  std::vector<QPointF> hull(2 * pts.size());
  size_t k = 0;
  for (const QPointF& p : pts) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  hull.resize(k > 0 ? k - 1 : 0);
  return QPolygonF(QList<QPointF>(hull.begin(), hull.end()));
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
  Prepare();
  painter_->setPen(Qt::NoPen);
  painter_->setBrush(ForeColor);
  painter_->drawPolygon(PenHull(x1, y1, x2, y2));
}

void Graphics::DrawRect(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  const int pw = std::max(1, PenWidth), ph = std::max(1, PenHeight);
  // The outline lies inside the rectangle, as four bands of pen size.
  FillRect(x, y, w, std::min(ph, h));
  FillRect(x, y + h - std::min(ph, h), w, std::min(ph, h));
  FillRect(x, y, std::min(pw, w), h);
  FillRect(x + w - std::min(pw, w), y, std::min(pw, w), h);
}

void Graphics::FillRect(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  Prepare();
  painter_->fillRect(QRect(x, y, w, h), ForeColor);
}

void Graphics::ClearRect(int x, int y, int w, int h, const QColor& background) {
  if (w <= 0 || h <= 0) return;
  Prepare();
  painter_->fillRect(QRect(x, y, w, h), background);
}

void Graphics::DrawOval(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  Prepare();
  const double pw = std::max(1, PenWidth);
  QPen pen(ForeColor, pw);
  painter_->setPen(pen);
  painter_->setBrush(Qt::NoBrush);
  painter_->drawEllipse(QRectF(x + pw / 2.0, y + pw / 2.0, w - pw, h - pw));
}

void Graphics::FillOval(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  Prepare();
  painter_->setPen(Qt::NoPen);
  painter_->setBrush(ForeColor);
  painter_->drawEllipse(QRectF(x, y, w, h));
}

namespace {
QPolygonF ToPolygon(const std::vector<int>& xy, double dx, double dy) {
  QPolygonF poly;
  for (size_t i = 0; i + 1 < xy.size(); i += 2) poly << QPointF(xy[i] + dx, xy[i + 1] + dy);
  return poly;
}
}  // namespace

void Graphics::DrawPolygon(const std::vector<int>& xy) {
  const size_t n = xy.size() / 2;
  if (n < 2) return;
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    DrawLine(xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1]);
  }
}

void Graphics::FillPolygon(const std::vector<int>& xy) {
  if (xy.size() < 6) return;
  Prepare();
  painter_->setPen(Qt::NoPen);
  painter_->setBrush(ForeColor);
  painter_->drawPolygon(ToPolygon(xy, 0.5, 0.5), Qt::OddEvenFill);
}

QFont Graphics::CurrentFont() const {
  QFont f;
  if (!TextFont.isEmpty() && TextFont != "System") f.setFamily(TextFont);
  if (TextSize > 0) f.setPointSizeF(TextSize);
  f.setBold(Bold);
  f.setItalic(Italic);
  f.setUnderline(Underline);
  return f;
}

void Graphics::DrawString(const QString& text, int x, int y) {
  Prepare();
  painter_->setFont(CurrentFont());
  painter_->setPen(ForeColor);
  painter_->drawText(QPoint(x, y), text);
}

double Graphics::StringWidth(const QString& text) { return QFontMetricsF(CurrentFont()).horizontalAdvance(text); }

int Graphics::StringHeight(const QString& text, int wrapWidth) {
  const QFontMetrics fm(CurrentFont());
  return fm.boundingRect(QRect(0, 0, std::max(1, wrapWidth), 1 << 20), Qt::TextWordWrap, text).height();
}

int Graphics::TextAscent() { return QFontMetrics(CurrentFont()).ascent(); }

int Graphics::TextHeight() { return QFontMetrics(CurrentFont()).height(); }

void Graphics::DrawPicture(const QImage& image, int x, int y, int w, int h, int sx, int sy, int sw, int sh) {
  if (image.isNull() || w <= 0 || h <= 0) return;
  Prepare();
  if (sw < 0) sw = image.width();
  if (sh < 0) sh = image.height();
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter_->drawImage(QRect(x, y, w, h), image, QRect(sx, sy, sw, sh));
}

void Graphics::DrawPicture(const QImage& image, int x, int y) { DrawPicture(image, x, y, image.width(), image.height()); }

void Graphics::DrawObject(const Object2D& shape, double x, double y) {
  Prepare();
  painter_->save();
  painter_->setTransform(shape.TransformAt(x, y));
  shape.Paint(*painter_);
  painter_->restore();
}
