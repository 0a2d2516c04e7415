#include "document/DrawingAside.h"

#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"

#include "document/DocumentFile.h"
#include "document/NotedPlaces.h"
#include "model/layers/SlotPlaces.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <exception>
#include <functional>
#include <set>
#include <thread>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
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

namespace {
// What a copy of the program tells of the file it wrote, once the disk
// holds it.
struct CopyReport {
  int64_t size = -1;
  uint64_t checksum = 0;
};

// A checksum of `size` bytes read from `fd` from its start; false when they
// cannot be read.
bool ChecksumOfHandle(int fd, int64_t size, uint64_t& sum) {
  static constexpr size_t kChunk = size_t{1} << 20;
  std::unique_ptr<unsigned char[]> chunk(new (std::nothrow) unsigned char[kChunk]);
  if (!chunk) return false;
  uint64_t h = 0x9e3779b97f4a7c15ull ^ static_cast<uint64_t>(size);
  int64_t at = 0;
  while (at < size) {
    const ssize_t n = ::pread(fd, chunk.get(), static_cast<size_t>(std::min<int64_t>(size - at, kChunk)), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // Eight bytes at a time, mixed (the last word padded with zeros).
    for (ssize_t k = 0; k < n; k += 8) {
      uint64_t word = 0;
      std::memcpy(&word, chunk.get() + k, static_cast<size_t>(std::min<ssize_t>(8, n - k)));
      h = (h ^ word) * 0xff51afd7ed558ccdull;
      h ^= h >> 29;
    }
    at += n;
  }
  sum = h;
  return true;
}
// The checksum of the file at `path` as it stands (0 when it cannot be read).
uint64_t ChecksumOf(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat st {};
  uint64_t sum = 0;
  if (::fstat(fd, &st) != 0 || !ChecksumOfHandle(fd, st.st_size, sum)) sum = 0;
  ::close(fd);
  return sum;
}
}  // namespace

class Writing {
public:
  Writing(QString file, qint64 size) : file_(std::move(file)), size_(size) {}
  ~Writing() {
    // A copy of the program still writing is stopped before its file goes.
    Stop();
    if (early_ >= 0) ::close(early_);
    // Never named (nothing moved, or the step was forgotten): the file goes.
    if (!taken_.exchange(true)) QFile::remove(file_);
    LetGo(file_);
  }
  Writing(const Writing&) = delete;
  Writing& operator=(const Writing&) = delete;

  // The file is written by the copy of the program `pid`, which reports
  // what it wrote through the pipe `report` once the disk holds it, and
  // through `early` once it is written (read ends; owned from here).
  void WrittenBy(pid_t pid, int report, int early) {
    writer_ = pid;
    report_ = report;
    early_ = early;
  }

  // The size of the file once written whole, without waiting for the disk
  // (-1 when it was not). Any thread; the copy's early word is waited for
  // once.
  qint64 WrittenSize() const {
    const std::lock_guard<std::mutex> lock(earlyMutex_);
    if (earlySize_ >= -1) return earlySize_;
    if (early_ < 0) {
      // Written on the spot (or by no copy that says so early): whole once
      // its writer ended whole.
      earlySize_ = WriterEnded() ? size_ : -1;
      return earlySize_;
    }
    CopyReport report{};
    const bool heard = ReadReport(early_, report, kCopyLimitMs) == Heard::Report;
    ::close(early_);
    early_ = -1;
    earlySize_ = heard && report.size >= 0 ? report.size : -1;
    return earlySize_;
  }

  // Whether WrittenSize answers at once: the copy said how much it wrote,
  // or no copy writes the file (never waits).
  bool SaidWritten() const {
    const std::unique_lock<std::mutex> lock(earlyMutex_, std::try_to_lock);
    if (!lock.owns_lock()) return false;
    if (earlySize_ >= -1) return true;
    if (early_ < 0) return writer_ <= 0;
    pollfd p{early_, POLLIN, 0};
    return ::poll(&p, 1, 0) != 0;
  }

