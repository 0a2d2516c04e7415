#include "document/DrawingAside.h"

#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"

#include "document/DocumentFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <exception>
#include <functional>
#include <set>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace DrawingAside {
namespace {
// The files of the steps this process is still writing or holding, by their
// names (the process and a serial number: unique wherever they are); a step
// may end on a thread of its own.
// Never destroyed: a step held by the undo module's own state is let go of
// as the program ends, after the statics made later than it.
struct Held {
  QMutex mutex;
  std::set<QString> files;
};
Held& HeldFiles() {
  static Held* held = new Held;
  return *held;
}
void Hold(const QString& file) {
  Held& held = HeldFiles();
  QMutexLocker lock(&held.mutex);
  held.files.insert(QFileInfo(file).fileName());
}
void LetGo(const QString& file) {
  Held& held = HeldFiles();
  QMutexLocker lock(&held.mutex);
  held.files.erase(QFileInfo(file).fileName());
}
}  // namespace

class Writing {
public:
  Writing(QString file, qint64 size) : file_(std::move(file)), size_(size) {}
  ~Writing() {
    // A copy of the program still writing is stopped before its file goes.
    Stop();
    // Never named (nothing moved, or the step was forgotten): the file goes.
    if (!taken_.exchange(true)) QFile::remove(file_);
    LetGo(file_);
  }
  Writing(const Writing&) = delete;
  Writing& operator=(const Writing&) = delete;

  // The file is written by the copy of the program `pid`.
  void WrittenBy(pid_t pid) { writer_ = pid; }

  qint64 Size() const {
    WriterEnded();
    return size_;
  }
  const QString& File() const { return file_; }

  // Whether the disk holds every byte: a delayed allocation can still fail
  // when the data goes to the disk; fsync is where the system says so, and
  // the size says whether every byte is there. A second call finds the
  // data on the disk already and returns at once.
  bool Whole() const {
    if (!WriterEnded()) return false;
    const QByteArray native = QFile::encodeName(file_);
    bool whole = false;
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      struct stat st {};
      whole = ::fsync(fd) == 0 && ::fstat(fd, &st) == 0 && st.st_size == size_;
      ::close(fd);
    }
    return whole;
  }

  bool MoveTo(const QString& path) {
    if (taken_.exchange(true)) return false;
    // The step takes its name at once, whatever stood there (a rename
    // within one folder replaces it whole).
    if (!Whole() || std::rename(QFile::encodeName(file_).constData(), QFile::encodeName(path).constData()) != 0) {
      QFile::remove(file_);
      return false;
    }
    return true;
  }

private:
  // Waits for the copy of the program writing the file, if one does: true
  // when it wrote the file whole (its size is then known), or when there is
  // none. Any thread; the copy is waited for once.
  bool WriterEnded() const {
    const std::lock_guard<std::mutex> lock(writerMutex_);
    if (writer_ <= 0) return writerWhole_;
    constexpr qint64 kLimitMs = 60000;
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    unsigned long pause = 1;
    for (;;) {
      const pid_t ended = ::waitpid(writer_, &status, WNOHANG);
      if (ended == writer_) break;
      if (ended < 0 && errno != EINTR) {
        // Nothing to wait for (reaped elsewhere): nothing vouches for the file.
        status = -1;
        break;
      }
      if (clock.hasExpired(kLimitMs)) {
        // Stuck (what it waits for was held by a thread it does not have):
        // stopped, and the file does not count.
        ::kill(writer_, SIGKILL);
        while (::waitpid(writer_, &status, 0) < 0 && errno == EINTR) {
        }
        status = -1;
        break;
      }
      QThread::msleep(pause);
      pause = std::min(pause * 2, 20ul);
    }
    writer_ = 0;
    writerWhole_ = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (writerWhole_) {
      struct stat st {};
      writerWhole_ = ::stat(QFile::encodeName(file_).constData(), &st) == 0;
      size_ = writerWhole_ ? st.st_size : 0;
    }
    return writerWhole_;
  }
  // Stops the copy of the program writing the file, if one still does.
  void Stop() {
    const std::lock_guard<std::mutex> lock(writerMutex_);
    if (writer_ <= 0) return;
    ::kill(writer_, SIGKILL);
    int status = 0;
    while (::waitpid(writer_, &status, 0) < 0 && errno == EINTR) {
    }
    writer_ = 0;
    writerWhole_ = false;
  }

  QString file_;
  mutable qint64 size_;
  std::atomic<bool> taken_{false};
  mutable std::mutex writerMutex_;
  mutable pid_t writer_ = 0;
  mutable bool writerWhole_ = true;
};

