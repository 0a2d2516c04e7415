// What the canvas does with the mouse and the keys, and its information line.
// The tools, the hover search, dragging and the element commands hang on
// these entry points.
#include "render/CanvasHost.h"
#include "hover/HoverMarking.h"
#include "hover/HoverSearch.h"
#include "canvas/TCanvas.h"
#include "canvas/HoverFollow.h"
#include "canvas/PastePlace.h"
#include "commands/ContextMenu.h"
#include "hover/HintTexts.h"
#include "render/HoverState.h"
#include "hover/PositionLine.h"
#include "model/editing/TObject.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "hover/PageSetup.h"
#include "document/DocumentFile.h"
#include "document/HeldUndoStep.h"
#include "document/RecoveryCopy.h"
#include "model/ModifiedIndicator.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "platform/MenuTree.h"
#include "platform/MenuUpdates.h"
#include "render/DisplayList.h"
#include "platform/NumericText.h"
#include "strings/GraphModuleTexts.h"
#include "strings/ParlanCanvasContainer.h"
#include "canvas/ToolState.h"
#include "constructions/CancelTool.h"

#include <cmath>

namespace P = ParlanCanvasContainer;

namespace {
// The last element the arrow keys moved, and the drawing as that move left
// it: the undo count and the change count. Presses on the same element with
// nothing else done in between are one undo step, as typing is.
struct NudgeRun {
  const TLayer* layer = nullptr;
  uint64_t type = 0;
  int32_t index = -1;
  int32_t snapshots = -1;
  uint64_t changes = 0;

  bool Continues(const TLayer& L, const TObject& o) const {
    return layer == &L && type == o.Type && index == o.Index && snapshots == UndoModule::NbrTempoUndo &&
           changes == LayerModule::DrawingChanges;
  }
};
NudgeRun lastNudge;
}  // namespace

void TCanvas::Event_MouseUp(int32_t x, int32_t y, Qt::KeyboardModifiers modifiers) {
  SettleBehind();
  // The still pictures prepared at the press serve no drag now.
  DisplayList::DropDragPreparation();
  // A band that caught nothing leaves no marks to show: what lies where it
  // was let go is what the mouse is over now.
  const bool emptyBand = MouseDown && CGraphModule::SelectionRectIsOn && ThereIsNSelectedObjets == 0;
  MousePosUpInDrawing.Set(x + Shift.x, y + Shift.y);
  MouseDown = false;
  const bool moved = DragIsOn && DragStepStored;
  DragIsOn = false;
  HandCursor = false;
  // The drag's undo step, held while the mouse moved; then the menus, which
  // the drag's steps left as they were.
  UndoModule::StoreHeldStep();
  DragUndo = DrawingAtPress{};
  MenuUpdates::Release();
  // What the drag painted from its still pictures is repaired once, as a
  // redraw of everything paints it.
  if (moved) Draw(true);
  // The element let go is still the one under the mouse: its mark, which
  // the steps painted in its place, comes over what is drawn after it.
  if (moved) DisplayList::ShowStayingMarksOverSoon();
  // The copy for recovery is made at once from the drag's step and what
  // the drag wrote, off the event loop.
  if (moved) RecoveryCopy::TickSoon();
  // The tool window tells where the element let go is now.
  if (moved) CGraphModule::DescribeSelectedAgain();
  if (emptyBand) Event_MouseStill(true, x, y, modifiers);
}

void TCanvas::Event_MouseEnter() {
  CGraphModule::InsideCanvas = true;
  CGraphModule::MouseLeftCanvas = false;
  // The painting behind ends with the backdrop as it must be.
  if (!behind_) BackdropDrawed = false;
}

void TCanvas::Event_MouseExit() {
  CGraphModule::InsideCanvas = false;
  CGraphModule::NoteMouseGone(*this);
  CGraphModule::MouseLeftCanvas = true;
  CGraphModule::HintPathText.clear();
}

namespace {
bool IsModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
         key == Qt::Key_AltGr;
}
}  // namespace

void TCanvas::Event_KeyUp(int key, Qt::KeyboardModifiers modifiers) {
  // Shift or Alt let go changes what the hover means where the mouse is, as
  // pressing it does: the mark is what a right click or a key there now acts
  // on.
  if (!IsModifierKey(key)) return;
  SettleBehind();
  CGraphModule::BringHoverUpToDate(*this, modifiers);
}

