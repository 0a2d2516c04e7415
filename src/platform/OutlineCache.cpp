#include "platform/OutlineCache.h"

#include <algorithm>
#include <atomic>
#include <list>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace {
struct KeptOutlines {
  OutlineCache::Key key;
  std::shared_ptr<const OutlineCache::Relative> outlines;
  size_t bytes = 0;
  uint32_t owners = 0;  // the owners whose last asking it answered
  uint64_t round = 0;   // the round held when it was last asked for
};
using KeptList = std::list<KeptOutlines>;

struct OutlineStore {
  std::mutex mutex;
  // The most recently asked for first: those some owner holds, and the
  // others.
  KeptList owned, unowned;
  std::unordered_map<uint64_t, KeptList::iterator> byKey;
  // What each owner asked for last.
  std::unordered_map<uint64_t, OutlineCache::Key> lastOf;
  size_t bytes = 0, unownedBytes = 0;
  size_t budget = OutlineCache::kDefaultBudget;
  uint64_t round = 0;  // the round held (see HoldRound), 0 when none

  // The rest under the mutex.
  KeptList::iterator* Lookup(const OutlineCache::Key& key) {
    const auto at = byKey.find(key.a);
    return at != byKey.end() && at->second->key == key ? &at->second : nullptr;
  }
  void Erase(KeptList::iterator it) {
    bytes -= it->bytes;
    if (it->owners == 0) unownedBytes -= it->bytes;
    byKey.erase(it->key.a);
    (it->owners > 0 ? owned : unowned).erase(it);
  }
  // One owner more answered by `it`.
  void Hold(KeptList::iterator it) {
    if (it->owners++ == 0) {
      unownedBytes -= it->bytes;
      owned.splice(owned.begin(), unowned, it);
    }
  }
  // An owner that asked for `key` asks for others: a figure changed (or
  // is seen at another scale), and what it held goes once no owner holds it.
  void Let(const OutlineCache::Key& key) {
    KeptList::iterator* at = Lookup(key);
    if (!at || (*at)->owners == 0) return;
    if ((*at)->owners == 1)
      Erase(*at);  // from the owned list, as it stands
    else
      --(*at)->owners;
  }
  // Back within the budget after `fresh` was kept while a round is held:
  // what was asked for outside the round goes first, the least recently
  // asked for first; once the rest was all asked for in the round, `fresh`
  // is not kept rather than any of it.
  void ShrinkInRound(KeptList::iterator fresh) {
    const size_t unownedMost = std::min(budget, OutlineCache::kUnownedBudget);
    while (unownedBytes > unownedMost && !unowned.empty()) {
      const auto victim = std::prev(unowned.end());
      const bool gone = victim == fresh;
      Erase(victim);
      if (gone) return ShrinkTo(budget);
    }
    while (bytes > budget) {
      const auto outside = [&](KeptList& list) { return !list.empty() && std::prev(list.end())->round != round; };
      if (!outside(unowned) && !outside(owned)) {
        Erase(fresh);
        return ShrinkTo(budget);
      }
      Erase(std::prev(outside(unowned) ? unowned.end() : owned.end()));
    }
  }
  void ShrinkTo(size_t most) {
    const size_t unownedMost = std::min(most, OutlineCache::kUnownedBudget);
    while (unownedBytes > unownedMost && !unowned.empty()) Erase(std::prev(unowned.end()));
    while (bytes > most && !(owned.empty() && unowned.empty()))
      Erase(std::prev(unowned.empty() ? owned.end() : unowned.end()));
  }
};

OutlineStore& TheOutlineStore() {
  static OutlineStore s;
  return s;
}

std::atomic<int64_t> found{0}, made{0};

// How many owners are remembered at least, beyond four for each figure kept.
constexpr size_t kMostOwners = 65536;

// What the allocator takes for a block of `bytes` besides: its header and
// the rounding to 16 bytes.
constexpr size_t Block(size_t bytes) { return (bytes + 8 + 15) / 16 * 16; }

uint64_t MixOwner(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}
}  // namespace

size_t OutlineCache::Relative::Bytes() const {
  // Every block a figure's outlines hold, as the allocator counts them:
  // the shared block that holds the outlines, the vectors' storage, each
  // polygon's points with their header (or the packed points and ends).
  const auto vectorBlock = [](size_t bytes) { return bytes > 0 ? Block(bytes) : size_t{0}; };
  size_t n = Block(sizeof(Relative) + 2 * sizeof(void*)) + vectorBlock(polygons.capacity() * sizeof(QPolygonF)) +
             vectorBlock((oddEven.capacity() + 7) / 8) + vectorBlock(packed.capacity() * sizeof(float)) +
             vectorBlock(ends.capacity() * sizeof(uint32_t));
  for (const QPolygonF& p : polygons)
    if (p.capacity() > 0) n += Block(4 * sizeof(void*) + static_cast<size_t>(p.capacity()) * sizeof(QPointF));
  return n;
}

QPolygonF OutlineCache::Relative::Polygon(size_t i) const {
  if (packed.empty() && ends.empty()) return polygons[i];
  const size_t from = i == 0 ? 0 : ends[i - 1], to = ends[i];
  QPolygonF polygon(static_cast<qsizetype>((to - from) / 2));
  QPointF* at = polygon.data();
  for (size_t k = from; k < to; k += 2) *at++ = QPointF(double(packed[k]), double(packed[k + 1]));
  return polygon;
}

