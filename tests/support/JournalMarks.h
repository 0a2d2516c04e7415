#pragma once
// A test that writes a layer's model directly, past every entry point of the
// program, marks what it wrote as those entry points do: the redraws check
// that nothing changes unmarked (see DisplayList::CheckJournals).
#include "model/layers/ChangeMarks.h"
#include "model/layers/TLayer.h"

namespace JournalMarks {
inline void Point(TLayer& L, int32_t slot) { L.Changes.MarkPoint(slot); }
// The element (a group's members, a compound's members) and its points.
inline void Element(TLayer& L, uint64_t type, int32_t slot) { ChangeMarks::MarkMoved(L, type, slot); }
}  // namespace JournalMarks
