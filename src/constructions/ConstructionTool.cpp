#include "constructions/ConstructionTool.h"

#include "canvas/TCanvas.h"
#include "canvas/ToolSigns.h"
#include "canvas/ToolState.h"
#include "constructions/ArgumentPicking.h"
#include "model/constructions/ConstructionTokens.h"
#include "model/constructions/TFunction.h"
#include "model/editing/TObject.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"

namespace CGraphModule {
namespace {
// A construction that still waits was left behind when its tool was
// switched off without ending it; a new one takes its place.
void AbandonWaiting(TLayer& L) {
  for (int32_t i = 0, last = LayerWalks::LastSlot(L.Functions, L.FunctionsIndex); i <= last; ++i) {
    TFunction& f = SlotTable::Slot(L.Functions, i);
    if (f.Wait && !IsOfKind(f.Kind, CanbeDeleted)) {
      f.Kind |= CanbeDeleted;
      L.Changes.MarkConstruction(i);
      L.Changes.MarkStructure();
    }
  }
}

void Redraw() {
  if (!CurCanvas.empty() && CurCanvas.front()) LiveCanvas().UpdateDrawing();
}
}  // namespace

const QString& FirstHelpLine(int32_t token) { return ConstructionTokens::Prompt(token, 0); }

void ShowHelpLine(const QString& text) {
  if (!HintWindow) return;
  ToolSigns signs;
  signs.help = &text;
  HintWindow->ShowToolSigns(signs);
}

int32_t StartConstruction(int32_t token) {
  DoIdle();
  TLayer& L = LayerModule::Current();
  const TObject hovered = L.SelectedObject ? *L.SelectedObject : TObject();
  L.ArgumentsFunctionIndex.at(0) = hovered.Index;
  AbandonWaiting(L);
  // The alignment and the union take no undo snapshot: the layer is marked
  // modified instead.
  const ConstructionTokens::Row* row = ConstructionTokens::Find(token);
  if (row && row->snapshot == ConstructionTokens::Snapshot::None) L.AddModif();
  const int32_t slot = L.AddFunction(token, static_cast<int32_t>(Func));
  if (slot >= 0) {
    L.Statistics();
    TFunction& f = SlotTable::Slot(L.Functions, slot);
    if (!f.ArgumentElementsIndex.empty()) f.ArgumentElementsIndex[0] = L.ArgumentsFunctionIndex[0];
    if (row && row->keepsChosenType && !f.ArgumentElementsType.empty()) f.ArgumentElementsType[0] = hovered.Type;
    L.FunctionArgumentsDefined = 1;
    ShowHelpLine(FirstHelpLine(token));
    QorCanvasMode = ToolMode::PickArguments;
    ResetToolsCheck();
    // A division needs no second element: its parts are asked at once, the
    // element the command was chosen on being the candidate.
    if (row && !row->waitsForPress && !GetFunctionNextArgument()) {
      QorCanvasMode = ToolMode::None;
      ResetToolsCheck();
    }
  }
  Redraw();
  return slot;
}

void DoMouseFunction() {
  const TLayer* L = LayerModule::CurrentLayer;
  if (!L || L->NBrFunctions <= 0) return;
  if (!GetFunctionNextArgument()) {
    QorCanvasMode = ToolMode::None;
    ResetToolsCheck();
  }
}
}  // namespace CGraphModule
