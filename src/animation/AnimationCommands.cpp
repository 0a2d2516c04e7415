#include "animation/AnimationCommands.h"

#include "model/animation/AnimatedElements.h"
#include "animation/AnimationSettings.h"
#include "model/animation/TAnim.h"
#include "canvas/TCanvas.h"
#include "constructions/ArgumentPicking.h"
#include "model/constructions/TFunction.h"
#include "document/DocumentFile.h"
#include "document/UndoModule.h"
#include "model/ModifiedIndicator.h"
#include "document/UndoSnapshots.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Shell.h"
#include "strings/ParlanCanvasContainer.h"
#include "constructions/ConstructionTool.h"
#include "canvas/ToolState.h"

namespace PC = ParlanCanvasContainer;

namespace {
void Redraw() {
  using namespace CGraphModule;
  if (!CurCanvas.empty() && CurCanvas.front()) LiveCanvas().UpdateDrawing();
}
}  // namespace

void CGraphModule::DoAnimate(TLayer& L, uint64_t kind, int32_t index) {
  DoIdle();
  // The step that Cancel in the dialog, or cancelling the trajectory's
  // picking, goes back to.
  const bool stored = UndoModule::StoreCommandForUndo(PC::CMAnimate);
  AnimationSettings::AnimateUndoStep = stored ? UndoModule::NbrTempoUndo : -1;
  const int32_t slot = StartConstruction(26);
  if (slot < 0) return;
  LastFunctionSnapshotStored = stored;
  // The element the command was chosen on, whatever the mouse is over now.
  L.ArgumentsFunctionIndex.at(0) = index;
  TFunction& f = SlotTable::Slot(L.Functions, slot);
  f.ArgumentElementsIndex.at(0) = index;
  f.ArgumentElementsType.at(0) = kind;
}

void CGraphModule::DoEditAnimate(TLayer& L, uint64_t kind, int32_t index) {
  const int32_t n = GetAnimatedIndex(kind, index);
  if (n < 0) return;
  // Held while the dialog shows: the record stays whatever the table does.
  const std::shared_ptr<TAnim> a = At(L.AnimatedObject, n);
  if (!a || a->CanBeErased) {
    Redraw();
    return;
  }
  AnimationFields f = AnimationSettings::FieldsOf(*a);
  AnimationSettings::SetTrajectory(f, a->HasTraj, a->TrajectoryKind, a->TrajectoryIndex);
  AnimationSettings::SetTitle(f, a->ObjectKind, a->ObjectIndex);
  AnimationSettings::Last() = f;
  // The drawing as it was before is kept and stored as the command's undo
  // step only once OK has changed it: a cancelled dialog takes no step.
  const QByteArray before = DocumentFile::ToBytes();
  const bool unsaved = App::SomeThingHasChanged;
  if (ShellModule::Ask(f)) {
    AnimationSettings::Last() = f;
    if (f.AnyAspect()) {
      // A trajectory switched off cannot be switched on again here.
      f.HasTraj = f.HasTraj && f.TrajectoryAvailable;
      AnimationSettings::WriteBack(f, *a);
    } else {
      // The animation goes, and its element is put back: shown, at its own
      // size, its points where the animation found them.
      a->CanBeErased = true;
      L.ResetInitialZoom(n);
      if (a->DictionnaireDePoints) a->DictionnaireDePoints->RestoreDico(L);
      SetResetAnimation(false, a->ObjectKind, a->ObjectIndex);
    }
    if (DocumentFile::ToBytes() != before) UndoModule::StoreDrawingForUndo(before, unsaved, PC::CMEditAnimate);
    // The document changed: quitting must ask before it is lost.
    L.AddModif();
  }
  Redraw();
}
