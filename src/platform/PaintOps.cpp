#include "platform/PaintOps.h"

#include "platform/BandCover.h"
#include "platform/BandFill.h"
#include "platform/Object2D.h"
#include "platform/ParallelFor.h"
#include "platform/UncutPainting.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
// Below these, one painter on the calling thread is quicker than starting
// bands.
constexpr size_t kFewestOps = 256;
// The rows of a band.
constexpr int kBandRows = 96;
// A band painted for a region is cut into columns no narrower than this.
constexpr int kNarrowestColumn = 64;
// Or into pieces of rows no lower than this.
constexpr int kLowestPiece = 4;

std::atomic<int> mostBands{0};
std::atomic<bool> culling{true};
std::atomic<int64_t> passedOver{0};

void SetHints(QPainter& p, const PaintOps::Settings& s) {
  if (p.testRenderHint(QPainter::Antialiasing) != s.antiAlias) p.setRenderHint(QPainter::Antialiasing, s.antiAlias);
  if (p.testRenderHint(QPainter::TextAntialiasing) != s.textAntiAlias)
    p.setRenderHint(QPainter::TextAntialiasing, s.textAntiAlias);
  if (p.testRenderHint(QPainter::SmoothPixmapTransform) != s.smooth)
    p.setRenderHint(QPainter::SmoothPixmapTransform, s.smooth);
}

void SolidBrush(QPainter& p, QRgb colour) {
  if (p.pen().style() != Qt::NoPen) p.setPen(Qt::NoPen);
  const QBrush& brush = p.brush();
  if (brush.style() != Qt::SolidPattern || brush.color().rgba() != colour) p.setBrush(QColor::fromRgba(colour));
}
}  // namespace

void PaintOps::SetMostBands(int bands) { mostBands = std::max(0, bands); }

int PaintOps::MostBands() {
  const int set = mostBands;
  // Asked once: each asking is a call into the system, and every part of a
  // drawing handed to the pool asks.
  static const int cores = std::max(1, QThread::idealThreadCount());
  return set > 0 ? set : cores;
}

void PaintOps::SetCulling(bool on) { culling = on; }

bool PaintOps::Culling() { return culling; }

int64_t PaintOps::PassedOver() { return passedOver; }

PaintOps::Op& PaintOps::Add(Kind kind, const QRect& reach, const Settings& s) {
  Op& op = ops_.emplace_back();
  op.kind = kind;
  op.settings = s;
  op.reach = reach;
  return op;
}

PaintOps::Extra& PaintOps::AddExtra(Op& op) {
  op.first = static_cast<uint32_t>(extras_.size());
  return extras_.emplace_back();
}

void PaintOps::Fill(const QRect& reach, const Settings& s, const QColor& colour, const QPointF* points, int count,
                    bool convex, Qt::FillRule rule) {
  if (count <= 0) return;
  Op& op = Add(convex ? Kind::Convex : rule == Qt::WindingFill ? Kind::Winding : Kind::OddEven, reach, s);
  op.colour = colour.rgba();
  op.first = static_cast<uint32_t>(points_.size());
  op.count = static_cast<uint32_t>(count);
  points_.insert(points_.end(), points, points + count);
}

void PaintOps::FillRect(const QRect& reach, const Settings& s, const QRect& rect, const QColor& colour) {
  Op& op = Add(Kind::Rect, reach, s);
  op.rect = rect;
  op.colour = colour.rgba();
}

void PaintOps::Oval(const QRect& reach, const Settings& s, const QRectF& rect, const QColor& colour, double width) {
  Op& op = Add(Kind::Oval, reach, s);
  op.rect = rect;
  op.colour = colour.rgba();
  op.width = width;
}

void PaintOps::FillOval(const QRect& reach, const Settings& s, const QRectF& rect, const QColor& colour) {
  Op& op = Add(Kind::FillOval, reach, s);
  op.rect = rect;
  op.colour = colour.rgba();
}

void PaintOps::Image(const QRect& reach, const Settings& s, const QImage& image, int x, int y) {
  Op& op = Add(Kind::ImageAt, reach, s);
  op.rect = QRectF(x, y, 0, 0);
  AddExtra(op).image = image;
}

