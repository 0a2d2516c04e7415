/*
 * Collects the elements a band catches and answers what can be done with them. Add drops repeats
 * through DataIsNotNew, appends one entry to the parallel lists, then lets NoteGroup fill in its
 * group and the list of distinct groups. CanCreateAGroup, CanCompleteAGroup and HasOneChoice judge
 * the catch from those lists and their counters, and the last also writes the current layer's
 * selected object. Init must run before a new catch, or the old entries stay.
 */
#include "hover/TSelection.h"

#include "model/ElementNames.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "platform/FrameworkErrors.h"

#include <algorithm>

using namespace CGraphModule;

namespace {
// The first group in a membership list, -1 for none (or no list at all).
int32_t FirstGroupIn(TBelong* belonging) {
  if (!belonging) return -1;
  const std::vector<int32_t> groups = belonging->OwnersOf(Group);
  return groups.empty() ? -1 : groups.front();
}

TObject& SelectedHandle(TLayer& L) {
  if (!L.SelectedObject) throw NilObjectException("layer without a selected-object handle");
  return *L.SelectedObject;
}

// The handle takes a copy of `frame`, making its own corner points first.
void CopyFrame(TObject& handle, const TRectDbl& frame) {
  if (!handle.Extrema.HasCorners) handle.Extrema.Create();
  handle.Extrema.Set(frame);
}
}  // namespace

// Only the four kinds tested here are looked up in a membership list; another type gives -1, which
// NoteGroup takes as no group.
int32_t TSelection::FirstGroupOf(uint64_t type, int32_t index) {
  const TLayer& L = LayerModule::Current();
  using SlotTable::Slot;
  if (type == Segment) return FirstGroupIn(Slot(L.Segments, index).BelongingTo.get());
  if (type == Circle) return FirstGroupIn(Slot(L.Circles, index).BelongingTo.get());
  if (type == Ellipse) return FirstGroupIn(Slot(L.Ellipses, index).BelongingTo.get());
  if (type == Bezier) return FirstGroupIn(Slot(L.Beziers, index).BelongingTo.get());
  return -1;
}

// Called for each side of a polygon, it overwrites the entry's group but adds to the groups met:
// sides in groups 3 and 5, in that order, leave the entry at 5 and both in GroupIndex.
void TSelection::NoteGroup(size_t n, uint64_t type, int32_t index) {
  const int32_t g = FirstGroupOf(type, index);
  if (g < 0) return;
  IsInGroupIndex[n] = g;
  AddGroupIndex(g);
}

void TSelection::Add(uint64_t kind, int32_t index) {
  const uint64_t type = GetKind(kind);
  if (DataIsNotNew(type, index)) return;
  ++NbrSelections;
  const size_t n = static_cast<size_t>(NbrSelections - 1);
  // Resizing also cuts off what Init left in KindName and IsInGroupIndex; slot n is then written
  // afresh in each list.
  Kind.resize(n + 1);
  KindName.resize(n + 1);
  Index.resize(n + 1);
  IsInGroupIndex.resize(n + 1);
  Kind[n] = type;
  Index[n] = index;
  KindName[n] = GetElementName(kind);
  IsInGroupIndex[n] = -1;
  if (!IsOfKind(kind, BelongToAGroup)) return;

  const TLayer& L = LayerModule::Current();
  if (type == Polygone) {
    const TPolygone& p = SlotTable::Slot(L.Polygones, index);
    // Every side is visited: the last grouped one names the entry's group.
    for (int32_t i = 0; i < p.MemberTotal(); ++i) {
      NoteGroup(n, Segment, p.Segments[static_cast<size_t>(i)]);
      Framework::YieldToFramework();
    }
  } else if (type == PolyBezier) {
    const TPolyBezier& p = SlotTable::Slot(L.PolyBeziers, index);
    for (int32_t i = 0; i < p.MemberTotal(); ++i) {
      NoteGroup(n, Bezier, p.Beziers[static_cast<size_t>(i)]);
      Framework::YieldToFramework();
    }
  } else {
    NoteGroup(n, type, index);
  }
}

void TSelection::Init() {
  NbrSelections = 0;
  Kind.clear();
  Index.clear();
  recorded_.clear();
  recordedUpTo_ = 0;
  GroupIndex.clear();
  NbrBeziers = NbrCircles = NbrEllipses = NbrPolybeziers = NbrPolygones = NbrSegments = 0;
  NbrBelongingToAgroup = 0;
}

// New entries are indexed lazily, at the next question, and a shorter list makes the set start
// over. An entry rewritten in place would keep its old key, so entries are to be appended or cut
// only.
bool TSelection::DataIsNotNew(uint64_t kind, int32_t index) const {
  const size_t n = std::min(Kind.size(), Index.size());
  if (recordedUpTo_ > n) {
    recorded_.clear();
    recordedUpTo_ = 0;
  }
  for (; recordedUpTo_ < n; ++recordedUpTo_) recorded_.insert({Kind[recordedUpTo_], Index[recordedUpTo_]});
  return recorded_.count({kind, index}) > 0;
}

bool TSelection::CanCreateAGroup() const { return NbrBelongingToAgroup == 0 && NbrSelections > 1; }

void TSelection::AddGroupIndex(int32_t g) {
  for (int32_t known : GroupIndex) {
    if (known == g) return;
    Framework::YieldToFramework();
  }
  ++NbrBelongingToAgroup;
  GroupIndex.resize(static_cast<size_t>(NbrBelongingToAgroup));
  GroupIndex.back() = g;
}

bool TSelection::CanCompleteAGroup(int32_t& g) const {
  bool verdict = false;
  int32_t ungrouped = 0;
  const size_t n = static_cast<size_t>(std::max(NbrSelections, 0));
  if (NbrBelongingToAgroup > 0) {
    size_t first = n;
    for (size_t i = 0; i < n; ++i) {
      if (IsInGroupIndex.at(i) != -1) {
        first = i;
        break;
      }
      Framework::YieldToFramework();
    }
    if (first < n) {
      g = IsInGroupIndex[first];
      verdict = true;
      // The verdict follows the last entry that is not in group g: groups 4, -1, 7 end at false,
      // while 4, 7, -1 end at true.
      for (size_t i = 0; i < n; ++i) {
        const int32_t own = IsInGroupIndex[i];
        if (own == -1)
          verdict = true;
        else if (own != g)
          verdict = false;
        Framework::YieldToFramework();
      }
    }
    for (size_t i = 0; i < n; ++i)
      if (IsInGroupIndex.at(i) == -1) ++ungrouped;
  }
  // A band wholly inside one group gets here with a true verdict but nothing to add, and is turned
  // down.
  if (!verdict || ungrouped == 0) {
    g = -1;
    return false;
  }
  return true;
}

bool TSelection::HasOneChoice() const {
  TLayer& L = LayerModule::Current();
  // The single element is tested before the single group, so one element caught out of a group is
  // selected itself, not its group.
  if (NbrSelections == 1) {
    TObject& so = SelectedHandle(L);
    so.Type = Kind.at(0);
    so.Index = Index.at(0);
    if (!so.Extrema.HasCorners) so.Extrema.Create();
    L.WithDrawable(Kind[0], Index[0], [&](const auto& e) { CopyFrame(so, ExtremaOf(e)); });
    return true;
  }
  if (NbrBelongingToAgroup == 1) {
    TObject& so = SelectedHandle(L);
    so.Type = Group;
    so.Index = GroupIndex.at(0);
    CopyFrame(so, SlotTable::Slot(L.Groups, GroupIndex[0]).Extrema);
    return true;
  }
  return false;
}
