/*
 * Sets and clears the Selected bit on an element of the current layer and on its members, and
 * keeps the layer's selected-object handle, the partner point's globals and the description in
 * step. Marking picks a branch by kind, sets bits and description there, then notes the change and
 * writes the handle last. Unmarking goes by the same kinds but leaves handle, description and
 * partner point as they are. Describing again starts from the handle that marking wrote.
 */
#include "hover/HoverMarking.h"

#include "hover/ElementDescriptions.h"
#include "model/GraphModuleDefaults.h"
#include "hover/HintTexts.h"
#include "render/HoverState.h"
#include "geometry/KindWord.h"
#include "model/layers/ChangeMarks.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "platform/FrameworkErrors.h"

#include <algorithm>

using namespace CGraphModule;

namespace {
// All 64 bits set: the value that stands for no element in the handle's Type and in ArgKind.
constexpr uint64_t kNothing = ~uint64_t{0};

// Marks one element. The placeholder that free slots share is never written
// through: a member list naming a free slot leaves it alone.
void Mark(SlotKind& kind) {
  if (!IsOfKind(kind, CanbeDeleted)) kind = SetBit(kind, Selected);
}

// Marks the members of a polygon or path, reading the count before each.
template <typename C, typename M>
void MarkMembers(const C& compound, const std::vector<int32_t>& list, const Table<M>& table) {
  // Control leaves the loop at each yield, so the count is read afresh on every pass. The list
  // must hold at least MemberTotal() entries, and the references must stay good across the yields.
  for (int32_t k = 0; k < compound.MemberTotal(); ++k) {
    Mark(SlotTable::Slot(table, list[static_cast<size_t>(k)]).Kind);
    Framework::YieldToFramework();
  }
}

void Unmark(SlotKind& kind) {
  if (!IsOfKind(kind, CanbeDeleted)) kind = ResetBit(kind, Selected);
}

template <typename C, typename M>
void UnmarkMembers(const C& compound, const std::vector<int32_t>& list, const Table<M>& table) {
  // Runs through without yielding, and skips a member whose slot is no longer live.
  for (int32_t k = 0; k < compound.MemberTotal(); ++k)
    if (LayerWalks::IsLive(table, list[static_cast<size_t>(k)]))
      Unmark(SlotTable::Slot(table, list[static_cast<size_t>(k)]).Kind);
}

void CarryPartnerPoint(uint64_t kind, int32_t index) {
  PPArgExist = true;
  ArgIndex = index;
  ArgKind = kind;
}

// ArgIndex keeps its last value, so it means something only while PPArgExist is true.
void NoPartnerPoint() {
  PPArgExist = false;
  ArgKind = kNothing;
}
}  // namespace

void CGraphModule::MarkSelectedAndShowData(uint64_t kind, int32_t index, bool found) {
  TLayer& L = LayerModule::Current();
  // Thrown before any mark or global is touched.
  if (!L.SelectedObject) throw NilObjectException("layer without a selected-object handle");
  TObject& handle = *L.SelectedObject;
  // The handle's Extrema keeps the last element's frame here; Type and Index alone say that
  // nothing is selected.
  if (!found) {
    handle.Type = kNothing;
    handle.Index = -1;
    HintDescription.clear();
    HintLocked = false;
    NoPartnerPoint();
    return;
  }

  TRectDbl frame;
  frame.Create();
  // The Show functions take the low 32 bits of the kind, while the branches compare all 64: a kind
  // of 0x100000008 would be passed on as 8.
  const int32_t low = static_cast<int32_t>(static_cast<uint32_t>(kind & 0xFFFFFFFFu));
  using SlotTable::Slot;
  // Sets no frame, so the handle gets the one Create made. Like the group's branch, it leaves the
  // partner point as the last call set it.
  if (kind == Point) {
    Mark(L.PointAt(index).Kind);
    ShowPtStatistics(low, index);
  } else if (kind == Segment) {
    TSegment& s = L.SegmentAt(index);
    Mark(s.Kind);
    frame.Set(ExtremaOf(s));
    ShowSegmentStatistics(low, index);
    CarryPartnerPoint(kind, index);
  } else if (kind == Polygone) {
    // The polygon's own Kind gets no mark, unlike a path's or a group's.
    TPolygone& p = Slot(L.Polygones, index);
    MarkMembers(p, p.Segments, L.Segments);
    frame.Set(p.Extrema);
    ShowPolygoneStatistics(low, index);
    NoPartnerPoint();
  } else if (kind == Circle) {
    TCircle& c = Slot(L.Circles, index);
    Mark(c.Kind);
    frame.Set(c.Extrema);
    ShowCircleStatistics(low, index);
    CarryPartnerPoint(kind, index);
  } else if (kind == Ellipse) {
    TEllipse& e = Slot(L.Ellipses, index);
    Mark(e.Kind);
    frame.Set(e.Extrema);
    ShowEllipseStatistics(low, index);
    CarryPartnerPoint(kind, index);
  } else if (kind == Bezier) {
    TBezier& b = Slot(L.Beziers, index);
    Mark(b.Kind);
    frame.Set(b.Extrema);
    ShowBezierStatistics(low, index);
    CarryPartnerPoint(kind, index);
  } else if (kind == PolyBezier) {
    TPolyBezier& p = Slot(L.PolyBeziers, index);
    Mark(p.Kind);
    MarkMembers(p, p.Beziers, L.Beziers);
    frame.Set(p.Extrema);
    ShowPolyBezierStatistics(low, index);
    NoPartnerPoint();
  } else if (kind == Group) {
    TGroup& g = Slot(L.Groups, index);
    Mark(g.Kind);
    // The members, and a polygon's sides or a path's curves, show with it.
    g.SetSelected(true);
    frame.Set(g.Extrema);
    ShowGroupStatistics(low, index);
  }

  // The marks set show on the element, its members and their points.
  ChangeMarks::MarkMoved(L, kind, index);
  // Written after the marks and the description, so until here the handle still names the previous
  // selection.
  handle.Type = kind;
  handle.Index = index;
  if (!handle.Extrema.HasCorners) handle.Extrema.Create();
  handle.Extrema.Set(frame);
}

