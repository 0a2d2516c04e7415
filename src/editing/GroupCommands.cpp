// The commands that make groups of the current layer, complete one, and end
// the multiple selection with the group of what it collected.
#include "model/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "editing/ClipboardCommands.h"
#include "model/editing/GroupMembership.h"
#include "model/editing/TGroup.h"
#include "model/editing/TMultiSelection.h"
#include "geometry/KindWord.h"
#include "hover/BandSearch.h"
#include "render/HoverState.h"
#include "hover/TSelection.h"
#include "model/layers/ChangeMarks.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "canvas/ToolState.h"

#include <algorithm>

namespace CGraphModule {
namespace {
void RedrawAfterGrouping() {
  DontSearchForTheMoment = false;
  if (!CurCanvas.empty() && CurCanvas.front()) LiveCanvas().UpdateDrawing();
}

// The kind word of the segment, circle, ellipse, curve, polygon or path
// (type, index) of L; nothing for a free slot or another type.
const SlotKind* LiveKind(const TLayer& L, uint64_t type, int32_t index) {
  const SlotKind* kind = nullptr;
  const uint64_t t = GetKind(type);
  auto live = [&](const auto& table) {
    if (LayerWalks::IsLive(table, index)) kind = &table[static_cast<size_t>(index)]->Kind;
  };
  if (t == Segment) live(L.Segments);
  else if (t == Circle) live(L.Circles);
  else if (t == Ellipse) live(L.Ellipses);
  else if (t == Bezier) live(L.Beziers);
  else if (t == Polygone) live(L.Polygones);
  else if (t == PolyBezier) live(L.PolyBeziers);
  return kind;
}
}  // namespace

void CMCreateGroup() {
  GroupTheMultiSelection();
  // Emptied here, so that the end of the tool makes no second group of it.
  if (AMultiSelection) AMultiSelection->Reset();
  DoIdle();
}

void CMCreateGroupMulti() {
  TLayer* L = LayerModule::CurrentLayer;
  if (!L || !Selection || !AMultiSelection) return;
  // Only the band's elements go into the group.
  AMultiSelection->Reset();
  const TSelection& band = *Selection;
  const size_t n = std::min({static_cast<size_t>(std::max(band.NbrSelections, 0)), band.Kind.size(), band.Index.size()});
  for (size_t i = 0; i < n; ++i) {
    // A polygon's side listed after its polygon is marked by then, and left
    // out like every element already in a group.
    const SlotKind* kind = LiveKind(*L, band.Kind[i], band.Index[i]);
    if (kind && !IsOfKind(*kind, BelongToAGroup)) AMultiSelection->Add(GetKind(band.Kind[i]), band.Index[i]);
    Framework::YieldToFramework();
  }
  GroupTheMultiSelection();
  Selection->Init();
  AMultiSelection->Reset();
  SelectionRectIsOn = false;
  RedrawAfterGrouping();
}

void CMAddMultiToGroup() {
  TLayer* L = LayerModule::CurrentLayer;
  if (!L || !Selection) return;
  int32_t g = -1;
  if (!Selection->CanCompleteAGroup(g) || !LayerWalks::IsLive(L->Groups, g)) return;
  const TSelection& band = *Selection;
  const size_t n = std::min({static_cast<size_t>(std::max(band.NbrSelections, 0)), band.Kind.size(),
                             band.Index.size(), band.IsInGroupIndex.size()});
  for (size_t i = 0; i < n; ++i) {
    const SlotKind* kind = LiveKind(*L, band.Kind[i], band.Index[i]);
    // The group's own members and the members of other groups stay where
    // they are; so does a side whose polygon joined the group just before.
    if (band.IsInGroupIndex[i] == -1 && kind && !IsOfKind(*kind, BelongToAGroup)) {
      TGroup& group = SlotTable::Slot(L->Groups, g);
      group.ElementKind.resize(static_cast<size_t>(std::max(group.NbrElementsInGroup, 0)));
      group.ElementIndex.resize(group.ElementKind.size());
      group.ElementKind.push_back(GetKind(band.Kind[i]));
      group.ElementIndex.push_back(band.Index[i]);
      group.NbrElementsInGroup = static_cast<int32_t>(group.ElementKind.size());
      MarkGroup(*L, g);
      // The new member draws as the group's.
      ChangeMarks::MarkMoved(*L, GetKind(band.Kind[i]), band.Index[i]);
    }
    Framework::YieldToFramework();
  }
  L->AddModif();
  Selection->Init();
  SelectionRectIsOn = false;
  RedrawAfterGrouping();
}
}  // namespace CGraphModule
