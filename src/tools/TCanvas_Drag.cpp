// Dragging on the canvas: with the command key the view scrolls by hand;
// with nothing under the mouse a rubber band selects what lies inside it;
// otherwise the element under the mouse follows the mouse pixel by pixel.
#include "hover/BandSearch.h"
#include "hover/HoverSearch.h"
#include "render/HoverState.h"
#include "hover/PositionLine.h"
#include "hover/SelectionBand.h"
#include "canvas/TCanvas.h"
#include "hover/TSelection.h"
#include "canvas/ToolState.h"
#include "document/DocumentFile.h"
#include "document/DrawingAside.h"
#include "document/DragStepRecord.h"
#include "model/ModifiedIndicator.h"
#include "document/HeldUndoStep.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "model/editing/TGroup.h"
#include "model/editing/TObject.h"
#include "model/elements/TBezier.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/elements/TPoint.h"
#include "model/elements/TPolyBezier.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "geometry/KindWord.h"
#include "model/layers/ChangeMarks.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/MenuUpdates.h"
#include "render/DisplayList.h"
#include "platform/Shell.h"
#include "strings/ParlanCanvasContainer.h"

#include <cmath>
#include <exception>
#include <memory>

using namespace CGraphModule;
using SlotTable::Slot;

namespace {
// Moves one element of the current layer by a pixel vector; false for a
// type that does not move. A point shared by several of the moved elements
// (a polygon's vertex, a group's members) moves once: the first move marks it.
bool ShiftElement(TLayer& L, uint64_t type, int32_t i, const TPt& v) {
  if (type == Point) {
    Slot(L.Points, i).Shift(L, v, LiveScale());
    return true;
  }
  if (type == Group) {
    const TGroup& g = Slot(L.Groups, i);
    for (int32_t k = 0; k < g.NbrElementsInGroup && static_cast<size_t>(k) < g.ElementIndex.size() &&
                        static_cast<size_t>(k) < g.ElementKind.size();
         ++k) {
      const uint64_t member = g.ElementKind[static_cast<size_t>(k)];
      // Groups hold no groups.
      if (member != Group) ShiftElement(L, member, g.ElementIndex[static_cast<size_t>(k)], v);
    }
    return true;
  }
  return L.WithDrawable(type, i, [&](auto& e) { e.Shift(L, v, LiveScale()); });
}

// Whether the owner (a polygon, a path or a group) in slot i is locked; an
// owner named by a stale entry is not.
bool OwnerIsLocked(const TLayer& L, uint64_t type, int32_t i) {
  auto locked = [i](const auto& table) {
    return i >= 0 && static_cast<size_t>(i) < table.size() && table[size_t(i)] &&
           IsOfKind(table[size_t(i)]->Kind, PointLocked) && !IsOfKind(table[size_t(i)]->Kind, CanbeDeleted);
  };
  switch (GetKind(type)) {
    case Polygone: return locked(L.Polygones);
    case PolyBezier: return locked(L.PolyBeziers);
    case Group: return locked(L.Groups);
    default: return false;
  }
}

// Whether the element dragged is locked: its own kind says so, or it is a
// member (a side, a part of a path, a member of a group) of a locked owner,
// which would move with it.
bool DraggedIsLocked(const TLayer& L, uint64_t type, int32_t i) {
  if (type == Point) return IsOfKind(Slot(L.Points, i).Kind, PointLocked);
  if (type == Group) return IsOfKind(Slot(L.Groups, i).Kind, PointLocked);
  bool locked = false;
  L.WithDrawable(type, i, [&](const auto& e) {
    locked = IsOfKind(e.Kind, PointLocked);
    if constexpr (requires { e.BelongingTo; }) {
      const TBelong* b = e.BelongingTo.get();
      for (int32_t k = 0; !locked && b && k < b->BelongsToNbrObjects && static_cast<size_t>(k) < b->ObjectsKind.size() &&
                          static_cast<size_t>(k) < b->ObjectsIndex.size();
           ++k)
        locked = OwnerIsLocked(L, b->ObjectsKind[size_t(k)], b->ObjectsIndex[size_t(k)]);
    }
  });
  return locked;
}
// Takes the once-only mark of a move off the points the journal lists from
// `from` on, which a move just marked; every point's when it lists nothing
// (it says everything changed).
void ClearMovedMarks(TLayer& L, size_t from) {
  if (L.Changes.Everything()) return L.ResetTag(AlreadyCopied);
  const std::vector<int32_t>& points = L.Changes.Points();
  for (size_t k = from; k < points.size(); ++k) {
    const int32_t slot = points[k];
    if (slot < 0 || static_cast<size_t>(slot) >= L.Points.size() || !L.Points[static_cast<size_t>(slot)]) continue;
    TPoint& p = *L.Points[static_cast<size_t>(slot)];
    p.CopiedAsPoint = -1;
    p.Kind = ResetBit(p.Kind, AlreadyCopied);
  }
}
// Whether the element the layer has under the mouse may move (it is not
// locked, nor a member of a locked owner); not when that cannot be told.
bool MayMove(const TLayer& L) {
  if (!L.SelectedObject) return false;
  try {
    return !DraggedIsLocked(L, L.SelectedObject->Type, L.SelectedObject->Index);
  } catch (const std::exception&) {
    return false;
  }
}
// The drawing written aside for the drag under way (DragUndo then holds no
// bytes of its own), until the drag's step takes it.
std::shared_ptr<DrawingAside::Writing>& WrittenAside() {
  static std::shared_ptr<DrawingAside::Writing> w;
  return w;
}
// The drawing as it is now, for a drag's undo step: written straight to a
// file of the undo folder (no copy of its bytes is held while the mouse
// moves), else, when no file can be written, its bytes.
TCanvas::DrawingAtPress DrawingNow() {
  // Where each record lies is noted, and what the drag writes is kept from
  // here on: its Undo reads back only that (DragStepRecord).
  WrittenAside() = DragStepRecord::WriteAside(UndoModule::AppTempoFolder);
  if (WrittenAside()) return {true, QByteArray(), App::SomeThingHasChanged, LayerModule::DrawingChanges};
  return {true, DocumentFile::ToBytes(), App::SomeThingHasChanged, LayerModule::DrawingChanges};
}
}  // namespace

