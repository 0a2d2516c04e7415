#pragma once
// The undo snapshots on disk: numbered document files "Quillora1.qora",
// "Quillora2.qora" ... in the undo folder, the newest with the highest
// number. The program finds the ones an interrupted run left behind and
// deletes them when the drawing starts afresh or the program quits.
#include <QString>
#include <cstdint>

namespace UndoModule {
// The undo folder. CreateTempoFolder fills it in with the per-user folder; a
// folder set before that is kept (tests work in a temporary one).
inline QString AppTempoFolder;
// The number of snapshot files on disk, numbered 1 to NbrTempoUndo.
inline int32_t NbrTempoUndo = 0;

// Sets AppTempoFolder when it is empty and creates the folder when missing.
void CreateTempoFolder();
// The path of snapshot n in the undo folder.
QString TempoFile(int32_t n);
// The snapshots left in the undo folder: n becomes the highest number found
// counting up from 1 without a gap, and the answer is true; with none, n is
// -1 and the answer false.
bool TempoFileWasLeft(int32_t& n);
// Deletes the snapshot files NbrTempoUndo down to 1, counting down to 0, and
// forgets the undo steps the menus and the tool window show.
void DeleteAllTempo();
}  // namespace UndoModule
