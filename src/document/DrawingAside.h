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
#include <QString>
#include <memory>

namespace DrawingAside {
class Writing;

// Starts a copy of the program writing the whole drawing as it stands to a
// file of its own in `folder`. Null when none could be started.
std::shared_ptr<Writing> Start(const QString& folder);

// Waits for the copy and gives its file the name `path` (replacing what
// stood there). False when the copy failed or was stopped; its file is then
// gone. May be called on any thread, once.
bool MoveTo(Writing& w, const QString& path);

// Whether copies can be made here (a system with fork).
bool Available();
}  // namespace DrawingAside
