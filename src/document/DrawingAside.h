#pragma once
// The drawing as it stands, written to a file by a copy of the program made
// at that instant (a forked process shares the program's memory as it was
// when it was made, and writes that while the program goes on). A drag's
// undo step is taken this way at its first move: the program does not walk
// the drawing then, holds no copy of its bytes while the mouse moves, and
// what the copy writes cannot race with the drag, which changes only the
// program's own memory. The bytes are those DocumentFile::ToBytes gives at
// that instant. Where no copy can be made, the caller takes the bytes
// itself, as before.
//
// The copy has only the thread that made it: a lock another thread held at
// that instant stays held in the copy for ever. So a copy is made only while
// the program's pools of threads are idle (no painting, no filter under way),
// and what the copy runs takes no lock of the program's or of Qt's: the
// records are read from memory into a buffer (the allocator is made whole in
// the copy by the C library's own fork), the file is written with the
// system's own calls, and the copy ends without running anything the program
// set up for its own end. A copy that fails, or does not end in time, is
// stopped: its step is then one that could not be written, and whoever takes
// the step says so.
#include <QString>
#include <chrono>
#include <memory>

namespace DrawingAside {
class Writing;

// Starts a copy of the program writing the whole drawing as it stands to a
// file of its own in `folder`. Null when none could be started, or when
// other threads of the program are at work (the caller then takes the bytes
// itself).
std::shared_ptr<Writing> Start(const QString& folder);

// Waits for the copy and gives its file the name `path` (replacing what
// stood there). False when the copy failed or was stopped; its file is then
// gone. May be called on any thread, once.
bool MoveTo(Writing& w, const QString& path);

// Whether copies can be made here (a system with fork).
bool Available();

// How long a copy may take before it is taken for stuck and stopped.
std::chrono::milliseconds Longest();

namespace Testing {
// What a copy runs in place of writing the drawing to `path` (true when it
// did), and how long it may take; nullptr and zero put them back.
using Work = bool (*)(const char* path);
void SetWork(Work work);
void SetLongest(std::chrono::milliseconds longest);
}  // namespace Testing
}  // namespace DrawingAside
