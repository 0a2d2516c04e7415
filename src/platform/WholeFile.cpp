#include "platform/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {
using WholeFile::Failure;

// A descriptor closed when it goes.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
};

// The target once resolved: its folder's path and its name in it.
struct Target {
  QByteArray folder, name;
};

// What stood at the entry when it was looked at.
struct Seen {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  mode_t mode = 0;
};

// Splits `native` (an absolute path) into its folder and its name.
bool Split(const QByteArray& native, Target& target) {
  const qsizetype slash = native.lastIndexOf('/');
  if (slash < 0 || slash + 1 >= native.size()) return false;
  target.folder = slash == 0 ? QByteArray("/") : native.left(slash);
  target.name = native.mid(slash + 1);
  return target.name != "." && target.name != "..";
}

// The folder and the name the writer works on: the path's own, or for a
// link to a regular file (where links are followed) the file it names,
// resolved here once and for all.
Failure Resolve(const QString& path, WholeFile::Over over, Target& target) {
  if (path.isEmpty()) return Failure::Open;
  const QByteArray native = QFile::encodeName(QFileInfo(path).absoluteFilePath());
  struct stat st {};
  if (::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (over == WholeFile::Over::OwnFileOnly) return Failure::Refused;
    char real[PATH_MAX];
    // A link to nothing, or one that loops, is no file to write.
    if (!::realpath(native.constData(), real)) return Failure::Refused;
    return Split(QByteArray(real), target) ? Failure::None : Failure::Refused;
  }
  return Split(native, target) ? Failure::None : Failure::Open;
}

// Looks at `name` in the folder `dir` without following a link: a free
// name or a regular file (the user's own where asked) may be written over.
Failure Look(int dir, const QByteArray& name, WholeFile::Over over, Seen& seen) {
  struct stat st {};
  if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) return Failure::Open;
    seen = Seen{};
    return Failure::None;
  }
  if (!S_ISREG(st.st_mode)) return Failure::Refused;
  if (over == WholeFile::Over::OwnFileOnly && st.st_uid != ::geteuid()) return Failure::Refused;
  // The rename needs only the folder's permission: the file's own (its mode,
  // its owner, a read-only filesystem) is asked of the system as an open
  // for writing would be, with the process's effective rights. A user's
  // read-only document stays as it is. (The entry was just seen to be a
  // regular file; should it change meanwhile, the rename sees it.)
  const bool sameIds = ::getuid() == ::geteuid() && ::getgid() == ::getegid();
  if (::faccessat(dir, name.constData(), W_OK, sameIds ? 0 : AT_EACCESS) != 0) return Failure::Open;
  // A file whose every write bit is off was made read-only by its owner: the
  // superuser, whom the system lets write it, leaves it as well.
  if ((st.st_mode & 0222) == 0) {
    errno = EACCES;
    return Failure::Open;
  }
  seen = Seen{true, st.st_dev, st.st_ino, st.st_mode};
  return Failure::None;
}

bool SameAsSeen(int dir, const QByteArray& name, const Seen& seen) {
  struct stat st {};
  if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return !seen.exists && errno == ENOENT;
  return seen.exists && S_ISREG(st.st_mode) && st.st_dev == seen.dev && st.st_ino == seen.ino;
}

// The part of the target's name its temporary name begins with: the whole
// name, or for a name too long to take seven more bytes in this folder, as
// much of it as leaves room (cut between two characters).
QByteArray TemporaryStem(int dir, const QByteArray& name) {
  long longest = ::fpathconf(dir, _PC_NAME_MAX);
  if (longest <= 0) longest = NAME_MAX;
  const qsizetype room = static_cast<qsizetype>(longest) - 7;
  if (name.size() <= room) return name;
  qsizetype cut = std::max<qsizetype>(room, 1);
  while (cut > 1 && (static_cast<unsigned char>(name.at(cut)) & 0xC0) == 0x80) --cut;
  return name.left(cut);
}

