// The primitives a drawing context keeps, as they are recorded. Which of
// them a band shows is PaintOpsCover.cpp's, the painting of one of them and
// of a band PaintOpsPaint.cpp's, the cutting of a picture into bands and
// their painting on the pool PaintOpsBands.cpp's.
#include "platform/PaintOps.h"

#include "platform/Object2D.h"

#include <iterator>
#include <utility>

// The reference returned points into ops_, so it holds only until the next primitive is added.
// Colour, count and first stay 0 until the caller sets them.
PaintOps::Op& PaintOps::Add(Kind kind, const QRect& reach, const Settings& s) {
  Op& op = ops_.emplace_back();
  op.kind = kind;
  op.settings = s;
  op.reach = reach;
  return op;
}

// The index is read before the extra is added, so with 3 extras kept, first becomes 3, the place
// of the new one. Growing extras_ leaves `op` valid, since it lives in ops_.
PaintOps::Extra& PaintOps::AddExtra(Op& op) {
  op.first = static_cast<uint32_t>(extras_.size());
  return extras_.emplace_back();
}

void PaintOps::KeepBox(Op& op, const QRectF& rect, double width) {
  // The order is what BoxOf reads back: corner, size, pen width. A box at (10, 20) of 30 by 40
  // with a pen of 2 is kept as (10, 20), (30, 40), (2, 0).
  const QPointF box[kBoxPoints] = {rect.topLeft(), QPointF(rect.width(), rect.height()), QPointF(width, 0)};
  op.count = kBoxPoints;
  op.first = points_.Add(box, kBoxPoints);
}

// Only for kinds kept through KeepBox (Rect, Oval, FillOval): in the others, first leads to a
// polygon's points or is an index into extras_.
PaintOps::Box PaintOps::BoxOf(const Op& op) const {
  QPointF box[kBoxPoints];
  points_.Read(op.first, kBoxPoints, box);
  return {QRectF(box[0], QSizeF(box[1].x(), box[1].y())), box[2].x()};
}

void PaintOps::Fill(const QRect& reach, const Settings& s, const QColor& colour, const QPointF* points, int count,
                    bool convex, Qt::FillRule rule) {
  if (count <= 0) return;
  // Convex wins over the rule: a convex polygon is kept as Convex even when even-odd is asked for.
  Op& op = Add(convex ? Kind::Convex : rule == Qt::WindingFill ? Kind::Winding : Kind::OddEven, reach, s);
  op.colour = colour.rgba();
  op.count = static_cast<uint32_t>(count);
  op.first = points_.Add(points, op.count);
}

void PaintOps::FillRect(const QRect& reach, const Settings& s, const QRect& rect, const QColor& colour) {
  Op& op = Add(Kind::Rect, reach, s);
  KeepBox(op, rect, 0);
  op.colour = colour.rgba();
}

void PaintOps::Oval(const QRect& reach, const Settings& s, const QRectF& rect, const QColor& colour, double width) {
  Op& op = Add(Kind::Oval, reach, s);
  KeepBox(op, rect, width);
  op.colour = colour.rgba();
}

void PaintOps::FillOval(const QRect& reach, const Settings& s, const QRectF& rect, const QColor& colour) {
  Op& op = Add(Kind::FillOval, reach, s);
  KeepBox(op, rect, 0);
  op.colour = colour.rgba();
}

void PaintOps::Image(const QRect& reach, const Settings& s, const QImage& image, int x, int y) {
  Op& op = Add(Kind::ImageAt, reach, s);
  Extra& e = AddExtra(op);
  // A QImage copy shares its pixels until one side is written to, so keeping it copies no pixels
  // here.
  e.image = image;
  e.at = QPoint(x, y);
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
  // What is left unset keeps the default font's value; a size of 0 or less is never passed on, as
  // Qt refuses it.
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
  e.transform = Shareable(transform);
  e.pen = pen;
  e.brush = brush;
}

QTransform PaintOps::Shareable(const QTransform& t) {
  // type() is called for what it writes into the copy; its result is of no use here.
  QTransform copy = t;
  (void)copy.type();
  return copy;
}

// `other` must be another list than this one, since its primitives are inserted here and it is
// then emptied.
void PaintOps::Append(PaintOps& other) {
  if (other.Empty()) return;
  const uint32_t points = points_.Append(other.points_);
  // Taken before anything is moved in, as the shift for the indexes of `other`: with 5 extras
  // here, its extra 2 becomes 7.
  const auto extras = static_cast<uint32_t>(extras_.size());
  const size_t from = ops_.size();
  ops_.insert(ops_.end(), other.ops_.begin(), other.ops_.end());
  for (size_t k = from; k < ops_.size(); ++k) {
    Op& op = ops_[k];
    // Each kind is shifted by the list its first points into. A new kind must join the right
    // group, or its first would go on pointing at this list's earlier entries.
    switch (op.kind) {
      case Kind::Convex:
      case Kind::Winding:
      case Kind::OddEven:
      case Kind::Rect:
      case Kind::Oval:
      case Kind::FillOval: op.first += points; break;
      case Kind::ImageAt:
      case Kind::ImageIn:
      case Kind::Text:
      case Kind::Shape:
      case Kind::Outlined: op.first += extras; break;
    }
  }
  extras_.insert(extras_.end(), std::make_move_iterator(other.extras_.begin()),
                 std::make_move_iterator(other.extras_.end()));
  other.Clear();
}

// Counts the records alone: the pixels of images, the characters of texts and the shapes that
// extras refer to are not in it.
size_t PaintOps::Bytes() const {
  return ops_.size() * sizeof(Op) + points_.Bytes() + extras_.size() * sizeof(Extra);
}

size_t PaintOps::ReservedBytes() const {
  return ops_.capacity() * sizeof(Op) + points_.HeldBytes() + extras_.capacity() * sizeof(Extra);
}

// The vectors keep their capacity, which Trim may give back, but destroying the extras drops their
// hold on images and shapes.
void PaintOps::Clear() {
  ops_.clear();
  points_.Clear();
  extras_.clear();
}

PaintOps::Room PaintOps::Held() const { return {ops_.capacity(), extras_.capacity()}; }

// Room is only ever added: a `room` smaller than what is already held changes nothing in these
// vectors.
void PaintOps::Reserve(const Room& room) {
  ops_.reserve(room.ops);
  extras_.reserve(room.extras);
}

void PaintOps::Trim() {
  if (!Empty() || ReservedBytes() <= kSpareBytes) return;
  // Swapping with an empty temporary frees the storage, where clear() would keep it.
  std::vector<Op>().swap(ops_);
  points_.Release();
  std::vector<Extra>().swap(extras_);
}
