#include "platform/FigureShape.h"

#include "platform/OutlineCache.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

void FigureShape::AddLine(float x1, float y1, float x2, float y2) { lines_.push_back({x1, y1, x2, y2}); }

QPainterPath FigureShape::Path() const {
  QPainterPath path;
  path.moveTo(lines_.front().a());
  for (const Line& l : lines_) {
    if (path.currentPosition() != l.a()) path.moveTo(l.a());
    path.lineTo(l.b());
  }
  if (lines_.back().b() == lines_.front().a()) path.closeSubpath();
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

namespace {
// Two hashes of 64 bits, each word mixed in its own way.
struct Hashes {
  uint64_t a = 0x9e3779b97f4a7c15ull, b = 0xc2b2ae3d27d4eb4full;
  static uint64_t Mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    return x ^ (x >> 31);
  }
  void Add(uint64_t w) {
    a = Mix(a ^ w) + 0x632be59bd9b4e019ull;
    b = (b ^ Mix(w + 0x8cb92ba72f3d8dd7ull)) * 0x100000001b3ull;
  }
  void Add(double d) {
    uint64_t w;
    std::memcpy(&w, &d, sizeof w);
    Add(w);
  }
};
}  // namespace

QPointF FigureShape::Anchor() const {
  const QPointF a = lines_.front().a();
  return QPointF(std::floor(double(a.x())), std::floor(double(a.y())));
}

QPainterPath FigureShape::PathFrom(QPointF anchor) const {
  // Whole pixels taken away from points of floats: exact, so that the
  // figure moved by a scroll has the very same path.
  auto at = [&](QPointF q) { return QPointF(q.x() - anchor.x(), q.y() - anchor.y()); };
  QPainterPath path;
  path.moveTo(at(lines_.front().a()));
  for (const Line& l : lines_) {
    if (path.currentPosition() != at(l.a())) path.moveTo(at(l.a()));
    path.lineTo(at(l.b()));
  }
  if (lines_.back().b() == lines_.front().a()) path.closeSubpath();
  return path;
}

bool FigureShape::Outlines(const QTransform& transform, std::vector<Outline>& out) const {
  if (lines_.empty()) return true;
  const bool filled = Fill > 0, bordered = Border > 0 && BorderWidth > 0;
  const QPen pen = BorderPen(ScaleOf(transform));
  const QPointF anchor = Anchor();
  // The fill's polygon is the figure's own corners taken from the anchor,
  // made again at each asking for the cost of a copy; only the border's,
  // which the stroker works out with a root and an angle at every corner,
  // is kept (filled figures would otherwise keep their corners twice).
  QPainterPath path;
  bool pathMade = false;
  auto relativePath = [&]() -> const QPainterPath& {
    if (!pathMade) path = PathFrom(anchor), pathMade = true;
    return path;
  };
  std::shared_ptr<const OutlineCache::Relative> border;
  if (bordered) {
    Hashes h;
    h.Add(uint64_t{pen.joinStyle() == Qt::MiterJoin} << 2 | uint64_t{1} << 1);
    h.Add(double(BorderWidth));
    for (const Line& l : lines_) {
      h.Add(double(l.a().x()) - anchor.x());
      h.Add(double(l.a().y()) - anchor.y());
      h.Add(double(l.b().x()) - anchor.x());
      h.Add(double(l.b().y()) - anchor.y());
    }
    border = OutlineCache::Find({h.a, h.b, lines_.size()}, owner_, [&] {
      OutlineCache::Relative r;
      const QPainterPath stroke = QPainterPathStroker(pen).createStroke(relativePath());
      r.polygons.push_back(stroke.toFillPolygon());
      r.oddEven.push_back(stroke.fillRule() == Qt::OddEvenFill);
      return r;
    });
  }
  // Placed from the anchor, then through the transform.
  const QTransform to = QTransform::fromTranslate(anchor.x(), anchor.y()) * transform;
  if (filled) {
    // Subpaths joined into one polygon go back the way they came, which
    // either rule leaves out.
    const QPainterPath& p = relativePath();
    out.push_back(Outline{to.map(p.toFillPolygon()), p.fillRule() == Qt::OddEvenFill, WithOpacity(FillColor, Fill)});
  }
  if (bordered) out.push_back(Outline{to.map(border->Polygon(0)), border->oddEven[0], pen.color()});
  return true;
}

QRectF FigureShape::Bounds() const {
  if (lines_.empty()) return QRectF(0, 0, 1, 1);
  double x1 = lines_.front().a().x(), x2 = x1, y1 = lines_.front().a().y(), y2 = y1;
  for (const Line& l : lines_) {
    for (const QPointF& q : {l.a(), l.b()}) {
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
