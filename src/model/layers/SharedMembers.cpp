/*
 * Handles segments shared between polygons and Bezier curves shared between poly-Beziers, going by
 * the membership list each member carries. One function asks whether a figure other than the given
 * owner still holds the member, checking each membership entry against the figure's own list. The
 * other takes the owner out of the member's list and leaves the figure itself untouched.
 */
#include "model/layers/SharedMembers.h"

#include "model/TBelong.h"
#include "geometry/KindWord.h"
#include "model/elements/TPolyBezier.h"
#include "model/elements/TPolygone.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"

#include <algorithm>
#include <vector>

using namespace CGraphModule;

namespace {
// The membership list of member `m` of a figure of type ownerType, or null.
TBelong* MembershipOf(const TLayer& L, uint64_t ownerType, int32_t m) {
  // Any type other than Polygone is looked up among the Bezier curves. The pointer returned stays
  // owned by the member.
  if (ownerType == Polygone) {
    if (m < 0 || static_cast<size_t>(m) >= L.Segments.size() || !L.Segments[static_cast<size_t>(m)]) return nullptr;
    return L.Segments[static_cast<size_t>(m)]->BelongingTo.get();
  }
  if (m < 0 || static_cast<size_t>(m) >= L.Beziers.size() || !L.Beziers[static_cast<size_t>(m)]) return nullptr;
  return L.Beziers[static_cast<size_t>(m)]->BelongingTo.get();
}

// Figure k of the table stands (live, or hidden by its animation for a
// while) and lists member m.
template <typename C>
bool StandsAndLists(const Table<C>& figures, int32_t k, std::vector<int32_t> C::*list, int32_t m) {
  if (k < 0 || static_cast<size_t>(k) >= figures.size() || !figures[static_cast<size_t>(k)]) return false;
  const C& c = *figures[static_cast<size_t>(k)];
  if (IsOfKind(c.Kind, CanbeDeleted) && !IsOfKind(c.Kind, HiddenByAnimation)) return false;
  const std::vector<int32_t>& ids = c.*list;
  // The search covers no more than the entries present: a total of 5 over three ids looks at
  // three, a negative total at none.
  const auto end = ids.begin() + std::min<std::ptrdiff_t>(std::max(c.MemberTotal(), 0), std::ssize(ids));
  return std::find(ids.begin(), end, m) != end;
}
}  // namespace

bool SharedMembers::ListedByAnother(const TLayer& L, uint64_t ownerType, int32_t owner, int32_t member) {
  const TBelong* b = MembershipOf(L, ownerType, member);
  if (!b) return false;
  const size_t n = std::min(b->ObjectsKind.size(), b->ObjectsIndex.size());
  for (size_t e = 0; e < n; ++e) {
    if (GetKind(b->ObjectsKind[e]) != ownerType || b->ObjectsIndex[e] == owner) continue;
    const int32_t k = b->ObjectsIndex[e];
    // A membership entry alone is not enough, since it may name a figure that is deleted or no
    // longer lists the member.
    if (ownerType == Polygone ? StandsAndLists(L.Polygones, k, &TPolygone::Segments, member)
                              : StandsAndLists(L.PolyBeziers, k, &TPolyBezier::Beziers, member))
      return true;
  }
  return false;
}

void SharedMembers::Leave(TLayer& L, uint64_t ownerType, int32_t owner, int32_t member) {
  TBelong* b = MembershipOf(L, ownerType, member);
  if (!b) return;
  // The three lists are parallel, so they are cut to the shortest before entries are moved.
  const size_t n = std::min({b->ObjectsKind.size(), b->ObjectsIndex.size(), b->AsKind.size()});
  b->ObjectsKind.resize(n);
  b->ObjectsIndex.resize(n);
  b->AsKind.resize(n);
  // The other entries stay as they are, in their order.
  size_t to = 0;
  // Compacts in place; `to` never passes `e`, so no entry is overwritten before it is read.
  // Leaving owner 4, entries for figures 4, 7, 4 of that type shrink to 7 alone.
  for (size_t e = 0; e < n; ++e) {
    if (GetKind(b->ObjectsKind[e]) == ownerType && b->ObjectsIndex[e] == owner) continue;
    b->ObjectsKind[to] = b->ObjectsKind[e];
    b->ObjectsIndex[to] = b->ObjectsIndex[e];
    b->AsKind[to] = b->AsKind[e];
    ++to;
  }
  b->ObjectsKind.resize(to);
  b->ObjectsIndex.resize(to);
  b->AsKind.resize(to);
  b->BelongsToNbrObjects = static_cast<int32_t>(to);
  // The member is marked changed even when no entry matched the owner; only a member without a
  // list returns earlier, unmarked.
  L.Changes.MarkElement(ownerType == Polygone ? Segment : Bezier, member);
}
