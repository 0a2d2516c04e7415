#include "model/KeptVertices.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {
// Equal to the last bit (a NaN is never kept: it is not equal to itself).
bool Same(const KeptVertices::Key& a, const KeptVertices::Key& b) {
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!(a[i] == b[i]) || std::signbit(a[i]) != std::signbit(b[i])) return false;
  return true;
}

// Each store and each clearing of one is told apart from every other.
uint64_t NextStore() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}
}  // namespace

KeptVertices::KeptVertices() : store_(NextStore()) {}

void KeptVertices::Clear() {
  largest_ = std::max(largest_, points_.size());
  store_ = NextStore();
  points_.clear();
  begun_ = 0;
  runs_.clear();
}

KeptVertices::Ticket KeptVertices::Keep(int32_t n, const Key& before, const Key& after) {
  if (n < 0 || points_.size() - begun_ != static_cast<std::size_t>(n) + 1 || !Same(before, after)) {
    points_.resize(begun_);
    return {};
  }
  runs_.push_back(Run{begun_, n, after});
  return {store_, static_cast<uint32_t>(runs_.size() - 1)};
}

const TPtDbl* KeptVertices::Find(const Ticket& ticket, int32_t n, const Key& key) const {
  if (ticket.store != store_ || ticket.run >= runs_.size()) return nullptr;
  const Run& run = runs_[ticket.run];
  if (run.n != n || !Same(run.key, key)) return nullptr;
  return points_.data() + run.offset;
}
