#pragma once
// What a drag changed, kept beside its undo step, so that Undo of the drag
// reads back only that. The step's file is the whole drawing as it stood
// before the drag, written aside at its first move (DrawingAside); while
// it is written, the place of every slot's record in it is noted, and from
// then on every layer's journal keeps which slots are written (the points
// the drag moves, what the constructions place from them, the frames). An
// Undo of that step reads the records of those slots alone, at their
// places, into the slots: the drawing is then byte for byte what reading
// the whole file gives, and the file stays on the disk as the copy that
// crash recovery reads (RecoveryCopy::Adopt). Whatever this cannot vouch
// for (a layer added, removed, read back or reshaped, the paper changed,
// too many slots, a file not as written, a record that does not read back
// to its length) leaves the drawing untouched and the Undo reads the whole
// file, as any other.
#include "document/SlotRecords.h"
#include "model/layers/SlotPlaces.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QFile;

namespace DrawingAside {
class Writing;
}
namespace NotedPlaces {
class Shared;
}

namespace DragStepRecord {
// Writes the drawing as it stands aside for a drag's step
// (DrawingAside::Start; a large drawing by a copy of the program,
// DrawingAside::StartBehind, whose end the first use of what is kept waits
// for), noting where each slot's record lies, and starts keeping what the
// layers' journals mark. When the copy for recovery holds the drawing as it
// stands and where its records lie is known, nothing is written: the step
// is a second name of it (RecoveryCopy::ShareForADrag). Null as
// DrawingAside::Start is.
std::shared_ptr<DrawingAside::Writing> WriteAside(const QString& folder);
// The step written aside last became snapshot n.
void StoredAs(int32_t n);
// What was kept goes: another step was stored, the step was given up, the
// drawing was replaced.
void Forget();
// Puts back, from `path` (snapshot n's file), the records of every slot
// written since the drag began. True when the drawing is now what reading
// the file gives; false, the drawing untouched, when that cannot be told.
// What was kept goes either way. `beforePutting` is called once every check
// has passed, right before the records go in.
bool TakeBack(int32_t n, const QString& path, const std::function<void()>& beforePutting = {});
// The drawing as it stands, made of snapshot n's file (the drag's step, as
// it was written, whether or not it has its name yet) with the records of
// every slot written since the drag began in the places of theirs: the
// bytes DocumentFile::Write gives now but for the hover's marks on elements
// the drag did not write (as TakeBack leaves them). The records are taken
// here, on the event loop; WriteSpliced may then run on any thread. Null
// when the drawing cannot be told so (as for TakeBack), or when what the
// drag wrote is a large part of the drawing. What was kept stays, for the
// drag's Undo.
struct Spliced;
std::shared_ptr<const Spliced> Splice(int32_t n);
// Writes the drawing `s` gives to `out`; false when it could not be written
// whole.
bool WriteSpliced(const Spliced& s, QFile& out);
// Where each slot's record lies in what WriteSpliced writes, and its size.
std::shared_ptr<const std::vector<SlotPlaces::OfLayer>> PlacesOf(const Spliced& s, int64_t& size);
// The drawing's own part of the file besides its layers (the paper, the
// user window, the background), as bytes to compare.
QByteArray DrawingFrame();
// Where each slot's record lies in the file the last TakeBack that put the
// records back read them from (the drawing as it then stood), and its size;
// null when there is none. Given once.
std::shared_ptr<const std::vector<SlotPlaces::OfLayer>> PlacesTakenBack(int64_t& size);
// Whether the step kept is still being written by a copy of the program
// (what Splice and TakeBack would wait for).
bool BeingWritten();
// Whether something is kept for snapshot n (for tests).
bool Keeps(int32_t n);
// Whether anything is kept (the layers' journals keep what is marked).
bool Keeping();

// A command that writes only known slots (a style on one element) holds
// their records as they stand, right after its step was written aside and
// before it writes them: its Undo then puts those back from memory, without
// waiting for the step's file, when the journals show that no other slot
// was written since and the drawing stands as the step was taken
// (TakeBackHeld). Nothing is held unless the step is kept.
void HoldRecords(std::vector<SlotRecords::KeptRecord> records);
// Puts back the records held for snapshot n (HoldRecords), when every slot
// the journals marked since is one of them; true when the drawing is then
// what reading the step's file gives. False, the drawing untouched, when
// that cannot be told (what is kept stays, for TakeBack). On true, what was
// kept goes, and `places`/`size` say where the records lie in the step's
// file when known, and `noted` holds what a copy of the program notes
// otherwise.
bool TakeBackHeld(int32_t n, std::shared_ptr<const std::vector<SlotPlaces::OfLayer>>& places, int64_t& size,
                  std::shared_ptr<NotedPlaces::Shared>& noted);
}  // namespace DragStepRecord
