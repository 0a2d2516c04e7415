#include "model/elements/SharedArrows.h"

#include "model/elements/TArrow.h"

#include <bit>
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace {
uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

// Doubles compare by their bits: a head shared is the very head it stands
// for, down to a negative zero.
bool SameColour(const QColor& a, const QColor& b) { return a == b; }

bool Same(const TArrow& a, const TArrow& b) {
  return a.NbrPt == b.NbrPt && a.APt == b.APt && Bits(a.ArrowPos) == Bits(b.ArrowPos) &&
         SameColour(a.FillingColor, b.FillingColor) && a.Thickness == b.Thickness &&
         Bits(a.ZoomValue) == Bits(b.ZoomValue) && a.WithOutline == b.WithOutline && Bits(a.X) == Bits(b.X) &&
         Bits(a.Y) == Bits(b.Y) && Bits(a.Rotation) == Bits(b.Rotation) && Bits(a.Scale) == Bits(b.Scale) &&
         Bits(a.Fill) == Bits(b.Fill) && SameColour(a.FillColor, b.FillColor) && Bits(a.Border) == Bits(b.Border) &&
         SameColour(a.BorderColor, b.BorderColor) && Bits(a.BorderWidth) == Bits(b.BorderWidth) &&
         a.Count() == b.Count();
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

// The heads held in common, by their values' hash. The pool keeps no head
// alive: the last stroke to let go of one frees it, and the entries of the
// heads gone are swept out as the pool grows.
struct Pool {
  std::mutex lock;
  std::unordered_multimap<uint64_t, std::weak_ptr<const TArrow>> heads;
  size_t sweepAt = 1024;

  void SweepIfDue() {
    if (heads.size() < sweepAt) return;
    for (auto it = heads.begin(); it != heads.end();) it = it->second.expired() ? heads.erase(it) : std::next(it);
    sweepAt = std::max<size_t>(1024, 2 * heads.size());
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
  const auto [from, to] = pool.heads.equal_range(key);
  for (auto it = from; it != to; ++it)
    if (std::shared_ptr<const TArrow> held = it->second.lock(); held && Same(*held, head)) return held;
  pool.SweepIfDue();
  // Apart from its control block, so that a head let go of is freed at
  // once rather than when its entry is swept.
  std::shared_ptr<TArrow> fresh(new TArrow(head));
  fresh->Shared_.on = true;
  pool.heads.emplace(key, fresh);
  return fresh;
}

bool SharedArrows::IsShared(const TArrow& head) { return head.Shared_.on; }
