#pragma once
// An undo step the mouse is still making (a drag): the drawing as it was
// before is held in memory and written as the step's snapshot at the
// release, on a thread of its own, so that nothing goes to disk while the
// mouse moves and the release does not wait for the disk. Any other
// snapshot, and Undo, store a held step first: the steps keep their order.
// The rest of the undo steps: UndoModule.h.
#include <QByteArray>
#include <QString>
#include <memory>

namespace DrawingAside {
class Writing;
}
namespace DragStepRecord {
struct Spliced;
}

namespace UndoModule {
// Holds `drawing` (DocumentFile::ToBytes of the drawing as it was; `unsaved`
// whether it had unsaved changes then) as the step of `commandText`; a step
// already held is stored first.
void HoldDrawingForUndo(QByteArray drawing, bool unsaved, const QString& commandText);
// The same for the drawing written aside to a file (DrawingAside::Start);
// the step's file is named when the step is stored.
void HoldDrawingAsideForUndo(std::shared_ptr<DrawingAside::Writing> writing, bool unsaved,
                             const QString& commandText);
// Stores the drawing written aside (DrawingAside::StartBehind, before a
// command that could only tell afterwards that it changed it) as the step
// of `commandText` at once, as StoreDrawingForUndo stores its bytes: the
// file is had on the disk and named on a thread of its own.
bool StoreDrawingAsideForUndo(std::shared_ptr<DrawingAside::Writing> writing, bool unsaved, const QString& commandText);
// Stores the held step, if there is one, as StoreDrawingForUndo would have
// when it was held, its file written on a thread of its own. True when a
// snapshot was stored (or is being written).
bool StoreHeldStep();
// Waits for the held step's file being written, if one is: before the
// snapshots are read, removed or their folder changes. One that could not
// be written is taken back and reported.
void FinishHeldStep();
// The drawing as it stands, made of the last drag's step and what the drag
// wrote since (DragStepRecord::Splice), while nothing else changed it; null
// otherwise.
std::shared_ptr<const DragStepRecord::Spliced> DrawingFromTheLastDrag();
// Forgets a held step without storing it (the undo folder was set anew).
void ForgetHeldStep();
}  // namespace UndoModule
