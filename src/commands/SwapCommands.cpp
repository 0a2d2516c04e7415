// Reversing the direction of an element: its ends exchanged (a polygon or a
// path each member's), or the running sense of a circle or an ellipse.
#include "commands/SwapElement.h"

#include "canvas/TCanvas.h"
#include "commands/CanvasCommands.h"
#include "document/UndoModule.h"
#include "model/elements/ConicOrientation.h"
#include "geometry/KindWord.h"
#include "model/layers/ChangeMarks.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "strings/ParlanCanvasContainer.h"
#include "canvas/ToolState.h"

using namespace CGraphModule;

namespace {
template <typename C>
void SwapMembers(TLayer& L, C& compound) {
  for (int32_t k = 0; k < compound.MemberTotal(); ++k) compound.MemberAt(L, k).Swap(L);
}

// A member run the other way changes how its figures go round (their fill
// follows the members' chain): they are marked with it.
template <typename M>
void MarkOwners(TLayer& L, const M& member, uint64_t ownerKind) {
  if (!member.BelongingTo) return;
  for (const int32_t owner : member.BelongingTo->OwnersOf(ownerKind)) ChangeMarks::MarkMoved(L, ownerKind, owner);
}
}  // namespace

void CGraphModule::SwapElement() {
  TLayer& L = LayerModule::Current();
  if (!L.SelectedObject) return;
  const int32_t i = L.SelectedObject->Index;
  const uint64_t type = L.SelectedObject->Type;
  if (type == Segment) L.SegmentAt(i).Swap(L);
  else if (type == Polygone) SwapMembers(L, SlotTable::Slot(L.Polygones, i));
  // An arc's Swap reverses its sense without an undo step of its own: the
  // swap's step, taken before any change, is the one to go back to.
  else if (type == Circle) SlotTable::Slot(L.Circles, i).Swap(L);
  else if (type == Ellipse) SlotTable::Slot(L.Ellipses, i).Swap(L);
  else if (type == Bezier) SlotTable::Slot(L.Beziers, i).Swap(L);
  else if (type == PolyBezier) SwapMembers(L, SlotTable::Slot(L.PolyBeziers, i));
  else return;
  ChangeMarks::MarkMoved(L, type, i);
  if (type == Segment) MarkOwners(L, L.SegmentAt(i), Polygone);
  else if (type == Bezier) MarkOwners(L, SlotTable::Slot(L.Beziers, i), PolyBezier);
  L.AddModif();
}

namespace CanvasCommands {
void CMSwap(TCanvas& canvas) {
  DoIdle();
  // The snapshot holds the drawing as it was before the swap.
  UndoModule::StoreCommandForUndo(ParlanCanvasContainer::CMSwap);
  SwapElement();
  LayerModule::Current().AddModif();
  canvas.UpdateDrawing();
}

void CMChangeOrientation(TCanvas& canvas) {
  DoIdle();
  TLayer& L = LayerModule::Current();
  // ChangeOrientation takes the undo step itself, before it reverses.
  if (L.SelectedObject && L.SelectedObject->Type == Circle) {
    ChangeOrientation(L, SlotTable::Slot(L.Circles, L.SelectedObject->Index));
    L.AddModif();
  } else if (L.SelectedObject && L.SelectedObject->Type == Ellipse) {
    ChangeOrientation(L, SlotTable::Slot(L.Ellipses, L.SelectedObject->Index));
    L.AddModif();
  }
  canvas.UpdateDrawing();
}
}  // namespace CanvasCommands
