/*
 * Packs runs of vertices end to end in blocks and finds them again by ticket. A run is opened by
 * Begin, filled by Add and closed by Keep, whose ticket Find then checks against the store number,
 * the vertex count and the key. The run under way is the tail of blocks_[block_] from begun_ on,
 * so only one can be built at a time.
 */
#include "model/KeptVertices.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>

namespace {
// Equal to the last bit (a NaN is never kept: it is not equal to itself).
bool Same(const KeptVertices::Key& a, const KeptVertices::Key& b) {
  // == takes 0.0 and -0.0 as equal, so the sign bits are compared too.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!(a[i] == b[i]) || std::signbit(a[i]) != std::signbit(b[i])) return false;
  return true;
}

// Each store and each clearing of one is told apart from every other.
uint64_t NextStore() {
  // The first number given is 1, so the 0 of a default ticket matches no store.
  static std::atomic<uint64_t> last{0};
  return ++last;
}
}  // namespace

KeptVertices::KeptVertices() : store_(NextStore()) {}

void KeptVertices::Clear() {
  store_ = NextStore();
  for (std::vector<TPtDbl>& b : blocks_) b.clear();
  std::fill(lastEntry_.begin(), lastEntry_.end(), std::size_t{0});
  block_ = 0;
  begun_ = 0;
  runs_.clear();
}

void KeptVertices::Grow() {
  const bool any = !blocks_.empty();
  const std::size_t run = any ? blocks_[block_].size() - begun_ : 0;
  const std::size_t next = any ? block_ + 1 : 0;
  // Twice the run leaves it space to go on: one that fills a block of 65536 alone moves to room
  // for 131072.
  const std::size_t room = std::max(kBlockVertices, 2 * run);
  if (next == blocks_.size()) {
    blocks_.emplace_back();
    lastEntry_.push_back(0);
  }
  lastEntry_[next] = 0;
  std::vector<TPtDbl>& to = blocks_[next];
  // A block kept from before the last Clear holds nothing of this one.
  to.clear();
  if (to.capacity() < room) {
    std::vector<TPtDbl> fresh;
    fresh.reserve(room);
    to.swap(fresh);
  }
  if (any) {
    std::vector<TPtDbl>& from = blocks_[block_];
    to.insert(to.end(), from.begin() + static_cast<std::ptrdiff_t>(begun_), from.end());
    // Shrinking does not reallocate, so pointers to the runs kept before begun_ stay valid.
    from.resize(begun_);
  }
  block_ = next;
  begun_ = 0;
}

KeptVertices::Ticket KeptVertices::Keep(int32_t n, const Key& before, const Key& after) {
  const std::size_t held = blocks_.empty() ? 0 : blocks_[block_].size() - begun_;
  if (n < 0 || held != static_cast<std::size_t>(n) + 1 || !Same(before, after)) {
    if (!blocks_.empty()) blocks_[block_].resize(begun_);
    return {};
  }
  runs_.push_back(Run{static_cast<uint32_t>(block_), begun_, n, after});
  // An entry_ of kNoEntry, the largest size_t, is never below `next` in Passed, so its block stays
  // until Clear.
  lastEntry_[block_] = std::max(lastEntry_[block_], entry_);
  return {store_, static_cast<uint32_t>(runs_.size() - 1)};
}

const TPtDbl* KeptVertices::Find(const Ticket& ticket, int32_t n, const Key& key) const {
  if (ticket.store != store_ || ticket.run >= runs_.size()) return nullptr;
  const Run& run = runs_[ticket.run];
  // A block given back holds nothing.
  if (run.n != n || !Same(run.key, key) || run.offset + static_cast<std::size_t>(n) >= blocks_[run.block].size())
    return nullptr;
  return blocks_[run.block].data() + run.offset;
}

void KeptVertices::Passed(std::size_t next) {
  // Swapping with an empty vector frees the memory, which clear() would not.
  for (std::size_t b = 0; b < blocks_.size(); ++b)
    if (b != block_ && blocks_[b].capacity() > 0 && lastEntry_[b] < next) std::vector<TPtDbl>().swap(blocks_[b]);
}

std::size_t KeptVertices::UsedBytes() const {
  std::size_t n = 0;
  for (const std::vector<TPtDbl>& b : blocks_) n += b.size();
  return n * sizeof(TPtDbl);
}

std::size_t KeptVertices::ReservedBytes() const {
  std::size_t n = 0;
  for (const std::vector<TPtDbl>& b : blocks_) n += b.capacity();
  return n * sizeof(TPtDbl) + runs_.capacity() * sizeof(Run);
}