bool TCanvas::Event_KeyDown(int key, Qt::KeyboardModifiers modifiers) {
  SettleBehind();
  // A key may change the drawing or the view, or what the mouse holds.
  DisplayList::DropDragPreparation();
  // Escape takes back a tool part-way, as a click on the Hint window's step
  // picture does; with no tool on, it is left to the window.
  if (key == Qt::Key_Escape) {
    if (CGraphModule::QorCanvasMode == CGraphModule::ToolMode::None) return false;
    CGraphModule::CancelTool();
    return true;
  }
  // A modifier alone changes what the hover means where the mouse is (Shift
  // marks the element's group): the hover is brought up to date there, as a
  // move would, and nothing else is drawn anew (Shift and the wheel scroll
  // sideways at once).
  if (IsModifierKey(key)) {
    CGraphModule::BringHoverUpToDate(*this, modifiers);
    return false;
  }
  // The keys that act on the element under the mouse act on what lies there
  // now: the drawing or the view may have changed since the last look. With
  // the mouse off the canvas (on the menu bar, the tool window) nothing lies
  // under it: they act on nothing, whatever stays named.
  const bool onHovered = key == Qt::Key_Delete || key == Qt::Key_Backspace || key == Qt::Key_Left ||
                         key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
  if (onHovered && CGraphModule::MouseLeftCanvas) return false;
  if (onHovered) CGraphModule::BringHoverUpToDate(*this, modifiers);
  TLayer* L = LayerModule::CurrentLayer;
  if (!L || !L->SelectedObject || L->SelectedObject->Type == ~uint64_t{0}) return false;
  // The Delete key deletes what lies under the mouse, as the context
  // menu's Delete does (asking whether its points go too).
  if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
    if (L->SelectedObject->Index < 0) return false;
    return CanvasCommands::DispatchMenuAction(*this, "delete");
  }
  // The arrow keys held, in this order, the last one held deciding.
  TPt d;
  if (ArrowKeysHeld & kArrowLeft) d.Set(-1, 0);
  if (ArrowKeysHeld & kArrowRight) d.Set(1, 0);
  if (ArrowKeysHeld & kArrowDown) d.Set(0, 1);
  if (ArrowKeysHeld & kArrowUp) d.Set(0, -1);
  // Any other key (Ctrl or Shift on the way to a shortcut, a letter) moves
  // nothing: the drawing stays as it is, unchanged.
  if (d.x == 0 && d.y == 0) return false;
  CGraphModule::DontSearchForTheMoment = true;
  // The first press of a run keeps the drawing as it was, stored as the
  // run's undo step once something has moved.
  const TObject& moved = *L->SelectedObject;
  const bool firstOfRun = !lastNudge.Continues(*L, moved);
  const QByteArray before = firstOfRun ? DocumentFile::ToBytes() : QByteArray();
  const bool unsaved = App::SomeThingHasChanged;
  if (ShiftHovered(d) && firstOfRun) UndoModule::StoreDrawingForUndo(before, unsaved, P::StrDragElement);
  const NudgeRun run{L, moved.Type, moved.Index};
  MousePosInDrawing = MousePosInDrawing + d;
  CGraphModule::ShowStatistics(MousePosInDrawing.x - Shift.x, MousePosInDrawing.y - Shift.y);
  UpdateDrawing();
  // The tool window tells where the element is now.
  CGraphModule::DescribeSelectedAgain();
  CGraphModule::DontSearchForTheMoment = false;
  // The element moved with the mouse's notional place: it is still the one
  // under the mouse for the next press of the run.
  if (onHovered) CGraphModule::HoverStaysCurrent();
  lastNudge = NudgeRun{run.layer, run.type, run.index, UndoModule::NbrTempoUndo, LayerModule::DrawingChanges};
  return false;
}

MenuTree TCanvas::Event_ConstructContextualMenu(int32_t x, int32_t y) {
  // A zoom chosen from the menu keeps the point of the click still, and a
  // paste lands there.
  SettleBehind();
  MousePosInDrawing.Set(x + Shift.x, y + Shift.y);
  return CanvasCommands::ContextMenuFor(CanvasCommands::ReadMenuState(*this));
}

MenuTree TCanvas::Event_ContextualClick(int32_t x, int32_t y, Qt::KeyboardModifiers modifiers) {
  SettleBehind();
  if (!CGraphModule::SelectionRectIsOn && CGraphModule::QorCanvasMode == CGraphModule::ToolMode::None)
    Event_MouseMove(x, y, modifiers);
  return Event_ConstructContextualMenu(x, y);
}

bool TCanvas::Event_ContextualMenuAction(const QString& tag) {
  // A zoom gives up the painting behind for its own; anything else acts on
  // the drawing as it is shown once whole.
  if (!tag.startsWith(QLatin1String("zoom"), Qt::CaseInsensitive)) SettleBehind();
  // The menu's own window took the mouse off the canvas: its paste goes
  // where it was opened all the same.
  const CGraphModule::PasteAtTheMenusPlace atTheMenu;
  return CanvasCommands::DispatchMenuAction(*this, tag);
}
