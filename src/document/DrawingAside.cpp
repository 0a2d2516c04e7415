#include "document/DrawingAside.h"

#include "document/DocumentFile.h"
#include "platform/ParallelFor.h"
#include "platform/Shell.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#if defined(__linux__)
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#define QUILLORA_DRAWING_ASIDE 1
#endif

namespace DrawingAside {
namespace {
// Writing the drawing of 100,000 elements takes well under a second; a copy
// still at it after this long is stuck (or its disk is), and Undo would
// otherwise wait for it.
constexpr std::chrono::milliseconds kLongest{30000};
std::atomic<long long> longestForTests{0};
std::atomic<Testing::Work> workForTests{nullptr};

#ifdef QUILLORA_DRAWING_ASIDE
// Writes `bytes` to a new file at `path` and has them on the disk; false,
// with the file removed, when any of them could not be written. The
// system's own calls only.
bool WriteWhole(const char* path, const char* data, qsizetype size) {
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  qsizetype left = size;
  while (left > 0) {
    const ssize_t n = ::write(fd, data, static_cast<size_t>(std::min<qsizetype>(left, qsizetype{1} << 24)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    data += n;
    left -= n;
  }
  // As the safe writer of the program's files: on the disk before it
  // counts, where the file system can say so.
  const bool whole = left == 0;
  if (whole) ::fsync(fd);
  if (::close(fd) != 0 || !whole) {
    ::unlink(path);
    return false;
  }
  return true;
}

// Whether another thread of the program may be in the midst of work that
// takes locks (painting takes the graphics library's, fonts' and Qt's):
// a copy is made only when none is. The model's pools start work only from
// this thread, and wait for it before they return, but for work left to run
// meanwhile (Parallel::Later).
bool OthersAtWork() {
  return Parallel::Pool().activeThreadCount() > 0 || QThreadPool::globalInstance()->activeThreadCount() > 0;
}

// What the copy runs: the drawing's records into a buffer, the buffer into
// `part`, and, once it is whole on the disk, `part` named `ready`. Its exit
// status says whether it did.
[[noreturn]] void InTheCopy(const char* part, const char* ready) {
  // No handler the program installed runs here: a signal's handler would run
  // the program's code, and the window is not the copy's.
  sigset_t all;
  sigfillset(&all);
  ::sigprocmask(SIG_SETMASK, &all, nullptr);
  // Whatever the writing would tell the user is not told from here.
  ShellModule::Install(nullptr);
  bool written = false;
  if (const Testing::Work work = workForTests.load()) {
    written = work(part);
  } else {
    try {
      // The records go through the program's stream into a QByteArray: plain
      // memory and the allocator, no lock, no event, no other thread.
      const QByteArray bytes = DocumentFile::ToBytes();
      written = WriteWhole(part, bytes.constData(), bytes.size());
    } catch (...) {
    }
  }
  if (written && ::rename(part, ready) != 0) {
    ::unlink(part);
    written = false;
  }
  ::_exit(written ? 0 : 1);
}
#endif
}  // namespace

std::chrono::milliseconds Longest() {
  const long long t = longestForTests.load();
  return t > 0 ? std::chrono::milliseconds(t) : kLongest;
}

void Testing::SetWork(Work work) { workForTests = work; }
void Testing::SetLongest(std::chrono::milliseconds longest) { longestForTests = longest.count(); }

class Writing {
public:
  explicit Writing(QString file) : file_(std::move(file)), part_(file_ + QStringLiteral(".part")) {}
  ~Writing() {
    // Never handed over (nothing moved, or the step was forgotten): the
    // copy is stopped and its files go.
    if (!taken_.exchange(true)) {
      Stop();
      QFile::remove(part_);
      QFile::remove(file_);
    }
  }
  Writing(const Writing&) = delete;
  Writing& operator=(const Writing&) = delete;

  // The copy that writes the file, once it is made.
  void Adopt(long pid) { pid_ = pid; }

  bool MoveTo(const QString& path) {
    if (taken_.exchange(true)) return false;
    // The copy names its file only once it is whole on the disk: a copy
    // that ended without (it failed, was stopped, or another part of the
    // program collected its end) wrote no step.
    const bool ended = Wait();
    QFile::remove(part_);
    if (!ended || !QFile::exists(file_)) {
      QFile::remove(file_);
      return false;
    }
    // The step takes its name at once, whatever stood there (a rename
    // within one folder replaces it whole).
    if (std::rename(QFile::encodeName(file_).constData(), QFile::encodeName(path).constData()) != 0) {
      QFile::remove(file_);
      return false;
    }
    return true;
  }

private:
  // Whether the copy ended well (or ended unseen: the file tells then). A
  // copy that has not ended after Longest() is taken for stuck and stopped:
  // the step is then one that could not be written, never a wait without
  // end.
  bool Wait() {
#ifdef QUILLORA_DRAWING_ASIDE
    if (pid_ <= 0) return false;
    const auto until = std::chrono::steady_clock::now() + Longest();
    auto pause = std::chrono::microseconds(200);
    for (;;) {
      int status = 0;
      const pid_t r = ::waitpid(static_cast<pid_t>(pid_), &status, WNOHANG);
      if (r == static_cast<pid_t>(pid_)) {
        stopped_ = true;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
      }
      // Collected elsewhere: its number may be another's now.
      if (r < 0 && errno == ECHILD) {
        stopped_ = true;
        return true;
      }
      if (r < 0 && errno != EINTR) return false;
      if (std::chrono::steady_clock::now() > until) {
        Stop();
        return false;
      }
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, std::chrono::microseconds(20000));
    }
#else
    return false;
#endif
  }
  void Stop() {
#ifdef QUILLORA_DRAWING_ASIDE
    if (stopped_ || pid_ <= 0) return;
    stopped_ = true;
    ::kill(static_cast<pid_t>(pid_), SIGKILL);
    int status = 0;
    while (::waitpid(static_cast<pid_t>(pid_), &status, 0) < 0 && errno == EINTR) {
    }
#endif
  }

  long pid_ = -1;
  QString file_, part_;
  std::atomic<bool> taken_{false};
  // Ended and collected (or stopped): never signalled again.
  bool stopped_ = false;
};

bool Available() {
#ifdef QUILLORA_DRAWING_ASIDE
  return true;
#else
  return false;
#endif
}

std::shared_ptr<Writing> Start(const QString& folder) {
#ifdef QUILLORA_DRAWING_ASIDE
  if (folder.isEmpty() || !QDir(folder).exists() || OthersAtWork()) return nullptr;
  // One name per copy: a copy stopped while it wrote leaves nothing another
  // would take for its own. Not a name the snapshots or the recovery look
  // for, should the program stop before the step is named.
  static int serial = 0;
  const QString file = QDir(folder).filePath(QStringLiteral("HeldStep-%1-%2.tmp").arg(::getpid()).arg(++serial));
  // Everything the copy needs is made before it is: it allocates nothing
  // it does not have to.
  const QByteArray ready = QFile::encodeName(file);
  const QByteArray part = ready + ".part";
  auto writing = std::make_shared<Writing>(file);
  const pid_t pid = ::fork();
  if (pid < 0) return nullptr;
  if (pid == 0) InTheCopy(part.constData(), ready.constData());
  writing->Adopt(long{pid});
  return writing;
#else
  (void)folder;
  return nullptr;
#endif
}

bool MoveTo(Writing& w, const QString& path) { return w.MoveTo(path); }
}  // namespace DrawingAside
