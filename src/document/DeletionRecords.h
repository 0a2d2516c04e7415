#pragma once
// What a deletion of one element will change, held in memory when its undo
// step is taken, so that the Undo right after puts it back without waiting
// for the step's file and without writing the whole drawing to compare
// with it: the records of the element, of its members, and of the
// polygons, paths and groups that list any of them, and of the layer's
// animations; the layer's drawing order as it stood; and, for every slot of every layer, what a deletion
// can change unseen (its kind word but for the hover's mark, a point's
// place, an element's members) to tell that nothing else was changed.
//
// The Undo puts those back only when the drawing stands as the step was
// taken but for them: the same layers and paper, no other step taken or
// undone since, no construction written since, and every slot outside the
// records held as it was. Anything else (a deletion that reached further,
// a point that moved) leaves the drawing untouched, and the step's file is
// read as before (CommandStepRecord, UndoReading). The step's file stays
// what crash recovery reads: it becomes the copy for recovery once the
// disk holds it.
#include <cstdint>

class TLayer;

namespace DeletionRecords {
// Holds, for snapshot n (the step just taken), what deleting the element
// (type, index) of L (a segment, circle, ellipse, curve, polygon or path;
// its points kept) will change. A point's deletion, or an element's with its
// points, reaches along what stands on the points (DeletionReach): what it
// may reach is held. Nothing for a group, nor for an arc without its points.
void HoldBefore(int32_t n, TLayer& L, uint64_t type, int32_t index, bool withPoints);
// What was held goes (another step was taken or undone, the drawing was
// replaced).
void Forget();
// Whether something is held for snapshot n.
bool Holds(int32_t n);
// Puts back what was held for snapshot n; true when the drawing is then what
// reading the step's file gives. False, the drawing untouched, when that
// cannot be told. What was held goes either way.
bool TakeBack(int32_t n);
}  // namespace DeletionRecords
