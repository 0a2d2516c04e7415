#include "commands/ElementCommands.h"

#include "canvas/TCanvas.h"
#include "document/DeletionRecords.h"
#include "model/editing/FollowedDeletion.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "editing/ClipboardCommands.h"
#include "model/editing/TObject.h"
#include "render/HoverState.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "strings/ParlanCanvasContainer.h"
#include "style/ElementStyleCommands.h"
#include "canvas/ToolState.h"
#include "commands/TransformCommands.h"

#include <memory>
#include <optional>

namespace CanvasCommands {
namespace {
namespace G = CGraphModule;
namespace P = ParlanCanvasContainer;
}  // namespace

TObject& Hovered() {
  TLayer& L = LayerModule::Current();
  if (!L.SelectedObject) L.SelectedObject = std::make_unique<TObject>();
  L.SelectedObject->OwnedBy = &L;
  return *L.SelectedObject;
}

void CMReleaseAlign(TCanvas& canvas) {
  G::DoIdle();
  TLayer& L = LayerModule::Current();
  const int32_t i = Hovered().Index;
  if (i < 0 || i >= static_cast<int32_t>(L.Points.size())) return;
  TPoint& p = SlotTable::Slot(L.Points, i);
  if (p.FunctionToken != 0) return;
  UndoModule::StoreCommandForUndo(P::CMReleaseAlign);
  p.Kind = G::ResetBit(p.Kind, G::Calculated);
  L.DeleteFunction(p.FromFunction, p.FunctionToken);
  // The point no longer names the construction, so that a later release
  // cannot mark deleted another construction that took over its slot.
  p.FromFunction = -1;
  p.FunctionToken = -1;
  L.AddModif();
  canvas.UpdateDrawing();
}

void CMDelete(TCanvas& canvas) {
  TObject& o = Hovered();
  if (o.Index < 0) return;
  // Asked before the undo step is taken: a deletion cancelled leaves the
  // drawing, and the undo steps, as they were.
  const std::optional<bool> withPoints = o.AskWhetherPointsGo();
  if (!withPoints) return;
  // What a deletion changes lies in the layer's records: its Undo puts back
  // those alone.
  // What the deletion of an element will change is held as it stands, for
  // an Undo right after that does not wait for the step's file.
  if (UndoModule::StoreRecordedCommandForUndo(P::StrDeleteElement))
    DeletionRecords::HoldBefore(UndoModule::NbrTempoUndo, LayerModule::Current(), o.Type, o.Index, *withPoints);
  // What went keeps no place in the drawing order: the list, the listing
  // and the document name live elements only. The deletion of an element
  // tells the layer's journal what it changed, when it reached no further.
  if (o.Type == G::Point) {
    LayerModule::Current().DeletePoint(o.Index);
    LayerModule::Current().UpdateDrawingOrder();
  } else {
    FollowedDeletion::Erase(o, *withPoints);
  }
  // A deletion is a change the document must be saved for.
  LayerModule::Current().AddModif();
  // The element and what went with it leave the screen at once.
  canvas.UpdateDrawing();
}

// The object under the mouse is cut only once it is in the clipboard;
// nothing under the mouse takes no snapshot.
void CMCut(TCanvas& canvas) {
  if (Hovered().Index < 0) return;
  UndoModule::StoreCommandForUndo(P::ContextualMenuCutElement);
  if (!G::MakeACopyToClipBoard(false)) return;
  Hovered().Erase(false);
  LayerModule::Current().AddModif();
  canvas.UpdateDrawing();
}

void CMCopy(TCanvas& canvas) {
  G::MakeACopyToClipBoard(false);
  canvas.UpdateDrawing();
}

void CMPaste(TCanvas& canvas) {
  if (G::PasteACopyFromClipBoard(true)) LayerModule::Current().AddModif();
  canvas.UpdateDrawing();
}

void CMCutGroup(TCanvas& canvas) {
  if (Hovered().Index < 0) return;
  UndoModule::StoreCommandForUndo(P::ContextualMenuCutGroup);
  if (!G::MakeAGroupCopyToClipBoard(false)) return;
  Hovered().Erase(false);
  LayerModule::Current().AddModif();
  canvas.UpdateDrawing();
}

void CMAddToGroup(TCanvas&) {
  G::DoIdle();
  G::SelectedForAddIndex = Hovered().Index;
  G::QorCanvasMode = G::ToolMode::AddToGroup;
  G::ResetToolsCheck();
}

void CMTransFormation(TCanvas&) { G::SetTransform(Hovered()); }

void CMElementStyle(TCanvas& canvas) {
  G::DontSearchForTheMoment = true;
  G::DoElementStyleMod();
  G::DontSearchForTheMoment = false;
  canvas.UpdateDrawing();
}
}  // namespace CanvasCommands