  qint64 Size() const {
    WriterEnded();
    return size_;
  }
  const QString& File() const { return file_; }
  // Whether the copy writing the file has reported or ended (never waits).
  // A thread that holds the lock is waiting for the copy's report (the
  // step's naming waits for the disk so): the copy has not ended for it yet.
  bool Ended() const {
    const std::unique_lock<std::mutex> lock(writerMutex_, std::try_to_lock);
    if (!lock.owns_lock()) return false;
    if (writer_ <= 0) return true;
    pollfd p{report_, POLLIN, 0};
    return ::poll(&p, 1, 0) != 0;
  }

  // Whether the disk holds every byte: a delayed allocation can still fail
  // when the data goes to the disk; fsync is where the system says so, and
  // the size says whether every byte is there. A second call finds the
  // data on the disk already and returns at once.
  bool Whole() const {
    if (onDisk_) return true;
    if (!WriterEnded()) return false;
    const QByteArray native = QFile::encodeName(file_);
    bool whole = false;
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      struct stat st {};
      whole = ::fsync(fd) == 0 && ::fstat(fd, &st) == 0 && st.st_size == size_;
      ::close(fd);
    }
    // Kept: MoveTo after OnTheDisk only names the file.
    if (whole) onDisk_ = true;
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
  //
  // The copy's word is what it reports through its pipe once the file is on
  // the disk: its size and checksum. Its exit status is a second witness
  // only: where it cannot be had (the copy reaped by the system, the
  // program started with SIGCHLD ignored, or by another wait), the file is
  // judged by what it holds against the report.
  bool WriterEnded() const {
    const std::lock_guard<std::mutex> lock(writerMutex_);
    if (writer_ <= 0) return writerWhole_;
    CopyReport report{};
    const Heard heard = ReadReport(report_, report, kCopyLimitMs);
    // Stuck (what it waits for was held by a thread it does not have):
    // stopped, and the file does not count. A copy that closed its pipe has
    // ended: nothing is sent to a number the system may have given again.
    if (heard == Heard::Nothing) ::kill(writer_, SIGKILL);
    const bool reported = heard == Heard::Report;
    int status = 0;
    bool statusKnown = false;
    // A copy that has reported ends at once; one that does not within the
    // while given (stuck as above, after its word) is stopped, and its file
    // judged by what it holds against the report.
    QElapsedTimer sinceTheReport;
    sinceTheReport.start();
    for (;;) {
      const bool overdue = reported && sinceTheReport.hasExpired(kEndAfterReportMs);
      if (overdue) ::kill(writer_, SIGKILL);
      const pid_t ended = ::waitpid(writer_, &status, reported && !overdue ? WNOHANG : 0);
      if (ended == writer_) {
        statusKnown = !overdue;
        break;
      }
      if (ended == 0) {
        QThread::msleep(1);
        continue;
      }
      // ECHILD: reaped elsewhere; the report alone tells.
      if (ended < 0 && errno != EINTR) break;
    }
    ::close(report_);
    report_ = -1;
    writer_ = 0;
    writerWhole_ = reported && (!statusKnown || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
    if (writerWhole_) {
      struct stat st {};
      writerWhole_ = ::stat(QFile::encodeName(file_).constData(), &st) == 0 && st.st_size == report.size &&
                     (statusKnown || ChecksumOf(file_) == report.checksum);
      size_ = writerWhole_ ? st.st_size : 0;
    }
    return writerWhole_;
  }
  // What a copy of the program is given to write its file and say so.
  static constexpr qint64 kCopyLimitMs = 60000;
  // And to end once it has said so.
  static constexpr qint64 kEndAfterReportMs = 5000;
  // Reads a report of the copy from the pipe `fd`, waiting at most
  // `limitMs` for it.
  enum class Heard { Report, Closed, Nothing };
  static Heard ReadReport(int fd, CopyReport& report, qint64 limitMs) {
    QElapsedTimer clock;
    clock.start();
    char* at = reinterpret_cast<char*>(&report);
    size_t got = 0;
    while (got < sizeof report) {
      const qint64 left = limitMs - clock.elapsed();
      if (left <= 0) return Heard::Nothing;
      pollfd p{fd, POLLIN, 0};
      const int ready = ::poll(&p, 1, static_cast<int>(std::min<qint64>(left, 1000)));
      if (ready < 0 && errno != EINTR) return Heard::Nothing;
      if (ready <= 0) continue;
      const ssize_t n = ::read(fd, at + got, sizeof report - got);
      if (n == 0) return Heard::Closed;
      if (n < 0) {
        if (errno == EINTR || errno == EAGAIN) continue;
        return Heard::Nothing;
      }
      got += static_cast<size_t>(n);
    }
    return Heard::Report;
  }
  // Stops the copy of the program writing the file, if one still does.
  void Stop() {
    const std::lock_guard<std::mutex> lock(writerMutex_);
    if (writer_ <= 0) return;
    // Still running while its end of the pipe is open.
    pollfd p{report_, POLLIN, 0};
    if (::poll(&p, 1, 0) == 0) ::kill(writer_, SIGKILL);
    int status = 0;
    // Reaped elsewhere: ECHILD.
    while (::waitpid(writer_, &status, 0) < 0 && errno == EINTR) {
    }
    ::close(report_);
    report_ = -1;
    writer_ = 0;
    writerWhole_ = false;
  }

  QString file_;
  mutable qint64 size_;
  std::atomic<bool> taken_{false};
  mutable std::mutex writerMutex_;
  mutable pid_t writer_ = 0;
  mutable int report_ = -1;
  mutable bool writerWhole_ = true;
  // The copy's early word (written whole), and the size it gave (-2: not
  // heard yet).
  mutable std::mutex earlyMutex_;
  mutable int early_ = -1;
  mutable qint64 earlySize_ = -2;
  mutable std::atomic<bool> onDisk_{false};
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

// Closes every descriptor of the copy but the standard ones and `keep`
// (in rising order): the copy holds no lock of the program's (the undo
// folder's lock is a lock of its open file, held by every process that
// holds a descriptor of it), nor any other file or pipe of it.
void CloseAllBut(std::initializer_list<int> keep) {
  unsigned first = 3;
  for (const int k : keep) {
    if (k < 0 || static_cast<unsigned>(k) < first) continue;
    if (static_cast<unsigned>(k) > first && ::close_range(first, static_cast<unsigned>(k) - 1, 0) != 0)
      for (unsigned d = first; d < static_cast<unsigned>(k); ++d) ::close(static_cast<int>(d));
    first = static_cast<unsigned>(k) + 1;
  }
  if (::close_range(first, ~0u, 0) != 0) {
    rlimit open{};
    const rlim_t last = ::getrlimit(RLIMIT_NOFILE, &open) == 0 ? std::min<rlim_t>(open.rlim_cur, 1u << 20) : 1024;
    for (rlim_t d = first; d < last; ++d) ::close(static_cast<int>(d));
  }
}

// What the copy of the program does: ends with the program (whatever kills
// it), writes the drawing into `fd`, has it on the disk, checks that every
// byte is there, reports the file's size and checksum through `report`, and
// ends without running anything of the program's own end (its files, its
// windows). Never returns.
// With `places`, where each slot's record lies is noted there once the file
// is whole, before the report.
// Once every byte is written, before the wait for the disk, the size goes
// through `early`: what reads the file at once need not wait for the disk.
[[noreturn]] void WriteInTheCopy(int fd, int report, int early, pid_t parent, NotedPlaces::Shared* places) {
  // The signal comes when the thread that made the copy ends: the program's
  // main thread, which ends with it. Should the program have gone before
  // the call, the copy's parent is another already.
  if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) ::_exit(1);
  {
    int keep[3] = {fd, report, early};
    std::sort(std::begin(keep), std::end(keep));
    CloseAllBut({keep[0], keep[1], keep[2]});
  }
  int code = 1;
  try {
    TLayer::QuietWrites = true;
    QFile file;
    std::vector<SlotPlaces::OfLayer> noted;
    if (file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
      SlotPlaces::Sink = places ? &noted : nullptr;
      DocumentFile::Write(file);
      SlotPlaces::Sink = nullptr;
      if (file.flush() && file.error() == QFileDevice::NoError) {
        const qint64 written = file.pos();
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_size == written) {
          // The places come with the word that the file is written whole: a
          // command's Undo reads its records from then on.
          if (places) places->Put(noted, written);
          const CopyReport first{written, 0};
          (void)!::write(early, &first, sizeof first);
        }
        ::close(early);
        if (BeforeTheDisk) BeforeTheDisk();
        CopyReport told;
        if (::fsync(fd) == 0 && ::fstat(fd, &st) == 0 && st.st_size == written &&
            ChecksumOfHandle(fd, written, told.checksum)) {
          told.size = written;
          // A report is short enough for the pipe to take it at once, whole.
          // Once it is sent the copy ends there and then, freeing nothing:
          // an allocator's lock that another thread of the program held at
          // the fork is held for ever in the copy, and the program would
          // wait for a copy that never ends.
          if (::write(report, &told, sizeof told) == static_cast<ssize_t>(sizeof told)) {
            if (AfterTheReport) AfterTheReport();
            ::_exit(0);
          }
        }
      }
    }
  } catch (...) {
  }
  ::_exit(code);
}
}  // namespace

