// The repair owed once a drag painted from the still pictures ends: the
// pixels of the moving items that laying the pictures over each other may
// have left a level or so off (see DragPictures.h).
#include "render/DragPictures.h"
#include "render/DragPicturesShared.h"

#include <QImage>
#include <QRegion>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace DisplayList::DragPictures::PicturesShared {
namespace {
// The side of the squares the pixels owed are gathered in: the repair paints
// a region of few rectangles.
constexpr int kTile = 8;

// How many pixels of the moving items' area the last release found exact.
int64_t& Settled() {
  static int64_t n = 0;
  return n;
}

// Of `area` (where the moving items are), the pixels the steps may have
// left a level or so off, in squares of kTile. From the top picture laid
// over down, a pixel is exact at the first picture whose opaque fills cover
// it whole (from there on each picture laid over gives what its items
// painted directly give, whatever lay below), and owed at the first one
// that holds anything there; a pixel every picture leaves empty shows the
// still items below and the moving ones painted directly.
QRegion Unsettled(const State& s, const QRegion& area) {
  const QRegion inside = area & s.ready;
  const QRegion outside = area - inside;
  const QRect box = inside.boundingRect();
  if (box.isEmpty()) return outside;
  const size_t width = static_cast<size_t>(box.width());
  const size_t height = static_cast<size_t>(box.height());
  std::vector<std::vector<uint8_t>> covers(s.still.size());
  for (size_t r = 0; r < s.still.size() && r < s.covered.size(); ++r) {
    const QRegion cover = s.covered[r] & box;
    if (cover.isEmpty()) continue;
    covers[r].assign(width * height, 0);
    for (const QRect& c : cover)
      for (int y = c.top(); y <= c.bottom(); ++y)
        std::fill_n(covers[r].begin() + static_cast<std::ptrdiff_t>(size_t(y - box.y()) * width + size_t(c.x() - box.x())),
                    c.width(), uint8_t{1});
  }
  const int across = (box.width() + kTile - 1) / kTile, down = (box.height() + kTile - 1) / kTile;
  std::vector<uint8_t> owed(static_cast<size_t>(across) * static_cast<size_t>(down), 0);
  int64_t exact = 0;
  for (const QRect& rect : inside) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      const size_t row = size_t(y - box.y()) * width;
      uint8_t* tiles = owed.data() + static_cast<size_t>((y - box.y()) / kTile) * static_cast<size_t>(across);
      for (int x = rect.left(); x <= rect.right(); ++x) {
        const size_t at = row + size_t(x - box.x());
        bool owe = false;
        for (size_t r = s.still.size(); r-- > 0;) {
          if (!covers[r].empty() && covers[r][at]) break;
          if (qAlpha(reinterpret_cast<const QRgb*>(s.still[r].constScanLine(y - s.box.y()))[x - s.box.x()]) != 0) {
            owe = true;
            break;
          }
        }
        if (owe)
          tiles[(x - box.x()) / kTile] = 1;
        else
          ++exact;
      }
    }
  }
  Settled() = exact;
  // Each row of squares, its runs from the left: the bands QRegion keeps.
  std::vector<QRect> rects;
  for (int ty = 0; ty < down; ++ty) {
    const uint8_t* tiles = owed.data() + static_cast<size_t>(ty) * static_cast<size_t>(across);
    for (int tx = 0; tx < across;) {
      if (!tiles[tx]) {
        ++tx;
        continue;
      }
      int end = tx;
      while (end < across && tiles[end]) ++end;
      rects.push_back(QRect(box.x() + tx * kTile, box.y() + ty * kTile, (end - tx) * kTile, kTile) & box);
      tx = end;
    }
  }
  QRegion region;
  if (!rects.empty()) region.setRects(rects.data(), static_cast<int>(rects.size()));
  return outside + region;
}
}  // namespace
}  // namespace DisplayList::DragPictures::PicturesShared

namespace DisplayList::DragPictures {
QRegion TakeOwed(bool dragging, const QRect& shown) {
  using namespace PicturesShared;
  State& s = S();
  if (dragging) return QRegion();
  Settled() = 0;
  const QRegion owed = s.active ? Unsettled(s, s.approximate & shown) : s.approximate & shown;
  if (s.active || s.failed) s = State{};
  return owed;
}

int64_t SettledAtRelease() { return PicturesShared::Settled(); }
}  // namespace DisplayList::DragPictures