void CGraphModule::UnmarkElement(uint64_t kind, int32_t index) {
  TLayer& L = LayerModule::Current();
  // Both tests and unmarks: true means the slot was live, whether or not it bore the mark.
  auto one = [&](auto& table) {
    if (!LayerWalks::IsLive(table, index)) return false;
    Unmark(SlotTable::Slot(table, index).Kind);
    return true;
  };
  bool there = false;
  if (kind == Point) there = one(L.Points);
  else if (kind == Segment) there = one(L.Segments);
  else if (kind == Circle) there = one(L.Circles);
  else if (kind == Ellipse) there = one(L.Ellipses);
  else if (kind == Bezier) there = one(L.Beziers);
  else if (kind == Polygone && LayerWalks::IsLive(L.Polygones, index)) {
    // Goes round the lambda, since only the sides were marked.
    const TPolygone& p = SlotTable::Slot(L.Polygones, index);
    UnmarkMembers(p, p.Segments, L.Segments);
    there = true;
  } else if (kind == PolyBezier && one(L.PolyBeziers)) {
    // The path's own mark is already off, taken by the condition; its curves remain.
    const TPolyBezier& p = SlotTable::Slot(L.PolyBeziers, index);
    UnmarkMembers(p, p.Beziers, L.Beziers);
    there = true;
  } else if (kind == Group && one(L.Groups)) {
    SlotTable::Slot(L.Groups, index).SetSelected(false);
    there = true;
  }
  if (there) ChangeMarks::MarkMoved(L, kind, index);
}

void CGraphModule::DescribeSelectedAgain() {
  const TLayer& L = LayerModule::Current();
  if (!L.SelectedObject) return;
  const uint64_t kind = L.SelectedObject->Type;
  const int32_t index = L.SelectedObject->Index;
  // The slot may have been freed since it was marked, so the handle alone is not enough.
  if (kind == kNothing || index < 0 || !L.IsLiveElement(kind, index)) return;
  const int32_t low = static_cast<int32_t>(static_cast<uint32_t>(kind & 0xFFFFFFFFu));
  // No frame is set in these branches: the handle's Extrema stays as marking left it, even when
  // the element has moved.
  if (kind == Point) ShowPtStatistics(low, index);
  else if (kind == Segment) ShowSegmentStatistics(low, index);
  else if (kind == Polygone) ShowPolygoneStatistics(low, index);
  else if (kind == Circle) ShowCircleStatistics(low, index);
  else if (kind == Ellipse) ShowEllipseStatistics(low, index);
  else if (kind == Bezier) ShowBezierStatistics(low, index);
  else if (kind == PolyBezier) ShowPolyBezierStatistics(low, index);
  else if (kind == Group) ShowGroupStatistics(low, index);
}
