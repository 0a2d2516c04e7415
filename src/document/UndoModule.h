#pragma once
// Whole-document undo: before a command changes the drawing it says so,
// names itself and asks for a snapshot; the snapshot is the whole drawing
// written as a document file in the undo folder (see UndoSnapshots.h). Undo
// reads the newest one back in place of the drawing.
#include <QByteArray>
#include <QSize>
#include <QString>
#include <cstdint>
#include <vector>

namespace CGraphModule {
// The label of the next snapshot: "Undo until " and the command's text.
inline QString LastStroreForUndoMessage;
}  // namespace CGraphModule

namespace UndoModule {
// The drawing is about to change: the next StoreForUndo takes a snapshot.
inline bool ActualHasChanged = false;
// The label of each snapshot on disk, oldest first: HelpTag[k - 1] is the
// label of snapshot k.
inline std::vector<QString> HelpTag;
// Whether the drawing had unsaved changes when each snapshot was taken, as
// seen from the file the document now has: a save marks every earlier
// state unsaved, since the file no longer holds it.
inline std::vector<bool> SnapshotUnsaved;
// What the pictures of the drawing took when each snapshot was taken: the
// snapshot is read back with at least that allowance, so that a drawing the
// program held (merged, or given pictures through the dialogs) always
// comes back.
inline std::vector<int64_t> SnapshotPictureBytes;
// The names of the user units, the mask of user values and the current
// layer when each snapshot was taken (known false for none): the document
// holds none of them, and Undo puts them back with the drawing they belong
// to.
struct SnapshotUnitNames {
  bool known = false;
  QString x, y, length, format;
  int32_t currentLayer = 0;
  // The background pattern's tile, which the document does not hold either.
  QSize patternTile;
};
inline std::vector<SnapshotUnitNames> SnapshotUnits;
// The document's name, file and folder before a step that changed them (a
// merge names the drawing anew and gives it no file): Undo gives them back
// with the drawing. A save forgets them, the drawing being the saved file's.
struct SnapshotDocument {
  bool known = false;
  QString name, file, folder;
};
inline std::vector<SnapshotDocument> SnapshotDocuments;
// The user was told that a snapshot could not be written. Told once for an
// undo folder: after that the user knows that Undo cannot be trusted to go
// back that far.
inline bool WriteFailureTold = false;
// The snapshots numbered up to this one are older than a change whose own
// snapshot could not be written: reading one back would take back that
// change and the one before it at once, so Undo stops above them.
inline int32_t StepsBehindAFailure = 0;

// Takes a snapshot of the whole drawing, labelled LastStroreForUndoMessage,
// when ActualHasChanged is set, and clears it. A snapshot that cannot be
// written is not counted, and the user is told the first time. True when a
// snapshot was stored.
bool StoreForUndo();
// What every command that changes the drawing does before it acts: says so,
// labels the snapshot "Undo until " and its own text, and takes it.
bool StoreCommandForUndo(const QString& commandText);
// The same for a command that changes the records of its layers alone (no
// layer added or removed, no table grown, the paper and the view as they
// are, the document's name kept): its Undo puts back only the records that
// differ from the step, when the step shows that nothing else does, and
// reads the whole step otherwise (see CommandStepRecord.h).
bool StoreRecordedCommandForUndo(const QString& commandText);
// The same for a command that could only tell that it changed the drawing
// once it had: `drawing` is the document as it was before (DocumentFile::
// ToBytes), `unsaved` whether it had unsaved changes then.
bool StoreDrawingForUndo(const QByteArray& drawing, bool unsaved, const QString& commandText);
// Puts the drawing back as the newest snapshot holds it and removes that
// snapshot; the document keeps its name and file, and counts as changed
// unless it is the state the document's file holds.
// A snapshot that is missing or cannot be read is dropped and the next older
// one read in its place, with one message for the whole Undo; when none
// reads the drawing stays as it was. Undo stops, saying why, at a snapshot
// older than a change whose own snapshot could not be written
// (StepsBehindAFailure). True when the drawing went back.
bool RestoreFromUndo();
// Clears the drawing for a reload, keeping the document's name and file.
void EraseAllForTempo();
// The document was saved: every earlier state now differs from its file.
void DocumentSaved();
// The newest step was taken before the document was renamed: its Undo gives
// the name, file and folder back (see SnapshotDocuments).
void NameNewestStep(const SnapshotDocument& document);
// The label the tool window shows for the newest snapshot, in the language
// of the interface even when it was taken in the other; 27 blanks when
// there is none.
QString NewestLabel();
}  // namespace UndoModule