void OutlineCache::Relative::Pack() {
  size_t total = 0;
  for (const QPolygonF& p : polygons) total += 2 * static_cast<size_t>(p.size());
  std::vector<float> points;
  points.reserve(total);
  std::vector<uint32_t> polygonEnds;
  polygonEnds.reserve(polygons.size());
  for (const QPolygonF& p : polygons) {
    for (const QPointF& q : p) {
      points.push_back(static_cast<float>(q.x()));
      points.push_back(static_cast<float>(q.y()));
    }
    polygonEnds.push_back(static_cast<uint32_t>(points.size()));
  }
  packed = std::move(points);
  ends = std::move(polygonEnds);
  std::vector<QPolygonF>().swap(polygons);
  oddEven.shrink_to_fit();
}

uint64_t OutlineCache::OwnerOf(const void* element, uint32_t figure) {
  const uint64_t owner = MixOwner(uint64_t(reinterpret_cast<uintptr_t>(element)) * 0x9e3779b97f4a7c15ull + figure);
  return owner == 0 ? 1 : owner;
}

std::shared_ptr<const OutlineCache::Relative> OutlineCache::Find(const Key& key, uint64_t owner,
                                                                 const std::function<Relative()>& make) {
  OutlineStore& s = TheOutlineStore();
  // Whether this asking makes one owner more of the outlines of `key`.
  bool holds = false;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    KeptList::iterator* at = s.Lookup(key);
    if (owner != 0) {
      // Owners that are gone (the elements of a drawing an undo replaced)
      // are not told apart from those that stay: past a bound, who asked
      // for what is forgotten, and the outlines of the figures that change
      // after that go with the least recently asked for instead.
      if (s.lastOf.size() >= kMostOwners + 4 * (s.owned.size() + s.unowned.size())) s.lastOf.clear();
      const auto [last, first] = s.lastOf.try_emplace(owner, key);
      if (!first && !(last->second == key)) {
        s.Let(last->second);
        last->second = key;
        at = s.Lookup(key);  // what was let go may have been these
        holds = true;
      }
      // An owner whose outlines were let go for the budget holds them anew.
      holds = holds || first || !at;
    }
    if (at) {
      KeptList::iterator it = *at;
      if (holds) s.Hold(it);
      if (s.round != 0) it->round = s.round;
      KeptList& list = it->owners > 0 ? s.owned : s.unowned;
      list.splice(list.begin(), list, it);
      ++found;
      return it->outlines;
    }
  }
  // Worked out outside the lock: the other threads go on meanwhile (two
  // that ask for the same figure at once both work it out, the same).
  Relative relative = make();
  // Outlining leaves room for more points than it gave: kept, the packed
  // points hold only what they have.
  relative.Pack();
  auto outlines = std::make_shared<const Relative>(std::move(relative));
  ++made;
  // With the entry in the list of recent ones and in the index.
  const size_t bytes =
      outlines->Bytes() + Block(sizeof(KeptOutlines) + 2 * sizeof(void*)) + Block(4 * sizeof(void*));
  std::lock_guard<std::mutex> lock(s.mutex);
  if (bytes > s.budget / 4) return outlines;
  if (KeptList::iterator* at = s.Lookup(key)) {
    // Another thread kept them meanwhile.
    if (holds) s.Hold(*at);
    return (*at)->outlines;
  }
  if (const auto other = s.byKey.find(key.a); other != s.byKey.end()) s.Erase(other->second);
  KeptList& list = holds ? s.owned : s.unowned;
  list.push_front(KeptOutlines{key, outlines, bytes, holds ? 1u : 0u, s.round});
  s.byKey.emplace(key.a, list.begin());
  s.bytes += bytes;
  if (!holds) s.unownedBytes += bytes;
  if (s.round != 0)
    s.ShrinkInRound(list.begin());
  else
    s.ShrinkTo(s.budget);
  return outlines;
}

void OutlineCache::SetBudget(size_t bytes) {
  OutlineStore& s = TheOutlineStore();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.budget = bytes;
  s.ShrinkTo(bytes);
}

void OutlineCache::HoldRound(uint64_t round) {
  OutlineStore& s = TheOutlineStore();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.round = round;
}

uint64_t OutlineCache::NewRound() {
  static std::atomic<uint64_t> rounds{0};
  return ++rounds;
}

size_t OutlineCache::Budget() {
  OutlineStore& s = TheOutlineStore();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.budget;
}

size_t OutlineCache::KeptBytes() {
  OutlineStore& s = TheOutlineStore();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.bytes;
}

size_t OutlineCache::KeptFigures() {
  OutlineStore& s = TheOutlineStore();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.owned.size() + s.unowned.size();
}

size_t OutlineCache::Owners() {
  OutlineStore& s = TheOutlineStore();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.lastOf.size();
}

void OutlineCache::Forget() {
  OutlineStore& s = TheOutlineStore();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.ShrinkTo(0);
  s.lastOf.clear();
}

int64_t OutlineCache::Found() { return found; }
int64_t OutlineCache::Made() { return made; }
