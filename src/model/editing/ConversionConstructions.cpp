#include "model/editing/ConversionConstructions.h"

#include "model/constructions/TFunction.h"
#include "model/elements/TBezier.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"

#include <algorithm>
#include <utility>

using namespace CGraphModule;

namespace {
// The division of an element into parts is the one construction that means
// the same on a side and on the curve made from it (or the other way round):
// both run from the same origin to the same end point.
constexpr int32_t kDivision = 21;

// The two points a side or a curve runs between; none for another type.
std::pair<int32_t, int32_t> Ends(TLayer& L, uint64_t type, int32_t index) {
  if (type == Segment && LayerWalks::IsLive(L.Segments, index)) return {L.SegmentAt(index).Org, L.SegmentAt(index).Ext};
  if (type == Bezier && LayerWalks::IsLive(L.Beziers, index)) {
    const TBezier& c = SlotTable::Slot(L.Beziers, index);
    return {c.Org, c.Ext};
  }
  return {-1, -1};
}

size_t ArgumentCount(const TFunction& f) {
  return std::min({static_cast<size_t>(std::max(f.ArgumentElementsNbr, 0)), f.ArgumentElementsIndex.size(),
                   f.ArgumentElementsType.size()});
}
}  // namespace

void ConversionConstructions::CarryOver(TLayer& L, uint64_t fromType, const std::vector<int32_t>& from,
                                        uint64_t toType, const std::vector<int32_t>& to) {
  const uint64_t wideFrom = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(fromType & 0xFFFFFFFFu)));
  for (int32_t k = 0, last = LayerWalks::LastSlot(L.Functions, L.FunctionsIndex); k <= last; ++k) {
    TFunction& f = SlotTable::Slot(L.Functions, k);
    if (IsOfKind(f.Kind, CanbeDeleted) || f.FunctionToken != kDivision || ArgumentCount(f) < 1) continue;
    if (f.ArgumentElementsType[0] != fromType && f.ArgumentElementsType[0] != wideFrom) continue;
    const auto at = std::find(from.begin(), from.end(), f.ArgumentElementsIndex[0]);
    if (at == from.end()) continue;
    const int32_t next = to[static_cast<size_t>(at - from.begin())];
    // Only onto an element between the same two points, the same way: the
    // last curve of a polygon whose last side ends elsewhere runs back to
    // the first vertex, and a division moved onto it would be placed from a
    // point it never depended on.
    const std::pair<int32_t, int32_t> ends = Ends(L, fromType, *at);
    if (ends.first < 0 || ends != Ends(L, toType, next)) continue;
    f.ArgumentElementsType[0] = toType;
    f.ArgumentElementsIndex[0] = next;
    L.Changes.MarkConstruction(k);
    L.Changes.MarkStructure();
    Framework::YieldToFramework();
  }
}