void TCanvas::Event_MouseDrag(int32_t x, int32_t y, Qt::KeyboardModifiers keys) {
  SettleBehind();
  AfficheInfos(x, y);
  MousePosInDrawing.Set(x + Shift.x, y + Shift.y);
  // The command key (Ctrl here) scrolls, whatever is under the mouse.
  if (keys & Qt::ControlModifier) {
    if (!DragIsOn) {
      DragShift = MousePosInDrawing;
      DragIsOn = true;
      HandCursor = true;
    }
    const TPt d = MousePosInDrawing - DragShift;
    // Both bars move: one scroll, drawn once.
    ChangeView([&] {
      CSBH->SetValue(CSBH->Value() + d.x);
      CSBV->SetValue(CSBV->Value() + d.y);
    });
    return;
  }
  TLayer& L = LayerModule::Current();
  const uint64_t type = L.SelectedObject ? L.SelectedObject->Type : ~uint64_t{0};
  if (type == ~uint64_t{0}) {
    DragBand(keys);
    return;
  }

  AmountDrag.Set(x - MousePosInCanvas.x, y - MousePosInCanvas.y);
  if (std::hypot(double(AmountDrag.x), double(AmountDrag.y)) < 1.0) return;
  DragIsOn = true;
  // Every point moved would bring the menus up to date: the release does it once.
  MenuUpdates::Hold();
  // A drag that moves something is one undo step: the drawing as it was
  // before its first move is taken here, right before that move (the press
  // takes nothing, so that a plain click walks nothing), held once
  // something has moved, and written at the release (Event_MouseUp), not
  // while the mouse moves. A locked element moves nothing: no step.
  QByteArray before;
  bool unsaved = false;
  if (!DragStepStored && MayMove(L)) {
    if (!DragUndo.taken || DragUndo.changes != LayerModule::DrawingChanges) DragUndo = DrawingNow();
    before = DragUndo.bytes;
    unsaved = DragUndo.unsaved;
  }
  // A locked element stays, and so does the point the next step is
  // measured from.
  if (ShiftHovered(AmountDrag)) {
    MousePosInCanvas = MousePosInCanvas + AmountDrag;
    if (!DragStepStored) {
      DragStepStored = true;
      if (WrittenAside())
        UndoModule::HoldDrawingAsideForUndo(std::move(WrittenAside()), unsaved, ParlanCanvasContainer::StrDragElement);
      else
        UndoModule::HoldDrawingForUndo(std::move(before), unsaved, ParlanCanvasContainer::StrDragElement);
    }
  }
  if (QorCanvasMode == ToolMode::MultipleSelection) ShellModule::Get().Beep();
  ShowStatistics(x, y);
  Draw(true);
}

