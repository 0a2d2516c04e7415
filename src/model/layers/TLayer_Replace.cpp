// Redirecting references from one element to another, and packing the
// tables (constructions included). Both run the same walks over the fields
// that name elements: a replacement maps one index to another, the packing
// maps every slot of a table to its new place.
//
// A replacement rewrites what the elements and constructions hold and
// nothing else; the union of two points relies on that. The packing moves
// whole elements (with their labels, pictures, memberships, drawing-order
// place and animation link) and renumbers every reference to a moved slot,
// stale ones to deleted slots included, so that afterwards each reference
// names the very element it named before.
#include <algorithm>

#include "model/editing/TMultiSelection.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"

using namespace CGraphModule;

namespace {
// The type by which constructions name an element: the low half of its type
// constant (points 1, segments 2, circles 4, ellipses 16, curves 32).
int32_t ConstructionType(uint64_t type) { return static_cast<int32_t>(type & 0xFFFFFFFFu); }

// Maps one index to another and leaves every other index alone.
struct Redirect {
  int32_t from;
  int32_t to;
  int32_t operator()(int32_t i) const { return i == from ? to : i; }
};

// Maps each slot of a packed table to its new place; an index outside the
// table names nothing and stays.
struct Relocate {
  const std::vector<int32_t>& place;
  int32_t operator()(int32_t i) const {
    return i >= 0 && static_cast<size_t>(i) < place.size() ? place[static_cast<size_t>(i)] : i;
  }
};

template <typename T, typename Map>
void RenumberPointFields(const Table<T>& table, int32_t highest, const Map& map, bool deletedToo) {
  const int32_t last = LayerWalks::LastSlot(table, highest);
  for (int32_t k = 0; k <= last; ++k) {
    T& e = SlotTable::Slot(table, k);
    // Only a field that changes is written: the placeholder shared by free
    // slots names no point and is never written through.
    if (deletedToo || !IsOfKind(e.Kind, CanbeDeleted))
      LayerWalks::ForEachPointField(e, [&](int32_t& p) {
        if (const int32_t n = map(p); n != p) p = n;
      });
    Framework::YieldToFramework();
  }
}

template <typename Map>
void RenumberAllPointFields(TLayer& L, const Map& map, bool deletedToo) {
  RenumberPointFields(L.Segments, L.SegmentsIndex, map, deletedToo);
  RenumberPointFields(L.Circles, L.CirclesIndex, map, deletedToo);
  RenumberPointFields(L.Ellipses, L.EllipsesIndex, map, deletedToo);
  RenumberPointFields(L.Beziers, L.BeziersIndex, map, deletedToo);
}

// The pairs (type, index) of a list whose type is `type`; n is how many
// pairs the list claims, never more than it holds.
template <typename K, typename Match, typename Map>
void RenumberPairs(int32_t n, const std::vector<K>& types, std::vector<int32_t>& indices, Match match, const Map& map) {
  const size_t total = std::min({static_cast<size_t>(std::max(n, 0)), types.size(), indices.size()});
  for (size_t a = 0; a < total; ++a) {
    if (match(types[a])) indices[a] = map(indices[a]);
    Framework::YieldToFramework();
  }
}

template <typename Map>
void RenumberArguments(TLayer& L, int32_t type, const Map& map, bool deletedToo) {
  // Arguments carry 64-bit types: the Integer type is widened with its sign.
  const uint64_t wide = static_cast<uint64_t>(static_cast<int64_t>(type));
  const int32_t last = LayerWalks::LastSlot(L.Functions, L.FunctionsIndex);
  for (int32_t k = 0; k <= last; ++k) {
    TFunction& f = SlotTable::Slot(L.Functions, k);
    if (deletedToo || !IsOfKind(f.Kind, CanbeDeleted))
      RenumberPairs(
          f.ArgumentElementsNbr, f.ArgumentElementsType, f.ArgumentElementsIndex, [&](uint64_t t) { return t == wide; },
          map);
    Framework::YieldToFramework();
  }
}

template <typename Map>
void RenumberResults(TLayer& L, int32_t type, const Map& map) {
  const int32_t last = LayerWalks::LastSlot(L.Functions, L.FunctionsIndex);
  for (int32_t k = 0; k <= last; ++k) {
    TFunction& f = SlotTable::Slot(L.Functions, k);
    RenumberPairs(
        f.ResultatsNbr, f.ResultatsType, f.ResultatsIndex, [&](int32_t t) { return t == type; }, map);
    Framework::YieldToFramework();
  }
}

template <typename C, typename Map>
void RenumberMembers(const Table<C>& compounds, std::vector<int32_t> C::*list, const Map& map) {
  for (const std::shared_ptr<C>& c : compounds) {
    if (c)
      for (int32_t& m : (*c).*list) m = map(m);
    Framework::YieldToFramework();
  }
}

void RenumberHandle(TObject* h, uint64_t type, const Relocate& map) {
  if (h && h->Type == type) h->Index = map(h->Index);
}

// Every reference to an element of `type` that the elements and
// constructions do not hold: members of polygons, paths and groups,
// drawing-order entries, animations, the layer's handles, the multiple
// selection (which lists elements of the current layer) and the points the
// polygon and path tools started from.
void RenumberHolders(TLayer& L, uint64_t type, const Relocate& map) {
  if (type == Segment) RenumberMembers(L.Polygones, &TPolygone::Segments, map);
  if (type == Bezier) RenumberMembers(L.PolyBeziers, &TPolyBezier::Beziers, map);
  auto isType = [type](uint64_t t) { return t == type; };
  for (const std::shared_ptr<TGroup>& g : L.Groups) {
    if (g) RenumberPairs(g->NbrElementsInGroup, g->ElementKind, g->ElementIndex, isType, map);
    Framework::YieldToFramework();
  }
  if (type != Point)
    for (const std::unique_ptr<TDrawingOrder>& entry : L.DrawingOrderList) {
      if (entry && GetKind(entry->Type) == type) entry->Index = map(entry->Index);
      Framework::YieldToFramework();
    }
  for (const std::shared_ptr<TAnim>& a : L.AnimatedObject) {
    if (a) {
      if (a->ObjectKind == type) a->ObjectIndex = map(a->ObjectIndex);
      if (a->TrajectoryKind == type) a->TrajectoryIndex = map(a->TrajectoryIndex);
    }
    Framework::YieldToFramework();
  }
  RenumberHandle(L.SelectedObject.get(), type, map);
  RenumberHandle(L.LastSelectedObject.get(), type, map);
  for (const std::unique_ptr<TObject>& h : L.CopiedObject) RenumberHandle(h.get(), type, map);
  if (&L == LayerModule::CurrentLayer && AMultiSelection) {
    TMultiSelection& m = *AMultiSelection;
    RenumberPairs(static_cast<int32_t>(m.ObjectIndex.size()), m.ObjectKind, m.ObjectIndex, isType, map);
  }
  if (type == Point) {
    L.OriginPolynomeIndex = map(L.OriginPolynomeIndex);
    L.OriginPolyBezierIndex = map(L.OriginPolyBezierIndex);
    L.FirstTendeur1PolyBezierIndex = map(L.FirstTendeur1PolyBezierIndex);
  }
}

// Moves the live elements of slots 0 to `highest` down in their order, the
// deleted ones above them in theirs; returns each old slot's new place, or
// nothing when the table was packed already.
template <typename T>
std::vector<int32_t> PackSlots(Table<T>& table, int32_t highest) {
  const int32_t last = LayerWalks::LastSlot(table, highest);
  if (last < 0) return {};
  Table<T> live;
  Table<T> deleted;
  std::vector<int32_t> liveFrom;
  std::vector<int32_t> deletedFrom;
  bool packed = true;
  for (int32_t k = 0; k <= last; ++k) {
    const bool isDeleted = IsOfKind(SlotTable::Slot(table, k).Kind, CanbeDeleted);
    (isDeleted ? deleted : live).push_back(table[static_cast<size_t>(k)]);
    (isDeleted ? deletedFrom : liveFrom).push_back(k);
    // Packed as long as no live slot lies above a deleted one.
    packed = packed && (isDeleted || deleted.empty());
    Framework::YieldToFramework();
  }
  if (packed) return {};
  std::vector<int32_t> place(static_cast<size_t>(last) + 1);
  size_t slot = 0;
  for (size_t k = 0; k < live.size(); ++k, ++slot) {
    place[static_cast<size_t>(liveFrom[k])] = static_cast<int32_t>(slot);
    table[slot] = std::move(live[k]);
  }
  for (size_t k = 0; k < deleted.size(); ++k, ++slot) {
    place[static_cast<size_t>(deletedFrom[k])] = static_cast<int32_t>(slot);
    table[slot] = std::move(deleted[k]);
  }
  return place;
}

template <typename T>
void Pack(TLayer& L, Table<T>& table, int32_t highest, uint64_t type) {
  const std::vector<int32_t> place = PackSlots(table, highest);
  if (place.empty()) return;
  const Relocate map{place};
  if (type == Point) RenumberAllPointFields(L, map, true);
  RenumberArguments(L, ConstructionType(type), map, true);
  RenumberResults(L, ConstructionType(type), map);
  RenumberHolders(L, type, map);
}

template <typename T>
void RelocateBackReferences(const Table<T>& table, int32_t highest, const Relocate& map) {
  for (int32_t k = 0, last = LayerWalks::LastSlot(table, highest); k <= last; ++k) {
    T& e = SlotTable::Slot(table, k);
    if (const int32_t n = map(e.FromFunction); n != e.FromFunction) e.FromFunction = n;
    Framework::YieldToFramework();
  }
}

// Constructions move like elements; what names them is the back reference
// of each element a construction made (stale ones included, so that they
// keep naming the deleted construction), and the last one set up.
void PackFunctions(TLayer& L) {
  const std::vector<int32_t> place = PackSlots(L.Functions, L.FunctionsIndex);
  if (place.empty()) return;
  const Relocate map{place};
  RelocateBackReferences(L.Points, L.PointsIndex, map);
  RelocateBackReferences(L.Segments, L.SegmentsIndex, map);
  RelocateBackReferences(L.Circles, L.CirclesIndex, map);
  RelocateBackReferences(L.Ellipses, L.EllipsesIndex, map);
  RelocateBackReferences(L.Beziers, L.BeziersIndex, map);
  L.LastCreatedFunction = map(L.LastCreatedFunction);
}

bool HasLiveConstruction(const TLayer& L) {
  return SlotTable::FirstSlot(L.Functions, LayerWalks::LastSlot(L.Functions, L.FunctionsIndex), 0, false) >= 0;
}
}  // namespace

