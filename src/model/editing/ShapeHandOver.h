#pragma once
// What a polygon and the path made from it (or the other way round) hand to
// each other in the conversions: the stroke style of each side or curve,
// the group, the animation and the place in the drawing order. Each
// hand-over first makes sure of what it is handing: a membership list or a
// table that names nothing fitting leaves that hand-over out rather than
// edit whatever slot 0 holds.
#include "model/elements/TArrow.h"
#include "model/elements/TStroke.h"
#include "geometry/SlotKind.h"

#include <cstdint>

class TBelong;
class TLayer;

namespace ShapeHandOver {
// Pen width, colours, stroke options, the arrow heads' places and sizes and
// their extra turns, as values: no stroke or head object is shared.
template <typename From, typename To>
void CopyStyle(const From& from, To& to) {
  const TStroke& f = *from.Stroke;
  TStroke& t = *to.Stroke;
  t.Size = f.Size;
  t.StrokeColor = f.StrokeColor;
  t.StrokeKind = f.StrokeKind;
  t.FillColor = f.FillColor;
  t.ArrowToChange(1).ArrowPos = f.ArrowAt(1).ArrowPos;
  t.ArrowToChange(0).ArrowPos = f.ArrowAt(0).ArrowPos;
  t.ArrowToChange(0).ZoomValue = f.ArrowAt(0).ZoomValue;
  t.ArrowToChange(1).ZoomValue = f.ArrowAt(1).ZoomValue;
  to.AdjustRotLeft = from.AdjustRotLeft;
  to.AdjustRotRight = from.AdjustRotRight;
}

// The group that holds element (type, index), read from the membership
// list of its first side or curve: the first group that list names which
// is live and lists the element. -1 when there is none.
int32_t GroupOf(TLayer& L, TBelong* firstMember, uint64_t type, int32_t index);

// A member that goes (a side or curve, `oldBelong` its membership list) may
// be listed by groups of its own, apart from its figure's: each live group
// that lists it lists (newType, newIndex) in its place, and the new member
// (`newKind`, `newBelong`) belongs to that group.
void HandOverMemberGroups(TLayer& L, uint64_t oldType, int32_t oldIndex, const TBelong* oldBelong, uint64_t newType,
                          int32_t newIndex, SlotKind& newKind, TBelong* newBelong);

// The live animation of (oldType, oldIndex), if any, now animates (newType,
// newIndex): the ObjectAnimated bit moves from oldKind to newKind and
// newAnimatedBy names the animation. Nothing when no live animation moves
// the old element.
void HandOverAnimation(TLayer& L, uint64_t oldType, int32_t oldIndex, SlotKind& oldKind, uint64_t newType,
                       int32_t newIndex, SlotKind& newKind, int32_t& newAnimatedBy);

// The drawing-order entry of (oldType, oldIndex) at `oldPlace` (or, when
// that place holds another entry, wherever the list names it) names (newType,
// newIndex) under the display name of newKind; without any entry for the old
// element, the new one goes on top. The new element's place in the list
// before it is renumbered.
int32_t HandOverDrawingOrder(TLayer& L, uint64_t oldType, int32_t oldIndex, int32_t oldPlace, uint64_t newType,
                             int32_t newIndex, uint64_t newKind);
}  // namespace ShapeHandOver
