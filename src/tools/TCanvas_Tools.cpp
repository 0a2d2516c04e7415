// A press on the canvas: where it happened, the modes that collect the
// element under the mouse, and the hand-over to the tool in use.
#include "constructions/ConstructionTool.h"
#include "model/GraphModuleDefaults.h"
#include "hover/HoverSearch.h"
#include "render/HoverState.h"
#include "canvas/TCanvas.h"
#include "canvas/HoverFollow.h"
#include "document/UndoModule.h"
#include "canvas/ToolState.h"
#include "model/ToolFeedback.h"
#include "tools/ToolSteps.h"
#include "model/editing/GroupMembership.h"
#include "model/editing/TGroup.h"
#include "model/editing/TMultiSelection.h"
#include "model/editing/TObject.h"
#include "model/elements/TPoint.h"
#include "model/ElementNames.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Shell.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"
#include "platform/MenuUpdates.h"

using namespace CGraphModule;

int32_t ToolSteps::HoveredPoint() {
  const TLayer* L = LayerModule::CurrentLayer;
  if (!L || !L->SelectedObject || L->SelectedObject->Type != Point) return -1;
  return L->SelectedObject->Index;
}

ToolSteps::Choice ToolSteps::ChoosePoint(int32_t x, int32_t y, std::initializer_list<int32_t> excluded,
                                         bool refuseAtPrevious) {
  const int32_t hovered = HoveredPoint();
  if (hovered >= 0) {
    for (int32_t e : excluded)
      if (hovered == e) return {};
    return {true, hovered, false};
  }
  if (refuseAtPrevious && x == Previous.x && y == Previous.y) return {};
  const int32_t created = LayerModule::Current().AddPoint(x, y, SetBit(Point, Standard));
  if (created < 0) return {};
  return {true, created, true};
}

void ToolSteps::GiveRole(int32_t point, uint64_t bits) {
  TPoint& p = LayerModule::Current().PointAt(point);
  p.Kind = SetBit(p.Kind, bits);
  LayerModule::Current().Changes.MarkPoint(point);
}

void ToolSteps::DrawPoint(int32_t point) { LayerModule::Current().PointAt(point).Draw(); }

void ToolSteps::RepairBackdropNow() { LiveCanvas().Draw(true); }

TPt ToolSteps::DrawingPixel(int32_t point) { return LayerModule::Current().PointAt(point).PP.Scale(LiveScale()); }

namespace {
// The kind word of a line element (segment, circle, ellipse, curve, polygon
// or path) of the current layer, by its type and slot; none for another type.
SlotKind* KindWordOf(TLayer& L, uint64_t type, int32_t index) {
  SlotKind* kind = nullptr;
  L.WithDrawable(type, index, [&](auto& e) { kind = &e.Kind; });
  return kind;
}

// What a press of the collecting modes can take: an element that is not a
// point; a whole group never, so that no group ever holds a group (itself
// least of all).
bool Collectable(const TObject* hovered) {
  if (!hovered || hovered->Type == ~uint64_t{0} || hovered->Index < 0) return false;
  const uint64_t type = GetKind(hovered->Type);
  return type != 0 && type != Point && type != Group;
}

void AlreadyInAGroup(uint64_t type) {
  namespace P = ParlanCanvasContainer;
  ShellModule::Get().MsgBox(P::StrThisElement + GetElementName(GetKind(type)) + P::StrAlreadyInAGroup,
                            MsgBoxCode::OKOnly | MsgBoxCode::NoteIcon, ParlanBasic::Warning);
}

// The add-to-group mode: the hovered element joins the group chosen from
// the context menu, and the mode ends.
void AddToGroup(TLayer& L, const TObject& hovered) {
  SlotKind* kind = KindWordOf(L, hovered.Type, hovered.Index);
  if (!kind) return;
  if (IsOfKind(*kind, BelongToAGroup)) {
    AlreadyInAGroup(hovered.Type);
    return;
  }
  // The group may have been dissolved since the mode began.
  if (!LayerWalks::IsLive(L.Groups, SelectedForAddIndex)) return;
  // The addition is an undo step of its own, named as its menu item reads.
  UndoModule::StoreCommandForUndo(ParlanCanvasContainer::CMAddToGroup + QString::number(SelectedForAddIndex) + ")");
  TGroup& g = SlotTable::Slot(L.Groups, SelectedForAddIndex);
  const int32_t n = ++g.NbrElementsInGroup;
  g.ElementKind.resize(static_cast<size_t>(n));
  g.ElementIndex.resize(static_cast<size_t>(n));
  g.ElementKind.back() = GetKind(hovered.Type);
  g.ElementIndex.back() = hovered.Index;
  // The new member, and a polygon's sides or a path's curves, are marked as
  // the group's; the members marked before are left as they are.
  FillGroupFinish(SelectedForAddIndex, L);
  DontSearchForTheMoment = false;
  MyBeep();
  DoIdle();
}

// The multiple-selection mode: the hovered element joins the selection.
void AddToMultiSelection(TLayer& L, const TObject& hovered) {
  SlotKind* kind = KindWordOf(L, hovered.Type, hovered.Index);
  if (!kind) return;
  if (IsOfKind(*kind, BelongToAGroup) || IsOfKind(*kind, InAMultipleSelection)) {
    AlreadyInAGroup(hovered.Type);
    return;
  }
  if (AMultiSelection) AMultiSelection->Add(GetKind(hovered.Type), hovered.Index);
}
}  // namespace

