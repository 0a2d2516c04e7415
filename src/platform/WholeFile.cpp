#include "platform/WholeFile.h"

#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

bool WholeFile::Replaceable(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  struct stat st {};
  // Nothing there, or a name the system refuses to look at: the open says
  // why, as it always has.
  if (native.isEmpty() || ::lstat(native.constData(), &st) != 0) return true;
  if (S_ISREG(st.st_mode)) return true;
  // A link counts for what it reaches; one that reaches nothing (or loops)
  // would make a file wherever it points.
  return S_ISLNK(st.st_mode) && ::stat(native.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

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
  // Looked at again just before the temporary file takes the name: what
  // stands there may have changed while the bytes were written.
  if (!written || !Arrived(file, size) || !WholeFile::Replaceable(file.fileName())) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}
}  // namespace

bool WholeFile::Commit(QSaveFile& file, const QByteArray& bytes) {
  if (!file.isOpen()) return false;
  if (!Replaceable(file.fileName())) {
    file.cancelWriting();
    return false;
  }
  return Conclude(file, file.write(bytes) == bytes.size(), bytes.size());
}

bool WholeFile::Save(const QString& path, const QByteArray& bytes) {
  if (!Replaceable(path)) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  return Commit(file, bytes);
}

bool WholeFile::Save(const QString& path, QByteArray&& bytes) {
  QByteArray held = std::exchange(bytes, QByteArray());
  if (!Replaceable(path)) return false;
  QSaveFile file(path);
  // Unbuffered: the bytes go to the system from where they are, not through
  // a copy in the file's buffer.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  const qint64 size = held.size();
  const bool written = file.write(held) == size;
  held = QByteArray();
  return Conclude(file, written, size);
}
