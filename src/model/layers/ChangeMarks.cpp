/*
 * Turns a write to one element into marks on every slot that write reaches. Parts picks the
 * layer's table from the kind of element and hands each slot to a PointsOf overload, going through
 * MembersOf for polygons and paths, so one walk serves both ForEachPart and MarkMoved. The walk
 * itself changes nothing; only the callbacks that MarkMoved passes in write to the layer's
 * journal.
 */
#include "model/layers/ChangeMarks.h"

#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"

using namespace CGraphModule;

namespace ChangeMarks {
namespace {
template <typename T>
const T* SlotOrNull(const Table<T>& table, int32_t slot) {
  // A slot of -1, a slot past the end and an empty entry all give null, so callers need test only
  // the pointer.
  if (slot < 0 || static_cast<size_t>(slot) >= table.size()) return nullptr;
  return table[static_cast<size_t>(slot)].get();
}

// The points whose places an element's drawing reads, as the display keys
// read them; `connection` adds an arc's connection point, which the arc
// places itself.
void PointsOf(const TSegment& s, bool, const std::function<void(int32_t)>& f) {
  f(s.Org);
  f(s.Ext);
}
void PointsOf(const TCircle& c, bool connection, const std::function<void(int32_t)>& f) {
  f(c.Center);
  f(c.Org);
  f(c.Ext);
  if (connection && c.IsArc()) f(c.PtConnect);
}
void PointsOf(const TEllipse& e, bool connection, const std::function<void(int32_t)>& f) {
  f(e.Foyer1);
  f(e.Foyer2);
  f(e.Org);
  f(e.Ext);
  if (connection && e.IsArc()) f(e.PtConnect);
}
void PointsOf(const TBezier& b, bool, const std::function<void(int32_t)>& f) {
  f(b.Org);
  f(b.Tend1);
  f(b.Tend2);
  f(b.Ext);
}

template <typename Compound, typename M>
void MembersOf(const TLayer& L, const Compound* c, const Table<M>& table, uint64_t type, const std::vector<int32_t>& list,
               bool connection, const std::function<void(int32_t)>& point,
               const std::function<void(uint64_t, int32_t)>& member) {
  if (!c) return;
  const int32_t total = c->MemberTotal();
  // Both the member total and the list's length bound the walk: a total of 5 over a list of 3
  // visits places 0 to 2.
  for (int32_t k = 0; k < total && static_cast<size_t>(k) < list.size(); ++k) {
    const int32_t slot = list[static_cast<size_t>(k)];
    // The member is reported before its slot is looked up, so an empty slot still reaches `member`
    // and only its points are skipped. ForEachPart's default callback is empty, and calling it
    // untested would throw.
    if (member) member(type, slot);
    if (const M* m = SlotOrNull(table, slot)) PointsOf(*m, connection, point);
  }
  (void)L;
}

void Parts(const TLayer& L, uint64_t type, int32_t slot, bool connection, const std::function<void(int32_t)>& point,
           const std::function<void(uint64_t, int32_t)>& member) {
  switch (GetKind(type)) {
    case Segment:
      if (const TSegment* s = SlotOrNull(L.Segments, slot)) PointsOf(*s, connection, point);
      return;
    case Circle:
      if (const TCircle* c = SlotOrNull(L.Circles, slot)) PointsOf(*c, connection, point);
      return;
    case Ellipse:
      if (const TEllipse* e = SlotOrNull(L.Ellipses, slot)) PointsOf(*e, connection, point);
      return;
    case Bezier:
      if (const TBezier* b = SlotOrNull(L.Beziers, slot)) PointsOf(*b, connection, point);
      return;
    case Polygone: {
      const TPolygone* p = SlotOrNull(L.Polygones, slot);
      if (p) MembersOf(L, p, L.Segments, Segment, p->Segments, connection, point, member);
      return;
    }
    case PolyBezier: {
      const TPolyBezier* p = SlotOrNull(L.PolyBeziers, slot);
      if (p) MembersOf(L, p, L.Beziers, Bezier, p->Beziers, connection, point, member);
      return;
    }
    default: return;
  }
}
}  // namespace

void ForEachPart(const TLayer& L, uint64_t type, int32_t slot, const std::function<void(int32_t)>& point,
                 const std::function<void(uint64_t, int32_t)>& member) {
  Parts(L, type, slot, false, point, member);
}

void MarkMoved(TLayer& L, uint64_t type, int32_t slot) {
  ChangeJournal& j = L.Changes;
  if (type == Point) return j.MarkPoint(slot);
  if (type == Group) {
    j.MarkElement(Group, slot);
    const TGroup* g = SlotOrNull(L.Groups, slot);
    if (!g) return;
    for (int32_t k = 0; k < g->NbrElementsInGroup && static_cast<size_t>(k) < g->ElementIndex.size() &&
                        static_cast<size_t>(k) < g->ElementKind.size();
         ++k) {
      const uint64_t t = g->ElementKind[static_cast<size_t>(k)];
      // A group listed inside a group is skipped, so the recursion goes one level deep and ends
      // even if a group lists itself.
      if (t != Group) MarkMoved(L, t, g->ElementIndex[static_cast<size_t>(k)]);
    }
    return;
  }
  j.MarkElement(GetKind(type), slot);
  // True adds an arc's connection point, since the arc carries it along when moved as a whole.
  Parts(
      L, type, slot, true, [&](int32_t p) { j.MarkPoint(p); }, [&](uint64_t t, int32_t s) { j.MarkElement(t, s); });
}

// Writing through the result is defined only while the layer object itself was not created const.
ChangeJournal& JournalOf(const TLayer& L) { return const_cast<TLayer&>(L).Changes; }

void MarkEveryLayer() {
  for (const auto& L : LayerModule::Layers)
    if (L) L->Changes.MarkEverything();
}
}  // namespace ChangeMarks