void TCanvas::KeepDrawingForDrag(Qt::KeyboardModifiers keys) {
  // The drawing is taken at the first move, if one comes.
  DragUndo = DrawingAtPress{};
  WrittenAside().reset();
  DragStepRecord::Forget();
  // What does not move is painted while the button is held still, before
  // the first move (a user holds it a tenth of a second or more).
  TLayer& L = LayerModule::Current();
  if (MouseDown && !(keys & Qt::ControlModifier) && QorCanvasMode == ToolMode::None && L.SelectedObject &&
      L.SelectedObject->Type != ~uint64_t{0} && L.SelectedObject->Index >= 0 && MayMove(L))
    DisplayList::PrepareDrag(L.SelectedObject->Type, L.SelectedObject->Index);
  else
    DisplayList::DropDragPreparation();
}

bool TCanvas::ShiftHovered(const TPt& v) {
  TLayer& L = LayerModule::Current();
  if (!L.SelectedObject) return false;
  const uint64_t type = L.SelectedObject->Type;
  const int32_t i = L.SelectedObject->Index;
  // A locked element stays whole: dragging it by a side of it (or by the
  // element itself) moves nothing.
  if (DraggedIsLocked(L, type, i)) return false;
  // The points the move reaches mark themselves moved once; the marks are
  // taken off those alone, from the journal (every point only when it
  // lists nothing).
  const size_t marked = L.Changes.Points().size();
  if (!ShiftElement(L, type, i, v)) return false;
  ChangeMarks::MarkMoved(L, type, i);
  ClearMovedMarks(L, marked);
  return true;
}

void TCanvas::DragBand(Qt::KeyboardModifiers keys) {
  TPt d = MousePosInDrawing - MousePosDownInDrawing;
  if (keys & Qt::ShiftModifier) d.y = d.x;
  if (!MouseDown) return;
  const TPt& down = MousePosDownInDrawing;
  const TPt& pos = MousePosInDrawing;
  if (d.x > 0 && d.y > 0)
    SelectionRect.SetRect(down.x, down.y, d.x, d.y);
  else if (d.x > 0)
    SelectionRect.SetRect(down.x, down.y + d.y, d.x, -d.y);
  else if (d.y > 0)
    SelectionRect.SetRect(pos.x, pos.y - d.y, -d.x, d.y);
  else
    SelectionRect.SetRect(pos.x, pos.y, -d.x, -d.y);
  if (SelectionRect.Width() >= 1 && SelectionRect.Height() >= 1 && QorCanvasMode == ToolMode::None) {
    SelectionRectIsOn = true;
    DrawASelectionRect(true, keys);
    Selection = std::make_unique<TSelection>();
    SearchSelectedObjects(*this);
  } else {
    SelectionRectIsOn = false;
  }
}
