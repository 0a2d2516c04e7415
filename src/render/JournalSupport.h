#pragma once
// What the display list's reading of the layers' journals needs besides the
// repair itself (DisplayListRepair.h): the check's report, the clearing of the
// journals once the backdrop shows them, and the constructions run with the
// results they move marked.
#include <QString>
#include <cstdint>

class TLayer;

namespace DisplayList {
// Tells the check's listener (or, without one, stops the program) that
// `what` changed without a mark.
void Report(const QString& what);
// The journals of the visible layers are cleared: the backdrop shows them.
// A hidden layer keeps its own until it is shown.
void ClearJournals();
// Whether a construction of `L` is still being made (see the .cpp).
bool ConstructionPending(const TLayer& L);
// The name a report gives to a drawing-order type.
QString TypeName(uint64_t type);
// Runs the constructions of `L` and marks each result they moved.
void RunConstructionsMarked(TLayer& L);
// Marks the segments of `L` whose drawing changes when a drag starts or
// ends: the selected ones with a picture, which a drag shows by its
// stand-in.
void MarkDragStandIns(TLayer& L);
}  // namespace DisplayList
