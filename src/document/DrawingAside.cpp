#include "document/DrawingAside.h"

#include "document/DocumentFile.h"
#include "platform/Shell.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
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
#ifdef QUILLORA_DRAWING_ASIDE
// Writing the drawing of 100,000 elements takes a second or two; a copy
// still at it after this long will not end.
constexpr std::chrono::seconds kLongest{120};

// Writes `bytes` to a new file at `path` and has them on the disk; false,
// with the file removed, when any of them could not be written.
bool WriteWhole(const char* path, const QByteArray& bytes) {
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const char* p = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, static_cast<size_t>(std::min<qsizetype>(left, qsizetype{1} << 24)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    p += n;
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
#endif
}  // namespace

class Writing {
public:
  Writing(long pid, QString file) : pid_(pid), file_(std::move(file)) {}
  ~Writing() {
    // Never handed over (nothing moved, or the step was forgotten): the
    // copy is stopped and its file goes.
    if (!taken_.exchange(true)) {
      Stop();
      QFile::remove(file_);
    }
  }
  Writing(const Writing&) = delete;
  Writing& operator=(const Writing&) = delete;

  bool MoveTo(const QString& path) {
    if (taken_.exchange(true)) return false;
    const bool written = Wait();
    if (!written) {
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
  // Whether the copy wrote its file whole and ended well. A copy that has
  // not ended after kLongest is taken for stuck and stopped: the step is
  // then one that could not be written, never a wait without end.
  bool Wait() {
#ifdef QUILLORA_DRAWING_ASIDE
    const auto until = std::chrono::steady_clock::now() + kLongest;
    auto pause = std::chrono::microseconds(200);
    for (;;) {
      int status = 0;
      const pid_t r = ::waitpid(static_cast<pid_t>(pid_), &status, WNOHANG);
      if (r == static_cast<pid_t>(pid_)) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
      if (r < 0 && errno != EINTR) return false;
      if (std::chrono::steady_clock::now() > until) {
        ::kill(static_cast<pid_t>(pid_), SIGKILL);
        while (::waitpid(static_cast<pid_t>(pid_), &status, 0) < 0 && errno == EINTR) {
        }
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
    ::kill(static_cast<pid_t>(pid_), SIGKILL);
    Wait();
#endif
  }

  long pid_;
  QString file_;
  std::atomic<bool> taken_{false};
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
  if (folder.isEmpty() || !QDir(folder).exists()) return nullptr;
  // One name per copy: a copy stopped while it wrote leaves nothing another
  // would take for its own. Not a name the snapshots or the recovery look
  // for, should the program stop before the step is named.
  static int serial = 0;
  const QString file =
      QDir(folder).filePath(QStringLiteral("HeldStep-%1-%2.tmp").arg(::getpid()).arg(++serial));
  const QByteArray name = QFile::encodeName(file);
  const pid_t pid = ::fork();
  if (pid < 0) return nullptr;
  if (pid == 0) {
    // The copy: only this thread runs in it, and it shares nothing with the
    // program but the files. It writes and ends without running anything
    // the program set up for its own end. Whatever the writing would tell
    // the user is not told from here: the window belongs to the program.
    // The file is written with the system's own calls: the program's other
    // threads are not in the copy, and a lock one of them held when it was
    // made stays held there.
    int code = 1;
    try {
      static HeadlessShell quiet;
      ShellModule::Install(&quiet);
      code = WriteWhole(name.constData(), DocumentFile::ToBytes()) ? 0 : 1;
    } catch (...) {
    }
    ::_exit(code);
  }
  return std::make_shared<Writing>(long{pid}, file);
#else
  (void)folder;
  return nullptr;
#endif
}

bool MoveTo(Writing& w, const QString& path) { return w.MoveTo(path); }
}  // namespace DrawingAside