void TLayer::ReplacePointBy(int32_t oldIndex, int32_t newIndex) {
  Changes.MarkStructure();
  RenumberAllPointFields(*this, Redirect{oldIndex, newIndex}, false);
  if (!HasLiveConstruction(*this)) return;
  ReplaceInFunctionOldArgWithNewArg(ConstructionType(Point), oldIndex, newIndex);
  ReplaceInFunctionOldResultWithNewResult(ConstructionType(Point), oldIndex, newIndex);
}

namespace {
void ReplaceInConstructions(TLayer& L, uint64_t type, int32_t oldIndex, int32_t newIndex) {
  L.Changes.MarkStructure();
  if (L.FunctionsIndex < 0) return;
  L.ReplaceInFunctionOldArgWithNewArg(ConstructionType(type), oldIndex, newIndex);
  L.ReplaceInFunctionOldResultWithNewResult(ConstructionType(type), oldIndex, newIndex);
}
}  // namespace

void TLayer::ReplaceSegmentBy(int32_t oldIndex, int32_t newIndex) {
  ReplaceInConstructions(*this, Segment, oldIndex, newIndex);
}
void TLayer::ReplaceCircleBy(int32_t oldIndex, int32_t newIndex) {
  ReplaceInConstructions(*this, Circle, oldIndex, newIndex);
}
void TLayer::ReplaceEllipseBy(int32_t oldIndex, int32_t newIndex) {
  ReplaceInConstructions(*this, Ellipse, oldIndex, newIndex);
}
void TLayer::ReplaceBezierBy(int32_t oldIndex, int32_t newIndex) {
  ReplaceInConstructions(*this, Bezier, oldIndex, newIndex);
}

void TLayer::ReplaceInFunctionOldArgWithNewArg(int32_t type, int32_t oldIndex, int32_t newIndex) {
  Changes.MarkStructure();
  RenumberArguments(*this, type, Redirect{oldIndex, newIndex}, false);
}

void TLayer::ReplaceInFunctionOldResultWithNewResult(int32_t type, int32_t oldIndex, int32_t newIndex) {
  Changes.MarkStructure();
  RenumberResults(*this, type, Redirect{oldIndex, newIndex});
}

void TLayer::CollectAll() {
  // Every slot may be renumbered.
  Changes.MarkEverything();
  // Points first: the elements packed afterwards already name their points'
  // new slots.
  Pack(*this, Points, PointsIndex, Point);
  Pack(*this, Segments, SegmentsIndex, Segment);
  Pack(*this, Circles, CirclesIndex, Circle);
  Pack(*this, Ellipses, EllipsesIndex, Ellipse);
  Pack(*this, Beziers, BeziersIndex, Bezier);
  PackFunctions(*this);
  SlotTable::MarkFreed();
}
