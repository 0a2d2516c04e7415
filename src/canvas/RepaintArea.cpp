#include "canvas/RepaintArea.h"

#include <algorithm>
#include <vector>

namespace CanvasRepaint {

QRegion InBands(const QRegion& area) {
  if (area.rectCount() <= kFewRects) return area;
  const QRect box = area.boundingRect();
  // The first band's top, a multiple of kBandRows (the rows may be negative).
  const int top = box.top() - (((box.top() % kBandRows) + kBandRows) % kBandRows);
  // Each piece on each band it meets, as (band, left, right), sorted by
  // band then column: a region's order, rows then columns.
  struct Piece {
    int band, left, right;
    bool operator<(const Piece& o) const { return band != o.band ? band < o.band : left < o.left; }
  };
  std::vector<Piece> pieces;
  for (const QRect& r : area)
    for (int b = (r.top() - top) / kBandRows; b <= (r.bottom() - top) / kBandRows; ++b)
      pieces.push_back({b, r.left(), r.right()});
  std::sort(pieces.begin(), pieces.end());
  // One height a band, its pieces no farther apart than kSpanGap as one span.
  std::vector<QRect> rects;
  auto span = [&](int b, int from, int to) {
    const int y0 = std::max(box.top(), top + b * kBandRows);
    const int y1 = std::min(box.bottom(), top + (b + 1) * kBandRows - 1);
    rects.emplace_back(QPoint(from, y0), QPoint(to, y1));
  };
  int band = pieces.front().band, left = pieces.front().left, right = pieces.front().right;
  for (const Piece& q : pieces) {
    if (q.band != band || q.left > right + 1 + kSpanGap) {
      span(band, left, right);
      band = q.band;
      left = q.left;
      right = q.right;
    }
    right = std::max(right, q.right);
  }
  span(band, left, right);
  QRegion out;
  out.setRects(rects.data(), static_cast<int>(rects.size()));
  return out;
}
}  // namespace CanvasRepaint
