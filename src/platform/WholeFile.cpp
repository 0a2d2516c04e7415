#include "platform/WholeFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {
// True when the bytes written to `file` are all in the file as the system
// holds it.
bool Arrived(QSaveFile& file, qint64 expected) {
  if (!file.flush() || file.error() != QFileDevice::NoError) return false;
  const int fd = file.handle();
  if (fd < 0) return false;
  // A delayed allocation can still fail when the data goes to the disk;
  // fsync is where the system says so.
  if (::fsync(fd) != 0) return false;
  struct stat st {};
  return ::fstat(fd, &st) == 0 && st.st_size == expected;
}

// Replaces the file by what was written to `file` when all `size` bytes
// were written and reached the disk; otherwise leaves it as it was.
bool Conclude(QSaveFile& file, bool written, qint64 size) {
  if (!written || !Arrived(file, size)) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}
}  // namespace

bool WholeFile::Commit(QSaveFile& file, const QByteArray& bytes) {
  if (!file.isOpen()) return false;
  return Conclude(file, file.write(bytes) == bytes.size(), bytes.size());
}

bool WholeFile::Save(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  return Commit(file, bytes);
}

bool WholeFile::Save(const QString& path, QByteArray&& bytes) {
  QByteArray held = std::exchange(bytes, QByteArray());
  QSaveFile file(path);
  // Unbuffered: the bytes go to the system from where they are, not through
  // a copy in the file's buffer.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  const qint64 size = held.size();
  const bool written = file.write(held) == size;
  held = QByteArray();
  return Conclude(file, written, size);
}
