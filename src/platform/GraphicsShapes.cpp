// The lines, rectangles, ovals and polygons of a drawing context, painted
// with its rectangular pen or filled in its colour.
#include "platform/Graphics.h"

#include "platform/GraphicsGathering.h"

#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {
// What the band of a pen of pw x ph swept over the run within [left, right]
// x [top, bottom] may reach, antialiasing included. Pixels far off the
// device can sit at the ends of the Integer range: the sums are taken wide
// and the answer kept within it.
QRect RunReach(int left, int top, int right, int bottom, int pw, int ph) {
  auto clamp = [](int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2));
  };
  return QRect(QPoint(clamp(int64_t{left} - 2), clamp(int64_t{top} - 2)),
               QPoint(clamp(int64_t{right} + pw + 2), clamp(int64_t{bottom} + ph + 2)));
}
}  // namespace

// The area the rectangular pen sweeps when its top-left corner runs from
// (x1, y1) to (x2, y2): a hexagon (a rectangle when the ends meet), always
// turning the same way so that hulls can be joined into one shape.
std::array<QPointF, 6> Graphics::PenHull(double x1, double y1, double x2, double y2) const {
  const double w = std::max(1, PenWidth), h = std::max(1, PenHeight);
  // The sweep either way covers the same area: go downwards.
  if (y2 < y1 || (y2 == y1 && x2 < x1)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  if (x2 >= x1)  // down and to the right
    return {QPointF(x1, y1), QPointF(x1 + w, y1), QPointF(x2 + w, y2), QPointF(x2 + w, y2 + h), QPointF(x2, y2 + h),
            QPointF(x1, y1 + h)};
  // down and to the left
  return {QPointF(x1, y1), QPointF(x1 + w, y1), QPointF(x1 + w, y1 + h), QPointF(x2 + w, y2 + h), QPointF(x2, y2 + h),
          QPointF(x2, y2)};
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
  if (!TouchPen(x1, y1, x2, y2)) return;
  PrepareFill();
  const std::array<QPointF, 6> hull = PenHull(x1, y1, x2, y2);
  if (Keeping()) {
    kept_->Fill(reach_, SettingsNow(), ForeColor, hull.data(), static_cast<int>(hull.size()), true, Qt::WindingFill);
    Kept();
  } else {
    int count = static_cast<int>(hull.size());
    const QPointF* points = PaintOps::PolygonInColumns(hull.data(), count);
    if (count >= 3) painter_->drawConvexPolygon(points, count);
  }
}

void Graphics::DrawPolyline(const std::vector<QPoint>& points) {
  using namespace GraphicsGathering;
  if (points.empty()) return;
  if (points.size() == 1) {
    DrawLine(points[0].x(), points[0].y(), points[0].x(), points[0].y());
    return;
  }
  {
    int x1 = points[0].x(), x2 = x1, y1 = points[0].y(), y2 = y1;
    for (const QPoint& q : points) {
      x1 = std::min(x1, q.x());
      x2 = std::max(x2, q.x());
      y1 = std::min(y1, q.y());
      y2 = std::max(y2, q.y());
    }
    const double w = std::max(1, PenWidth), h = std::max(1, PenHeight);
    touchingLine = true;
    // The runs below are culled one by one.
    const bool wasCulling = culling_;
    culling_ = false;
    const bool paint = Touch(QRectF(QPointF(x1, y1), QPointF(x2 + w, y2 + h)));
    culling_ = wasCulling;
    touchingLine = false;
    if (frameOpen_ && suspended_ == 0)
      if (Gathered* g = GathererOf(this)) {
        const QRect bounds(QPoint(x1, y1), QPoint(x2, y2));
        AddPolylinePieces(*g, points, w, h, Width(), Height(), &bounds);
      }
    if (!paint) return;
  }
  PrepareFill();
  const int pw = std::max(1, PenWidth), ph = std::max(1, PenHeight);
  // A piece whose ends share a pixel covers only the pen at that pixel, which
  // the pieces on either side cover already: curves of many short pieces
  // lose most of them.
  // The context's own room, kept from one line to the next: the pens of a
  // redraw are many short chains.
  std::vector<QPoint>& chain = chain_;
  chain.clear();
  for (const QPoint& q : points)
    if (chain.empty() || q != chain.back()) chain.push_back(q);
  if (chain.size() == 1) chain.push_back(chain.front());
  // The chain is cut where it stops running the same way in x or in y; the
  // pen swept along each run covers a band that one polygon outlines, so
  // the rasterizer walks a curve in a few pieces instead of one per chord.
  size_t start = 0;
  while (start + 1 < chain.size()) {
    int sx = 0, sy = 0;
    size_t end = start + 1;
    int left = chain[start].x(), right = left, top = chain[start].y(), bottom = top;
    for (; end < chain.size(); ++end) {
      const int dx = (chain[end].x() > chain[end - 1].x()) - (chain[end].x() < chain[end - 1].x());
      const int dy = (chain[end].y() > chain[end - 1].y()) - (chain[end].y() < chain[end - 1].y());
      if ((sx != 0 && dx != 0 && dx != sx) || (sy != 0 && dy != 0 && dy != sy)) break;
      if (sx == 0) sx = dx;
      if (sy == 0) sy = dy;
      left = std::min(left, chain[end].x());
      right = std::max(right, chain[end].x());
      top = std::min(top, chain[end].y());
      bottom = std::max(bottom, chain[end].y());
    }
    // What the run's band may reach, antialiasing included.
    const QRect reach = RunReach(left, top, right, bottom, pw, ph);
    if (Meets(reach)) FillPenRun(chain, start, end - 1, sx, sy, reach);
    start = end - 1;
  }
}

// The area the pen sweeps along chain[first..last], a run that never turns
// back in x or in y. Going downwards (the run is walked backwards when it
// climbs), the pen's top-right and bottom-left corners (down and to the
// right) or its top-left and bottom-right corners (down and to the left)
// trace the band's two sides; for one piece this is PenHull.
void Graphics::FillPenRun(const std::vector<QPoint>& chain, size_t first, size_t last, int sx, int sy,
                          const QRect& reach) {
  const double w = std::max(1, PenWidth), h = std::max(1, PenHeight);
  if (last == first + 1) {
    const std::array<QPointF, 6> hull = PenHull(chain[first].x(), chain[first].y(), chain[last].x(), chain[last].y());
    if (Keeping()) {
      kept_->Fill(reach, SettingsNow(), ForeColor, hull.data(), static_cast<int>(hull.size()), true, Qt::WindingFill);
      Kept();
    } else {
      painter_->drawConvexPolygon(hull.data(), static_cast<int>(hull.size()));
    }
    return;
  }
  const bool backwards = sy < 0 || (sy == 0 && sx < 0);
  if (backwards) sx = -sx;
  const size_t n = last - first + 1;
  auto at = [&](size_t i) { return QPointF(backwards ? chain[last - i] : chain[first + i]); };
  band_.clear();
  band_.reserve(2 * n + 2);
  if (sx >= 0) {
    band_.push_back(at(0));
    for (size_t i = 0; i < n; ++i) band_.push_back(at(i) + QPointF(w, 0));
    band_.push_back(at(n - 1) + QPointF(w, h));
    for (size_t i = n; i-- > 0;) band_.push_back(at(i) + QPointF(0, h));
  } else {
    band_.push_back(at(0));
    band_.push_back(at(0) + QPointF(w, 0));
    for (size_t i = 0; i < n; ++i) band_.push_back(at(i) + QPointF(w, h));
    band_.push_back(at(n - 1) + QPointF(0, h));
    for (size_t i = n; i-- > 1;) band_.push_back(at(i));
  }
  if (Keeping()) {
    kept_->Fill(reach, SettingsNow(), ForeColor, band_.data(), static_cast<int>(band_.size()), false,
                Qt::WindingFill);
    Kept();
  } else {
    painter_->drawPolygon(band_.data(), static_cast<int>(band_.size()), Qt::WindingFill);
  }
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

void Graphics::FillWhole(const QRect& r, const QColor& colour) {
  // Antialiased, Qt's rasterizer leaves a trace of what lay below along the
  // rectangle's last row; its pixels are whole ones.
  const bool antiAliased = painter_->testRenderHint(QPainter::Antialiasing);
  if (antiAliased) painter_->setRenderHint(QPainter::Antialiasing, false);
  painter_->fillRect(r, colour);
  if (antiAliased) painter_->setRenderHint(QPainter::Antialiasing, true);
}

void Graphics::FillRect(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  if (!Touch(QRectF(x, y, w, h))) return;
  Prepare();
  if (Keeping()) {
    kept_->FillRect(reach_, SettingsNow(), QRect(x, y, w, h), ForeColor);
    Kept();
  } else {
    FillWhole(QRect(x, y, w, h), ForeColor);
  }
}

void Graphics::ClearRect(int x, int y, int w, int h, const QColor& background) {
  if (w <= 0 || h <= 0) return;
  if (!Touch(QRectF(x, y, w, h))) return;
  Prepare();
  if (Keeping()) {
    kept_->FillRect(reach_, SettingsNow(), QRect(x, y, w, h), background);
    Kept();
  } else {
    FillWhole(QRect(x, y, w, h), background);
  }
}

void Graphics::DrawOval(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  if (!Touch(QRectF(x, y, w, h))) return;
  Prepare();
  const double pw = std::max(1, PenWidth);
  QPen pen(ForeColor, pw);
  painter_->setPen(pen);
  painter_->setBrush(Qt::NoBrush);
  const QRectF oval(x + pw / 2.0, y + pw / 2.0, w - pw, h - pw);
  if (Keeping()) {
    kept_->Oval(reach_, SettingsNow(), oval, ForeColor, pw);
    Kept();
  } else {
    painter_->drawEllipse(oval);
  }
}

void Graphics::FillOval(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  if (!Touch(QRectF(x, y, w, h))) return;
  PrepareFill();
  // Point markers are small ovals by the thousand: each size and colour is
  // drawn once into a stamp, which is then copied (the same pixels, as the
  // oval sits on whole pixels either way).
  if (w > kMaxStamp || h > kMaxStamp || painter_->compositionMode() != QPainter::CompositionMode_SourceOver) {
    if (Keeping()) {
      kept_->FillOval(reach_, SettingsNow(), QRectF(x, y, w, h), ForeColor);
      Kept();
    } else {
      painter_->drawEllipse(QRectF(x, y, w, h));
    }
    return;
  }
  const QRgb colour = ForeColor.rgba();
  auto stamp = std::find_if(stamps_.begin(), stamps_.end(), [&](const OvalStamp& o) {
    return o.w == w && o.h == h && o.colour == colour && o.antiAlias == AntiAlias;
  });
  if (stamp == stamps_.end()) {
    if (stamps_.size() >= kMaxStamps) stamps_.clear();
    OvalStamp o{w, h, colour, AntiAlias, QImage(w, h, QImage::Format_ARGB32_Premultiplied)};
    o.image.fill(Qt::transparent);
    QPainter p(&o.image);
    p.setRenderHint(QPainter::Antialiasing, AntiAlias);
    p.setPen(Qt::NoPen);
    p.setBrush(ForeColor);
    p.drawEllipse(QRectF(0, 0, w, h));
    p.end();
    stamps_.push_back(std::move(o));
    stamp = stamps_.end() - 1;
  }
  if (Keeping()) {
    kept_->Image(reach_, SettingsNow(), stamp->image, x, y);
    Kept();
  } else {
    painter_->drawImage(x, y, stamp->image);
  }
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
  std::vector<QPoint> chain;
  chain.reserve(n + 1);
  for (size_t i = 0; i <= n; ++i) chain.emplace_back(xy[2 * (i % n)], xy[2 * (i % n) + 1]);
  DrawPolyline(chain);
}

void Graphics::FillPolygon(const std::vector<int>& xy) {
  if (xy.size() < 6) return;
  const QPolygonF polygon = ToPolygon(xy, 0.5, 0.5);
  if (!Touch(polygon.boundingRect())) return;
  PrepareFill();
  if (Keeping()) {
    kept_->Fill(reach_, SettingsNow(), ForeColor, polygon.constData(), static_cast<int>(polygon.size()), false,
                Qt::OddEvenFill);
    Kept();
  } else {
    painter_->drawPolygon(polygon, Qt::OddEvenFill);
  }
}
