#pragma once
// Whole-document undo, as the commands see it: a command that changes the
// drawing says so, names itself, and asks for a snapshot before it acts.
// The snapshots themselves are written through the StoreUndoStep hook until
// the undo folder is in place.
#include <QString>

namespace CGraphModule {
// The label of the next snapshot: "Undo until " and the command's text.
inline QString LastStroreForUndoMessage;
}  // namespace CGraphModule

namespace UndoModule {
// The drawing is about to change: the next StoreForUndo takes a snapshot.
inline bool ActualHasChanged = false;
inline int32_t NbrSnapshotsStored = 0;
// Takes a snapshot of the whole drawing, labelled LastStroreForUndoMessage,
// when ActualHasChanged is set; nothing otherwise.
void StoreForUndo();
// What every command that changes the drawing does before it acts: says so,
// labels the snapshot "Undo until " and its own text, and takes it.
void StoreCommandForUndo(const QString& commandText);
// Puts the drawing back as the newest snapshot holds it, through the
// RestoreUndoStep hook until snapshots are kept on disk.
void RestoreFromUndo();
}  // namespace UndoModule
