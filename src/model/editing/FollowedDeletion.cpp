#include "model/editing/FollowedDeletion.h"

#include "geometry/KindWord.h"
#include "geometry/SlotKind.h"
#include "model/editing/TObject.h"
#include "model/layers/ChangeJournal.h"
#include "model/layers/ChangeMarks.h"
#include "model/layers/TDrawingOrder.h"
#include "model/layers/TLayer.h"

#include <exception>
#include <vector>

using namespace CGraphModule;

namespace FollowedDeletion {
namespace {
bool DeletedKindHoldsAnEntry(uint64_t type) {
  switch (type) {
    case Segment:
    case Circle:
    case Ellipse:
    case Bezier:
    case Polygone:
    case PolyBezier: return true;
    default: return false;
  }
}

// Whether the element (type, slot) of L carries the mark of a deleted one;
// false for a slot its table does not have.
bool FreedByTheDeletion(const TLayer& L, uint64_t type, int32_t slot) {
  if (L.NamesAMissingSlot(TDrawingOrder{type, slot})) return false;
  bool freed = false;
  L.WithDrawable(type, slot, [&](const auto& e) { freed = IsOfKind(e.Kind, CanbeDeleted); });
  return freed;
}
}  // namespace

void Erase(TObject& o, bool withPoints) {
  TLayer* layer = o.OwnedBy;
  const uint64_t type = o.Type;
  const int32_t index = o.Index;
  // What the deletion will reach when it goes no further than the element:
  // its members, its points, and the entry it holds.
  bool follow = layer && !withPoints && index >= 0 && DeletedKindHoldsAnEntry(type) &&
                !layer->NamesAMissingSlot(TDrawingOrder{type, index});
  std::vector<ChangeJournal::Element> members;
  std::vector<int32_t> points;
  int32_t place = -1;
  uint64_t entryType = type;
  if (follow) {
    TLayer& L = *layer;
    L.WithDrawable(type, index, [&](const auto& e) {
      follow = !IsOfKind(e.Kind, CanbeDeleted);
      place = e.DrawingOrder;
    });
    if (place >= 0) {
      const size_t at = static_cast<size_t>(place);
      const bool there = at < L.DrawingOrderList.size() && L.DrawingOrderList[at] &&
                         GetKind(L.DrawingOrderList[at]->Type) == type && L.DrawingOrderList[at]->Index == index;
      follow = follow && there;
      if (there) entryType = L.DrawingOrderList[at]->Type;
    }
    if (follow)
      ChangeMarks::ForEachPart(
          L, type, index, [&](int32_t p) { points.push_back(p); },
          [&](uint64_t t, int32_t s) { members.push_back({t, s}); });
  }
  if (!layer) {
    o.EraseAnswered(withPoints);
    return;
  }
  TLayer& L = *layer;
  const size_t entries = L.DrawingOrderList.size();
  const uint64_t freedFrom = SlotFreeing::Epoch;
  L.Changes.BeginDeletion();
  try {
    o.EraseAnswered(withPoints);
    L.RenumberDrawingOrder();
  } catch (...) {
    L.Changes.EndDeletion(nullptr);
    throw;
  }
  if (follow) {
    // Every kind word freed is the element's or a member's (a member that
    // another figure lists only leaves this one), and the order lost the
    // element's entry alone: nothing else went.
    uint64_t freed = FreedByTheDeletion(L, type, index) ? 1 : 0;
    for (const ChangeJournal::Element& m : members)
      if (FreedByTheDeletion(L, m.type, m.slot)) ++freed;
    const size_t out = place >= 0 ? 1 : 0;
    follow = freed > 0 && SlotFreeing::Epoch - freedFrom == freed && entries == L.DrawingOrderList.size() + out;
  }
  if (!follow) {
    L.Changes.EndDeletion(nullptr);
    return;
  }
  L.Changes.MarkElement(type, index);
  for (const ChangeJournal::Element& m : members) L.Changes.MarkElement(m.type, m.slot);
  for (int32_t p : points) L.Changes.MarkPoint(p);
  ChangeJournal::EntriesOut went;
  if (place >= 0) {
    went.places.push_back(static_cast<size_t>(place));
    went.named.push_back({entryType, index});
  }
  went.freedFrom = freedFrom;
  went.freedTo = SlotFreeing::Epoch;
  L.Changes.EndDeletion(&went);
}
}  // namespace FollowedDeletion