namespace {
// A name of its own in the folder of `path`, as a step's file is named: a
// sweep of the folder after a crash removes what was left under it.
std::atomic<int>& Serial() {
  static std::atomic<int> serial{0};
  return serial;
}
QString StepFileName(const QString& folder) {
  return QDir(folder).filePath(QStringLiteral("HeldStep-%1-%2.tmp").arg(QCoreApplication::applicationPid()).arg(++Serial()));
}
// Below this size a file is removed at once: its blocks are soon freed.
constexpr qint64 kRemovedBehindFrom = qint64{8} << 20;

void RemoveOnAThread(const QByteArray& native) {
  try {
    std::thread([native] { ::unlink(native.constData()); }).detach();
  } catch (const std::exception&) {
    ::unlink(native.constData());
  }
}
}  // namespace

bool Replace(const QString& from, const QString& to) {
  const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
  // Exchanged, the file replaced is still there under `from`, and leaves
  // under a name of its own.
  if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE) == 0) {
    Discard(from);
    return true;
  }
  return std::rename(source.constData(), target.constData()) == 0;
}

void Discard(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  const QFileInfo info(path);
  if (info.size() < kRemovedBehindFrom) {
    ::unlink(native.constData());
    return;
  }
  const QByteArray aside = QFile::encodeName(StepFileName(info.absolutePath()));
  if (std::rename(native.constData(), aside.constData()) != 0) {
    ::unlink(native.constData());
    return;
  }
  RemoveOnAThread(aside);
}

std::shared_ptr<Writing> StartWith(const QString& folder, const std::function<bool(QFile&)>& write) {
  if (folder.isEmpty() || !QDir(folder).exists()) return nullptr;
  // One name per file: nothing another step would take for its own, and
  // not a name the snapshots or the recovery look for, should the program
  // stop before the step is named.
  const QString name = StepFileName(folder);
  QFile file(name);
  // Held from before its first byte: a sweep of the folder meanwhile leaves
  // it.
  Hold(name);
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    LetGo(name);
    return nullptr;
  }
  bool written = false;
  try {
    written = write(file) && file.flush() && file.error() == QFileDevice::NoError;
  } catch (const std::exception&) {
  }
  // What the file holds, whether written through the file or its handle.
  struct stat st {};
  const qint64 size = ::fstat(file.handle(), &st) == 0 ? qint64{st.st_size} : -1;
  file.close();
  if (!written || size < 0 || file.error() != QFileDevice::NoError) {
    QFile::remove(name);
    LetGo(name);
    return nullptr;
  }
  try {
    return std::make_shared<Writing>(name, size);
  } catch (const std::bad_alloc&) {
    QFile::remove(name);
    LetGo(name);
    return nullptr;
  }
}

#if defined(__SANITIZE_THREAD__)
#define QUILLORA_ASIDE_THREAD_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QUILLORA_ASIDE_THREAD_CHECKED 1
#endif
#endif

