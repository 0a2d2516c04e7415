#pragma once
// After the program forks (a copy of it writes the drawing aside for crash
// recovery after each command), every page of its memory is shared with the
// copy and marked read-only: the first write to each page after it, even
// once the copy has ended, stops in the system (a fault, and a copy of the
// page while the copy lives). A zoom's redraw after a few drags and Undos
// wrote some 35,000 such pages at 100,000 elements (the elements'
// evaluations, the display list's records), three times the faults of the
// same zoom in a program just opened. Once no copy runs, the pages still
// present are made the program's own again, a slice at a time at quiet
// moments: the system is told to fault them writable (nothing written,
// nothing absent brought in, so nothing more is resident).
#include <cstdint>

namespace PagesAfterFork {
// Notes the program's forks from now on (the application does, once, at
// its start). QUILLORA_OWN_PAGES=0 in the environment: never.
void Watch();
// Whether pages that a fork shared are still to be made the program's own.
bool Owed();
// Makes them its own for about `budgetNs` nanoseconds, going on where the
// last slice stopped; true when none is owed after it. Nothing while a copy
// of the program made by a fork still runs.
bool MakeOwnFor(int64_t budgetNs);
// Whether the system can be told so (Linux 5.14 on); where it cannot,
// nothing is ever owed.
bool Supported();
// The forks seen since Watch, and the pages made writable since.
int64_t Forks();
int64_t PagesMadeOwn();
}  // namespace PagesAfterFork
