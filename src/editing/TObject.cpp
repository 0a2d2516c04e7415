/*
 * Deletes the object a handle names, through the delete method for its kind in the owning layer.
 * Erase settles first whether the points go, then takes one of three ways: a point, a group with
 * its members, or a single element through DeleteElement. The handle itself is left unchanged, so
 * its index may name a freed slot afterwards.
 */
#include "editing/TObject.h"

#include "editing/TGroup.h"
#include "layers/SlotTable.h"
#include "layers/TLayer.h"
#include "platform/Shell.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"

namespace {
namespace G = CGraphModule;

// Deletes element `index` of type `type` from `L`; false for a type that is
// not a drawn element.
bool DeleteElement(TLayer& L, uint64_t type, int32_t index, bool withPoints) {
  if (type == G::Segment) L.DeleteSegment(index, withPoints);
  else if (type == G::Polygone) L.DeletePolygone(index, withPoints);
  else if (type == G::PolyBezier) L.DeletePolyBezier(index, withPoints);
  else if (type == G::Bezier) L.DeleteBezier(index, withPoints);
  else if (type == G::Circle) L.DeleteCircle(index, withPoints);
  else if (type == G::Ellipse) L.DeleteEllipse(index, withPoints);
  else return false;
  return true;
}
}  // namespace

bool TObject::Erase(bool ask) {
  // A handle without an owner or an index also gives false, before any question is asked.
  if (!OwnedBy || Index < 0) return false;
  TLayer& L = *OwnedBy;
  bool withPoints = true;
  if (ask && Type != G::Point) {
    const int answer = ShellModule::Get().MsgBox(ParlanCanvasContainer::StrAlsoThePoints,
                                                 MsgBoxCode::YesNoCancel | MsgBoxCode::QuestionIcon,
                                                 ParlanBasic::Warning);
    if (answer == CancelPressed) return false;
    withPoints = answer == YesPressed;
  }
  if (Type == G::Point) {
    if (withPoints && Index < static_cast<int32_t>(L.Points.size())) L.DeletePoint(Index);
    return true;
  }
  if (Type == G::Group) {
    if (Index >= static_cast<int32_t>(L.Groups.size())) return true;
    // The members are read from a copy: deleting one may touch the group.
    const TGroup g = SlotTable::Slot(L.Groups, Index);
    // Points and groups among the members match no branch of DeleteElement and stay.
    for (int32_t m = 0; m < g.NbrElementsInGroup && m < static_cast<int32_t>(g.ElementKind.size()); ++m)
      DeleteElement(L, g.ElementKind[m], g.ElementIndex[m], withPoints);
    // Looked up again after the deletions, so that no reference is held across them.
    TGroup& live = SlotTable::Slot(L.Groups, Index);
    live.Kind = G::SetBit(live.Kind, G::CanbeDeleted);
    return true;
  }
  DeleteElement(L, Type, Index, withPoints);
  return true;
}
