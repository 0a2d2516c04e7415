#pragma once
// The pixels of a region that opaque fills painted so far cover whole, a
// bit a pixel, for a repair that walks its items from the top down: an item
// whose every pixel in the region lies under the cores of the items drawn
// after it (see Graphics::NoteCore) shows nothing there, and need not be
// drawn.
#include <QRect>
#include <QRegion>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace DisplayList {
class OpaqueCover {
 public:
  explicit OpaqueCover(const QRegion& region);
  // Whether every pixel of the region within `r` is covered; false also
  // when finding out would take longer than drawing a shape of that size
  // (a frame of most of a large region).
  bool Covers(const QRect& r) const;
  // The pixels of `r` are covered from now on.
  void Add(const QRect& r);

  // The words a test of a rectangle reads at most.
  static constexpr int64_t kMostWords = 4096;

  // Which of n items in drawing order need not be drawn within `region`:
  // itemAt(i) gives the record of item i when it draws what that record
  // says (else null), and such an item is hidden when its frame's pixels,
  // or its pieces', lie under the cores of such items after it.
  template <typename ItemAt>
  static std::vector<char> Hidden(size_t n, const QRegion& region, ItemAt&& itemAt) {
    std::vector<char> hidden(n, 0);
    std::optional<OpaqueCover> cover;
    const QRect box = region.boundingRect();
    for (size_t i = n; i-- > 0;) {
      const auto* item = itemAt(i);
      if (!item) continue;
      if (cover)
        hidden[i] = (item->pieces.empty() ? cover->Covers(item->frame)
                                          : !item->AnyPiece([&](const QRect& p) { return !cover->Covers(p); }))
                        ? 1
                        : 0;
      const QRect core = item->Core();
      // A core outside the region covers none of its pixels: the bitmap
      // holds none of them to take out.
      if (core.isEmpty() || !box.intersects(core)) continue;
      if (!cover) cover.emplace(region);
      cover->Add(core);
    }
    return hidden;
  }

 private:
  // The words of a row that columns [from, to] of the box (from its left)
  // span, and the bits of the first and the last of them.
  struct Span {
    int first, last;
    uint64_t head, tail;
  };
  static Span SpanOf(int from, int to);
  QRect box_;
  int words_ = 0;  // a row's
  // The rows of a block: a block is a word of a row over that many rows.
  static constexpr int kBlockRows = 8;
  // A bit for each pixel of the region that no core added covers yet.
  std::vector<uint64_t> showing_;
  // For each block, whether any of its bits is still set: a test reads the
  // words of those blocks alone.
  std::vector<uint8_t> blocks_;
};
}  // namespace DisplayList
