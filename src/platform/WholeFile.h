#pragma once
// Writing a user's file whole or not at all. QSaveFile alone is not enough:
// Qt 6.4's commit() lets through a short file whose last buffered write
// failed (a full disk, a file-size limit), and the old file is then replaced
// by a cut or empty one. Here every byte must have left the buffer, the
// system must say it holds them (fsync) and the temporary file must be as
// long as what was written before it takes the old file's place; otherwise
// the old file stays as it was and the answer is false.
#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace WholeFile {
// Whether a writer may put a file at `path`: nothing stands there yet, or a
// regular file does (itself or reached through links). A pipe, a device, a
// folder, a socket, or a link to any of these or to nothing is not a file
// to replace: the save would put a regular file in the node's place, or
// where the link points. Every writer below refuses those and leaves them.
bool Replaceable(const QString& path);
// Writes `bytes` into `file` (a QSaveFile already open for writing), checks
// them and commits; on any failure, or when the file's name is not
// Replaceable, cancels. `file.error()` then tells why
// (a write error when the bytes did not all arrive).
bool Commit(QSaveFile& file, const QByteArray& bytes);
// Opens a QSaveFile on `path` and does the same.
bool Save(const QString& path, const QByteArray& bytes);
// The same with `bytes` given up: they are let go of (emptied) as soon as
// the system holds them, before the wait for the disk, so that a large file
// written from memory on a thread (an undo step, the recovery copy) is held
// no longer than its copy into the system takes, not while the disk writes.
bool Save(const QString& path, QByteArray&& bytes);
}  // namespace WholeFile
