#include "platform/OutlineCache.h"

#include <atomic>
#include <list>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace {
struct Kept {
  OutlineCache::Key key;
  std::shared_ptr<const OutlineCache::Relative> outlines;
  size_t bytes = 0;
};

struct Store {
  std::mutex mutex;
  std::list<Kept> order;  // the most recently asked for first
  std::unordered_map<uint64_t, std::list<Kept>::iterator> byKey;
  size_t bytes = 0;
  size_t budget = OutlineCache::kDefaultBudget;

  // Under the mutex.
  void ShrinkTo(size_t most) {
    while (bytes > most && !order.empty()) {
      const Kept& last = order.back();
      bytes -= last.bytes;
      byKey.erase(last.key.a);
      order.pop_back();
    }
  }
};

Store& S() {
  static Store s;
  return s;
}

std::atomic<int64_t> found{0}, made{0};
}  // namespace

namespace {
// What the allocator takes for a block of `bytes` besides: its header and
// the rounding to 16 bytes.
constexpr size_t Block(size_t bytes) { return (bytes + 8 + 15) / 16 * 16; }
}  // namespace

size_t OutlineCache::Relative::Bytes() const {
  // Every block a figure's outlines hold, as the allocator counts them:
  // the shared block that holds the outlines, the vectors' storage, each
  // polygon's points with their header.
  size_t n = Block(sizeof(Relative) + 2 * sizeof(void*)) + Block(polygons.capacity() * sizeof(QPolygonF)) +
             Block((oddEven.capacity() + 7) / 8);
  for (const QPolygonF& p : polygons)
    if (p.capacity() > 0) n += Block(4 * sizeof(void*) + static_cast<size_t>(p.capacity()) * sizeof(QPointF));
  return n;
}

std::shared_ptr<const OutlineCache::Relative> OutlineCache::Find(const Key& key,
                                                                 const std::function<Relative()>& make) {
  Store& s = S();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    const auto at = s.byKey.find(key.a);
    if (at != s.byKey.end() && at->second->key == key) {
      s.order.splice(s.order.begin(), s.order, at->second);
      ++found;
      return at->second->outlines;
    }
  }
  // Worked out outside the lock: the other threads go on meanwhile (two
  // that ask for the same figure at once both work it out, the same).
  Relative relative = make();
  // Outlining leaves room for more points than it gave: kept, the polygons
  // hold only what they have.
  for (QPolygonF& p : relative.polygons) p.squeeze();
  relative.polygons.shrink_to_fit();
  auto outlines = std::make_shared<const Relative>(std::move(relative));
  ++made;
  // With the entry in the list of recent ones and in the index.
  const size_t bytes = outlines->Bytes() + Block(sizeof(Kept) + 2 * sizeof(void*)) + Block(4 * sizeof(void*));
  std::lock_guard<std::mutex> lock(s.mutex);
  if (bytes > s.budget / 4) return outlines;
  const auto at = s.byKey.find(key.a);
  if (at != s.byKey.end()) {
    s.bytes -= at->second->bytes;
    s.order.erase(at->second);
    s.byKey.erase(at);
  }
  s.order.push_front(Kept{key, outlines, bytes});
  s.byKey.emplace(key.a, s.order.begin());
  s.bytes += bytes;
  s.ShrinkTo(s.budget);
  return outlines;
}

void OutlineCache::SetBudget(size_t bytes) {
  Store& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.budget = bytes;
  s.ShrinkTo(bytes);
}

size_t OutlineCache::Budget() {
  Store& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.budget;
}

size_t OutlineCache::KeptBytes() {
  Store& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.bytes;
}

void OutlineCache::Forget() {
  Store& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.ShrinkTo(0);
}

int64_t OutlineCache::Found() { return found; }
int64_t OutlineCache::Made() { return made; }
