/*
 * Turns an Edit menu action into a context-menu tag and hands it to DispatchMenuAction, so both
 * menus run the same commands. Paste depends on what the clipboard layer holds; the other actions
 * need a target on the current layer.
 */
#include "commands/EditMenuCommands.h"

#include "canvas/TCanvas.h"
#include "commands/ContextMenu.h"
#include "editing/ClipboardCommands.h"
#include "model/editing/TObject.h"
#include "geometry/KindWord.h"
#include "hover/BandSearch.h"
#include "render/HoverState.h"
#include "hover/TSelection.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"

namespace CanvasCommands {
namespace {
namespace G = CGraphModule;

// The object the command is for: a band on screen that caught one object
// makes it the one under the mouse; a band that caught several names none.
const TObject* Target() {
  TLayer* L = LayerModule::CurrentLayer;
  if (!L) return nullptr;
  // A band that caught nothing blocks nothing: with NbrSelections at 0 the hovered object still
  // counts.
  if (G::SelectionRectIsOn && G::Selection && G::Selection->NbrSelections > 0 && !G::Selection->HasOneChoice())
    return nullptr;
  if (!L->SelectedObject || L->SelectedObject->Type == kNothingHovered || L->SelectedObject->Index < 0) return nullptr;
  return L->SelectedObject.get();
}
}  // namespace

bool EditDrawing(TCanvas& canvas, EditAction action) {
  if (action == EditAction::Paste) {
    if (G::ClipBoardEmpty) return false;
    const TLayer* clip = LayerModule::ClipLayer;
    // An empty list or a null first entry falls back to the plain paste.
    const bool group = clip && !clip->CopiedObject.empty() && clip->CopiedObject.front() &&
                       G::GetKind(clip->CopiedObject.front()->Type) == G::Group;
    return DispatchMenuAction(canvas, group ? "pastegroup" : "paste");
  }
  // Looked up before the dispatch, which switches SelectionRectIsOn off and would lift the band's
  // veto.
  const TObject* target = Target();
  if (!target) return false;
  const bool group = target->Type == G::Group;
  switch (action) {
    case EditAction::Cut: return DispatchMenuAction(canvas, group ? "cutgroup" : "cut");
    case EditAction::Copy: return DispatchMenuAction(canvas, group ? "copygroup" : "copy");
    // Groups need no tag of their own here: CMDelete reads the kind from the hovered object.
    case EditAction::Clear: return DispatchMenuAction(canvas, "delete");
    default: return false;
  }
}
}  // namespace CanvasCommands
