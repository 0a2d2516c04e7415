#pragma once
// The marks that writes leave in a layer's journal (TLayer::Changes) where a
// write reaches more than one slot: an element together with the points it
// is drawn from, or every layer at once.
#include <cstdint>
#include <functional>

#include "model/layers/ChangeJournal.h"

class TLayer;

namespace ChangeMarks {
// Calls `point` on every point slot the drawing-order element of type
// `type` (a segment, circle, ellipse, curve, polygon or path) at `slot` is
// drawn from, members' points included, and `member` on the type and slot
// of every member of a polygon or path. An arc's connection point counts.
// Slots that are missing are passed over; an element of another type has
// no parts.
void ForEachPart(const TLayer& L, uint64_t type, int32_t slot, const std::function<void(int32_t)>& point,
                 const std::function<void(uint64_t, int32_t)>& member = {});

// Marks the element (its members too) and every point it is drawn from: it
// was moved or transformed as a whole. A point is marked alone; a group
// marks itself and each of its members.
void MarkMoved(TLayer& L, uint64_t type, int32_t slot);

// The journal of a layer reached as const: what it records is no part of
// the drawing (a walk that only reads the layer's shape may still move its
// points, which are held apart from it).
ChangeJournal& JournalOf(const TLayer& L);

// Every layer of the stack (and the clipboard's) changed too widely to
// list: an undo, an open, a new scale or paper, a shared style.
void MarkEveryLayer();
}  // namespace ChangeMarks
