/*
 * Takes the multiple-selection mark off the elements that the two parallel lists name, then
 * empties the lists. Reset picks the table from the kind; Unmark clears one slot, and
 * UnmarkCompound clears a polygon or path and then its sides or curves. Slots are looked up in the
 * layer current at the time of the call, so a selection has to be reset before another layer
 * becomes current.
 */
#include "editing/TMultiSelection.h"

#include <algorithm>

#include "geometry/KindWord.h"
#include "layers/LayerModule.h"
#include "layers/TLayer.h"
#include "platform/Framework.h"

using namespace CGraphModule;

namespace {
// Clears the mark on slot i of table; an entry naming a slot the table does
// not have (the layer was emptied meanwhile) has nothing left to clear.
template <typename T>
T* Unmark(const Table<T>& table, int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= table.size() || !table[static_cast<size_t>(i)]) return nullptr;
  T& e = *table[static_cast<size_t>(i)];
  // Never written through the shared placeholder of free slots.
  if (IsOfKind(e.Kind, InAMultipleSelection)) e.Kind = ResetBit(e.Kind, InAMultipleSelection);
  return &e;
}

template <typename T, typename C>
void UnmarkCompound(const Table<C>& compounds, int32_t i, const Table<T>& members,
                    const std::vector<int32_t> C::*list) {
  const C* c = Unmark(compounds, i);
  // A freed compound has no member list left to follow.
  if (!c) return;
  const std::vector<int32_t>& ids = c->*list;
  for (int32_t k = 0; k < c->MemberTotal(); ++k) {
    Unmark(members, ids[static_cast<size_t>(k)]);
    Framework::YieldToFramework();
  }
}
}  // namespace

void TMultiSelection::Reset() {
  if (TLayer* L = LayerModule::CurrentLayer) {
    // Lists of unequal length are walked as far as both go: 3 indices with 2 kinds give 2 pairs.
    const size_t n = std::min(ObjectIndex.size(), ObjectKind.size());
    for (size_t k = 0; k < n; ++k) {
      const int32_t i = ObjectIndex[k];
      switch (ObjectKind[k]) {
        case Point:
          Unmark(L->Points, i);
          break;
        case Segment:
          Unmark(L->Segments, i);
          break;
        case Circle:
          Unmark(L->Circles, i);
          break;
        case Ellipse:
          Unmark(L->Ellipses, i);
          break;
        case Bezier:
          Unmark(L->Beziers, i);
          break;
        // Only the group's own mark goes; its members are not visited.
        case Group:
          Unmark(L->Groups, i);
          break;
        case Polygone:
          UnmarkCompound(L->Polygones, i, L->Segments, &TPolygone::Segments);
          break;
        case PolyBezier:
          UnmarkCompound(L->PolyBeziers, i, L->Beziers, &TPolyBezier::Beziers);
          break;
        default:
          break;
      }
      Framework::YieldToFramework();
    }
  }
  // Reached without a current layer too, so the pairs are dropped in either case.
  NbrMultiSelected = 0;
  ObjectIndex.clear();
  ObjectKind.clear();
}
