// The recount of a layer's tables, the emptiness test, and the search for a
// segment between two points.
#include "geometry/SlotKind.h"
#include "model/layers/IncrementalRedraw.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"

#include <array>
#include <cstdio>
#include <cstdlib>

using namespace CGraphModule;

namespace {
// The slots 0 to highest of the table for which `counts` holds.
template <typename T, typename Test>
int32_t Count(const Table<T>& table, int32_t highest, Test counts) {
  int32_t n = 0;
  const int32_t last = LayerWalks::LastSlot(table, highest);
  for (int32_t k = 0; k <= last; ++k) {
    LayerWalks::AskFor(table, static_cast<size_t>(k) + LayerWalks::kAskAhead);
    if (counts(SlotTable::Slot(table, k))) ++n;
    Framework::YieldToFramework();
  }
  return n;
}

template <typename T>
bool AnyLive(const Table<T>& table, int32_t highest) {
  const int32_t last = LayerWalks::LastSlot(table, highest);
  for (int32_t k = 0; k <= last; ++k)
    if (!IsOfKind(SlotTable::Slot(table, k).Kind, CanbeDeleted)) return true;
  return false;
}

template <typename T>
int32_t CountLive(const Table<T>& table, int32_t highest) {
  return Count(table, highest, [](const T& e) { return !IsOfKind(e.Kind, CanbeDeleted); });
}
}  // namespace

namespace {
// What the counts are worked out from besides the slots' kinds: the tables'
// sizes and highest slots, which a table grown or shrunk without a mark of
// the journal changes too.
std::array<int64_t, 18> TablesOf(const TLayer& L) {
  return {static_cast<int64_t>(L.Points.size()),     L.PointsIndex,
          static_cast<int64_t>(L.Segments.size()),   L.SegmentsIndex,
          static_cast<int64_t>(L.Polygones.size()),  L.PolygonesIndex,
          static_cast<int64_t>(L.Circles.size()),    L.CirclesIndex,
          static_cast<int64_t>(L.Ellipses.size()),   L.EllipsesIndex,
          static_cast<int64_t>(L.Beziers.size()),    L.BeziersIndex,
          static_cast<int64_t>(L.PolyBeziers.size()), L.PolyBeziersIndex,
          static_cast<int64_t>(L.Groups.size()),     L.GroupsIndex,
          static_cast<int64_t>(L.Functions.size()),  L.FunctionsIndex};
}

// Deleted points count among the calculated ones too: this is how many were
// ever calculated in the slots still held. Both in one walk, the longest of
// the recount.
std::array<int32_t, 10> CountAll(const TLayer& L) {
  int32_t calculated = 0;
  const int32_t points = Count(L.Points, L.PointsIndex, [&](const TPoint& p) {
    if (IsOfKind(p.Kind, Calculated)) ++calculated;
    return !IsOfKind(p.Kind, CanbeDeleted);
  });
  return {points,
          calculated,
          CountLive(L.Segments, L.SegmentsIndex),
          CountLive(L.Polygones, L.PolygonesIndex),
          CountLive(L.Circles, L.CirclesIndex),
          CountLive(L.Ellipses, L.EllipsesIndex),
          CountLive(L.Beziers, L.BeziersIndex),
          CountLive(L.PolyBeziers, L.PolyBeziersIndex),
          CountLive(L.Groups, L.GroupsIndex),
          CountLive(L.Functions, L.FunctionsIndex)};
}

// The animations are counted afresh every time: whether one is erased is no
// kind word (the journal and the kind words' count do not see it), and a
// layer holds few.
int32_t CountAnimations(const TLayer& L) {
  return Count(L.AnimatedObject, L.AnimatedObjectIndex, [](const TAnim& a) { return !a.CanBeErased; });
}

// Whether the last recount still holds: the journal has marked no change of
// the layer's shape since, no kind word changed a bit the counts read (in
// any layer) and no table changed its size. A redraw from
// scratch (the incremental redraw off) recounts every time, as it
// evaluates everything.
bool TallyHolds(const TLayer& L) {
  return L.Tallied.valid && L.Tallied.shapeChanges == L.Changes.ShapeChanges() &&
         L.Tallied.kindChanges == SlotCounting::Epoch && L.Tallied.tables == TablesOf(L) && IncrementalRedraw::On();
}
}  // namespace

