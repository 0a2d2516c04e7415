#include "render/DisplayRecord.h"
#include "render/RectUnion.h"

#include "platform/Graphics.h"
#include "platform/GraphicsPieces.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <cstring>
#include <memory>
#include <vector>

namespace DisplayList {

namespace {
// Whether two rectangles the right way round share a pixel, as
// QRect::intersects tells, without the call: a repair asks it of every
// element of the drawing.
inline bool Share(const QRect& a, const QRect& b) {
  return !a.isNull() && !b.isNull() && a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() &&
         b.top() <= a.bottom();
}
}  // namespace

Pieces::Pieces(const std::vector<QRect>& pieces, QPoint origin) {
  if (pieces.empty()) return;
  const auto fits = [](int v) {
    return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
  };
  bool narrow = true;
  for (const QRect& r : pieces) {
    const QRect p = r.translated(-origin);
    narrow = narrow && fits(p.left()) && fits(p.top()) && fits(p.right()) && fits(p.bottom());
  }
  held_ = std::make_unique_for_overwrite<unsigned char[]>(BytesFor(pieces.size(), narrow));
  const auto count = static_cast<uint32_t>(pieces.size());
  std::memcpy(held_.get(), &count, sizeof count);
  std::memset(held_.get() + sizeof count, narrow ? 1 : 0, kHead - sizeof count);
  unsigned char* at = held_.get() + kHead;
  for (const QRect& r : pieces) {
    const QRect p = r.translated(-origin);
    for (const int v : {p.left(), p.top(), p.right(), p.bottom()}) {
      if (narrow) {
        const auto w = static_cast<int16_t>(v);
        std::memcpy(at, &w, sizeof w);
        at += sizeof w;
      } else {
        std::memcpy(at, &v, sizeof v);
        at += sizeof v;
      }
    }
  }
}

Pieces::Pieces(const Pieces& other) {
  if (!other.held_) return;
  const size_t bytes = other.Bytes();
  held_ = std::make_unique_for_overwrite<unsigned char[]>(bytes);
  std::memcpy(held_.get(), other.held_.get(), bytes);
}

bool Item::Meets(const QRect& r) const {
  if (!frame.intersects(r)) return false;
  if (pieces.empty()) return true;
  return AnyPiece([&](const QRect& p) { return p.intersects(r); });
}

bool Item::Meets(const QRegion& region) const {
  if (!region.intersects(frame)) return false;
  if (pieces.empty()) return true;
  return AnyPiece([&](const QRect& p) { return region.intersects(p); });
}

bool Item::Meets(const RegionTest& region) const {
  if (!region.Meets(frame)) return false;
  if (pieces.empty()) return true;
  return AnyPiece([&](const QRect& p) { return region.Meets(p); });
}

RegionTest::RegionTest(const QRegion& region) : box_(region.boundingRect()), rects_(region.begin(), region.end()) {}

bool RegionTest::Meets(const QRect& rect) const {
  // As QRegion::intersects takes a rectangle.
  if (rect.isNull()) return false;
  const QRect r = rect.width() < 0 || rect.height() < 0 ? rect.normalized() : rect;
  if (!Share(box_, r)) return false;
  // The rectangles lie in bands from the top down that do not overlap, so
  // that their bottoms never decrease: those above `r` are passed over at
  // once (a region of a hundred rectangles is asked of every element).
  auto q = rects_.begin();
  if (rects_.size() > 8)
    q = std::partition_point(rects_.begin(), rects_.end(), [&](const QRect& p) { return p.bottom() < r.top(); });
  for (; q != rects_.end(); ++q) {
    if (q->top() > r.bottom()) break;
    if (Share(*q, r)) return true;
  }
  return false;
}

QRegion Item::Area(const QRect& bounds) const {
  if (pieces.empty()) return QRegion(frame & bounds);
  // United in one sweep: a piece added to the whole area at a time walks
  // every band of it, and a long stroke has hundreds.
  thread_local std::vector<QRect> within;
  within.clear();
  ForEachPiece([&](const QRect& p) { within.push_back(p & bounds); });
  return UnionOfRects(within);
}

Item Closed(Graphics& g, const DisplayKeys::Split& keys) {
  const QRect frame = g.CloseFrame();
  Item item{keys.key, keys.marks, frame, Pieces(GraphicsPieces::Take(g, frame), frame.topLeft())};
  const QRect core = (g.Core() & frame).translated(-frame.topLeft());
  const auto small = [](int v) { return v >= 0 && v <= std::numeric_limits<int16_t>::max(); };
  if (!core.isEmpty() && small(core.x()) && small(core.y()) && small(core.width()) && small(core.height()))
    item.core = {static_cast<int16_t>(core.x()), static_cast<int16_t>(core.y()), static_cast<int16_t>(core.width()),
                 static_cast<int16_t>(core.height())};
  return item;
}
}  // namespace DisplayList
