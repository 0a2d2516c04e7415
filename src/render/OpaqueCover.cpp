#include "render/OpaqueCover.h"

#include <algorithm>

namespace DisplayList {
OpaqueCover::Span OpaqueCover::SpanOf(int from, int to) {
  const int first = from / 64, last = to / 64;
  const uint64_t head = ~uint64_t{0} << (from % 64);
  const int high = to % 64;
  const uint64_t tail = high == 63 ? ~uint64_t{0} : (uint64_t{1} << (high + 1)) - 1;
  if (first == last) return Span{first, last, head & tail, head & tail};
  return Span{first, last, head, tail};
}

OpaqueCover::OpaqueCover(const QRegion& region) : box_(region.boundingRect()) {
  if (box_.isEmpty()) return;
  words_ = (box_.width() + 63) / 64;
  showing_.assign(static_cast<size_t>(words_) * static_cast<size_t>(box_.height()), 0);
  for (const QRect& r : region) {
    const Span s = SpanOf(r.left() - box_.left(), r.right() - box_.left());
    for (int y = r.top(); y <= r.bottom(); ++y) {
      uint64_t* row = showing_.data() + static_cast<size_t>(y - box_.top()) * static_cast<size_t>(words_);
      row[s.first] |= s.head;
      for (int w = s.first + 1; w < s.last; ++w) row[w] = ~uint64_t{0};
      if (s.last != s.first) row[s.last] |= s.tail;
    }
  }
}

void OpaqueCover::Add(const QRect& rect) {
  const QRect r = rect & box_;
  if (r.isEmpty()) return;
  const Span s = SpanOf(r.left() - box_.left(), r.right() - box_.left());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    uint64_t* row = showing_.data() + static_cast<size_t>(y - box_.top()) * static_cast<size_t>(words_);
    row[s.first] &= ~s.head;
    for (int w = s.first + 1; w < s.last; ++w) row[w] = 0;
    if (s.last != s.first) row[s.last] &= ~s.tail;
  }
}

bool OpaqueCover::Covers(const QRect& rect) const {
  const QRect r = rect & box_;
  if (r.isEmpty()) return true;
  const Span s = SpanOf(r.left() - box_.left(), r.right() - box_.left());
  if (int64_t{s.last - s.first + 1} * r.height() > kMostWords) return false;
  // An item that shows at all most often shows in its middle row: looked
  // at first.
  const auto rowShows = [&](int y) {
    const uint64_t* row = showing_.data() + static_cast<size_t>(y - box_.top()) * static_cast<size_t>(words_);
    uint64_t any = row[s.first] & s.head;
    for (int w = s.first + 1; w < s.last; ++w) any |= row[w];
    if (s.last != s.first) any |= row[s.last] & s.tail;
    return any != 0;
  };
  if (rowShows((r.top() + r.bottom()) / 2)) return false;
  for (int y = r.top(); y <= r.bottom(); ++y)
    if (rowShows(y)) return false;
  return true;
}
}  // namespace DisplayList