void TLayer::Statistics() {
  if (TallyHolds(*this)) {
#ifndef NDEBUG
    // Every change of what is counted must mark the layer's shape: a debug
    // build makes sure of it at every use of the kept counts.
    if (CountAll(*this) != Tallied.counts) {
      std::fprintf(stderr, "layer counts kept past a change of the layer that its journal did not mark\n");
      std::abort();
    }
#endif
  } else {
    Tallied.counts = CountAll(*this);
    Tallied.shapeChanges = Changes.ShapeChanges();
    Tallied.kindChanges = SlotCounting::Epoch;
    Tallied.tables = TablesOf(*this);
    Tallied.valid = true;
    ++Recounts;
  }
  const std::array<int32_t, 10>& c = Tallied.counts;
  NbrPoints = c[0];
  NbrCalculatedPoints = c[1];
  NbrSegments = c[2];
  NbrPolygones = c[3];
  NbrCircles = c[4];
  NbrEllipses = c[5];
  NbrBeziers = c[6];
  NbrPolyBeziers = c[7];
  NbrGroups = c[8];
  NBrFunctions = c[9];
  NbrAnimatedObjects = CountAnimations(*this);
  NbrPaths = 0;
}

bool TLayer::IsLayerEmpty() {
  Statistics();
  // Only what is live keeps a layer from being empty: a deleted calculated
  // point does not, a live path or animation does (a layer taken as empty
  // may receive a whole merged layer, whose elements would then be animated
  // by what it kept).
  return NbrPoints + NbrSegments + NbrCircles + NbrEllipses + NbrBeziers + NBrFunctions + NbrPaths + NbrPolygones +
             NbrPolyBeziers + NbrGroups + NbrAnimatedObjects ==
         0;
}

bool TLayer::HasLiveContent() const {
  if (TallyHolds(*this)) {
    const std::array<int32_t, 10>& c = Tallied.counts;
    // Everything but the calculated points, which count deleted ones too.
    if (c[0] + c[2] + c[3] + c[4] + c[5] + c[6] + c[7] + c[8] + c[9] > 0) return true;
    const int32_t last = LayerWalks::LastSlot(AnimatedObject, AnimatedObjectIndex);
    for (int32_t k = 0; k <= last; ++k)
      if (!SlotTable::Slot(AnimatedObject, k).CanBeErased) return true;
    return false;
  }
  if (AnyLive(Points, PointsIndex) || AnyLive(Segments, SegmentsIndex) || AnyLive(Polygones, PolygonesIndex) ||
      AnyLive(Circles, CirclesIndex) || AnyLive(Ellipses, EllipsesIndex) || AnyLive(Beziers, BeziersIndex) ||
      AnyLive(PolyBeziers, PolyBeziersIndex) || AnyLive(Groups, GroupsIndex) || AnyLive(Functions, FunctionsIndex))
    return true;
  const int32_t last = LayerWalks::LastSlot(AnimatedObject, AnimatedObjectIndex);
  for (int32_t k = 0; k <= last; ++k)
    if (!SlotTable::Slot(AnimatedObject, k).CanBeErased) return true;
  return false;
}

bool TLayer::theSegmentExistWith(int32_t org, int32_t ext, int32_t& index) {
  // Only a live segment can be taken into a polygon: a deleted one's slot may
  // be reused by any later segment.
  for (size_t k = 0; k < Segments.size(); ++k) {
    const TSegment& s = SlotTable::Slot(Segments, static_cast<int64_t>(k));
    if (!IsOfKind(s.Kind, CanbeDeleted) && s.Org == org && s.Ext == ext) {
      index = static_cast<int32_t>(k);
      return true;
    }
    Framework::YieldToFramework();
  }
  return false;
}
