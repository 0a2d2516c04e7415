#include "inspector/InspectorCommands.h"

#include "model/GraphModuleDefaults.h"
#include "document/DocumentFile.h"
#include "model/ModifiedIndicator.h"
#include "model/ShownElements.h"
#include "document/UndoModule.h"
#include "model/editing/TObject.h"
#include "hover/HintTexts.h"
#include "inspector/InspectorFields.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Shell.h"
#include "strings/InspectorTexts.h"
#include "strings/ParlanBasic.h"
#include "canvas/ToolState.h"

#include <optional>

namespace CanvasCommands {
namespace {
namespace G = CGraphModule;

// The element's lock, or nothing for an element that is not there.
std::optional<bool> LockOf(TLayer& L, uint64_t type, int32_t i) {
  auto locked = [i](const auto& table) -> std::optional<bool> {
    if (!LayerWalks::IsLive(table, i)) return std::nullopt;
    return G::IsOfKind(SlotTable::Slot(table, i).Kind, G::PointLocked);
  };
  if (type == G::Point) return locked(L.Points);
  if (type == G::Segment) return locked(L.Segments);
  if (type == G::Circle) return locked(L.Circles);
  if (type == G::Ellipse) return locked(L.Ellipses);
  if (type == G::Bezier) return locked(L.Beziers);
  return std::nullopt;
}

void WriteLock(TLayer& L, uint64_t type, int32_t i, bool lock) {
  if (type == G::Point) {
    TPoint& p = SlotTable::Slot(L.Points, i);
    p.Kind = lock ? G::SetBit(p.Kind, G::PointLocked) : G::ResetBit(p.Kind, G::PointLocked);
    return;
  }
  if (type == G::Segment) SlotTable::Slot(L.Segments, i).LockUnlock(L, lock);
  if (type == G::Circle) SlotTable::Slot(L.Circles, i).LockUnlock(L, lock);
  if (type == G::Ellipse) SlotTable::Slot(L.Ellipses, i).LockUnlock(L, lock);
  if (type == G::Bezier) SlotTable::Slot(L.Beziers, i).LockUnlock(L, lock);
  // The padlock follows the element at once; a point's waits for the hover.
  G::HintLocked = lock;
  if (G::HintWindow) G::HintWindow->ShowHover();
}
}  // namespace

void InspectElement(uint64_t type, int32_t index) {
  TLayer& L = LayerModule::Current();
  const std::optional<bool> locked = LockOf(L, type, index);
  // Nor is an element the view does not show inspected: its points may
  // stand where nothing is drawn (the centre of a circle about a crossing
  // that no longer exists).
  if (!locked || !G::ElementShown(L, type, index)) return;
  InspectorFields fields;
  fields.type = type;
  fields.elementIndex = index;
  fields.arc = false;
  fields.geometry = G::Geometry;
  fields.locked = *locked;
  // The window moves the element while the user types and takes no step of
  // its own: the drawing as it was before is kept, and stored as one undo
  // step when OK leaves it changed.
  const QByteArray before = DocumentFile::ToBytes();
  const bool unsaved = App::SomeThingHasChanged;
  if (!ShellModule::Ask(fields)) return;
  WriteLock(L, type, index, fields.locked);
  G::Geometry = fields.geometry;
  if (DocumentFile::ToBytes() != before) {
    InspectorTexts::SetLangage(ParlanBasic::Langage);
    UndoModule::StoreDrawingForUndo(before, unsaved, InspectorTexts::StrInspectorTitle);
  }
  L.AddModif();
}

void CMGeoProp(TCanvas&, uint64_t type) {
  G::DoIdle();
  TLayer& L = LayerModule::Current();
  // The slot is read once, before the window opens: the lock goes back to
  // the element the menu was opened on.
  const int32_t i = L.SelectedObject ? L.SelectedObject->Index : -1;
  InspectElement(type, i);
}
}  // namespace CanvasCommands
