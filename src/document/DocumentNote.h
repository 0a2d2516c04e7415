#pragma once
// Which document the drawing is, is not part of what the undo folder keeps,
// so that a drawing recovered after a crash would come back untitled. The
// folder keeps a note of it beside the copy of the drawing: the document's
// file, one line of UTF-8 in "Document.txt", written whenever the drawing
// takes a file (an open, a save, a recovery) and removed with the folder's
// other files. A folder left by an older run has no note: its drawing comes
// back untitled, as it always did.
#include <QString>

namespace DocumentNote {
// Notes the document's file in the undo folder when it differs from the
// one last noted; a drawing without a file leaves no note. A note that
// cannot be written is left out: recovery then comes back untitled, as it
// would without one.
void Write();
// The note is gone (the folder's files were removed).
void Forget();
// The document file noted in `folder`, or empty when there is no note that
// reads (no file, not a regular file, too long, not an absolute path).
QString Read(const QString& folder);
}  // namespace DocumentNote
