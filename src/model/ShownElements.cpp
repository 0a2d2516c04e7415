#include "model/ShownElements.h"

#include "geometry/KindWord.h"
#include "model/ViewSwitches.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"

#include <algorithm>

namespace CGraphModule {
namespace {
template <typename T>
bool SlotShown(const Table<T>& table, uint64_t type, int32_t index) {
  return LayerWalks::IsLive(table, index) && KindShown(type, SlotTable::Slot(table, index).Kind);
}

// A compound is seen through its members: its own kind word carries neither
// Virtual nor the drawing-aid bits.
template <typename C, typename M>
bool AnyMemberShown(const C& compound, const std::vector<int32_t>& members, const Table<M>& table, uint64_t type) {
  for (int32_t k = 0; k < compound.MemberTotal(); ++k)
    if (SlotShown(table, type, members[static_cast<size_t>(k)])) return true;
  return false;
}

bool Shown(const TLayer& L, uint64_t type, int32_t index, int depth) {
  switch (GetKind(type)) {
    case Point: return SlotShown(L.Points, Point, index);
    case Segment: return SlotShown(L.Segments, Segment, index);
    case Circle: return SlotShown(L.Circles, Circle, index);
    case Ellipse: return SlotShown(L.Ellipses, Ellipse, index);
    case Bezier: return SlotShown(L.Beziers, Bezier, index);
    case Polygone: {
      if (!LayerWalks::IsLive(L.Polygones, index)) return false;
      const TPolygone& p = SlotTable::Slot(L.Polygones, index);
      return AnyMemberShown(p, p.Segments, L.Segments, Segment);
    }
    case PolyBezier: {
      if (!LayerWalks::IsLive(L.PolyBeziers, index)) return false;
      const TPolyBezier& p = SlotTable::Slot(L.PolyBeziers, index);
      return AnyMemberShown(p, p.Beziers, L.Beziers, Bezier);
    }
    case Group: {
      // A group holds elements and figures, never itself: the depth only
      // guards a damaged file.
      if (depth > 4 || !LayerWalks::IsLive(L.Groups, index)) return false;
      const TGroup& g = SlotTable::Slot(L.Groups, index);
      const size_t n = std::min({static_cast<size_t>(std::max(0, g.NbrElementsInGroup)), g.ElementKind.size(),
                                 g.ElementIndex.size()});
      for (size_t k = 0; k < n; ++k)
        if (Shown(L, g.ElementKind[k], g.ElementIndex[k], depth + 1)) return true;
      return false;
    }
    default: return false;
  }
}
}  // namespace

bool KindShown(uint64_t type, uint64_t kind) {
  if (!IsVisible(kind)) return false;
  // A point is drawn whatever its drawing-aid bits say.
  if (type == Point) return true;
  return ShowDrawingTools || !IsDrawingAid(kind);
}

bool ElementDrawn(const TLayer& L, uint64_t type, int32_t index) { return Shown(L, type, index, 0); }

bool ElementShown(const TLayer& L, uint64_t type, int32_t index) { return L.Visible && Shown(L, type, index, 0); }

bool ElementHidden(const TLayer& L, uint64_t type, int32_t index) {
  // Only a word of one of the tables' kinds names an element at all.
  switch (GetKind(type)) {
    case Point:
    case Segment:
    case Circle:
    case Ellipse:
    case Bezier:
    case Polygone:
    case PolyBezier:
    case Group: return L.IsLiveElement(GetKind(type), index) && !ElementShown(L, type, index);
    default: return false;
  }
}
}  // namespace CGraphModule
