#pragma once
// Writing a user's file whole or not at all, and only where it was meant to
// go. Every byte must have left the program, the system must say it holds
// them (fsync) and the temporary file must be as long as what was written
// before it takes the old file's place; otherwise the old file stays as it
// was and the answer is false.
//
// The target is resolved once: its folder is opened, the entry is looked at
// in that folder without following a link, the temporary file
// ("NAME.XXXXXX", NAME cut short where the whole name would leave no room
// in the folder's limit) is made in that folder, and it is renamed onto that very
// entry. Between the look and the rename the name may have changed (another
// process put a link or a pipe there): the rename then trades places with
// whatever stands there only to see that it is not what was looked at, puts
// it back and refuses, so that nothing but the regular file that was looked
// at (or a free name) is ever replaced.
#include <QByteArray>
#include <QString>
#include <functional>

namespace WholeFile {
// What a writer may write over.
enum class Over {
  // A regular file, or a free name; a link to a regular file counts as the
  // file it names: resolved once, that file is written and the link stays.
  FileOrLinkToOne,
  // Only a regular file of the user's own, or a free name; a link is
  // refused, never followed.
  OwnFileOnly,
};

// Why a save failed.
enum class Failure {
  None,
  Refused,  // what stands at the name is not the writer's to replace, or it changed meanwhile
  Open,     // the folder or the temporary file could not be opened, or the file may not be
            // written (`error` holds errno)
  Write,    // the bytes did not all reach the disk, or the rename failed (`error` holds
            // errno: ENOSPC for bytes the disk did not take)
};

// Told the temporary file's path just before the file is made there (the
// note of a save that may be cut short names it exactly).
using Chosen = std::function<void(const QString& temporary)>;

// Writes `bytes` as the whole file `path`. On failure, `why` and `error`
// (the system's errno for an open or a write that failed, else 0) tell why.
// A file the user may not write (its own mode and owner, as the system
// judges an open for writing) is not replaced: Failure::Open with that
// errno. Nor is a file with no write bit at all, whoever writes (the
// superuser too): Failure::Open with EACCES.
bool Save(const QString& path, const QByteArray& bytes, Over over = Over::FileOrLinkToOne,
          Failure* why = nullptr, int* error = nullptr, const Chosen& chosen = {});
// The same with `bytes` given up: they are let go of (emptied) as soon as
// the system holds them, before the wait for the disk, so that a large file
// written from memory on a thread (an undo step, the recovery copy) is held
// no longer than its copy into the system takes, not while the disk writes.
bool Save(const QString& path, QByteArray&& bytes, Over over = Over::FileOrLinkToOne, Failure* why = nullptr,
          int* error = nullptr, const Chosen& chosen = {});

// Called, when set, once the entry has been looked at the second time and
// just before the temporary file is renamed onto it, with the path as the
// writer resolved it: the tests change the name there.
inline std::function<void(const QString& resolved)> BeforeRename;
}  // namespace WholeFile