void PaintOps::Image(const QRect& reach, const Settings& s, const QImage& image, const QRect& target,
                     const QRect& source) {
  Op& op = Add(Kind::ImageIn, reach, s);
  Extra& e = AddExtra(op);
  e.image = image;
  e.target = target;
  e.source = source;
}

QFont PaintOps::FontOf(const TextFont& t) {
  QFont f;
  if (!t.family.isEmpty() && t.family != "System") f.setFamily(t.family);
  if (t.size > 0) f.setPointSizeF(t.size);
  f.setBold(t.bold);
  f.setItalic(t.italic);
  f.setUnderline(t.underline);
  return f;
}

void PaintOps::Text(const QRect& reach, const Settings& s, const QString& text, const TextFont& font,
                    const QColor& colour, QPoint at) {
  Op& op = Add(Kind::Text, reach, s);
  op.colour = colour.rgba();
  Extra& e = AddExtra(op);
  e.text = text;
  e.font = font;
  e.at = at;
}

void PaintOps::Shape(const QRect& reach, const Settings& s, std::shared_ptr<const Object2D> shape,
                     const QTransform& transform, const QPen& pen, const QBrush& brush) {
  Op& op = Add(Kind::Shape, reach, s);
  Extra& e = AddExtra(op);
  e.shape = std::move(shape);
  e.transform = transform;
  e.pen = pen;
  e.brush = brush;
}

size_t PaintOps::Bytes() const {
  return ops_.size() * sizeof(Op) + points_.size() * sizeof(QPointF) + extras_.size() * sizeof(Extra);
}

size_t PaintOps::ReservedBytes() const {
  return ops_.capacity() * sizeof(Op) + points_.capacity() * sizeof(QPointF) + extras_.capacity() * sizeof(Extra);
}

void PaintOps::Clear() {
  ops_.clear();
  points_.clear();
  extras_.clear();
}

void PaintOps::Trim() {
  if (!Empty() || ReservedBytes() <= kSpareBytes) return;
  std::vector<Op>().swap(ops_);
  std::vector<QPointF>().swap(points_);
  std::vector<Extra>().swap(extras_);
}

namespace {
// The rows beyond its band that a polygon keeps when it is cut to the band.
// The rasterizer walks every row an edge spans, inside its device or not: a
// long line cut to the band costs its band's rows only. Less than the
// rasterizer's own margin, so that it never cuts again.
constexpr int kCutMargin = 32;

// The part of the polygon `in` (of n points) between rows `top` and
// `bottom`, cut along those rows: inside them, every point keeps its winding
// number, so either fill rule fills there what the whole polygon fills.
void CutToRows(const QPointF* in, int n, double top, double bottom, std::vector<QPointF>& out) {
  thread_local std::vector<QPointF> half;
  half.clear();
  auto cut = [](const QPointF* from, size_t count, double edge, bool below, std::vector<QPointF>& into) {
    into.clear();
    auto inside = [&](const QPointF& q) { return below ? q.y() >= edge : q.y() <= edge; };
    for (size_t i = 0; i < count; ++i) {
      const QPointF& a = from[i];
      const QPointF& b = from[(i + 1) % count];
      const bool ina = inside(a), inb = inside(b);
      if (ina) into.push_back(a);
      if (ina != inb) {
        const double t = (edge - a.y()) / (b.y() - a.y());
        into.emplace_back(a.x() + (b.x() - a.x()) * t, edge);
      }
    }
  };
  cut(in, static_cast<size_t>(n), top, true, half);
  cut(half.data(), half.size(), bottom, false, out);
}
}  // namespace

const QPointF* PaintOps::PolygonInRows(const QRect& reach, const QPointF* points, int top, int bottom, int& count) {
  // A polygon reaching far beyond the rows is cut to them first, a margin
  // left: the rasterizers' own cut far off the device moves a few levels.
  if (int64_t{reach.top()} >= int64_t{top} - kCutMargin && int64_t{reach.bottom()} <= int64_t{bottom} + kCutMargin)
    return points;
  thread_local std::vector<QPointF> cut;
  CutToRows(points, count, double(top) - kCutMargin, double(bottom) + kCutMargin, cut);
  count = static_cast<int>(cut.size());
  return cut.data();
}

