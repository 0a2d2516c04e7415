// Locking and unlocking a polygon, a path or a group through the lock
// dialog.
#include "canvas/TCanvas.h"
#include "commands/CanvasCommands.h"
#include "commands/LockFields.h"
#include "document/UndoModule.h"
#include "hover/HintTexts.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "platform/Shell.h"
#include "strings/ParlanCanvasContainer.h"
#include "canvas/ToolState.h"

#include <functional>
#include <optional>

namespace {
using namespace CGraphModule;

// What the command needs of the element, whatever its kind.
struct LockTarget {
  uint64_t kind;                      // its kind word now
  std::function<void(bool)> lock;     // its own LockUnlock
  QString name;                       // how the dialog names it
  QString caption;                    // the menu item's text, for the undo label
};

template <typename T>
std::optional<LockTarget> Target(TLayer& L, const std::vector<std::shared_ptr<T>>& table, int32_t i,
                                 const QString& name, const QString& caption) {
  if (!LayerWalks::IsLive(table, i)) return std::nullopt;
  T& e = SlotTable::Slot(table, i);
  return LockTarget{e.Kind, [&L, &e](bool locked) { e.LockUnlock(L, locked); }, name, caption};
}

std::optional<LockTarget> TargetOf(TLayer& L, uint64_t type, int32_t i) {
  namespace P = ParlanCanvasContainer;
  switch (type) {
    case Polygone: return Target(L, L.Polygones, i, P::MenuPolygone, P::CMLockUnlockPolygone);
    case PolyBezier: return Target(L, L.PolyBeziers, i, P::MenuPathBeziers, P::CMLockUnlockPolycurve);
    case Group: return Target(L, L.Groups, i, P::StrGroupe, P::CMLockUnlockGroup);
    default: return std::nullopt;
  }
}
}  // namespace

namespace CanvasCommands {

void CMLockUnlock(TCanvas&, uint64_t type) {
  TLayer& L = LayerModule::Current();
  if (!L.SelectedObject) return;
  const int32_t i = L.SelectedObject->Index;
  const std::optional<LockTarget> target = TargetOf(L, type, i);
  if (!target) return;

  LockFields fields{target->name + ' ' + ParlanCanvasContainer::StrNumber + QString::number(i),
                    IsOfKind(target->kind, PointLocked)};
  if (!ShellModule::Ask(fields)) return;
  // Taken only after OK, so that Cancel leaves no undo step behind. OK
  // applies the answer even when it is the present state: the members are
  // brought in line with the element.
  UndoModule::StoreCommandForUndo(target->caption);
  target->lock(fields.locked);
  // The lock went into the kind words of the element, its members and their
  // points: the layer's journal says so (the element knows its members, not
  // their slots' marks).
  L.Changes.MarkEverything();
  // The lock is kept in the document: it must be saved.
  LayerModule::Current().AddModif();
  HintLocked = fields.locked;
  if (HintWindow) HintWindow->ShowHover();
}

}  // namespace CanvasCommands
