// Deleting: the cascade from a point to what is defined on it, the deletion
// of one element of each kind, emptying a whole layer, and marking a
// construction deleted. Nothing leaves its table: a deleted element keeps its
// slot and fields with CanbeDeleted in its kind word, so that indices held
// elsewhere stay valid until an addition reuses the slot.
//
// A slot that is reused holds a new element; any list that still names it
// would take that element in. So whenever something is deleted, the
// polygons, paths and groups that are live drop the members that no longer
// are, and one emptied that way goes as well.
#include <algorithm>
#include <optional>
#include <vector>

#include "model/editing/TMultiSelection.h"
#include "model/editing/ClipboardLayer.h"
#include "model/TBelong.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "model/layers/DeletionBatch.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerRetirement.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SharedMembers.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"

using namespace CGraphModule;
using LayerWalks::DeletionBatch;
using LayerWalks::MarkDeleted;

namespace {
// The drawable element (type, index) of L was marked deleted: a batch of
// deletions under way takes its entry out at its next renewal.
void NoteMarked(const TLayer& L, uint64_t type, int32_t index) {
  if (DeletionBatch* batch = DeletionBatch::Of(L)) batch->Marked(type, index);
}

void RenewDrawingOrder(TLayer& L) {
  if (DeletionBatch* batch = DeletionBatch::Of(L)) batch->RenewDrawingOrder();
  else L.UpdateDrawingOrder();
}

template <typename T>
constexpr uint64_t TypeOf();
template <>
constexpr uint64_t TypeOf<TSegment>() { return Segment; }
template <>
constexpr uint64_t TypeOf<TCircle>() { return Circle; }
template <>
constexpr uint64_t TypeOf<TEllipse>() { return Ellipse; }
template <>
constexpr uint64_t TypeOf<TBezier>() { return Bezier; }
template <>
constexpr uint64_t TypeOf<TPolygone>() { return Polygone; }
template <>
constexpr uint64_t TypeOf<TPolyBezier>() { return PolyBezier; }

// An element an animation hides for a while carries the mark of a deleted
// one with HiddenByAnimation beside it: it still stands, and its animation
// shows it again when it ends. A deletion that reaches it deletes it for
// good, so that it does not come back on what went.
template <typename T>
bool StandsWhileHidden(const Table<T>& table, int64_t i) {
  if (LayerWalks::IsLive(table, i)) return true;
  if (i < 0 || i >= static_cast<int64_t>(table.size()) || !table[static_cast<size_t>(i)]) return false;
  return IsOfKind(table[static_cast<size_t>(i)]->Kind, HiddenByAnimation);
}
bool HiddenByItsAnimation(const SlotKind& kind) {
  return IsOfKind(kind, CanbeDeleted) && IsOfKind(kind, HiddenByAnimation);
}
void DeleteForGood(SlotKind& kind) {
  MarkDeleted(kind);
  if (IsOfKind(kind, HiddenByAnimation)) kind = kind & ~HiddenByAnimation;
}

// Marks every element of the table that is defined on point i, deleted
// slots included (marking one again changes nothing).
template <typename T>
void MarkUsersOf(const Table<T>& table, int32_t highest, int32_t i) {
  const int32_t last = LayerWalks::LastSlot(table, highest);
  for (int32_t k = 0; k <= last; ++k) {
    T& e = SlotTable::Slot(table, k);
    bool uses = false;
    LayerWalks::ForEachPointField(e, [&](const int32_t& p) { uses = uses || p == i; });
    if (uses) DeleteForGood(e.Kind);
    Framework::YieldToFramework();
  }
}

// The same for the four tables, through the batch's list of each point's
// users when a batch is under way.
void MarkUsersOf(TLayer& L, int32_t i) {
  if (DeletionBatch* batch = DeletionBatch::Of(L)) {
    for (const auto& [type, k] : batch->UsersOf(i)) {
      L.WithDrawable(type, k, [](auto& e) { DeleteForGood(e.Kind); });
      batch->Marked(type, k);
    }
    return;
  }
  MarkUsersOf(L.Segments, L.SegmentsIndex, i);
  MarkUsersOf(L.Circles, L.CirclesIndex, i);
  MarkUsersOf(L.Ellipses, L.EllipsesIndex, i);
  MarkUsersOf(L.Beziers, L.BeziersIndex, i);
}

// Drops from every live compound of the table the members that are not live
// slots of `members`. A compound that loses its last member that way is
// deleted, unless it is the one a tool is building (openSlot); one left with
// a single member is handed to `lone`. True when a compound so deleted had a
// drawing-order entry.
template <typename C, typename T, typename Lone>
bool DropFromCompounds(const TLayer& L, const Table<C>& compounds, int32_t highest, std::vector<int32_t> C::*list,
                       int32_t C::*count, const Table<T>& members, int32_t openSlot, Lone lone) {
  bool renew = false;
  const int32_t last = LayerWalks::LastSlot(compounds, highest);
  for (int32_t k = 0; k <= last; ++k) {
    C& c = SlotTable::Slot(compounds, k);
    if (IsOfKind(c.Kind, CanbeDeleted) && !HiddenByItsAnimation(c.Kind)) {
      Framework::YieldToFramework();
      continue;
    }
    std::vector<int32_t>& ids = c.*list;
    ids.resize(static_cast<size_t>(c.MemberTotal()));
    const size_t before = ids.size();
    std::erase_if(ids, [&](int32_t m) { return !StandsWhileHidden(members, m); });
    c.*count = static_cast<int32_t>(ids.size());
    if (ids.size() < before && ids.empty() && k != openSlot) {
      DeleteForGood(c.Kind);
      NoteMarked(L, TypeOf<C>(), k);
      renew = renew || c.DrawingOrder >= 0;
    } else if (ids.size() < before && ids.size() == 1 && k != openSlot) {
      lone(k, c);
    }
    Framework::YieldToFramework();
  }
  return renew;
}

// A polygon that lost all its sides but one is no polygon: it goes, and its
// last side stays as a segment of its own, drawn where the polygon was in
// the drawing order, so that what was built on that side stays with it.
void DissolveIntoItsSide(TLayer& L, int32_t k, TPolygone& polygon) {
  const int32_t s = polygon.Segments.front();
  DeleteForGood(polygon.Kind);
  TSegment& side = L.SegmentAt(s);
  side.Kind &= ~Polygone;
  if (side.BelongingTo) {
    TBelong& b = *side.BelongingTo;
    const size_t n = std::min({static_cast<size_t>(std::max(b.BelongsToNbrObjects, 0)), b.ObjectsKind.size(),
                               b.ObjectsIndex.size(), b.AsKind.size()});
    TBelong kept;
    for (size_t e = 0; e < n; ++e)
      if (!(b.ObjectsKind[e] == Polygone && b.ObjectsIndex[e] == k))
        kept.SetBelonging(b.ObjectsKind[e], b.ObjectsIndex[e], b.AsKind[e]);
    b.Set(kept);
  }
  // The polygon's entry becomes the side's: no entry moves, so a batch of
  // deletions under way keeps its count of the places.
  const int32_t at = polygon.DrawingOrder;
  if (at >= 0 && static_cast<size_t>(at) < L.DrawingOrderList.size() && L.DrawingOrderList[static_cast<size_t>(at)] &&
      GetKind(L.DrawingOrderList[static_cast<size_t>(at)]->Type) == Polygone &&
      L.DrawingOrderList[static_cast<size_t>(at)]->Index == k) {
    TDrawingOrder& entry = *L.DrawingOrderList[static_cast<size_t>(at)];
    entry.Type = Segment;
    entry.Index = s;
    entry.Name = QStringLiteral("Segment");
    side.DrawingOrder = at;
  } else {
    side.DrawingOrder = L.AppendDrawingOrder(Segment, s, QStringLiteral("Segment"));
  }
  // The polygon has no entry of its own any more (and within a batch the
  // place it held is not yet numbered as it will be).
  polygon.DrawingOrder = -1;
  // A group that held the polygon holds its side (which carries the
  // group's mark and entry already, as every side of a grouped polygon).
  for (int32_t g = 0, last = LayerWalks::LastSlot(L.Groups, L.GroupsIndex); g <= last; ++g) {
    TGroup& group = SlotTable::Slot(L.Groups, g);
    if (IsOfKind(group.Kind, CanbeDeleted)) continue;
    const size_t n = std::min({static_cast<size_t>(std::max(group.NbrElementsInGroup, 0)), group.ElementIndex.size(),
                               group.ElementKind.size()});
    for (size_t m = 0; m < n; ++m)
      if (GetKind(group.ElementKind[m]) == Polygone && group.ElementIndex[m] == k) {
        group.ElementKind[m] = Segment;
        group.ElementIndex[m] = s;
      }
  }
  L.Changes.MarkElement(Segment, s);
}

// Whether the member (type, index) of a group is still there; a type
// without a table of its own in the layer is kept as it is.
bool IsGroupMemberLive(const TLayer& L, uint64_t type, int32_t index) {
  switch (type) {
    case Point:
      return LayerWalks::IsLive(L.Points, index);
    case Segment:
      return StandsWhileHidden(L.Segments, index);
    case Circle:
      return StandsWhileHidden(L.Circles, index);
    case Ellipse:
      return StandsWhileHidden(L.Ellipses, index);
    case Bezier:
      return StandsWhileHidden(L.Beziers, index);
    case Polygone:
      return StandsWhileHidden(L.Polygones, index);
    case PolyBezier:
      return StandsWhileHidden(L.PolyBeziers, index);
    default:
      return true;
  }
}

void DropFromGroups(TLayer& L) {
  const int32_t last = LayerWalks::LastSlot(L.Groups, L.GroupsIndex);
  for (int32_t k = 0; k <= last; ++k) {
    TGroup& g = SlotTable::Slot(L.Groups, k);
    if (!IsOfKind(g.Kind, CanbeDeleted)) {
      const size_t total = std::min(
          {static_cast<size_t>(std::max(g.NbrElementsInGroup, 0)), g.ElementIndex.size(), g.ElementKind.size()});
      std::vector<int32_t> index;
      std::vector<uint64_t> kind;
      for (size_t m = 0; m < total; ++m) {
        if (IsGroupMemberLive(L, g.ElementKind[m], g.ElementIndex[m])) {
          index.push_back(g.ElementIndex[m]);
          kind.push_back(g.ElementKind[m]);
        }
        Framework::YieldToFramework();
      }
      const bool lost = index.size() < total;
      g.ElementIndex = std::move(index);
      g.ElementKind = std::move(kind);
      g.NbrElementsInGroup = static_cast<int32_t>(g.ElementIndex.size());
      if (lost && g.ElementIndex.empty()) MarkDeleted(g.Kind);
    }
    Framework::YieldToFramework();
  }
}

// The lists of members follow the deletions. Paths and polygons first, so
// that a group loses a compound emptied here in the same pass; then the
// constructions that lost an argument. True when a compound deleted here
// had a drawing-order entry.
bool DropDeletedMembers(TLayer& L) {
  const int32_t openPolygon = L.PolygoneIsOpen ? L.CurrentPolygoneIndex : -1;
  const int32_t openPath = L.PolyBezierIsOpen ? L.CurrentPolyBezierIndex : -1;
  bool renew = DropFromCompounds(L, L.Polygones, L.PolygonesIndex, &TPolygone::Segments, &TPolygone::NbrSegsInPolygone,
                                 L.Segments, openPolygon,
                                 [&L](int32_t k, TPolygone& polygon) { DissolveIntoItsSide(L, k, polygon); });
  renew = DropFromCompounds(L, L.PolyBeziers, L.PolyBeziersIndex, &TPolyBezier::Beziers,
                            &TPolyBezier::NbrBeziersInPolygone, L.Beziers, openPath, [](int32_t, TPolyBezier&) {}) ||
          renew;
  DropFromGroups(L);
  L.MarkFunctionsWithLostArguments();
  return renew;
}

// Construction `slot` lists point i among its results.
bool MadeBy(const TLayer& L, int32_t slot, int32_t i) {
  return static_cast<size_t>(slot) < L.Functions.size() && L.Functions[static_cast<size_t>(slot)] &&
         L.Functions[static_cast<size_t>(slot)]->HasResult(static_cast<int32_t>(Point), i);
}

// The cascade from point i; true when a compound it emptied had a
// drawing-order entry.
bool CascadeFrom(TLayer& L, int32_t i) {
  TPoint& p = L.PointAt(i);
  MarkDeleted(p.Kind);
  // An arc's connection point is calculated but comes from no construction.
  // A point whose construction was deleted still names its slot, which a
  // later construction may have taken: only the one that made it goes, and
  // with it its other results and what stands on them.
  if (IsOfKind(p.Kind, Calculated) && p.FromFunction >= 0 && MadeBy(L, p.FromFunction, i))
    LayerRetirement::RetireFunction(L, p.FromFunction);
  MarkUsersOf(L, i);
  return DropDeletedMembers(L);
}

// What the four point-based kinds differ in: the point that goes with the
// element in every case, and the points that go when asked.
std::optional<int32_t> Connection(const TSegment&) { return std::nullopt; }
std::optional<int32_t> Connection(const TBezier&) { return std::nullopt; }
std::optional<int32_t> Connection(const TCircle& c) { return c.IsArc() ? std::optional(c.PtConnect) : std::nullopt; }
std::optional<int32_t> Connection(const TEllipse& e) { return e.IsArc() ? std::optional(e.PtConnect) : std::nullopt; }
std::vector<int32_t> OwnPoints(const TSegment& s) { return {s.Org, s.Ext}; }
std::vector<int32_t> OwnPoints(const TBezier& b) { return {b.Org, b.Ext, b.Tend1, b.Tend2}; }
std::vector<int32_t> OwnPoints(const TCircle& c) { return {c.Org, c.Ext, c.Center}; }
std::vector<int32_t> OwnPoints(const TEllipse& e) { return {e.Org, e.Ext, e.Foyer1, e.Foyer2}; }

// One deletion for the point-based kinds. The drawing order is renewed once
// the element and what its connection point carried are marked; what the
// deletion of its points marks afterwards keeps its entries until the next
// renewal, and the drawing passes over it meanwhile. Every point goes through
// the cascade, so nothing stays live on a deleted point.
template <typename T>
void DeleteElement(TLayer& L, const Table<T>& table, int32_t i, bool withPoints) {
  T& e = SlotTable::Slot(table, i);
  MarkDeleted(e.Kind);
  NoteMarked(L, TypeOf<T>(), i);
  const std::optional<int32_t> connection = Connection(e);
  const std::vector<int32_t> points = OwnPoints(e);
  const bool hasEntry = e.DrawingOrder >= 0;
  const bool emptied = connection ? CascadeFrom(L, *connection) : DropDeletedMembers(L);
  if (hasEntry || emptied) RenewDrawingOrder(L);
  if (withPoints)
    for (int32_t p : points) L.DeletePoint(p);
}

// A polygon or path: its members go, each through its own deletion with the
// same flag, save one that another figure still lists: that one only leaves
// this figure.
template <typename C>
void DeleteCompound(TLayer& L, int32_t i, C& c, const std::vector<int32_t>& list,
                    void (TLayer::*deleteMember)(int32_t, bool), bool withPoints) {
  MarkDeleted(c.Kind);
  NoteMarked(L, TypeOf<C>(), i);
  // The members' deletions change other compounds' lists, never this one's
  // (it is no longer live), but the copy does not depend on that.
  const std::vector<int32_t> members(list.begin(), list.begin() + c.MemberTotal());
  const bool emptied = DropDeletedMembers(L);
  if (c.DrawingOrder >= 0 || emptied) RenewDrawingOrder(L);
  for (int32_t m : members) {
    if (SharedMembers::ListedByAnother(L, TypeOf<C>(), i, m))
      SharedMembers::Leave(L, TypeOf<C>(), i, m);
    else
      (L.*deleteMember)(m, withPoints);
    Framework::YieldToFramework();
  }
}

template <typename T>
void Empty(Table<T>& table, int32_t& highest, int32_t& count) {
  highest = -1;
  Table<T>().swap(table);
  count = 0;
}
}  // namespace

