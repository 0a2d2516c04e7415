#include "model/animation/DicoPt.h"

#include "geometry/KindWord.h"
#include "model/layers/ChangeMarks.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "platform/FrameworkErrors.h"

using namespace CGraphModule;

namespace {
// The vertices of a polygon's or a path's chain: for member k, `member(k)`,
// then the end the chain enters it by; the end it leaves by where the next
// member does not start there, and the last member's always.
template <typename Member, typename Visit>
void WalkChain(const MemberChain::Ends& ends, Member member, Visit& visit) {
  const std::vector<bool> backwards = MemberChain::Reversals(ends);
  for (size_t k = 0; k < ends.size(); ++k) {
    member(k);
    visit(MemberChain::EntryOf(ends, backwards, k));
    const int32_t exit = MemberChain::ExitOf(ends, backwards, k);
    if (k + 1 == ends.size() || exit != MemberChain::EntryOf(ends, backwards, k + 1)) visit(exit);
    Framework::YieldToFramework();
  }
}

// The one walk over an element's defining points that both the save and the
// restore follow, so that entry k always belongs to the k-th point visited.
// `visit(pointSlot)` is called once per visit, in walk order.
template <typename Visit>
void WalkSingle(const TLayer& L, uint64_t type, int32_t index, Visit& visit) {
  if (type == Segment) {
    const TSegment& s = SlotTable::Slot(L.Segments, index);
    visit(s.Org);
    visit(s.Ext);
  } else if (type == Circle) {
    const TCircle& c = SlotTable::Slot(L.Circles, index);
    visit(c.Center);
    visit(c.Org);
    visit(c.Ext);
  } else if (type == Ellipse) {
    const TEllipse& e = SlotTable::Slot(L.Ellipses, index);
    visit(e.Foyer1);
    visit(e.Foyer2);
    visit(e.Org);
    visit(e.Ext);
  } else if (type == Bezier) {
    const TBezier& b = SlotTable::Slot(L.Beziers, index);
    visit(b.Tend1);
    visit(b.Tend2);
    visit(b.Org);
    visit(b.Ext);
  } else if (type == Polygone) {
    // Each side's first vertex round the figure (its origin, but for a side
    // swapped against it), the far end of a gap, then the last side's other
    // end: a closed polygon's is its first vertex again, an open one's is a
    // vertex of its own that would otherwise stay where the animation left
    // it.
    const TPolygone& polygon = SlotTable::Slot(L.Polygones, index);
    WalkChain(polygon.ChainEnds(L), [&](size_t) {}, visit);
  } else if (type == PolyBezier) {
    const TPolyBezier& path = SlotTable::Slot(L.PolyBeziers, index);
    WalkChain(
        path.ChainEnds(L),
        [&](size_t k) {
          const TBezier& b = SlotTable::Slot(L.Beziers, At(path.Beziers, static_cast<long long>(k)));
          visit(b.Tend1);
          visit(b.Tend2);
        },
        visit);
  }
}

// A group member by member; a member point or nested group is not walked.
template <typename Visit>
void Walk(const TLayer& L, uint64_t kind, int32_t index, Visit& visit) {
  if (kind == Point) {
    SlotTable::Slot(L.Points, index);  // the out-of-bounds error first
    visit(index);
  } else if (kind == Group) {
    for (int32_t i = 0; i < SlotTable::Slot(L.Groups, index).NbrElementsInGroup; ++i) {
      const TGroup& g = SlotTable::Slot(L.Groups, index);
      const uint64_t t = GetKind(At(g.ElementKind, i));
      if (t != Point && t != Group) WalkSingle(L, t, At(g.ElementIndex, i), visit);
      Framework::YieldToFramework();
    }
  } else {
    WalkSingle(L, kind, index, visit);
  }
}
}  // namespace

void DicoPt::Add(const TPtDbl& position, int32_t pointSlot) {
  ++NbrPts;
  PPt.push_back(position);
  ElementIndex.push_back(pointSlot);
}

void DicoPt::GetDico(const TLayer& L, uint64_t kind, int32_t index) {
  FromObjectKind = kind;
  fromObjectIndex = index;
  auto save = [&](int32_t p) { Add(L.PointAt(p).PP, p); };
  Walk(L, kind, index, save);
}

void DicoPt::RestoreDico(const TLayer& L) {
  if (NbrPts == 0) return;
  size_t k = 0;
  auto restore = [&](int32_t p) {
    // An element grown since the save asks for an entry that was never
    // made: the out-of-bounds error, and the dictionary is kept.
    L.PointAt(p).PP.Set(At(PPt, static_cast<long long>(k)));
    ChangeMarks::JournalOf(L).MarkPoint(p);
    ++k;
  };
  Walk(L, FromObjectKind, fromObjectIndex, restore);
  NbrPts = 0;
  PPt.clear();
  ElementIndex.clear();
}
