#pragma once
// Checked reach into the current layer's tables for the style commands: a
// slot outside its table, an empty slot or an element without its stroke
// and both heads gives null, so that nothing is read or written outside a
// table whatever index a caller passes.
#include "model/elements/TArrow.h"
#include "model/elements/TPolyBezier.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TStroke.h"
#include "platform/Framework.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace StyleSlots {
template <typename T>
T* Existing(const std::vector<std::shared_ptr<T>>& table, int64_t i) {
  if (i < 0 || i >= static_cast<int64_t>(table.size())) return nullptr;
  return table[static_cast<size_t>(i)].get();
}

inline bool HasWholeStroke(const std::unique_ptr<TStroke>& s) { return s && s->AnArrow[0] && s->AnArrow[1]; }

// The element in slot i when it has its stroke with both heads.
template <typename T>
T* Styled(const std::vector<std::shared_ptr<T>>& table, int64_t i) {
  T* e = Existing(table, i);
  return e && HasWholeStroke(e->Stroke) ? e : nullptr;
}

// The member count and list of a polygon (its sides) and of a path (its
// curves).
inline int32_t MemberCount(const TPolygone& p) { return p.NbrSegsInPolygone; }
inline const std::vector<int32_t>& Members(const TPolygone& p) { return p.Segments; }
inline int32_t MemberCount(const TPolyBezier& p) { return p.NbrBeziersInPolygone; }
inline const std::vector<int32_t>& Members(const TPolyBezier& p) { return p.Beziers; }

// Runs f on each member of a polygon or a path in list order, the count
// read again at each pass, with one yield per pass; a member whose slot is
// outside its table or holds no whole stroke is passed over. A null
// compound runs nothing.
template <typename C, typename M, typename F>
void ForEachMember(const C* compound, const std::vector<std::shared_ptr<M>>& table, F&& f) {
  if (!compound) return;
  for (int32_t i = 0; i <= MemberCount(*compound) - 1; ++i) {
    const std::vector<int32_t>& list = Members(*compound);
    if (i < static_cast<int32_t>(list.size())) {
      if (M* m = Styled(table, list[static_cast<size_t>(i)])) f(*m);
    }
    Framework::YieldToFramework();
  }
}
}  // namespace StyleSlots
