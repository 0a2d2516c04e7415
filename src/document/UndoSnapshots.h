#pragma once
// The undo snapshots on disk: numbered document files "Quillora1.qora",
// "Quillora2.qora" ... in the undo folder, the newest with the highest
// number. Each running copy of the program has an undo folder of its own,
// held by a lock for as long as it runs, inside the per-user folder
// "TempoQuillora": two copies never write, offer or delete each other's
// snapshots, and the snapshots of a copy that stopped without deleting them
// are offered to the next copy that takes its folder.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace UndoModule {
// The undo folder. CreateTempoFolder fills it in; a folder set before that
// is kept as it is (tests work in a temporary one).
inline QString AppTempoFolder;
// The number of snapshot files on disk, numbered 1 to NbrTempoUndo.
inline int32_t NbrTempoUndo = 0;

// Sets AppTempoFolder when it is empty: the first folder of the per-user
// undo folder that no running copy holds, locked for this run; created when
// missing.
void CreateTempoFolder();
// Leaves the undo folder to a later run, with whatever it holds, and takes
// another one for this run (the snapshots of an interrupted run that could
// not be read are kept for another try).
void TakeFreshTempoFolder();
// Whether what stands at `path`, the place of an undo folder's lock, is no
// lock at all: a folder, a pipe, a link or anything but a regular file. A
// running copy's lock is always a regular file it wrote; whatever else is
// there was left by none and does not hold the folder.
bool IsStrayLock(const QString& path);
// The path of snapshot n in the undo folder.
QString TempoFile(int32_t n);
// The copy of the drawing as it stands, kept in the undo folder after each
// completed change (RecoveryCopy); newer than any snapshot.
QString CurrentCopyFile();
// What an interrupted run left that recovery may read, newest first: the
// copy of its drawing as it stood, then its snapshots from the highest
// number down. Empty when nothing was left.
QStringList LeftFilesNewestFirst();
// Whether anything named like a snapshot is still in the undo folder.
bool AnythingLeft();
// Moves the undo folder, with whatever could not be read or deleted in it,
// out of the numbered folders, so that no later start takes it and asks
// about it again, and takes a fresh folder for this run. The folder it went
// to, or an empty string when it could not be moved (the fresh folder is
// taken all the same).
QString SetAsideTempoFolder();
// The snapshots left in the undo folder: n becomes the highest number found
// counting up from 1 without a gap, and the answer is true; with none, n is
// -1 and the answer false.
bool TempoFileWasLeft(int32_t& n);
// Deletes the snapshot files NbrTempoUndo down to 1, counting down to 0, and
// the copy of the current drawing, and forgets their labels.
void DeleteAllTempo();
}  // namespace UndoModule
