// Ending a tool: what it had under way is finished or taken away, the
// multiple selection becomes a group, and the signs and menus follow.
#include "canvas/TCanvas.h"
#include "canvas/ToolSigns.h"
#include "canvas/ToolState.h"
#include "geometry/KindWord.h"
#include "render/HoverState.h"
#include "model/ToolFeedback.h"
#include "model/editing/GroupMembership.h"
#include "model/editing/TMultiSelection.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Shell.h"

#include <algorithm>

namespace CGraphModule {
namespace {

// Takes away a point the tool created for an unfinished element; a point
// taken from the drawing stays. True when a point went.
bool Discard(int32_t index, bool created) {
  TLayer* L = LayerModule::CurrentLayer;
  if (!created || !L || !LayerWalks::IsLive(L->Points, index)) return false;
  LayerWalks::MarkDeleted(L->PointAt(index).Kind);
  return true;
}

// The drawing reaches the end of the tool through its hook: it is set up
// here, once, before anything runs.
const bool kEndInstalled = [] {
  EndToolInUse = DoIdle;
  return true;
}();
}  // namespace

void LeaveCompoundTool(ToolMode mode) {
  TLayer* L = LayerModule::CurrentLayer;
  if (!L) return;
  if (mode == ToolMode::Polygon) L->PolygoneIsOpen = false;
  if (mode == ToolMode::Path) L->PolyBezierIsOpen = false;
}

int32_t GroupTheMultiSelection() {
  TLayer* L = LayerModule::CurrentLayer;
  // A group of one element, or of none, is no group.
  if (!L || !AMultiSelection) return -1;
  const TMultiSelection& m = *AMultiSelection;
  if (std::min({m.NbrMultiSelected, static_cast<int32_t>(m.ObjectKind.size()), static_cast<int32_t>(m.ObjectIndex.size())}) < 2)
    return -1;
  const int32_t g = AddGroup(*L);
  L->ResetTag(InAMultipleSelection);
  if (g >= 0) MarkGroup(*L, g);
  DontSearchForTheMoment = false;
  if (!CurCanvas.empty() && CurCanvas.front()) LiveCanvas().UpdateDrawing();
  return g;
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
      // Through the layer, whose journal tells the readers that count the
      // constructions (the counts the view shows).
      if (L && LayerWalks::IsLive(L->Functions, L->LastCreatedFunction) &&
          SlotTable::Slot(L->Functions, L->LastCreatedFunction).Wait) {
        L->DeleteFunction(L->LastCreatedFunction, SlotTable::Slot(L->Functions, L->LastCreatedFunction).FunctionToken);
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

}  // namespace CGraphModule
