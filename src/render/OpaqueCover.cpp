/*
 * Keeps one bit for each pixel of a region that no core covers yet, in rows of 64-bit words, with
 * a flag for each block of eight rows of a word. The constructor sets the bits of the region, Add
 * clears those under a rectangle and brings the flags up to date, and Covers looks for a bit still
 * set. Columns and rows are counted from the top left of the region's bounding box, so each
 * rectangle is first clipped to that box and shifted.
 */
#include "render/OpaqueCover.h"

#include <algorithm>

namespace DisplayList {
// Both ends are inclusive and not negative. Columns 60 to 130 give words 0 to 2, a head of bits 60
// to 63 and a tail of bits 0 to 2.
OpaqueCover::Span OpaqueCover::SpanOf(int from, int to) {
  const int first = from / 64, last = to / 64;
  const uint64_t head = ~uint64_t{0} << (from % 64);
  const int high = to % 64;
  // A shift by 64 is undefined, so a span ending on a word's last bit takes the full mask.
  const uint64_t tail = high == 63 ? ~uint64_t{0} : (uint64_t{1} << (high + 1)) - 1;
  // Within one word both masks are the same, so callers apply the head alone.
  if (first == last) return Span{first, last, head & tail, head & tail};
  return Span{first, last, head, tail};
}

OpaqueCover::OpaqueCover(const QRegion& region) : box_(region.boundingRect()) {
  // An empty region allocates nothing; Add and Covers then return before they touch the vectors.
  if (box_.isEmpty()) return;
  words_ = (box_.width() + 63) / 64;
  showing_.assign(static_cast<size_t>(words_) * static_cast<size_t>(box_.height()), 0);
  blocks_.assign(static_cast<size_t>(words_) * static_cast<size_t>((box_.height() + kBlockRows - 1) / kBlockRows), 0);
  for (const QRect& r : region) {
    const Span s = SpanOf(r.left() - box_.left(), r.right() - box_.left());
    for (int y = r.top(); y <= r.bottom(); ++y) {
      const size_t at = static_cast<size_t>(y - box_.top());
      uint64_t* row = showing_.data() + at * static_cast<size_t>(words_);
      uint8_t* block = blocks_.data() + at / kBlockRows * static_cast<size_t>(words_);
      // Rectangles of the region may share a word, hence the OR.
      row[s.first] |= s.head;
      for (int w = s.first + 1; w < s.last; ++w) row[w] = ~uint64_t{0};
      if (s.last != s.first) row[s.last] |= s.tail;
      for (int w = s.first; w <= s.last; ++w) block[w] = 1;
    }
  }
}

void OpaqueCover::Add(const QRect& rect) {
  const QRect r = rect & box_;
  if (r.isEmpty()) return;
  const Span s = SpanOf(r.left() - box_.left(), r.right() - box_.left());
  const size_t words = static_cast<size_t>(words_);
  for (int y = r.top(); y <= r.bottom(); ++y) {
    uint64_t* row = showing_.data() + static_cast<size_t>(y - box_.top()) * words;
    row[s.first] &= ~s.head;
    for (int w = s.first + 1; w < s.last; ++w) row[w] = 0;
    if (s.last != s.first) row[s.last] &= ~s.tail;
  }
  // The blocks the core reaches into: still set while a word of theirs is.
  const int height = box_.height();
  for (int b = (r.top() - box_.top()) / kBlockRows; b <= (r.bottom() - box_.top()) / kBlockRows; ++b) {
    const int from = b * kBlockRows, to = std::min(from + kBlockRows, height);
    uint8_t* block = blocks_.data() + static_cast<size_t>(b) * words;
    for (int w = s.first; w <= s.last; ++w) {
      if (!block[w]) continue;
      // The core may reach only some of the block's rows, so all of them are read before the flag
      // is cleared.
      uint64_t any = 0;
      for (int y = from; y < to; ++y) any |= showing_[static_cast<size_t>(y) * words + static_cast<size_t>(w)];
      block[w] = any != 0;
    }
  }
}

bool OpaqueCover::Covers(const QRect& rect) const {
  const QRect r = rect & box_;
  // Nothing of the region lies there, so nothing is left to cover.
  if (r.isEmpty()) return true;
  const Span s = SpanOf(r.left() - box_.left(), r.right() - box_.left());
  // Counted after clipping: 30 words by 137 rows is 4110, over the limit, and answers false
  // unread.
  if (int64_t{s.last - s.first + 1} * r.height() > kMostWords) return false;
  const size_t words = static_cast<size_t>(words_);
  const int top = r.top() - box_.top(), bottom = r.bottom() - box_.top();
  // Block by block: one whose bits are all clear shows nothing of `r`.
  for (int b = top / kBlockRows; b <= bottom / kBlockRows; ++b) {
    const int from = std::max(top, b * kBlockRows), to = std::min(bottom, b * kBlockRows + kBlockRows - 1);
    const uint8_t* block = blocks_.data() + static_cast<size_t>(b) * words;
    for (int w = s.first; w <= s.last; ++w) {
      if (!block[w]) continue;
      uint64_t mask = ~uint64_t{0};
      if (w == s.first) mask &= s.head;
      if (w == s.last) mask &= s.tail;
      for (int y = from; y <= to; ++y)
        if (showing_[static_cast<size_t>(y) * words + static_cast<size_t>(w)] & mask) return false;
    }
  }
  return true;
}
}  // namespace DisplayList