void PaintOps::PaintPolygon(QPainter& p, const Op& op, const QPointF* points, int count, Kind kind, QRgb colour,
                            const QTransform& base, int top, int bottom, BandFill* fill) const {
  points = PolygonInRows(op.reach, points, top, bottom, count);
  if (fill && op.settings.antiAlias) {
    fill->Fill(points, count, kind == Kind::OddEven, colour);
    return;
  }
  SetHints(p, op.settings);
  if (p.transform() != base) p.setTransform(base);
  SolidBrush(p, colour);
  if (count < 3) return;
  if (kind == Kind::Convex)
    p.drawConvexPolygon(points, count);
  else
    p.drawPolygon(points, count, kind == Kind::Winding ? Qt::WindingFill : Qt::OddEvenFill);
}

void PaintOps::PaintOne(QPainter& p, const Op& op, const QTransform& base, int top, int bottom,
                        BandFill* fill) const {
  switch (op.kind) {
    case Kind::Convex:
    case Kind::Winding:
    case Kind::OddEven:
      PaintPolygon(p, op, points_.data() + op.first, static_cast<int>(op.count), op.kind, op.colour, base, top,
                   bottom, fill);
      return;
    case Kind::Outlined:
      for (const Object2D::Outline& o : OutlinesOf(op))
        if (o.polygon.size() >= 3)
          PaintPolygon(p, op, o.polygon.constData(), static_cast<int>(o.polygon.size()),
                       o.oddEven ? Kind::OddEven : Kind::Winding, o.colour.rgba(), base, top, bottom, fill);
      return;
    default: break;
  }
  SetHints(p, op.settings);
  if (op.kind != Kind::Shape && p.transform() != base) p.setTransform(base);
  // Painted in bands (not straight on a picture that cannot have them).
  const bool banded = top != std::numeric_limits<int>::min();
  switch (op.kind) {
    case Kind::Convex:
    case Kind::Winding:
    case Kind::OddEven:
    case Kind::Outlined: break;  // painted above
    case Kind::Rect:
      // A rectangle of whole pixels covers them whole: antialiased, Qt's
      // rasterizer leaves a trace of what lay below along its last row.
      if (op.settings.antiAlias) p.setRenderHint(QPainter::Antialiasing, false);
      p.fillRect(op.rect.toRect(), QColor::fromRgba(op.colour));
      break;
    case Kind::Oval: {
      auto oval = [&](QPainter& q, const QTransform& t) {
        q.setTransform(t);
        q.setPen(QPen(QColor::fromRgba(op.colour), op.width));
        q.setBrush(Qt::NoBrush);
        q.drawEllipse(op.rect);
      };
      if (!banded || !UncutPainting::Uncut(p, op.reach, op.width, top, bottom, base, oval)) oval(p, base);
      break;
    }
    case Kind::FillOval:
      SolidBrush(p, op.colour);
      p.drawEllipse(op.rect);
      break;
    case Kind::ImageAt:
      p.drawImage(static_cast<int>(op.rect.x()), static_cast<int>(op.rect.y()), extras_[op.first].image);
      break;
    case Kind::ImageIn: {
      const Extra& e = extras_[op.first];
      p.drawImage(e.target, e.image, e.source);
      break;
    }
    case Kind::Text: {
      const Extra& e = extras_[op.first];
      p.setFont(FontOf(e.font));
      p.setPen(QColor::fromRgba(op.colour));
      p.drawText(e.at, e.text);
      break;
    }
    case Kind::Shape: {
      const Extra& e = extras_[op.first];
      auto shape = [&](QPainter& q, const QTransform& t) {
        q.save();
        q.setPen(e.pen);
        q.setBrush(e.brush);
        q.setTransform(e.transform * t);
        e.shape->Paint(q);
        q.restore();
      };
      // The pen is scaled with the shape, unless it is cosmetic.
      const double pen = e.pen.style() == Qt::NoPen ? 0
                         : e.pen.isCosmetic()       ? e.pen.widthF()
                                                    : e.pen.widthF() * std::sqrt(std::abs(e.transform.determinant()));
      if (!banded || !UncutPainting::Uncut(p, op.reach, pen, top, bottom, base, shape)) shape(p, base);
      break;
    }
  }
}

