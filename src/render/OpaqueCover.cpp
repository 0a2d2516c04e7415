#include "render/OpaqueCover.h"

#include <algorithm>

namespace DisplayList {
namespace {
// The bits of columns [from, to] (within the row's word w) of a word.
uint64_t Mask(int w, int from, int to) {
  const int lo = std::max(from - 64 * w, 0), hi = std::min(to - 64 * w, 63);
  if (lo > hi) return 0;
  const uint64_t upTo = hi == 63 ? ~uint64_t{0} : (uint64_t{1} << (hi + 1)) - 1;
  return upTo & ~((uint64_t{1} << lo) - 1);
}
}  // namespace

OpaqueCover::OpaqueCover(const QRegion& region) : box_(region.boundingRect()) {
  if (box_.isEmpty()) return;
  words_ = (box_.width() + 63) / 64;
  needed_.assign(static_cast<size_t>(words_) * static_cast<size_t>(box_.height()), 0);
  covered_.assign(needed_.size(), 0);
  for (const QRect& r : region) Set(needed_, r);
}

void OpaqueCover::Set(std::vector<uint64_t>& bits, const QRect& rect) {
  const QRect r = rect & box_;
  if (r.isEmpty()) return;
  const int from = r.left() - box_.left(), to = r.right() - box_.left();
  for (int y = r.top(); y <= r.bottom(); ++y) {
    uint64_t* row = bits.data() + static_cast<size_t>(y - box_.top()) * static_cast<size_t>(words_);
    for (int w = from / 64; w <= to / 64; ++w) row[w] |= Mask(w, from, to);
  }
}

void OpaqueCover::Add(const QRect& r) { Set(covered_, r); }

bool OpaqueCover::Covers(const QRect& rect) const {
  const QRect r = rect & box_;
  if (r.isEmpty()) return true;
  const int from = r.left() - box_.left(), to = r.right() - box_.left();
  if (int64_t{to / 64 - from / 64 + 1} * r.height() > kMostWords) return false;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    const size_t at = static_cast<size_t>(y - box_.top()) * static_cast<size_t>(words_);
    for (int w = from / 64; w <= to / 64; ++w)
      if (needed_[at + w] & ~covered_[at + w] & Mask(w, from, to)) return false;
  }
  return true;
}
}  // namespace DisplayList
