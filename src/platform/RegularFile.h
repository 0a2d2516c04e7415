#pragma once
// Opening a file the program reads (preferences, the update source, a
// picture) so that nothing but a regular file of a sane size is read: a pipe
// would keep the open or the read waiting for ever, a device would hand out
// bytes without end. The path is opened without blocking and then looked at
// through the open descriptor itself, so that what is read is what was
// checked.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>

namespace RegularFile {
enum class Refusal {
  None,
  Missing,     // nothing at the path
  NotRegular,  // a folder, a pipe, a device, a socket
  TooLarge,    // larger than the reader's limit
  Unreadable,  // no right to read it, or a read that failed
};

// Opens `file` read-only on the regular file at `path` when it holds at most
// `maxBytes` bytes; otherwise leaves `file` closed, says why in `why` and
// answers false. A link is followed: what counts is the file it reaches.
bool Open(QFile& file, const QString& path, qint64 maxBytes, Refusal* why = nullptr);
// The whole content of that file, or nothing (with the reason in `why`).
std::optional<QByteArray> Read(const QString& path, qint64 maxBytes, Refusal* why = nullptr);
}  // namespace RegularFile