bool PaintOps::PaintedWhole(const Op& op) const {
  // Texts, pictures and shapes other than filled figures (a label's glyphs)
  // come out a few levels apart when the rasterizer is held to some rows.
  switch (op.kind) {
    case Kind::Text:
    case Kind::ImageAt:
    case Kind::ImageIn: return true;
    case Kind::Shape: return !extras_[op.first].shape->SameWhenClipped();
    default: return false;
  }
}

bool PaintOps::Reaches(const Op& op, const QRect& box) const {
  if (!op.reach.intersects(box)) return false;
  if (op.kind == Kind::Outlined) {
    for (const Object2D::Outline& o : OutlinesOf(op))
      if (o.polygon.size() >= 3 && PolygonReaches(o.polygon.constData(), static_cast<int>(o.polygon.size()), box))
        return true;
    return false;
  }
  if (op.kind != Kind::Convex && op.kind != Kind::Winding && op.kind != Kind::OddEven) return true;
  return PolygonReaches(points_.data() + op.first, static_cast<int>(op.count), box);
}

bool PaintOps::PolygonReaches(const QPointF* points, int count, const QRect& box) {
  // A polygon's pixels in some rows come from its part in those rows alone:
  // a long stroke that crosses the box's rows elsewhere leaves it as it is.
  // A row of room above and two below, for the rasterizer's rounding.
  thread_local std::vector<QPointF> part;
  CutToRows(points, count, double(box.top()) - 1, double(box.bottom()) + 2, part);
  if (part.size() < 3) return false;
  double left = part[0].x(), right = left;
  for (const QPointF& q : part) {
    left = std::min(left, q.x());
    right = std::max(right, q.x());
  }
  return right + 2 >= box.left() && left - 2 <= double(box.right()) + 1;
}

void PaintOps::Unhidden(int top, int bottom, std::vector<uint32_t>& shown, const QRect* box) const {
  shown.clear();
  for (size_t i = 0; i < ops_.size(); ++i) {
    const Op& op = ops_[i];
    if (op.reach.bottom() < top || op.reach.top() >= bottom) continue;
    if (box && !Reaches(op, *box)) continue;
    shown.push_back(static_cast<uint32_t>(i));
  }
  // From the last primitive back, what the later ones cover grows; one
  // that lies inside it is taken out. A pixel an opaque fill covers whole
  // gets the fill's colour whatever lay below, so that what the band shows
  // is the same. Only fills of polygons by the even-odd rule (the filled
  // figures) and of rectangles count: the thin polygons of the pens cover
  // little and would cost more to look at than they save.
  // Held to a box, only what the later ones cover there counts.
  thread_local BandCover cover;
  if (box)
    cover.Reset(std::max(top, box->top()), std::min(bottom, box->bottom() + 1));
  else
    cover.Reset(top, bottom);
  size_t kept = shown.size();
  for (size_t k = shown.size(); k-- > 0;) {
    const Op& op = ops_[shown[k]];
    if (!cover.Empty() && cover.Covers(box ? op.reach & *box : op.reach)) {
      shown[k] = std::numeric_limits<uint32_t>::max();
      --kept;
      continue;
    }
    if (op.kind == Kind::Outlined) {
      for (const Object2D::Outline& o : OutlinesOf(op))
        if (o.oddEven && o.colour.alpha() == 255 && o.polygon.size() >= 3)
          cover.AddPolygon(o.polygon.constData(), static_cast<int>(o.polygon.size()), true);
      continue;
    }
    if (qAlpha(op.colour) != 255) continue;
    if (op.kind == Kind::Rect)
      cover.AddRect(op.rect.toRect());
    else if (op.kind == Kind::OddEven)
      cover.AddPolygon(points_.data() + op.first, static_cast<int>(op.count), true);
  }
  if (kept == shown.size()) return;
  passedOver += static_cast<int64_t>(shown.size() - kept);
  shown.erase(std::remove(shown.begin(), shown.end(), std::numeric_limits<uint32_t>::max()), shown.end());
}

