#pragma once
// What a save that never ended leaves beside a document: the temporary file
// it was writing, as large as the document (the writer writes
// "Plan.qora.XXXXXX" beside it and renames it at the end). A save notes its target in the undo folder of its run for
// as long as it lasts; the next start clears what a noted save of a copy no
// longer running left, and only that: a file written before the note or
// long after it, or one still being written, is never touched.
#include <QString>

namespace InterruptedSaves {
// The note in `undoFolder` that a save to `path` is under way; gone when the
// save ends, however it ends. Without an undo folder nothing is noted.
class Note {
public:
  Note(const QString& undoFolder, const QString& path);
  ~Note();
  Note(const Note&) = delete;
  Note& operator=(const Note&) = delete;

private:
  QString note_;
};

// The note's file in an undo folder.
QString NoteFile(const QString& undoFolder);
// Removes the temporary files the save noted in `undoFolder` left beside
// its document (regular files of the user's own named after the document
// with six more characters, beginning as a document does, last written while that save could have run,
// within ten minutes of the note, and not in the last minute), then the
// note. The number of files removed.
int Clear(const QString& undoFolder);
// Clear for this run's undo folder and for every numbered folder beside it
// that no running copy holds.
int ClearStopped(const QString& undoFolder);
}  // namespace InterruptedSaves
