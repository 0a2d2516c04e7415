#include "model/editing/TMultiSelection.h"

#include <algorithm>

#include "model/GraphModuleDefaults.h"
#include "model/editing/GroupMembership.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "model/ToolFeedback.h"

using namespace CGraphModule;

namespace {
// The live element in slot i of table, or nothing: an entry naming a slot
// the table does not have (the layer was emptied meanwhile) or a free slot
// (whose placeholder may be shared) is never written.
template <typename T>
T* Live(const Table<T>& table, int32_t i) {
  return LayerWalks::IsLive(table, i) ? table[static_cast<size_t>(i)].get() : nullptr;
}

// Runs f(kindWord, type, slot) on the element (kind, index) of L and then
// on each side of a polygon or curve of a path.
template <typename F>
void ForElementAndParts(TLayer& L, uint64_t kind, int32_t index, F f) {
  auto parts = [&](auto* c, const std::vector<int32_t>& list, auto& table, uint64_t partType) {
    if (!c) return;
    f(c->Kind, kind, index);
    for (int32_t k = 0; k < c->MemberTotal(); ++k) {
      const int32_t s = list[static_cast<size_t>(k)];
      if (auto* part = Live(table, s)) f(part->Kind, partType, s);
      Framework::YieldToFramework();
    }
  };
  if (kind == Segment) {
    if (auto* e = Live(L.Segments, index)) f(e->Kind, kind, index);
  } else if (kind == Circle) {
    if (auto* e = Live(L.Circles, index)) f(e->Kind, kind, index);
  } else if (kind == Ellipse) {
    if (auto* e = Live(L.Ellipses, index)) f(e->Kind, kind, index);
  } else if (kind == Bezier) {
    if (auto* e = Live(L.Beziers, index)) f(e->Kind, kind, index);
  } else if (kind == Polygone) {
    TPolygone* p = Live(L.Polygones, index);
    if (p) parts(p, p->Segments, L.Segments, Segment);
  } else if (kind == PolyBezier) {
    TPolyBezier* p = Live(L.PolyBeziers, index);
    if (p) parts(p, p->Beziers, L.Beziers, Bezier);
  }
}
}  // namespace

void TMultiSelection::Add(uint64_t kind, int32_t index) {
  ObjectKind.resize(static_cast<size_t>(std::max(NbrMultiSelected, 0)));
  ObjectIndex.resize(ObjectKind.size());
  ObjectKind.push_back(kind);
  ObjectIndex.push_back(index);
  NbrMultiSelected = static_cast<int32_t>(ObjectIndex.size());
  MarkObject(kind, index);
  MyBeep();
}

void TMultiSelection::MarkObject(uint64_t kind, int32_t index) const {
  TLayer* L = LayerModule::CurrentLayer;
  if (!L) return;
  ForElementAndParts(*L, kind, index,
                     [](SlotKind& k, uint64_t, int32_t) { k = SetBit(k, InAMultipleSelection | BelongToAGroup); });
}

void TMultiSelection::Reset() {
  if (TLayer* L = LayerModule::CurrentLayer) {
    // The entries are taken once: the walk yields, and whatever runs then
    // may empty the list.
    const std::vector<uint64_t> kinds = ObjectKind;
    const std::vector<int32_t> indexes = ObjectIndex;
    const size_t n = std::min(kinds.size(), indexes.size());
    // Nothing below changes a group: what they list is gathered once.
    const GroupListing groups(*L);
    for (size_t k = 0; k < n; ++k) {
      const uint64_t kind = kinds[k];
      // Whether a live group holds the listed element is decided before its
      // parts are looked at, so that a listed polygon's sides follow it.
      const bool grouped = groups.Listed(*L, kind, indexes[k]);
      ForElementAndParts(*L, kind, indexes[k], [&](SlotKind& word, uint64_t type, int32_t slot) {
        word = ResetBit(word, InAMultipleSelection);
        if (!grouped && !groups.Listed(*L, type, slot)) word = ResetBit(word, BelongToAGroup);
      });
      Framework::YieldToFramework();
    }
  }
  NbrMultiSelected = 0;
  ObjectIndex.clear();
  ObjectKind.clear();
}
