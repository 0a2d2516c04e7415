#include "document/DrawingAside.h"

#include "document/DocumentFile.h"
#include "platform/Shell.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <atomic>
#include <cstdio>
#include <exception>

#if defined(__linux__)
#include <csignal>
#include <cerrno>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#define QUILLORA_DRAWING_ASIDE 1
#endif

namespace DrawingAside {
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
  // Whether the copy wrote its file whole and ended well.
  bool Wait() {
#ifdef QUILLORA_DRAWING_ASIDE
    int status = 0;
    pid_t r;
    do {
      r = ::waitpid(static_cast<pid_t>(pid_), &status, 0);
    } while (r < 0 && errno == EINTR);
    return r == static_cast<pid_t>(pid_) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
    int code = 1;
    try {
      static HeadlessShell quiet;
      ShellModule::Install(&quiet);
      code = DocumentFile::SaveBytes(QFile::decodeName(name), DocumentFile::ToBytes()) ? 0 : 1;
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