bool TCanvas::Event_MouseDown(int32_t x, int32_t y, Qt::KeyboardModifiers keys, bool contextual) {
  // A press acts on the drawing as shown once painted whole, after the
  // mouse move that came meanwhile.
  if (!contextual) SettleBehind();
  MousePosInCanvas.Set(x, y);
  NoteMousePlace(*this, x, y);
  MousePosInDrawing.Set(x + Shift.x, y + Shift.y);
  if (contextual) return false;
  MousePosDownInDrawing.Set(x + Shift.x, y + Shift.y);
  MouseDown = true;
  DragIsOn = false;
  DragStepStored = false;
  // A drag whose release never came holds the menus no longer.
  MenuUpdates::Release();
  // Wipes a rubber band left on the screen.
  if (SelectionRectIsOn) Draw(true);
  // A press where the mouse last stopped takes what lies under it now, as a
  // move there would find it: the drawing may have changed since (the point
  // the last click made closes a circle without a move of the mouse), or the
  // view, or the keys held.
  if (x == HoverSearchedX && y == HoverSearchedY && !HoverIsCurrentAt(*this, x, y, keys))
    SearchSelectedElement(*this, x, y, keys);
  TLayer* L = LayerModule::CurrentLayer;
  if (L && Collectable(L->SelectedObject.get())) {
    if (QorCanvasMode == ToolMode::AddToGroup) AddToGroup(*L, *L->SelectedObject);
    if (QorCanvasMode == ToolMode::MultipleSelection) AddToMultiSelection(*L, *L->SelectedObject);
  }
  DoMouseDown();
  KeepDrawingForDrag(keys);
  return MouseDown;
}

void TCanvas::DoMouseDown() {
  const int32_t x = MousePosDownInDrawing.x, y = MousePosDownInDrawing.y;
  ShowRubber = false;
  switch (QorCanvasMode) {
    case ToolMode::Point:
      if (ThisPointIsNew(x, y)) {
        // Each point placed is an undo step of its own: the tool took none
        // when it was chosen.
        UndoModule::StoreCommandForUndo(ParlanCanvasContainer::MenuPoint);
        const int32_t i = LayerModule::Current().AddPoint(x, y, SetBit(Point, Standard));
        if (i >= 0) {
          ToolSteps::DrawPoint(i);
          MyBeep();
        }
      }
      break;
    case ToolMode::Segment:
    case ToolMode::Polygon: DoMouseSegment(x, y); break;
    case ToolMode::Circle: DoMouseCircle(x, y); break;
    case ToolMode::Ellipse: DoMouseEllipse(x, y); break;
    case ToolMode::Curve:
    case ToolMode::Path: DoMouseBezier(x, y); break;
    case ToolMode::PickArguments: DoMouseFunction(); break;
    default: break;
  }
  Repaint();
}
