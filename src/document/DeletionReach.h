#pragma once
// How far a deletion that takes points reaches, worked out before it runs:
// the Delete of a point, and of an element with its points. It follows
// the deletion's own rules (layers/TLayer_Delete.cpp, TLayer_Functions.cpp):
// what stands on a point that goes goes, the construction that made it and
// every construction that loses an argument or a result go with their
// results, an arc takes its connection point, a figure loses the members
// that go (and goes when none is left), a group loses what goes. A point
// the element was built on is taken as going even when another element
// keeps it: what is held beyond what changes costs memory, not the Undo.
#include "document/SlotRecords.h"

#include <cstdint>
#include <vector>

class TLayer;

namespace DeletionReach {
// The records of layer `layer` (0 the first) of L that deleting (type,
// index), with its points when asked (a point always goes), may change,
// sorted by table and slot; the layer's animations are held whole. Empty
// when they would be more than are held in memory.
std::vector<SlotRecords::KeptRecord> Reached(const TLayer& L, size_t layer, uint64_t type, int32_t index,
                                             bool withPoints);
}  // namespace DeletionReach
