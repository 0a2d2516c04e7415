#include "render/DisplayRecord.h"

#include "platform/Graphics.h"
#include "platform/GraphicsPieces.h"

#include <algorithm>

namespace DisplayList {

bool Item::Meets(const QRect& r) const {
  if (!frame.intersects(r)) return false;
  if (pieces.empty()) return true;
  return std::any_of(pieces.begin(), pieces.end(), [&](const QRect& p) { return p.intersects(r); });
}

bool Item::Meets(const QRegion& region) const {
  if (!region.intersects(frame)) return false;
  if (pieces.empty()) return true;
  return std::any_of(pieces.begin(), pieces.end(), [&](const QRect& p) { return region.intersects(p); });
}

QRegion Item::Area(const QRect& bounds) const {
  if (pieces.empty()) return QRegion(frame & bounds);
  QRegion area;
  for (const QRect& p : pieces) area += p & bounds;
  return area;
}

Item Closed(Graphics& g, const DisplayKeys::Split& keys) {
  Item item{keys.key, keys.marks, g.CloseFrame(), GraphicsPieces::Take(g)};
  int64_t area = 0;
  for (const QRect& p : item.pieces) area += int64_t{p.width()} * p.height();
  if (item.pieces.empty() || item.pieces.size() > 512 ||
      area * 2 > int64_t{item.frame.width()} * item.frame.height()) {
    item.pieces.clear();
  }
  item.pieces.shrink_to_fit();
  return item;
}

}  // namespace DisplayList
