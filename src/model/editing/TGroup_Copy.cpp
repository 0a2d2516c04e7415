// Copying a group into another layer: each member by its own kind's copy,
// then a new group of the copies, each copy made the new group's member.
#include "model/editing/TGroup.h"
#include "model/elements/TBezier.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/elements/TPolyBezier.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "geometry/KindWord.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"

#include <algorithm>
#include <optional>

using namespace CGraphModule;
using SlotTable::Slot;

namespace {
// An element copy of the given type; nullptr for a type without one.
using ElementCopier = int32_t (*)(TLayer&, TLayer&, int32_t, int32_t, const TPtDbl&);
ElementCopier CopierOf(uint64_t type) {
  if (type == Segment) return &TSegment::CopyTo;
  if (type == Circle) return &TCircle::CopyTo;
  if (type == Ellipse) return &TEllipse::CopyTo;
  if (type == Bezier) return &TBezier::CopyTo;
  if (type == Polygone) return &TPolygone::CopyTo;
  if (type == PolyBezier) return &TPolyBezier::CopyTo;
  return nullptr;
}

// The single element's kind word, for the test of the copy mark; a compound
// is never skipped.
bool AlreadyCopiedElement(const TLayer& L, uint64_t type, int32_t i) {
  if (type == Polygone || type == PolyBezier) return false;
  bool marked = false;
  L.WithDrawable(type, i, [&](const auto& e) { marked = IsOfKind(e.Kind, AlreadyCopied); });
  return marked;
}

// Element `i` of `type` in L (a copy) joins group g: the group bit and an
// entry naming g, on the compound's members too.
void JoinGroup(TLayer& L, uint64_t type, int32_t i, int32_t g) {
  auto join = [&](auto& e, uint64_t asKind) {
    e.Kind = SetBit(e.Kind, BelongToAGroup);
    e.BelongingTo->SetBelonging(Group, g, asKind);
  };
  if (type == Polygone) {
    TPolygone& p = Slot(L.Polygones, i);
    p.Kind = SetBit(p.Kind, BelongToAGroup);
    for (int32_t k = 0; k < p.MemberTotal(); ++k) join(L.SegmentAt(p.Segments[static_cast<size_t>(k)]), Segment);
  } else if (type == PolyBezier) {
    TPolyBezier& p = Slot(L.PolyBeziers, i);
    p.Kind = SetBit(p.Kind, BelongToAGroup);
    for (int32_t k = 0; k < p.MemberTotal(); ++k) join(Slot(L.Beziers, p.Beziers[static_cast<size_t>(k)]), Bezier);
  } else {
    L.WithDrawable(type, i, [&](auto& e) {
      if constexpr (requires { e.BelongingTo; }) join(e, type);
    });
  }
}
}  // namespace

int32_t TGroup::CopyTo(TLayer& from, TLayer& to, int32_t slot, int32_t index, const TPtDbl& offset) {
  const int32_t g = to.AddBlankGroup();
  if (g < 0) return g;
  std::vector<int32_t> members;
  std::vector<uint64_t> kinds;
  std::optional<TRectDbl> frame;
  auto unite = [&](const TRectDbl& r) { frame = frame ? frame->UnionRect(r) : r; };
  // The bound and each member are read anew: a copy into the same layer may
  // grow its group table.
  for (int32_t m = 0;; ++m) {
    const TGroup& source = Slot(from.Groups, index);
    const size_t held = std::min(source.ElementKind.size(), source.ElementIndex.size());
    if (m >= source.NbrElementsInGroup || static_cast<size_t>(m) >= held) break;
    const uint64_t type = source.ElementKind[static_cast<size_t>(m)];
    const int32_t i = source.ElementIndex[static_cast<size_t>(m)];
    int32_t copy = -1;
    if (type == Point) {
      copy = from.CopyPointToLayer(to, i, offset);
      const TPtDbl& p = from.PointAt(i).PP;
      TRectDbl r;
      r.Set(p.xx, p.xx, p.yy, p.yy);
      unite(r);
    } else if (ElementCopier copier = CopierOf(type); copier && !AlreadyCopiedElement(from, type, i)) {
      copy = copier(from, to, slot, i, offset);
      if (copy >= 0) {
        // A compound none of whose members was copied reports no frame.
        const bool framed = type == Polygone     ? Slot(to.Polygones, copy).MemberTotal() > 0
                            : type == PolyBezier ? Slot(to.PolyBeziers, copy).MemberTotal() > 0
                                                 : true;
        if (framed) unite(to.CopiedAt(slot).Extrema);
        JoinGroup(to, type, copy, g);
      }
    }
    if (copy >= 0) {
      members.push_back(copy);
      kinds.push_back(type);
    }
    Framework::YieldToFramework();
  }
  const TGroup& source = Slot(from.Groups, index);
  TGroup& G = Slot(to.Groups, g);
  // A new group: none of the source's state bits (its lock, its hover
  // mark, its animation) comes with it.
  G.Kind = Group;
  G.Extrema.Set(source.Extrema);
  G.ElementIndex = std::move(members);
  G.ElementKind = std::move(kinds);
  G.NbrElementsInGroup = static_cast<int32_t>(G.ElementIndex.size());
  // The frame of the copied group, so that its paste under the mouse puts
  // its corner there.
  TObject& E = to.CopiedAt(slot);
  E.Index = g;
  E.Extrema.Set(frame ? *frame : source.Extrema);
  return g;
}
