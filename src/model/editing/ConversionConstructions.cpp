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

bool IsLiveElement(const TLayer& L, uint64_t type, int32_t index) {
  using LayerWalks::IsLive;
  switch (type) {
    case Point: return IsLive(L.Points, index);
    case Segment: return IsLive(L.Segments, index);
    case Circle: return IsLive(L.Circles, index);
    case Ellipse: return IsLive(L.Ellipses, index);
    case Bezier: return IsLive(L.Beziers, index);
    case Polygone: return IsLive(L.Polygones, index);
    case PolyBezier: return IsLive(L.PolyBeziers, index);
    case Group: return IsLive(L.Groups, index);
    default: return true;  // no element named (an animation without trajectory)
  }
}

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

bool LostAnArgument(const TLayer& L, const TFunction& f) {
  for (size_t j = 0, n = ArgumentCount(f); j < n; ++j)
    if (!IsLiveElement(L, f.ArgumentType(static_cast<int32_t>(j)), f.ArgumentElementsIndex[j])) return true;
  return false;
}

bool IsArgument(const TFunction& f, uint64_t type, int32_t index) {
  for (size_t j = 0, n = ArgumentCount(f); j < n; ++j)
    if (f.ArgumentType(static_cast<int32_t>(j)) == type && f.ArgumentElementsIndex[j] == index) return true;
  return false;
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

bool ConversionConstructions::RetireLost(TLayer& L) {
  bool any = false;
  for (bool again = true; again;) {
    again = false;
    for (int32_t k = 0, last = LayerWalks::LastSlot(L.Functions, L.FunctionsIndex); k <= last; ++k) {
      TFunction& f = SlotTable::Slot(L.Functions, k);
      // A construction still picking its arguments is the tool's to end.
      if (IsOfKind(f.Kind, CanbeDeleted) || f.Wait || !LostAnArgument(L, f)) continue;
      std::vector<int32_t> points, segments;
      if (!f.Creation) {
        const size_t n = std::min({static_cast<size_t>(std::max(f.ResultatsNbr, 0)), f.ResultatsType.size(),
                                   f.ResultatsIndex.size()});
        for (size_t j = 0; j < n; ++j) {
          const uint64_t type = static_cast<uint64_t>(static_cast<int64_t>(f.ResultatsType[j]));
          const int32_t index = f.ResultatsIndex[j];
          // A result that is also an argument (the point an alignment holds)
          // is the user's own point.
          if (IsArgument(f, type, index)) continue;
          if (type == Point) points.push_back(index);
          if (type == Segment) segments.push_back(index);
        }
      }
      L.DeleteFunction(k, f.FunctionToken);
      for (const int32_t s : segments)
        if (LayerWalks::IsLive(L.Segments, s)) L.DeleteSegment(s, false);
      for (const int32_t p : points)
        if (LayerWalks::IsLive(L.Points, p)) L.DeletePoint(p);
      any = again = true;
      Framework::YieldToFramework();
    }
  }
  return any;
}