std::shared_ptr<Writing> StartBehind(const QString& folder, std::shared_ptr<NotedPlaces::Shared> places) {
  if (folder.isEmpty() || !WorthWritingBehind() || !QDir(folder).exists()) return nullptr;
  const QString name = StepFileName(folder);
  Hold(name);
  const QByteArray native = QFile::encodeName(name);
  // Read back by the copy for its checksum.
  const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    LetGo(name);
    return nullptr;
  }
  std::shared_ptr<Writing> w;
  int report[2] = {-1, -1}, early[2] = {-1, -1};
  try {
    // Made before the copy: nothing can fail here once it runs.
    w = std::make_shared<Writing>(name, 0);
  } catch (const std::bad_alloc&) {
  }
  if (!w || ::pipe2(report, O_CLOEXEC) != 0 || ::pipe2(early, O_CLOEXEC) != 0) {
    for (const int end : {report[0], report[1]})
      if (end >= 0) ::close(end);
    ::close(fd);
    ::unlink(native.constData());
    LetGo(name);
    return nullptr;
  }
  // The copy writes the drawing as the program shows it.
  DocumentFile::SettleTheView();
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(report[0]);
    ::close(early[0]);
    WriteInTheCopy(fd, report[1], early[1], parent, places.get());
  }
  ::close(fd);
  ::close(report[1]);
  ::close(early[1]);
  // No copy could be made: the file goes with `w`.
  if (pid < 0) {
    ::close(report[0]);
    ::close(early[0]);
    return nullptr;
  }
  w->WrittenBy(pid, report[0], early[0]);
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

