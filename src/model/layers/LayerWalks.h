#pragma once
// What the walks over a layer's tables share: which slots they visit, what
// makes a slot live, how an element is marked deleted, which fields of each
// element kind name points (the deletion cascade tests these fields, the
// renumbering rewrites them, so both see the same list), and how a long walk
// asks memory for what lies ahead.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/elements/TBezier.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/elements/TSegment.h"
#include "geometry/KindWord.h"
#include "model/layers/SlotTable.h"

namespace LayerWalks {
// The last slot a walk up to `highest` visits: never beyond the table, so a
// highest-slot field out of step with its table cannot reach a missing slot.
template <typename T>
int32_t LastSlot(const std::vector<std::shared_ptr<T>>& table, int32_t highest) {
  const int64_t top = static_cast<int64_t>(table.size()) - 1;
  return static_cast<int32_t>(highest < top ? highest : top);
}

// Slot i exists and holds an element that is not deleted.
template <typename T>
bool IsLive(const std::vector<std::shared_ptr<T>>& table, int64_t i) {
  if (i < 0 || i >= static_cast<int64_t>(table.size())) return false;
  const std::shared_ptr<T>& e = table[static_cast<size_t>(i)];
  return e && !CGraphModule::IsOfKind(e->Kind, CGraphModule::CanbeDeleted);
}

// Sets CanbeDeleted. A kind word that has it already is not written, so the
// placeholder shared by the free slots of a growth is never written through.
// The kind word itself voids the free-slot hints.
inline void MarkDeleted(SlotKind& kind) {
  if (!CGraphModule::IsOfKind(kind, CGraphModule::CanbeDeleted))
    kind = CGraphModule::SetBit(kind, CGraphModule::CanbeDeleted);
}

// Calls f on each field of the element that names a point. The connection
// point of a full circle or ellipse names none and is left out; whether the
// element is an arc is decided before f can change Org or Ext.
template <typename F>
void ForEachPointField(TSegment& s, F&& f) {
  f(s.Org);
  f(s.Ext);
}
template <typename F>
void ForEachPointField(TCircle& c, F&& f) {
  const bool arc = c.IsArc();
  f(c.Org);
  f(c.Ext);
  f(c.Center);
  if (arc) f(c.PtConnect);
}
template <typename F>
void ForEachPointField(TEllipse& e, F&& f) {
  const bool arc = e.IsArc();
  f(e.Org);
  f(e.Ext);
  f(e.Foyer1);
  f(e.Foyer2);
  if (arc) f(e.PtConnect);
}
template <typename F>
void ForEachPointField(TBezier& b, F&& f) {
  f(b.Org);
  f(b.Ext);
  f(b.Tend1);
  f(b.Tend2);
}

// The walks over a whole table read each element, and each lies apart in
// memory: they ask for the element kAskAhead slots on (AskFor), and for the
// points of the one half as far on (AskForPoints, once its fields have
// come), so that the loads overlap instead of coming one after the other.
// Asking reads nothing and changes nothing.
inline constexpr size_t kAskAhead = 16;

template <typename Pointer>
void AskFor(const std::vector<Pointer>& table, size_t i) {
  if (i < table.size()) __builtin_prefetch(table[i].get());
}

template <typename T, typename P>
void AskForPoints(const std::vector<std::shared_ptr<T>>& table, const std::vector<std::shared_ptr<P>>& points,
                  size_t i) {
  if (i >= table.size() || !table[i]) return;
  ForEachPointField(*table[i], [&](const int32_t& p) {
    if (p >= 0 && static_cast<size_t>(p) < points.size()) __builtin_prefetch(points[static_cast<size_t>(p)].get());
  });
}
}  // namespace LayerWalks