// A deletion reaches along the elements that share what goes: the layer's
// shape is worked out again.
void TLayer::DeletePoint(int32_t i) {
  Changes.MarkStructure();
  CascadeFrom(*this, i);
}

void TLayer::DeleteSegment(int32_t i, bool withPoints) {
  Changes.MarkStructure();
  DeleteElement(*this, Segments, i, withPoints);
}
void TLayer::DeleteBezier(int32_t i, bool withPoints) {
  Changes.MarkStructure();
  DeleteElement(*this, Beziers, i, withPoints);
}
void TLayer::DeleteCircle(int32_t i, bool withPoints) {
  Changes.MarkStructure();
  DeleteElement(*this, Circles, i, withPoints);
}
void TLayer::DeleteEllipse(int32_t i, bool withPoints) {
  Changes.MarkStructure();
  DeleteElement(*this, Ellipses, i, withPoints);
}

void TLayer::DeletePolygone(int32_t i, bool withPoints) {
  Changes.MarkStructure();
  TPolygone& p = SlotTable::Slot(Polygones, i);
  DeleteCompound(*this, i, p, p.Segments, &TLayer::DeleteSegment, withPoints);
}

void TLayer::DeletePolyBezier(int32_t i, bool withPoints) {
  Changes.MarkStructure();
  TPolyBezier& p = SlotTable::Slot(PolyBeziers, i);
  DeleteCompound(*this, i, p, p.Beziers, &TLayer::DeleteBezier, withPoints);
}

