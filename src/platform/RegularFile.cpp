#include "platform/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
void Tell(RegularFile::Refusal* why, RegularFile::Refusal reason) {
  if (why) *why = reason;
}
}  // namespace

bool RegularFile::Open(QFile& file, const QString& path, qint64 maxBytes, Refusal* why) {
  Tell(why, Refusal::None);
  if (file.isOpen()) file.close();
  const QByteArray native = QFile::encodeName(path);
  if (native.isEmpty()) {
    Tell(why, Refusal::Missing);
    return false;
  }
  // O_NONBLOCK: opening a pipe with no writer returns at once instead of
  // waiting for one; the descriptor then shows what the path really is.
  const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    Tell(why, errno == ENOENT || errno == ENOTDIR ? Refusal::Missing : Refusal::Unreadable);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    Tell(why, Refusal::NotRegular);
    return false;
  }
  if (st.st_size > maxBytes) {
    ::close(fd);
    Tell(why, Refusal::TooLarge);
    return false;
  }
  // Reads of a regular file never wait; the flag goes back to the usual for
  // whatever reads it through Qt.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    Tell(why, Refusal::Unreadable);
    return false;
  }
  return true;
}

std::optional<QByteArray> RegularFile::Read(const QString& path, qint64 maxBytes, Refusal* why) {
  QFile file;
  if (!Open(file, path, maxBytes, why)) return std::nullopt;
  // The file may have grown since it was looked at: one byte more than the
  // limit tells.
  QByteArray bytes = file.read(maxBytes + 1);
  if (file.error() != QFileDevice::NoError) {
    Tell(why, Refusal::Unreadable);
    return std::nullopt;
  }
  if (bytes.size() > maxBytes) {
    Tell(why, Refusal::TooLarge);
    return std::nullopt;
  }
  return bytes;
}
