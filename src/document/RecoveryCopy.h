#pragma once
// The copy of the drawing as it stands, kept in the undo folder so that a
// run that is killed or crashes loses at most about a second of work: the
// snapshots are taken before each command, so without it the last thing
// drawn would be lost. Taken after each completed change (seen within a
// tenth of a second), at most once a second, and only from the event loop
// itself, never while a mouse button is held or a dialog waits, so that
// neither a drag nor a command is delayed or caught half way. A small
// drawing's records are written on the event loop; a large one's by a copy
// of the program made at the tick (DrawingAside::StartBehind). After a drag
// only what the drag wrote is taken on the event loop: the rest is the
// drag's step file, copied on a thread. The file is had on the disk and
// named on a thread of its own meanwhile, one copy at a time.
#include "model/layers/SlotPlaces.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace DrawingAside {
class Writing;
}
namespace NotedPlaces {
class Shared;
}

namespace RecoveryCopy {
// Starts watching the drawing for changes (the application does, once its
// event loop runs).
void Start();
// A change just ended (a drag let go): the watch looks at the next round of
// the event loop rather than at its timer's.
void TickSoon();
// Writes the copy now if the drawing changed since it was last written or
// forgotten. True when a copy was written.
bool KeepNow();
// What the watch does at each tick: when the drawing changed, at a clean
// point, and a second after the last copy, takes its bytes and starts
// writing them. True when a copy was started.
bool Tick();
// Waits for the copy being written, if one is: before the copy's file or
// its folder is removed, renamed or replaced. A copy that could not be
// written is tried again.
void Finish();
// The drawing as it stands needs no copy: it was just opened, cleared, or
// its snapshots were deleted with the copy.
void Forget();
// `file`, a whole document in the undo folder, holds the drawing as it
// stands: it becomes the copy (moved in place of the last one), so that
// the drawing is not written again. A file that cannot be moved there is
// removed. True when it became the copy.
// With `places`, where each slot's record lies in it (and its `size`).
bool Adopt(const QString& file, std::shared_ptr<const std::vector<SlotPlaces::OfLayer>> places = nullptr,
           int64_t size = -1);
// The same for a file still being written aside (DrawingAside), which will
// hold the drawing as it now stands (an undo step put back from memory
// before its file was named): it becomes the copy once the disk holds it,
// on a thread of its own, and a copy being written meanwhile gives way.
// `places` (with `size`) say where its records lie, or `noted` will, once
// the copy of the program that writes it has ended. When it cannot be had
// on the disk, the next tick writes the copy anew.
void TakeOver(std::shared_ptr<DrawingAside::Writing> writing,
              std::shared_ptr<const std::vector<SlotPlaces::OfLayer>> places, int64_t size,
              std::shared_ptr<NotedPlaces::Shared> noted);
// When the copy on the disk is known to hold the drawing as it stands (a
// copy of it written whole, or being written, which is waited for), gives
// that file a second name, `path`: an undo step of the drawing as it stands
// without writing it again. False, nothing made, otherwise.
bool ShareWith(const QString& path);
// The drawing as it stands has no copy yet (it was just recovered): the next
// tick writes one.
void KeepSoon();
// While one is held, no tick starts a copy: long work lets the event loop
// run between its steps (an open), and the drawing is then half made, or
// just made and about to be named; a copy started then would be waited
// for at the work's end, or would hold a drawing no one saw.
class Held {
public:
  Held();
  ~Held();
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
};
// For a drag's step: when the copy on the disk holds the drawing as it
// stands, and where each slot's record lies in it is known (noted as it
// was written), a second name of it in `folder` (DrawingAside::SecondNameOf)
// and those places. Nothing (a null writing) otherwise; never waits for a
// copy being written.
struct ForADrag {
  std::shared_ptr<DrawingAside::Writing> writing;
  std::shared_ptr<const std::vector<SlotPlaces::OfLayer>> places;
};
ForADrag ShareForADrag(const QString& folder);
}  // namespace RecoveryCopy