namespace {
std::unique_ptr<QFile> OpenFile(const Writing& w, QIODevice::OpenMode mode) {
  auto file = std::make_unique<QFile>(w.File());
  if (!file->open(QIODevice::ReadOnly | mode)) return nullptr;
  return file;
}
}  // namespace

std::unique_ptr<QFile> OpenToRead(const Writing& w) {
  auto file = OpenFile(w, QIODevice::Unbuffered);
  if (file && file->size() != w.Size()) return nullptr;
  return file;
}

std::unique_ptr<QFile> OpenUnderItsName(const Writing& w) { return OpenFile(w, {}); }

std::unique_ptr<QFile> OpenWhileWritten(const Writing& w) { return OpenFile(w, QIODevice::Unbuffered); }

bool Ended(const Writing& w) { return w.Ended(); }

std::shared_ptr<Writing> SecondNameOf(const QString& folder, const QString& file) {
  if (folder.isEmpty()) return nullptr;
  const QString name = StepFileName(folder);
  Hold(name);
  struct stat st {};
  if (::link(QFile::encodeName(file).constData(), QFile::encodeName(name).constData()) != 0 ||
      ::stat(QFile::encodeName(name).constData(), &st) != 0) {
    ::unlink(QFile::encodeName(name).constData());
    LetGo(name);
    return nullptr;
  }
  try {
    return std::make_shared<Writing>(name, qint64{st.st_size});
  } catch (const std::bad_alloc&) {
    ::unlink(QFile::encodeName(name).constData());
    LetGo(name);
    return nullptr;
  }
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

int64_t WrittenSize(const Writing& w) { return w.WrittenSize(); }

bool SaidWritten(const Writing& w) { return w.SaidWritten(); }

bool OnTheDisk(const Writing& w) { return w.Whole(); }
}  // namespace DrawingAside
