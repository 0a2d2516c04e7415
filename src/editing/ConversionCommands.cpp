#include "editing/ConversionCommands.h"

#include "model/GraphModuleDefaults.h"
#include "canvas/TCanvas.h"
#include "document/UndoModule.h"
#include "model/editing/ShapeConversion.h"
#include "model/editing/SmoothControls.h"
#include "model/editing/StiffnessFields.h"
#include "model/editing/TObject.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "platform/Shell.h"
#include "strings/ParlanCanvasContainer.h"
#include "canvas/ToolState.h"

namespace CanvasCommands {
namespace {
namespace G = CGraphModule;
namespace P = ParlanCanvasContainer;

// The slot of the live element of `type` under the context menu, -1 when
// the menu was opened on anything else.
template <typename T>
int32_t MenuElement(const Table<T>& table, uint64_t type) {
  const TLayer& L = LayerModule::Current();
  if (!L.SelectedObject || G::GetKind(L.SelectedObject->Type) != type) return -1;
  const int32_t i = L.SelectedObject->Index;
  return LayerWalks::IsLive(table, i) ? i : -1;
}

// The stiffness chosen in the dialog, or nothing after Cancel.
bool AskStiffness(int32_t preset, int32_t& chosen) {
  StiffnessFields fields;
  fields.stiffness = preset;
  if (!ShellModule::Ask(fields) || fields.stiffness < 1) return false;
  chosen = fields.stiffness;
  return true;
}
}  // namespace

void CMPolyToBezier(TCanvas& canvas) {
  const int32_t polygon = MenuElement(LayerModule::Current().Polygones, G::Polygone);
  if (polygon < 0) return;
  G::DoIdle();
  LayerModule::ConvertIndex = polygon;
  int32_t k = 0;
  if (AskStiffness(LayerModule::StiffnessOf(G::Stiffness), k)) G::Stiffness = 1.0 / k;
  UndoModule::StoreCommandForUndo(P::StrCMPolyToCurve);
  ShapeConversion::ConvertToBezier(polygon);
  canvas.UpdateDrawing();
}

void CMBezierToPoly(TCanvas& canvas) {
  const int32_t path = MenuElement(LayerModule::Current().PolyBeziers, G::PolyBezier);
  if (path < 0) return;
  G::DoIdle();
  LayerModule::ConvertIndex = path;
  UndoModule::StoreCommandForUndo(P::StrCMCurveToPoly);
  ShapeConversion::ConvertToPolygone(path);
  canvas.UpdateDrawing();
}

void CMChangeRaideur(TCanvas& canvas) {
  TLayer& L = LayerModule::Current();
  const int32_t path = MenuElement(L.PolyBeziers, G::PolyBezier);
  if (path < 0) return;
  G::DoIdle();
  // The command is one undo step whatever the answer, as the conversions are.
  UndoModule::StoreCommandForUndo(P::StrChgStiffness);
  const int32_t own = SlotTable::Slot(L.PolyBeziers, path).Raideur;
  // The path's own stiffness becomes the one in force, kept after a Cancel.
  // A path whose control points were placed by hand has no k of its own:
  // the stiffness in force stays (a factor of -1 would put the next
  // conversion's control points on the wrong side of its vertices).
  if (own >= 1) G::Stiffness = 1.0 / own;
  int32_t k = 0;
  if (!AskStiffness(own >= 1 ? own : LayerModule::StiffnessOf(G::Stiffness), k)) return;
  G::Stiffness = 1.0 / k;
  if (k == own) return;
  ShapeConversion::ChangeStiffness(path);
  L.AddModif();
  canvas.UpdateDrawing();
}
}  // namespace CanvasCommands
