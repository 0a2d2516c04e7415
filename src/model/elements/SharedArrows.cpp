#include "model/elements/SharedArrows.h"

#include "model/elements/TArrow.h"

#include <bit>
#include <cstdint>
#include <mutex>
#include <vector>

namespace {
uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

// Doubles compare by their bits: a head shared is the very head it stands
// for, down to a negative zero.
bool SameColour(const QColor& a, const QColor& b) { return a == b; }

bool Same(const TArrow& a, const TArrow& b) {
  return a.NbrPt == b.NbrPt && a.APt == b.APt && Bits(a.ArrowPos) == Bits(b.ArrowPos) &&
         SameColour(a.FillingColor, b.FillingColor) && a.Thickness == b.Thickness &&
         Bits(a.ZoomValue) == Bits(b.ZoomValue) && a.WithOutline == b.WithOutline &&
         Bits(a.Rotation) == Bits(b.Rotation) && Bits(a.Scale) == Bits(b.Scale) &&
         SameColour(a.FillColor, b.FillColor) && SameColour(a.BorderColor, b.BorderColor) &&
         Bits(a.BorderWidth) == Bits(b.BorderWidth) && a.Count() == b.Count();
}

struct Hash {
  uint64_t h = 0x9E3779B97F4A7C15ull;
  void Add(uint64_t v) { h = (h ^ v) * 0x100000001B3ull + (h >> 29); }
  // Colours equal in value but held in two models only share a bucket:
  // SameColour decides.
  void Add(const QColor& c) {
    Add(uint64_t(c.isValid()));
    Add(static_cast<quint64>(c.rgba64()));
  }
};

uint64_t HashOf(const TArrow& a) {
  Hash h;
  h.Add(uint64_t(uint32_t(a.NbrPt)));
  for (const TPt& p : a.APt) h.Add((uint64_t(uint32_t(p.x)) << 32) | uint32_t(p.y));
  for (double v : {a.ArrowPos, a.ZoomValue, a.Scale, a.Rotation}) h.Add(Bits(v));
  h.Add(a.FillingColor);
  h.Add(a.FillColor);
  h.Add((uint64_t(uint32_t(a.Thickness)) << 1) | uint64_t(a.WithOutline));
  return h.h;
}

// The heads held in common, by their values' hash, in one flat table probed
// in line: a document's read looks up two heads for each stroke, and with a
// large drawing's tens of thousands of heads a lookup through chained nodes
// spends most of its time waiting for memory. The pool keeps no head alive:
// the last stroke to let go of one frees it; its entry is taken again by a
// head of the same hash, or dropped when the table is rebuilt as it fills.
struct Pool {
  struct Entry {
    uint64_t key = 0;
    // Where the head was made (an entry in use has one), kept beside the
    // head so that its memory can be asked for before the head is taken,
    // whose count is changed at the cost of a wait for memory.
    const TArrow* where = nullptr;
    std::weak_ptr<const TArrow> head;
    // The head looked up after this one the last time (its hash and where
    // it was made): a document read again (an Undo's step) asks for its
    // heads in the order it asked the first time, and the next head's
    // memory is asked for while the rest of the record is read.
    uint64_t nextKey = 0;
    const TArrow* nextWhere = nullptr;
    bool Used() const { return where != nullptr; }
  };
  std::mutex lock;
  std::vector<Entry> table = std::vector<Entry>(kFirstSize);
  size_t used = 0;  // entries in use, heads gone included
  size_t last = SIZE_MAX;  // the entry of the last lookup, if still in place

  static constexpr size_t kFirstSize = 2048;

  size_t Mask() const { return table.size() - 1; }
  // The hash's bits spread over the whole table.
  size_t Home(uint64_t key) const {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & Mask();
  }

  // The lookup ended at entry `at`: it follows the last one, and the one
  // that followed it the last time is asked for.
  void Followed(size_t at) {
    if (last < table.size()) {
      Entry& before = table[last];
      before.nextKey = table[at].key;
      before.nextWhere = table[at].where;
    }
    last = at;
    const Entry& e = table[at];
    if (!e.nextWhere) return;
    __builtin_prefetch(&table[Home(e.nextKey)]);
    const char* from = reinterpret_cast<const char*>(e.nextWhere);
    for (size_t line = 0; line < sizeof(TArrow) + 128; line += 64) __builtin_prefetch(from + line);
  }

  // Rebuilt without the heads gone when seven tenths full, at twice the
  // room the heads left need at least.
  void RebuildIfDue() {
    if (10 * (used + 1) <= 7 * table.size()) return;
    std::vector<Entry> kept;
    kept.reserve(used);
    for (Entry& e : table)
      if (e.Used() && !e.head.expired()) kept.push_back(std::move(e));
    size_t size = kFirstSize;
    while (size < 2 * (kept.size() + 1)) size *= 2;
    table.assign(size, Entry{});
    used = 0;
    last = SIZE_MAX;
    for (Entry& e : kept) {
      size_t at = Home(e.key);
      while (table[at].Used()) at = (at + 1) & Mask();
      table[at] = std::move(e);
      ++used;
    }
  }
};

// Never destroyed: a stroke let go of while the program ends may still
// come by.
Pool& ThePool() {
  static Pool* pool = new Pool;
  return *pool;
}
}  // namespace

std::shared_ptr<const TArrow> SharedArrows::Share(const TArrow& head) {
  // A placed head's figure is drawn where its element lies: one of a kind.
  if (head.Count() != 0) return std::make_shared<const TArrow>(head);
  Pool& pool = ThePool();
  const uint64_t key = HashOf(head);
  const std::lock_guard<std::mutex> hold(pool.lock);
  pool.RebuildIfDue();
  // The first entry of this hash whose head is gone takes the new head.
  Pool::Entry* free = nullptr;
  size_t at = pool.Home(key);
  for (; pool.table[at].Used(); at = (at + 1) & pool.Mask()) {
    Pool::Entry& e = pool.table[at];
    if (e.key != key) continue;
    // The head and what was allocated just after it (its corners and its
    // control block) are fetched while the count is taken. A head gone only
    // leaves its memory asked for in vain.
    const char* from = reinterpret_cast<const char*>(e.where);
    for (size_t line = 0; line < sizeof(TArrow) + 128; line += 64) __builtin_prefetch(from + line);
    std::shared_ptr<const TArrow> held = e.head.lock();
    if (!held) {
      if (!free) free = &e;
    } else if (Same(*held, head)) {
      pool.Followed(at);
      return held;
    }
  }
  if (!free) {
    free = &pool.table[at];
    free->key = key;
    ++pool.used;
  }
  // Apart from its control block, so that a head let go of is freed at
  // once rather than when its entry is taken again.
  std::shared_ptr<TArrow> fresh(new TArrow(head));
  fresh->Shared_.on = true;
  free->head = fresh;
  free->where = fresh.get();
  pool.Followed(static_cast<size_t>(free - pool.table.data()));
  return fresh;
}

bool SharedArrows::IsShared(const TArrow& head) { return head.Shared_.on; }