void PaintOps::PaintBand(QPainter& p, int top, int bottom, const QTransform& base, const QRegion& within,
                         BandFill* fill, bool cull) const {
  // Held to the region's box: a rectangle only cuts the rasterizer's spans,
  // while a clip of many rectangles mixes its own coverage in (a level off
  // here and there).
  const bool held = !within.isEmpty();
  const QRect box = within.boundingRect();
  if (cull && !held && Culling()) {
    thread_local std::vector<uint32_t> shown;
    Unhidden(top, bottom, shown);
    for (const uint32_t i : shown) PaintOne(p, ops_[i], base, top, bottom, fill);
    return;
  }
  if (held) {
    p.resetTransform();
    p.setClipRect(box.translated(0, -top));
    // The polygons are filled on the box's rows alone (across the band's
    // whole width: see BandFill).
    if (fill) fill->HoldToRows(box.top(), box.bottom() + 1);
    // Only the box's pixels are kept: what later opaque fills hide there
    // is passed over.
    if (Culling()) {
      thread_local std::vector<uint32_t> shown;
      Unhidden(top, bottom, shown, &box);
      for (const uint32_t i : shown) {
        const Op& op = ops_[i];
        const bool whole = PaintedWhole(op);
        if (whole) p.setClipping(false);
        PaintOne(p, op, base, top, bottom, fill);
        if (whole) p.setClipping(true);
      }
      return;
    }
  }
  for (const Op& op : ops_) {
    if (op.reach.bottom() < top || op.reach.top() >= bottom) continue;
    if (held && !Reaches(op, box)) continue;
    const bool whole = held && PaintedWhole(op);
    if (whole) p.setClipping(false);
    PaintOne(p, op, base, top, bottom, fill);
    if (whole) p.setClipping(true);
  }
}

bool PaintOps::PaintsInBands(const QImage* image) {
  if (!image || image->isNull() || image->depth() != 32) return false;
  const double dpr = image->devicePixelRatio();
  return dpr >= 1 && dpr == static_cast<int>(dpr);
}

int PaintOps::BandOffset(int origin) { return static_cast<int>(((int64_t{origin} % kBandRows) + kBandRows) % kBandRows); }

namespace {
// The band of a row, band 0 starting at row -offset.
int64_t BandOfRow(int64_t row, int offset) {
  const int64_t r = row + offset;
  return r >= 0 ? r / kBandRows : -((-r + kBandRows - 1) / kBandRows);
}
}  // namespace

std::vector<int> PaintOps::BandsToPaint(const QImage& image, const QRegion* only, int offset) const {
  const int scale = static_cast<int>(image.devicePixelRatio());
  const int rows = image.height() / scale;
  const int bands = (rows + offset + kBandRows - 1) / kBandRows;
  std::vector<char> reached(static_cast<size_t>(bands), 0);
  for (const Op& op : ops_) {
    const int64_t first = std::max<int64_t>(0, BandOfRow(op.reach.top(), offset));
    const int64_t last = std::min<int64_t>(bands - 1, BandOfRow(op.reach.bottom(), offset));
    for (int64_t b = first; b <= last; ++b) reached[static_cast<size_t>(b)] = 1;
  }
  std::vector<int> todo;
  for (int b = 0; b < bands; ++b)
    if (reached[static_cast<size_t>(b)] &&
        (!only || only->intersects(QRect(0, b * kBandRows - offset, image.width() / scale, kBandRows))))
      todo.push_back(b);
  return todo;
}

