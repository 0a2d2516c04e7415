#include "canvas/RepaintArea.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace CanvasRepaint {

QRegion InBands(const QRegion& area) {
  if (area.rectCount() <= kFewRects) return area;
  const QRect box = area.boundingRect();
  // The first band's top, a multiple of kBandRows (the rows may be negative).
  const int top = box.top() - (((box.top() % kBandRows) + kBandRows) % kBandRows);
  const int bands = (box.bottom() - top) / kBandRows + 1;
  std::vector<std::vector<std::pair<int, int>>> pieces(static_cast<size_t>(bands));
  for (const QRect& r : area)
    for (int b = (r.top() - top) / kBandRows; b <= (r.bottom() - top) / kBandRows; ++b)
      pieces[static_cast<size_t>(b)].emplace_back(r.left(), r.right());
  // Sorted by rows then columns, one height a band and apart within it, as
  // a region holds its rectangles.
  std::vector<QRect> rects;
  for (int b = 0; b < bands; ++b) {
    auto& spans = pieces[static_cast<size_t>(b)];
    if (spans.empty()) continue;
    std::sort(spans.begin(), spans.end());
    const int y0 = std::max(box.top(), top + b * kBandRows);
    const int y1 = std::min(box.bottom(), top + (b + 1) * kBandRows - 1);
    int left = spans.front().first, right = spans.front().second;
    for (const auto& [from, to] : spans) {
      if (from > right + 1 + kSpanGap) {
        rects.emplace_back(QPoint(left, y0), QPoint(right, y1));
        left = from;
      }
      right = std::max(right, to);
    }
    rects.emplace_back(QPoint(left, y0), QPoint(right, y1));
  }
  QRegion out;
  out.setRects(rects.data(), static_cast<int>(rects.size()));
  return out;
}
}  // namespace CanvasRepaint
