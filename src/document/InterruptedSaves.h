#pragma once
// What a save that never ended leaves beside a document: the temporary file
// it was writing (the writer writes "Plan.qora.XXXXXX" beside it, the name
// cut short for a long one, and renames it at the end). A save notes in the
// undo folder of its run, before the temporary file is made, the document,
// that file's exact name and the saving copy, and keeps the note for as long
// as it lasts; the next start removes the file a noted save of a copy no
// longer running left, and only that one: a file merely named alike (the
// user's "Plan.qora.backup"), a link, another user's file or one older than
// the note is never touched.
#include "platform/WholeFile.h"

#include <QString>

namespace InterruptedSaves {
// The note in `undoFolder` that a save to `path` is under way, written when
// the save names its temporary file (`Chosen`); gone when the save ends,
// however it ends. Without an undo folder nothing is noted.
class Note {
public:
  Note(const QString& undoFolder, const QString& path);
  ~Note();
  Note(const Note&) = delete;
  Note& operator=(const Note&) = delete;
  // What the writer calls with the temporary file's path before it makes it.
  WholeFile::Chosen Chosen();

private:
  QString folder_, document_, note_;
};

// The note's file in an undo folder.
QString NoteFile(const QString& undoFolder);
// The note's text for a save of `document` through `temporary` by the copy
// `pid`.
QByteArray NoteText(const QString& document, const QString& temporary, qint64 pid);
// Deals with the save noted in `undoFolder`, whose copy runs no more: the
// temporary file it names is removed when it is still the one that save
// made (a regular file of the user's own beside the document, named after
// it, written after the note); then the note goes. A note whose file could
// not be removed stays for the next start. The number of files removed.
int Clear(const QString& undoFolder);
// Clear for this run's undo folder and for every numbered folder beside it
// that no running copy holds.
int ClearStopped(const QString& undoFolder);
}  // namespace InterruptedSaves