std::function<void(size_t, size_t)> PaintOps::BandPainter(QImage& image, std::vector<int> todo, int offset,
                                                          QRegion only) const {
  // The painter on the whole image stays open but idle: the bands write the
  // very rows it would have written.
  uchar* bits = const_cast<uchar*>(image.constBits());
  const qsizetype stride = image.bytesPerLine();
  const int scale = static_cast<int>(image.devicePixelRatio());
  const int width = image.width();
  const QImage::Format format = image.format();
  const int height = image.height() / scale;
  return [this, bits, stride, scale, height, width, format, offset, todo = std::move(todo),
          only = std::move(only)](size_t begin, size_t end) {
    for (size_t k = begin; k < end; ++k) {
      const int top = todo[k] * kBandRows - offset, bottom = top + kBandRows;
      const int from = std::max(0, top), to = std::min(height, bottom);
      // A band the picture holds only part of is painted whole on a picture
      // of its own, its rows copied there and back: its device is the same
      // as every other band's.
      thread_local QImage whole;
      const bool part = from != top || to != bottom;
      if (part && (whole.width() != width || whole.height() != kBandRows * scale || whole.format() != format))
        whole = QImage(width, kBandRows * scale, format);
      const qsizetype rowBytes = std::min(stride, whole.bytesPerLine());
      auto copy = [&](bool in) {
        for (int y = from * scale; y < to * scale; ++y) {
          uchar* picture = bits + qsizetype(y) * stride;
          uchar* own = whole.bits() + qsizetype(y - top * scale) * whole.bytesPerLine();
          std::memcpy(in ? own : picture, in ? picture : own, static_cast<size_t>(rowBytes));
        }
      };
      if (part) copy(true);
      QImage band = part ? QImage(whole.bits(), width, kBandRows * scale, whole.bytesPerLine(), format)
                         : QImage(bits + qsizetype(top) * scale * stride, width, kBandRows * scale, stride, format);
      band.setDevicePixelRatio(scale);
      {
        QPainter p(&band);
        BandFill fill(band, top, scale);
        try {
          PaintBand(p, top, bottom, QTransform::fromTranslate(0, -top),
                    only.isEmpty() ? QRegion() : only & QRect(0, top, width, kBandRows),
                    BandFill::Fits(band) ? &fill : nullptr, only.isEmpty());
        } catch (...) {
          // A shape that fails to paint leaves its band as far as it got.
        }
      }
      if (part) copy(false);
    }
  };
}

std::vector<PaintOps::Piece> PaintOps::Pieces(const QImage& image, const std::vector<int>& bands, int offset,
                                              const QRegion& only) {
  // Each band's part of the region is cut into columns, more of them than
  // threads so that the busy ones share out. Filled through the band
  // filler, a polygon is painted across the band's whole width in every
  // piece it reaches, but only on the piece's rows: then the part is cut
  // into rows instead, no more of them than threads.
  const int scale = static_cast<int>(image.devicePixelRatio());
  const int width = image.width() / scale, height = image.height() / scale;
  const bool byRows = BandFill::Fits(image);
  const int share = byRows ? MostBands() : 2 * MostBands();
  const int wanted =
      std::max(1, (share + static_cast<int>(bands.size()) - 1) / std::max(1, static_cast<int>(bands.size())));
  std::vector<Piece> pieces;
  for (int b : bands) {
    const int top = b * kBandRows - offset;
    const QRegion inBand = only & QRect(0, top, width, kBandRows) & QRect(0, 0, width, height);
    const QRect box = inBand.boundingRect();
    if (box.isEmpty()) continue;
    if (byRows) {
      const int parts = std::clamp(box.height() / kLowestPiece, 1, wanted);
      for (int c = 0; c < parts; ++c) {
        const int from = box.top() + static_cast<int>(int64_t{box.height()} * c / parts);
        const int to = box.top() + static_cast<int>(int64_t{box.height()} * (c + 1) / parts);
        const QRegion within = inBand & QRect(box.left(), from, box.width(), to - from);
        if (!within.isEmpty()) pieces.push_back(Piece{top, within});
      }
      continue;
    }
    const int columns = std::clamp(box.width() / kNarrowestColumn, 1, wanted);
    for (int c = 0; c < columns; ++c) {
      const int left = box.left() + static_cast<int>(int64_t{box.width()} * c / columns);
      const int right = box.left() + static_cast<int>(int64_t{box.width()} * (c + 1) / columns);
      const QRegion within = inBand & QRect(left, box.top(), right - left, box.height());
      if (!within.isEmpty()) pieces.push_back(Piece{top, within});
    }
  }
  return pieces;
}