namespace {
// Whether the drawing is large enough for a copy of the program to write it.
bool WorthWritingBehind() {
#if defined(QUILLORA_ASIDE_THREAD_CHECKED)
  // The thread checker does not follow a fork of a program with threads.
  return false;
#else
  static const bool off = qEnvironmentVariableIsSet("QUILLORA_WRITE_BEHIND") &&
                          qEnvironmentVariableIntValue("QUILLORA_WRITE_BEHIND") == 0;
  if (off) return false;
  int64_t slotsHeld = 0;
  for (const auto& L : LayerModule::Layers)
    if (L)
      slotsHeld += static_cast<int64_t>(L->Points.size() + L->Segments.size() + L->Circles.size() + L->Ellipses.size() +
                                    L->Beziers.size() + L->Polygones.size() + L->PolyBeziers.size() + L->Groups.size());
  return slotsHeld >= kBehindFromSlots;
#endif
}

// What the copy of the program does: writes the drawing into `fd`, has it
// on the disk, checks that every byte is there, and ends without running
// anything of the program's own end (its files, its windows). Never returns.
[[noreturn]] void WriteInTheCopy(int fd) {
  int code = 1;
  try {
    TLayer::QuietWrites = true;
    QFile file;
    if (file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
      DocumentFile::Write(file);
      if (file.flush() && file.error() == QFileDevice::NoError) {
        const qint64 written = file.pos();
        struct stat st {};
        if (::fsync(fd) == 0 && ::fstat(fd, &st) == 0 && st.st_size == written) code = 0;
      }
    }
  } catch (...) {
  }
  ::_exit(code);
}
}  // namespace

std::shared_ptr<Writing> StartBehind(const QString& folder) {
  if (folder.isEmpty() || !WorthWritingBehind() || !QDir(folder).exists()) return nullptr;
  const QString name = StepFileName(folder);
  Hold(name);
  const QByteArray native = QFile::encodeName(name);
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    LetGo(name);
    return nullptr;
  }
  std::shared_ptr<Writing> w;
  try {
    // Made before the copy: nothing can fail here once it runs.
    w = std::make_shared<Writing>(name, 0);
  } catch (const std::bad_alloc&) {
    ::close(fd);
    ::unlink(native.constData());
    LetGo(name);
    return nullptr;
  }
  const pid_t pid = ::fork();
  if (pid == 0) WriteInTheCopy(fd);
  ::close(fd);
  // No copy could be made: the file goes with `w`.
  if (pid < 0) return nullptr;
  w->WrittenBy(pid);
  return w;
}

std::shared_ptr<Writing> Start(const QString& folder) {
  // Written for the undo step alone: the layers' journals stay as they are.
  struct Quiet {
    Quiet() { TLayer::QuietWrites = true; }
    ~Quiet() { TLayer::QuietWrites = false; }
  } quiet;
  return StartWith(folder, [](QFile& file) {
    DocumentFile::Write(file);
    return true;
  });
}

std::unique_ptr<QFile> OpenToRead(const Writing& w) {
  auto file = std::make_unique<QFile>(w.File());
  if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered) || file->size() != w.Size()) return nullptr;
  return file;
}

bool IsStepFileName(const QString& name) {
  static const QRegularExpression pattern(QStringLiteral("^HeldStep-[0-9]+-[0-9]+\\.tmp$"));
  return pattern.match(name).hasMatch();
}

int RemoveLooseSteps(const QString& folder) {
  if (folder.isEmpty()) return 0;
  const QDir dir(folder);
  int removed = 0;
  // A link of that name goes itself, never what it reaches; a folder stays.
  for (const QString& name : dir.entryList({QStringLiteral("HeldStep-*.tmp")}, QDir::Files | QDir::System | QDir::Hidden)) {
    if (!IsStepFileName(name)) continue;
    const QString path = dir.filePath(name);
    {
      Held& held = HeldFiles();
      QMutexLocker lock(&held.mutex);
      if (held.files.count(name)) continue;
    }
    if (QFile::remove(path)) ++removed;
  }
  return removed;
}

bool MoveTo(Writing& w, const QString& path) { return w.MoveTo(path); }

int64_t SizeOf(const Writing& w) { return w.Size(); }

bool OnTheDisk(const Writing& w) { return w.Whole(); }
}  // namespace DrawingAside
