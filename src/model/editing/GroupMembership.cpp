#include "model/editing/GroupMembership.h"

#include "model/GraphModuleDefaults.h"
#include "model/editing/TGroup.h"
#include "model/editing/TMultiSelection.h"
#include "geometry/KindWord.h"
#include "model/TBelong.h"
#include "model/layers/LayerRetirement.h"
#include "model/layers/ChangeMarks.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"

#include <algorithm>

namespace CGraphModule {
namespace {
// The live element in slot i of table, or nothing: a slot beyond the table
// or a free one (whose placeholder may be shared) is never written.
template <typename T>
T* LiveSlot(const Table<T>& table, int32_t i) {
  return LayerWalks::IsLive(table, i) ? table[static_cast<size_t>(i)].get() : nullptr;
}

// The member count a group really holds.
size_t MembersOf(const TGroup& g) {
  return std::min({static_cast<size_t>(std::max(g.NbrElementsInGroup, 0)), g.ElementKind.size(), g.ElementIndex.size()});
}

// Calls single(e, role) on a segment, circle, ellipse or curve member, and
// compound(c) then part(s, role, ownerType) on each side or curve of a
// polygon or path member; other kinds are passed over.
template <typename Single, typename Compound, typename Part>
void VisitMember(const TLayer& L, uint64_t type, int32_t i, Single single, Compound compound, Part part) {
  const uint64_t t = GetKind(type);
  auto visitParts = [&](auto* c, const auto& parts, auto& table, uint64_t role) {
    if (!c) return;
    compound(*c);
    for (int32_t k = 0; k < c->MemberTotal(); ++k) {
      if (auto* s = LiveSlot(table, parts[static_cast<size_t>(k)])) part(*s, role, t);
      Framework::YieldToFramework();
    }
  };
  if (t == Segment) {
    if (auto* e = LiveSlot(L.Segments, i)) single(*e, t);
  } else if (t == Circle) {
    if (auto* e = LiveSlot(L.Circles, i)) single(*e, t);
  } else if (t == Ellipse) {
    if (auto* e = LiveSlot(L.Ellipses, i)) single(*e, t);
  } else if (t == Bezier) {
    if (auto* e = LiveSlot(L.Beziers, i)) single(*e, t);
  } else if (t == Polygone) {
    TPolygone* p = LiveSlot(L.Polygones, i);
    if (p) visitParts(p, p->Segments, L.Segments, Segment);
  } else if (t == PolyBezier) {
    TPolyBezier* p = LiveSlot(L.PolyBeziers, i);
    if (p) visitParts(p, p->Beziers, L.Beziers, Bezier);
  }
}

void Mark(TLayer& L, int32_t g, bool clearMultiSelection) {
  if (!LayerWalks::IsLive(L.Groups, g)) return;
  auto tidy = [clearMultiSelection](SlotKind& kind) {
    kind = SetBit(kind, BelongToAGroup);
    if (clearMultiSelection) kind = ResetBit(kind, InAMultipleSelection);
  };
  for (size_t m = 0;; ++m) {
    // Read anew at each member: nothing here changes the lists, but the
    // walk yields.
    const TGroup& group = SlotTable::Slot(L.Groups, g);
    if (m >= MembersOf(group)) break;
    const int32_t index = group.ElementIndex[m];
    VisitMember(
        L, group.ElementKind[m], index,
        [&](auto& e, uint64_t role) {
          tidy(e.Kind);
          if (e.BelongingTo) e.BelongingTo->SetBelonging(Group, g, role);
        },
        [&](auto& c) { tidy(c.Kind); },
        [&](auto& s, uint64_t role, uint64_t owner) {
          tidy(s.Kind);
          if (s.BelongingTo) s.BelongingTo->SetBelonging(Group, g, role);
          if (s.BelongingTo) s.BelongingTo->SetBelonging(owner, index, role);
        });
    Framework::YieldToFramework();
  }
}

}  // namespace

int32_t AddGroup(TLayer& L) {
  const int32_t g = L.AddBlankGroup();
  if (g >= 0) FillGroup(g, L);
  return g;
}

void FillGroup(int32_t k, TLayer& L) {
  if (!LayerWalks::IsLive(L.Groups, k)) return;
  TGroup& g = SlotTable::Slot(L.Groups, k);
  const TMultiSelection empty;
  const TMultiSelection& list = AMultiSelection ? *AMultiSelection : empty;
  const size_t n = std::min({static_cast<size_t>(std::max(list.NbrMultiSelected, 0)), list.ObjectKind.size(),
                             list.ObjectIndex.size()});
  g.ElementKind.assign(list.ObjectKind.begin(), list.ObjectKind.begin() + static_cast<std::ptrdiff_t>(n));
  g.ElementIndex.assign(list.ObjectIndex.begin(), list.ObjectIndex.begin() + static_cast<std::ptrdiff_t>(n));
  g.NbrElementsInGroup = static_cast<int32_t>(n);
  FillGroupFinish(k, L);
  SlotTable::Slot(L.Groups, k).Extrema.Set(0, 0, 0, 0);
}

void FillGroupFinish(int32_t k, TLayer& L) {
  Mark(L, k, true);
  // Every member now draws as the group's (and out of the selection).
  ChangeMarks::MarkMoved(L, Group, k);
}

void MarkGroup(TLayer& L, int32_t g) { Mark(L, g, false); }

void CMUnGroup(TLayer& L, int32_t g) {
  if (!LayerWalks::IsLive(L.Groups, g)) return;
  auto clear = [](SlotKind& kind) { kind = ResetBit(kind, BelongToAGroup); };
  for (size_t m = 0;; ++m) {
    const TGroup& group = SlotTable::Slot(L.Groups, g);
    if (m >= MembersOf(group)) break;
    VisitMember(
        L, group.ElementKind[m], group.ElementIndex[m],
        [&](auto& e, uint64_t role) {
          clear(e.Kind);
          if (e.BelongingTo) e.BelongingTo->RemoveBelonging(Group, g, role);
        },
        [&](auto& c) { clear(c.Kind); },
        [&](auto& s, uint64_t role, uint64_t) {
          clear(s.Kind);
          if (s.BelongingTo) s.BelongingTo->RemoveBelonging(Group, g, role);
        });
    Framework::YieldToFramework();
  }
  TGroup& group = SlotTable::Slot(L.Groups, g);
  group.Kind = SetBit(group.Kind, CanbeDeleted);
  // An animation of the group goes with it.
  LayerRetirement::RetireAnimationsOfDeleted(L);
  // An element of two groups keeps the mark of the other one.
  for (int32_t k = 0, last = LayerWalks::LastSlot(L.Groups, L.GroupsIndex); k <= last; ++k)
    if (LayerWalks::IsLive(L.Groups, k)) MarkGroup(L, k);
  L.AddModif();
}

GroupListing::GroupListing(const TLayer& L) {
  for (int32_t k = 0, last = LayerWalks::LastSlot(L.Groups, L.GroupsIndex); k <= last; ++k) {
    if (!LayerWalks::IsLive(L.Groups, k)) continue;
    const TGroup& g = SlotTable::Slot(L.Groups, k);
    for (size_t m = 0, n = MembersOf(g); m < n; ++m) listed_.insert({GetKind(g.ElementKind[m]), g.ElementIndex[m]});
  }
}

bool GroupListing::Listed(const TLayer& L, uint64_t type, int32_t index) const {
  const uint64_t t = GetKind(type);
  if (listed_.count({t, index})) return true;
  // The polygons or paths the side or curve belongs to, by its own list.
  const TBelong* belong = nullptr;
  if (t == Segment && LayerWalks::IsLive(L.Segments, index)) belong = SlotTable::Slot(L.Segments, index).BelongingTo.get();
  if (t == Bezier && LayerWalks::IsLive(L.Beziers, index)) belong = SlotTable::Slot(L.Beziers, index).BelongingTo.get();
  if (!belong) return false;
  const size_t n = std::min({static_cast<size_t>(std::max(belong->BelongsToNbrObjects, 0)), belong->ObjectsKind.size(),
                             belong->ObjectsIndex.size()});
  for (size_t e = 0; e < n; ++e) {
    const uint64_t owner = belong->ObjectsKind[e];
    if ((owner == Polygone || owner == PolyBezier) && listed_.count({owner, belong->ObjectsIndex[e]})) return true;
  }
  return false;
}

bool ListedByALiveGroup(const TLayer& L, uint64_t type, int32_t index) { return GroupListing(L).Listed(L, type, index); }
}  // namespace CGraphModule