std::function<void(size_t, size_t)> PaintOps::PiecePainter(QImage& image, std::vector<Piece> pieces) const {
  // A column is painted on a band of its own, the same device as the
  // band's, held to the column (which gives the pixels of an unheld
  // painting there); only the column's pixels are copied in and out, texts
  // and pictures painted whole land on the side.
  uchar* bits = const_cast<uchar*>(image.constBits());
  const qsizetype stride = image.bytesPerLine();
  const int scale = static_cast<int>(image.devicePixelRatio());
  const int width = image.width();
  const QImage::Format format = image.format();
  return [this, bits, stride, scale, width, format, pieces = std::move(pieces)](size_t begin, size_t end) {
    for (size_t k = begin; k < end; ++k) {
      const Piece& piece = pieces[k];
      thread_local QImage own;
      if (own.width() != width || own.height() != kBandRows * scale || own.format() != format)
        own = QImage(width, kBandRows * scale, format);
      const QRect box = piece.within.boundingRect();
      const size_t bytes = static_cast<size_t>(box.width()) * static_cast<size_t>(scale) * 4;
      auto copy = [&](bool in) {
        for (int y = box.top() * scale; y < (box.bottom() + 1) * scale; ++y) {
          uchar* picture = bits + qsizetype(y) * stride + qsizetype(box.left()) * scale * 4;
          uchar* mine =
              own.bits() + qsizetype(y - piece.top * scale) * own.bytesPerLine() + qsizetype(box.left()) * scale * 4;
          std::memcpy(in ? mine : picture, in ? picture : mine, bytes);
        }
      };
      copy(true);
      {
        QImage band(own.bits(), width, kBandRows * scale, own.bytesPerLine(), format);
        band.setDevicePixelRatio(scale);
        QPainter p(&band);
        BandFill fill(band, piece.top, scale);
        try {
          PaintBand(p, piece.top, piece.top + kBandRows, QTransform::fromTranslate(0, -piece.top), piece.within,
                    BandFill::Fits(band) ? &fill : nullptr);
        } catch (...) {
          // A shape that fails to paint leaves its column as far as it got.
        }
      }
      copy(false);
    }
  };
}

void PaintOps::PaintInto(QImage* image, QPainter& direct, const QRegion* only, int origin) {
  if (ops_.empty()) return;
  if (!PaintsInBands(image)) {
    direct.save();
    PaintBand(direct, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), direct.transform());
    direct.restore();
    Clear();
    return;
  }
  // The bands are the same whatever the number of threads and whatever is
  // painted, so that a primitive painted again over part of the image (a
  // repair) gets the very pixels it got in a painting of everything: the
  // rasterizer cuts what lies far outside its device, and that cut moves a
  // few antialiased levels.
  const int offset = BandOffset(origin);
  std::vector<int> todo = BandsToPaint(*image, only, offset);
  const size_t count = todo.size();
  const int threads = std::min<int>(MostBands(), static_cast<int>(count));
  if (only && count > 0 && static_cast<int>(count) < MostBands() && ops_.size() >= kFewestOps) {
    // Few bands hold the region (a scroll's strip, a repair): each is cut
    // into columns painted side by side, this thread taking its share.
    if (const std::unique_ptr<Parallel::Later> later = PaintLater(image, origin, only)) later->Wait();
    Clear();
    return;
  }
  // Painting for a region, each band is painted only within it.
  const auto paint = BandPainter(*image, std::move(todo), offset, only ? *only : QRegion());
  if (threads <= 1 || ops_.size() < kFewestOps) {
    paint(0, count);
  } else {
    // Band by band, each thread taking the next band not begun (this one
    // too): bands differ in cost, and stretches of several bands would
    // leave some threads idle at the end.
    size_t tasks = count;
    const auto work = OutlinesFirst(paint, tasks);
    Parallel::Later later(tasks, tasks, work, static_cast<size_t>(threads - 1));
    later.Wait();
  }
  Clear();
}

std::unique_ptr<Parallel::Later> PaintOps::PaintLater(QImage* image, int origin, const QRegion* only) const {
  if (ops_.empty() || !PaintsInBands(image) || MostBands() <= 1) return nullptr;
  const int offset = BandOffset(origin);
  std::vector<int> todo = BandsToPaint(*image, only, offset);
  const size_t count = todo.size();
  if (only && static_cast<int>(count) < MostBands()) {
    std::vector<Piece> pieces = Pieces(*image, todo, offset, *only);
    size_t n = pieces.size();
    auto work = OutlinesFirst(PiecePainter(*image, std::move(pieces)), n);
    return std::make_unique<Parallel::Later>(n, n, std::move(work));
  }
  // One band a stretch, taken by whichever thread is free (see PaintInto).
  size_t tasks = count;
  auto work = OutlinesFirst(BandPainter(*image, std::move(todo), offset, only ? *only : QRegion()), tasks);
  return std::make_unique<Parallel::Later>(tasks, tasks, std::move(work), static_cast<size_t>(MostBands()));
}

