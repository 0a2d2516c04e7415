#include "tools/ConstructionTool.h"

#include "canvas/TCanvas.h"
#include "tools/ToolSigns.h"
#include "tools/ToolState.h"
#include "constructions/ArgumentPicking.h"
#include "constructions/FunctionShapes.h"
#include "constructions/TFunction.h"
#include "editing/TObject.h"
#include "geometry/KindWord.h"
#include "layers/LayerModule.h"
#include "layers/LayerWalks.h"
#include "layers/SlotTable.h"
#include "layers/TLayer.h"
#include "strings/ParlanCanvasContainer.h"

namespace CGraphModule {
namespace {
namespace P = ParlanCanvasContainer;

// A construction that still waits was left behind when its tool was
// switched off without ending it; a new one takes its place.
void AbandonWaiting(TLayer& L) {
  for (int32_t i = 0, last = LayerWalks::LastSlot(L.Functions, L.FunctionsIndex); i <= last; ++i) {
    TFunction& f = SlotTable::Slot(L.Functions, i);
    if (f.Wait && !IsOfKind(f.Kind, CanbeDeleted)) f.Kind |= CanbeDeleted;
  }
}

void Redraw() {
  if (!CurCanvas.empty() && CurCanvas.front()) LiveCanvas().UpdateDrawing();
}
}  // namespace

const QString& FirstHelpLine(int32_t token) {
  static const QString none;
  if (FunctionShapes::IsIntersection(token)) {
    const QString* byKind[] = {&P::HelpInterSegSeg1, &P::HelpInterSegCir1, &P::HelpInterSegEll1,
                               &P::HelpInterSegBez1};
    return *byKind[FunctionShapes::SecondKindPosition(token)];
  }
  switch (token) {
    case 0: return P::HelpAlign1;
    case 1: return P::HelpUnionPt;
    case 18:
    case 19:
    case 22: return P::HelpDoPerpendicularSeg;
    case 20: return P::HelpSecondSeg;
    case 21: return P::HelpDivide;
    case 23: return P::HelpTgPtToCir;
    case 24: return P::HelpTgPtToEll;
    case 25: return P::HelpTgPtToBez;
    case 26: return P::HelpSelectTrajectory;
    default: return none;
  }
}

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
  if (token == 0 || token == 1) L.AddModif();
  const int32_t slot = L.AddFunction(token, static_cast<int32_t>(Func));
  if (slot >= 0) {
    L.Statistics();
    TFunction& f = SlotTable::Slot(L.Functions, slot);
    if (!f.ArgumentElementsIndex.empty()) f.ArgumentElementsIndex[0] = L.ArgumentsFunctionIndex[0];
    if ((token == 21 || token == 26) && !f.ArgumentElementsType.empty()) f.ArgumentElementsType[0] = hovered.Type;
    L.FunctionArgumentsDefined = 1;
    ShowHelpLine(FirstHelpLine(token));
    QorCanvasMode = 15;
    ResetToolsCheck();
    // A division needs no second element: its parts are asked at once, the
    // element the command was chosen on being the candidate.
    if (token == 21 && !GetFunctionNextArgument()) {
      QorCanvasMode = -1;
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
    QorCanvasMode = -1;
    ResetToolsCheck();
  }
}
}  // namespace CGraphModule