void TLayer::DeleteAll() {
  Changes.MarkEverything();
  if (AMultiSelection) AMultiSelection->Reset();
  Empty(Points, PointsIndex, NbrPoints);
  Empty(Segments, SegmentsIndex, NbrSegments);
  Empty(Circles, CirclesIndex, NbrCircles);
  Empty(Ellipses, EllipsesIndex, NbrEllipses);
  Empty(Beziers, BeziersIndex, NbrBeziers);
  Empty(PolyBeziers, PolyBeziersIndex, NbrPolyBeziers);
  Empty(Polygones, PolygonesIndex, NbrPolygones);
  Empty(Groups, GroupsIndex, NbrGroups);
  Empty(Functions, FunctionsIndex, NBrFunctions);
  OrdreDaffichage = 0;
  DrawingOrderList.clear();
  // The clipboard's entry would name slots that are gone.
  if (this == LayerModule::ClipLayer) ClipBoardEmptied();
}

void TLayer::DeleteFunction(int32_t slot, int32_t /*token*/) {
  // A point may still name a construction slot that its table no longer has
  // (the table was emptied since): there is nothing left to mark then.
  if (slot < 0 || static_cast<size_t>(slot) >= Functions.size() || !Functions[static_cast<size_t>(slot)]) return;
  Changes.MarkConstruction(slot);
  Changes.MarkStructure();
  MarkDeleted(Functions[static_cast<size_t>(slot)]->Kind);
}
