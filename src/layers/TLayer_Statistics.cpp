// The recount of a layer's tables, the emptiness test, and the search for a
// segment between two points.
#include "layers/LayerWalks.h"
#include "layers/SlotTable.h"
#include "layers/TLayer.h"
#include "platform/Framework.h"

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

void TLayer::Statistics() {
  // Deleted points count among the calculated ones too: this is how many
  // were ever calculated in the slots still held. Both in one walk, the
  // longest of the recount, which every mouse move makes.
  int32_t calculated = 0;
  NbrPoints = Count(Points, PointsIndex, [&](const TPoint& p) {
    if (IsOfKind(p.Kind, Calculated)) ++calculated;
    return !IsOfKind(p.Kind, CanbeDeleted);
  });
  NbrCalculatedPoints = calculated;
  NbrSegments = CountLive(Segments, SegmentsIndex);
  NbrPolygones = CountLive(Polygones, PolygonesIndex);
  NbrCircles = CountLive(Circles, CirclesIndex);
  NbrEllipses = CountLive(Ellipses, EllipsesIndex);
  NbrBeziers = CountLive(Beziers, BeziersIndex);
  NbrPolyBeziers = CountLive(PolyBeziers, PolyBeziersIndex);
  NbrGroups = CountLive(Groups, GroupsIndex);
  NBrFunctions = CountLive(Functions, FunctionsIndex);
  NbrAnimatedObjects = Count(AnimatedObject, AnimatedObjectIndex, [](const TAnim& a) { return !a.CanBeErased; });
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