// A temporary file of its own beside the target: the target's name (cut
// short enough), a dot and six letters or digits, made new (never through
// a link). `chosen`, when set, hears the name before the file is made.
int MakeTemporary(int dir, const QByteArray& name, QByteArray& temporary, const Target& target,
                  const WholeFile::Chosen& chosen) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  const QByteArray stem = TemporaryStem(dir, name);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = stem + '.';
    for (int k = 0; k < 6; ++k) temporary += kLetters[QRandomGenerator::global()->bounded(62)];
    // A name that stands already is passed over before anyone is told of it.
    struct stat st {};
    if (::fstatat(dir, temporary.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) continue;
    if (chosen) chosen(QFile::decodeName(target.folder + '/' + temporary));
    const int fd = ::openat(dir, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool WriteAll(int fd, const char* data, qint64 size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, static_cast<size_t>(std::min<qint64>(size, qint64{1} << 30)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // Nothing taken and no error said: no room left.
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    data += n;
    size -= n;
  }
  return true;
}

// True when the bytes written to `fd` are all in the file as the system
// holds it.
bool Arrived(int fd, qint64 expected) {
  // A delayed allocation can still fail when the data goes to the disk;
  // fsync is where the system says so.
  if (::fsync(fd) != 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  if (st.st_size == expected) return true;
  // Bytes the system took and then lost on the way to the disk.
  errno = ENOSPC;
  return false;
}

bool Unsupported(int e) { return e == EINVAL || e == ENOSYS || e == ENOTSUP; }

// Renames `temporary` onto `name` in `dir` when the entry is still what was
// seen; otherwise leaves the entry as it is and refuses.
Failure PutInPlace(int dir, const QByteArray& temporary, const QByteArray& name, const Seen& seen,
                   const Target& target) {
  if (!SameAsSeen(dir, name, seen)) return Failure::Refused;
  if (WholeFile::BeforeRename)
    WholeFile::BeforeRename(QFile::decodeName(target.folder + '/' + target.name));
  if (!seen.exists) {
    // A free name stays the writer's only while nothing takes it.
    if (::renameat2(dir, temporary.constData(), dir, name.constData(), RENAME_NOREPLACE) == 0) return Failure::None;
    if (errno == EEXIST) return Failure::Refused;
    if (!Unsupported(errno)) return Failure::Write;
  } else {
    // The two entries trade places in one step; what came out must be the
    // file that was looked at, else it goes back where it stood.
    if (::renameat2(dir, temporary.constData(), dir, name.constData(), RENAME_EXCHANGE) == 0) {
      if (SameAsSeen(dir, temporary, seen)) {
        ::unlinkat(dir, temporary.constData(), 0);
        return Failure::None;
      }
      // Put back; should that fail, neither entry is removed.
      if (::renameat2(dir, temporary.constData(), dir, name.constData(), RENAME_EXCHANGE) != 0)
        return Failure::Write;
      return Failure::Refused;
    }
    if (errno == ENOENT) return Failure::Refused;
    if (!Unsupported(errno)) return Failure::Write;
  }
  // A filesystem that trades no entries: the name was looked at again just
  // above, and the rename goes straight after.
  if (!SameAsSeen(dir, name, seen)) return Failure::Refused;
  return ::renameat(dir, temporary.constData(), dir, name.constData()) == 0 ? Failure::None : Failure::Write;
}

// Removes the temporary name when it still holds the writer's own file
// (`ours`): should the put-back above have failed, what stands there is not
// the writer's to remove.
void RemoveOwn(int dir, const QByteArray& temporary, const Seen& ours) {
  if (SameAsSeen(dir, temporary, ours)) ::unlinkat(dir, temporary.constData(), 0);
}

template <typename Bytes, typename Written>
bool SaveResolved(const QString& path, Bytes&& bytes, WholeFile::Over over, Failure* why, int* error,
                  const WholeFile::Chosen& chosen, Written written) {
  Failure failure = Failure::None;
  int code = 0;
  auto fail = [&](Failure f) {
    if (why) *why = f;
    if (error) *error = f == Failure::Open || f == Failure::Write ? code : 0;
    return false;
  };
  if (why) *why = Failure::None;
  if (error) *error = 0;
  Target target;
  if ((failure = Resolve(path, over, target)) != Failure::None) {
    code = ENOENT;
    return fail(failure);
  }
  const Fd dir(::open(target.folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.fd < 0) {
    code = errno;
    return fail(Failure::Open);
  }
  Seen seen;
  if ((failure = Look(dir.fd, target.name, over, seen)) != Failure::None) {
    code = errno;
    return fail(failure);
  }
  QByteArray temporary;
  Fd file(MakeTemporary(dir.fd, target.name, temporary, target, chosen));
  if (file.fd < 0) {
    code = errno;
    return fail(Failure::Open);
  }
  Seen ours;
  {
    struct stat st {};
    if (::fstat(file.fd, &st) == 0) ours = Seen{true, st.st_dev, st.st_ino, st.st_mode};
  }
  // The new file keeps the permissions of the one it replaces.
  if (seen.exists) ::fchmod(file.fd, seen.mode & 07777);
  const qint64 size = bytes.size();
  bool whole = WriteAll(file.fd, bytes.constData(), size);
  if (!whole) code = errno;
  written(bytes);
  whole = whole && Arrived(file.fd, size);
  if (!whole && code == 0) code = errno;
  ::close(std::exchange(file.fd, -1));
  if (whole) {
    failure = PutInPlace(dir.fd, temporary, target.name, seen, target);
    if (failure == Failure::None) return true;
    code = errno;
  } else {
    failure = Failure::Write;
  }
  RemoveOwn(dir.fd, temporary, ours);
  return fail(failure);
}
}  // namespace

bool WholeFile::Save(const QString& path, const QByteArray& bytes, Over over, Failure* why, int* error,
                     const Chosen& chosen) {
  return SaveResolved(path, bytes, over, why, error, chosen, [](const QByteArray&) {});
}

bool WholeFile::Save(const QString& path, QByteArray&& bytes, Over over, Failure* why, int* error,
                     const Chosen& chosen) {
  QByteArray held = std::exchange(bytes, QByteArray());
  return SaveResolved(path, held, over, why, error, chosen, [](QByteArray& b) { b = QByteArray(); });
}
