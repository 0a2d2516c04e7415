#pragma once
// The drawing as it stands, written straight to a file of the undo folder
// (the records go from the program's stream to the file: no copy of the
// drawing's bytes is held in memory), for a step that is named later. A
// drag's undo step is taken this way at its first move: the drag then holds
// none of the drawing's bytes while the mouse moves, and the file gets its
// step's name at the release, once it is on the disk. The bytes are those
// DocumentFile::ToBytes gives at that instant. Where no file can be written,
// the caller takes the bytes itself, as before.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QFile;

namespace NotedPlaces {
class Shared;
}

namespace DrawingAside {
class Writing;

// Writes the whole drawing as it stands to a file of its own in `folder`.
// Null when it could not be written whole (nothing is left behind then).
std::shared_ptr<Writing> Start(const QString& folder);
// The same for a file `write` fills (through the file or its handle): any
// thread, what it writes touching nothing of the drawing. Null when `write`
// fails or the file cannot be made.
std::shared_ptr<Writing> StartWith(const QString& folder, const std::function<bool(QFile&)>& write);

// The same, written by a copy of the program made for it at once (a fork):
// the copy holds the drawing as it stands at the call, whatever the program
// does after, and writes and checks the file while the event loop goes on;
// the first of MoveTo, OnTheDisk or SizeOf waits for it. A copy that does
// not end within a minute is stopped, and the file counts as not written.
// The copy's file counts by what the copy reports of it once it is on the
// disk (its size and checksum), whatever the system did with its exit
// status (SIGCHLD ignored: reaped at once). The copy ends with the program
// (a crash, a kill) and holds none of its descriptors, so no lock of the
// program's outlives it. The painting of a zoom still under way ends first.
// Null, nothing left behind, where no such copy can be made, or for a
// drawing too small to be worth one (see kBehindFromSlots): the caller
// writes it itself then.
// With `places`, the copy notes there where each slot's record lies in the
// file (NotedPlaces), once the file is written whole.
std::shared_ptr<Writing> StartBehind(const QString& folder, std::shared_ptr<NotedPlaces::Shared> places = nullptr);
// Below this many slots in the drawing's layers a drawing is written on
// the spot: making the copy costs about what writing it does. Tests set it
// to 0. QUILLORA_WRITE_BEHIND=0 never writes behind.
inline int64_t kBehindFromSlots = 20000;

// A second name, of a step's own, for the whole document `file` of
// `folder` (a hard link: nothing is written), as a step written aside is
// named. Null when no such name can be made.
std::shared_ptr<Writing> SecondNameOf(const QString& folder, const QString& file);

// Has the file on the disk and gives it the name `path` (replacing what
// stood there). False when the system could not keep it whole, or the name
// could not be given; the file is then gone. May be called on any thread,
// once. A Writing dropped without being named takes its file with it.
bool MoveTo(Writing& w, const QString& path);

// Waits until the disk holds the file whole (what MoveTo waits for first,
// so that it then only names it); false when it cannot. Any thread.
bool OnTheDisk(const Writing& w);
// Waits until the file is written whole, not for the disk to hold it: a
// copy of the program (StartBehind) says so once its last byte is written,
// before it has the file on the disk. The size of the file then, or -1 when
// it was not written whole (the copy failed, ended, or did not say so
// within the minute a copy is given). What reads it at once reads what the
// system holds; whether the disk keeps it is for OnTheDisk to tell. Any
// thread.
int64_t WrittenSize(const Writing& w);
// Whether WrittenSize would answer at once (the copy of the program said
// how much it wrote, or none writes the file); never waits.
bool SaidWritten(const Writing& w);
// What a copy of the program calls between writing the file and having it
// on the disk (tests: a disk that is slow to take it). Nothing when null.
inline void (*BeforeTheDisk)() = nullptr;
// What it calls once it has reported the file whole, before it ends (tests:
// a copy that never ends after its word). Nothing when null.
inline void (*AfterTheReport)() = nullptr;
// The file written, opened for reading: it reads the same whatever name it
// is given later, or if it is removed. Null when it cannot be opened. The
// thread that writes it, before it is handed on.
std::unique_ptr<QFile> OpenToRead(const Writing& w);
// The file being written, opened for reading at once (StartBehind's, before
// the copy has ended): it reads the same under any name given later; its
// size says whether it was written whole once SizeOf is known. Null when it
// cannot be opened.
std::unique_ptr<QFile> OpenWhileWritten(const Writing& w);
// The file, opened for reading (buffered, for a reader of the whole
// document) as it stands under its own name now; it reads the same whatever
// name it is given later. Null when it cannot be opened.
std::unique_ptr<QFile> OpenUnderItsName(const Writing& w);
// Whether no copy of the program is still writing the file (never waits).
bool Ended(const Writing& w);
// The size of the file written (every byte of it).
int64_t SizeOf(const Writing& w);

// Puts the file at `from` in place of the one at `to` at once: the file
// replaced goes on a thread of its own (freeing the blocks of a large file
// takes the system tens of milliseconds). False, nothing changed, when it
// cannot be moved.
bool Replace(const QString& from, const QString& to);
// Removes the file at `path`: its name goes at once, its bytes on a thread
// of its own. A name that cannot be set aside is removed here.
void Discard(const QString& path);

// Whether `name` is the name of such a file ("HeldStep-PID-N.tmp"): the
// process that wrote it, and its serial number there.
bool IsStepFileName(const QString& name);
// Removes the files of `folder` named as such steps that this process does
// not hold: a process killed during a drag leaves its step's file behind,
// as large as the drawing, and nothing else would ever remove it. The
// caller holds the folder's lock, so that no other running copy writes
// there. The number of files removed.
int RemoveLooseSteps(const QString& folder);
}  // namespace DrawingAside
