// The commands of the Tools menu, ending a tool, and the tool menu items'
// handling around them (the undo snapshot).
#include "canvas/TCanvas.h"
#include "canvas/ToolSigns.h"
#include "canvas/ToolState.h"
#include "constructions/ArgumentPicking.h"
#include "document/UndoModule.h"
#include "editing/ClipboardCommands.h"
#include "model/editing/TMultiSelection.h"
#include "model/GraphModuleDefaults.h"
#include "model/elements/ConicOrientation.h"
#include "model/elements/TPoint.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "platform/Shell.h"
#include "strings/ParlanCanvasContainer.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>

namespace CGraphModule {
namespace {

// Leaving the polygon or the path tool, however it happens, closes the
// element under way: a segment or curve made later with another tool must
// neither lose its own place in the drawing order nor join it.
void LeaveCompoundTool(ToolMode mode) {
  TLayer* L = LayerModule::CurrentLayer;
  if (!L) return;
  if (mode == ToolMode::Polygon) L->PolygoneIsOpen = false;
  if (mode == ToolMode::Path) L->PolyBezierIsOpen = false;
}

// Takes away a point the tool created for an unfinished element; a point
// taken from the drawing stays. True when a point went.
bool Discard(int32_t index, bool created) {
  TLayer* L = LayerModule::CurrentLayer;
  if (!created || !L || !LayerWalks::IsLive(L->Points, index)) return false;
  LayerWalks::MarkDeleted(L->PointAt(index).Kind);
  return true;
}

void SwitchTool(ToolMode mode, int32_t* state, std::optional<bool> trigo) {
  if (QorCanvasMode == mode) {
    DoIdle();
    return;
  }
  LeaveCompoundTool(QorCanvasMode);
  QorCanvasMode = mode;
  if (state) *state = 1;
  if (trigo) TrigoOrientation = *trigo;
}

void Command(ToolMode mode, int32_t* state, std::optional<bool> trigo = std::nullopt) {
  SwitchTool(mode, state, trigo);
  ResetToolsCheck();
}

}  // namespace

void MyBeep() {
  if (SoundIsOn) ShellModule::Get().Beep();
}

void ResetToolsCheck() {
  // The multiple selection's tool has ended, whichever way (its own end,
  // another tool, a command): what it collected becomes a group when that
  // is two elements or more; either way the list is emptied below.
  if (QorCanvasMode != ToolMode::MultipleSelection && AMultiSelection && AMultiSelection->NbrMultiSelected >= 2) {
    if (CreateGroupOfMultiSelection)
      CreateGroupOfMultiSelection();
    else
      GroupTheMultiSelection();
  }
  if (HintWindow) HintWindow->ShowToolSigns(CurrentToolSigns());
  // The menus take their check marks from the same signs.
  ShellModule::Get().AdjustMenus();
  if (AMultiSelection) AMultiSelection->Reset();
  if (!CurCanvas.empty() && CurCanvas.front()) LiveCanvas().Repaint();
}

void CancelTool() {
  if (TLayer* L = LayerModule::CurrentLayer) {
    L->PolygoneIsOpen = false;
    L->PolyBezierIsOpen = false;
  }
  const ToolMode mode = QorCanvasMode;
  // A tool goes back only to a snapshot it took itself: another would undo
  // an earlier, unrelated command. A tool set by other code, or whose
  // snapshot could not be written, took none; so do the alignment and the
  // union but when the menu started them.
  const bool ownSnapshot = mode == ToolMode::PickArguments ? PickingTookSnapshot() : ToolSnapshotMode == mode;
  switch (mode) {
    case ToolMode::Segment: case ToolMode::Polygon: case ToolMode::Circle: case ToolMode::Ellipse:
    case ToolMode::Curve: case ToolMode::Path: case ToolMode::MultipleSelection: case ToolMode::PickArguments:
    case ToolMode::AddToGroup:
      if (ownSnapshot) UndoModule::RestoreFromUndo();
      break;
    case ToolMode::Animation:
      if (StopAnimations) StopAnimations();
      break;
    default: break;
  }
  DoIdle();
  MyBeep();
}

void DoIdle() {
  Previous.Set(-10000, -10000);
  TLayer* L = LayerModule::CurrentLayer;
  const ToolPointsCreated& c = ToolCreated;
  bool redraw = false;
  switch (QorCanvasMode) {
    case ToolMode::Segment:
      if (SegmentState == 2) {
        Discard(Origine, c.Origine);
        redraw = true;
      }
      SegmentState = -1;
      break;
    case ToolMode::Polygon:
      SegmentState = -1;
      break;
    case ToolMode::Circle:
      if (CircleState == 2 || CircleState == 3) redraw |= Discard(Center, c.Center);
      if (CircleState == 3) redraw |= Discard(Origine, c.Origine);
      CircleState = -1;
      break;
    case ToolMode::Ellipse:
      if (EllipseState >= 2 && EllipseState <= 4) redraw |= Discard(Foyer1, c.Foyer1);
      if (EllipseState >= 3 && EllipseState <= 4) redraw |= Discard(Foyer2, c.Foyer2);
      if (EllipseState == 4) redraw |= Discard(Origine, c.Origine);
      EllipseState = -1;
      break;
    case ToolMode::Curve:
      if (BezierState >= 2 && BezierState <= 4) redraw |= Discard(Origine, c.Origine);
      if (BezierState >= 3 && BezierState <= 4) redraw |= Discard(Tendeur1, c.Tendeur1);
      if (BezierState == 4) redraw |= Discard(Extremite, c.Extremite);
      BezierState = -1;
      break;
    case ToolMode::Path:
      // A later curve of a path loses its joint construction and the control
      // point made with it; the joint, the curves made and the extremity
      // placed stay.
      if (BezierState >= 3 && BezierState <= 4 && c.JointFunction >= 0 && L &&
          LayerWalks::IsLive(L->Functions, c.JointFunction)) {
        LayerWalks::MarkDeleted(SlotTable::Slot(L->Functions, c.JointFunction).Kind);
        redraw = true;
      }
      if (BezierState == 2) redraw |= Discard(Origine, c.Origine);
      if (BezierState >= 3 && BezierState <= 4) {
        redraw |= Discard(Tendeur1, c.Tendeur1);
        if (c.JointFunction < 0) redraw |= Discard(Origine, c.Origine);
      }
      ToolCreated.JointFunction = -1;
      BezierState = -1;
      break;
    case ToolMode::MultipleSelection:
      // The group is made as the tools are reset, below.
      QorCanvasMode = ToolMode::None;
      break;
    case ToolMode::PickArguments:
      // Only a construction still waiting is abandoned: after a cancel the
      // last one set up may be a complete construction read back.
      if (L && LayerWalks::IsLive(L->Functions, L->LastCreatedFunction) &&
          SlotTable::Slot(L->Functions, L->LastCreatedFunction).Wait) {
        LayerWalks::MarkDeleted(SlotTable::Slot(L->Functions, L->LastCreatedFunction).Kind);
        L->FunctionArgumentsDefined = -1;
      }
      break;
    default: break;
  }
  LeaveCompoundTool(QorCanvasMode);
  QorCanvasMode = ToolMode::None;
  ToolSnapshotMode = ToolMode::None;
  ShowRubber = false;
  ResetToolsCheck();
  if (redraw && !CurCanvas.empty() && CurCanvas.front()) LiveCanvas().UpdateDrawing();
}

void DoMenuPoints() { Command(ToolMode::Point, nullptr); }
void DoMenuSegments() { Command(ToolMode::Segment, &SegmentState); }
void DoMenuPolygone() {
  SwitchTool(ToolMode::Polygon, &SegmentState, std::nullopt);
  if (LayerModule::CurrentLayer) LayerModule::CurrentLayer->PolygoneIsOpen = false;
  ResetToolsCheck();
}
void DoMenuCirclePos() { Command(ToolMode::Circle, &CircleState, true); }
void DoMenuCircleNeg() { Command(ToolMode::Circle, &CircleState, false); }
void DoMenuEllipsePos() { Command(ToolMode::Ellipse, &EllipseState, true); }
void DoMenuEllipseNeg() { Command(ToolMode::Ellipse, &EllipseState, false); }
void DoMenuBezier() { Command(ToolMode::Curve, &BezierState); }
void DoMenuPathBeziers() { Command(ToolMode::Path, &BezierState); }
void DoMenuSelectionMultiple() { Command(ToolMode::MultipleSelection, nullptr); }

bool DoToolMenu(const QString& itemName) {
  namespace P = ParlanCanvasContainer;
  struct Item {
    const char* name;
    QString* text;
    void (*command)();
    ToolMode mode;
  };
  static const Item items[] = {
      {"MenuPoint", &P::MenuPoint, DoMenuPoints, ToolMode::Point},
      {"MenuSegment", &P::MenuSegment, DoMenuSegments, ToolMode::Segment},
      {"MenuPolygone", &P::MenuPolygone, DoMenuPolygone, ToolMode::Polygon},
      {"MenuCirclePos", &P::MenuCirclePos, DoMenuCirclePos, ToolMode::Circle},
      {"MenuCircleNeg", &P::MenuCircleNeg, DoMenuCircleNeg, ToolMode::Circle},
      {"MenuEllipsePos", &P::MenuEllipsePos, DoMenuEllipsePos, ToolMode::Ellipse},
      {"MenuEllipseNeg", &P::MenuEllipseNeg, DoMenuEllipseNeg, ToolMode::Ellipse},
      {"MenuBezier", &P::MenuBezier, DoMenuBezier, ToolMode::Curve},
      {"MenuPathBeziers", &P::MenuPathBeziers, DoMenuPathBeziers, ToolMode::Path},
      {"MenuSelectionMultiple", &P::MenuSelectionMultiple, DoMenuSelectionMultiple, ToolMode::MultipleSelection},
  };
  for (const Item& item : items) {
    if (itemName != QLatin1String(item.name)) continue;
    // The point tool changes nothing by being chosen (each point is a step
    // of its own); every other tool is undone as a whole, back to before it
    // was chosen. Choosing the tool in use ends it: what it did is already
    // in its step, and a step of its own would make the next Undo take
    // nothing back.
    const bool ends = QorCanvasMode == item.mode;
    const bool snapshot = item.mode != ToolMode::Point && !ends && UndoModule::StoreCommandForUndo(*item.text);
    item.command();
    ToolSnapshotMode = snapshot ? QorCanvasMode : ToolMode::None;
    return true;
  }
  return false;
}

bool ThisPointIsNew(int32_t x, int32_t y) {
  const TLayer& L = LayerModule::Current();
  const TEchelle& E = LiveScale();
  for (int32_t i = 0; i <= L.PointsIndex; ++i) {
    const TPoint& p = L.PointAt(i);
    if (!IsOfKind(p.Kind, CanbeDeleted)) {
      const TPt q = p.PP.Scale(E);
      const double dx = double(int64_t{q.x} - x), dy = double(int64_t{q.y} - y);
      if (std::abs(dx) < 2.0 && std::abs(dy) < 2.0) return false;
    }
    Framework::YieldToFramework();
  }
  return true;
}

}  // namespace CGraphModule
