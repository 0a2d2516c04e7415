#include "document/UndoSnapshots.h"

#include "document/CurrentLayerNote.h"
#include "document/DocumentNote.h"
#include "document/HeldUndoStep.h"

#include "document/DrawingAside.h"
#include "document/RecoveryCopy.h"
#include "document/UndoModule.h"
#include "platform/Folders.h"
#include "platform/Framework.h"
#include "platform/Shell.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The lock on this run's undo folder, held until the program ends.
std::unique_ptr<QLockFile> folderLock;

// Removes what stands at `path` when it can be no running copy's lock (see
// UndoModule::IsStrayLock): a folder with what it holds, anything else
// itself (a link, not what it reaches). Otherwise QLockFile would take a
// folder for a lock held for ever, and would wait for ever on a pipe it
// reads the holder from.
void RemoveStrayLock(const QString& path) {
  if (!UndoModule::IsStrayLock(path)) return;
  struct stat st {};
  const QByteArray native = QFile::encodeName(path);
  if (::lstat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode))
    QDir(path).removeRecursively();
  else
    ::unlink(native.constData());
}

// The lock of `folder` for this run, or none when a running copy holds it.
std::unique_ptr<QLockFile> TryLock(const QString& folder) {
  QDir().mkpath(folder);
  const QString path = QDir(folder).filePath(QStringLiteral("running.lock"));
  RemoveStrayLock(path);
  auto lock = std::make_unique<QLockFile>(path);
  // A copy that runs for days still holds its folder: only a lock whose
  // process is gone is taken over.
  lock->setStaleLockTime(0);
  bool locked = lock->tryLock(0);
  // A lock file that does not say which process wrote it (empty, cut
  // short, garbage) was not left by a running copy, which writes it whole
  // while it holds the file's own lock: it is removed and the folder
  // taken, so that its snapshots are offered rather than orphaned. The
  // removal itself fails while some process holds the file.
  qint64 pid = 0;
  QString host, app;
  if (!locked && lock->error() == QLockFile::LockFailedError && !lock->getLockInfo(&pid, &host, &app) &&
      lock->removeStaleLockFile())
    locked = lock->tryLock(0);
  return locked ? std::move(lock) : nullptr;
}

// The first numbered folder under `root` that no running copy holds, from
// `first` on, locked for this run.
QString LockFreeFolder(const QString& root, int first) {
  for (int k = first;; ++k) {
    const QString folder = QDir(root).filePath(QString::number(k));
    if (std::unique_ptr<QLockFile> lock = TryLock(folder)) {
      folderLock = std::move(lock);
      return folder;
    }
    if (k > first + 1000) return QString();  // a folder that cannot be locked at all
  }
}

// When the newest file a run left in `folder` was written; invalid when it
// left none.
QDateTime NewestLeftIn(const QString& folder) {
  QDateTime newest;
  const QFileInfoList left = QDir(folder).entryInfoList({QStringLiteral("Quillora*.qora")}, QDir::Files | QDir::Hidden);
  for (const QFileInfo& file : left)
    if (!newest.isValid() || file.lastModified() > newest) newest = file.lastModified();
  return newest;
}

// The numbered folder under `root` holding the newest drawing left by a
// copy that no longer runs, locked for this run; empty when there is none.
// Two copies ran at once and the second was killed: its drawing is in
// folder 2, and the next start must offer it, not the empty folder 1.
QString LockNewestLeftFolder(const QString& root) {
  std::vector<std::pair<QDateTime, QString>> candidates;
  for (const QString& name : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool numbered = false;
    if (name.toInt(&numbered) <= 0 || !numbered) continue;
    const QString folder = QDir(root).filePath(name);
    if (const QDateTime newest = NewestLeftIn(folder); newest.isValid()) candidates.emplace_back(newest, folder);
    Framework::YieldToFramework();
  }
  std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  // A folder is chosen for its drawings alone: what else a killed copy left
  // is swept once the folder is taken.
  for (const auto& candidate : candidates) {
    // A running copy holds its folder: its files are its own.
    if (std::unique_ptr<QLockFile> lock = TryLock(candidate.second)) {
      folderLock = std::move(lock);
      return candidate.second;
    }
  }
  return QString();
}

// The step files a copy killed during a drag left in the numbered folders
// under `root` other than `own`: each folder no running copy holds is
// locked while it is swept, so that no copy starting meanwhile takes it and
// begins a drag there; a folder a running copy holds is left to it.
void RemoveLooseStepsBeside(const QString& root, const QString& own) {
  const QString ownName = QFileInfo(own).fileName();
  for (const QString& name : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool numbered = false;
    if (name == ownName || name.toInt(&numbered) <= 0 || !numbered) continue;
    const QString folder = QDir(root).filePath(name);
    bool loose = false;
    for (const QString& entry : QDir(folder).entryList({QStringLiteral("HeldStep-*.tmp")}, QDir::Files | QDir::System | QDir::Hidden))
      loose = loose || DrawingAside::IsStepFileName(entry);
    if (!loose) continue;
    if (const std::unique_ptr<QLockFile> lock = TryLock(folder)) DrawingAside::RemoveLooseSteps(folder);
    Framework::YieldToFramework();
  }
}
}  // namespace

bool UndoModule::IsStrayLock(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode);
}

void UndoModule::CreateTempoFolder() {
  if (!AppTempoFolder.isEmpty()) {
    QDir().mkpath(AppTempoFolder);
    DrawingAside::RemoveLooseSteps(AppTempoFolder);
    return;
  }
  const QString root = Folders::UndoFolder();
  AppTempoFolder = LockNewestLeftFolder(root);
  if (AppTempoFolder.isEmpty()) AppTempoFolder = LockFreeFolder(root, 1);
  // What a drag of a killed copy was writing is never read back: its files,
  // each as large as the drawing, go, here and in the folders of copies
  // that no longer run.
  if (!AppTempoFolder.isEmpty()) {
    DrawingAside::RemoveLooseSteps(AppTempoFolder);
    RemoveLooseStepsBeside(root, AppTempoFolder);
  }
}

void UndoModule::TakeFreshTempoFolder() {
  // The copy being written goes where it was meant to, before the folder changes hands.
  RecoveryCopy::Finish();
  FinishHeldStep();
  const QString left = AppTempoFolder;
  const QString root = QFileInfo(left).absolutePath();
  const int number = QFileInfo(left).fileName().toInt();
  std::unique_ptr<QLockFile> previous = std::move(folderLock);
  AppTempoFolder = LockFreeFolder(root, number > 0 ? number + 1 : 1);
  NbrTempoUndo = 0;
  HelpTag.clear();
  SnapshotUnsaved.clear();
  SnapshotPictureBytes.clear();
  SnapshotUnits.clear();
  RecoveryCopy::Forget();
  // The new folder knows the document the drawing is.
  DocumentNote::Write();
  // The folder left behind stays locked until this folder is taken, so that
  // the search above could not pick it again.
  previous.reset();
}

QString UndoModule::TempoFile(int32_t n) {
  return QDir(AppTempoFolder).filePath(QStringLiteral("Quillora%1.qora").arg(n));
}

QString UndoModule::CurrentCopyFile() { return QDir(AppTempoFolder).filePath(QStringLiteral("QuilloraCurrent.qora")); }

QStringList UndoModule::LeftFilesNewestFirst() {
  QStringList files;
  if (AppTempoFolder.isEmpty() || !QFileInfo(AppTempoFolder).isDir()) return files;
  if (QFileInfo::exists(CurrentCopyFile())) files << CurrentCopyFile();
  int32_t n = -1;
  if (TempoFileWasLeft(n))
    for (int32_t k = n; k >= 1; --k) files << TempoFile(k);
  return files;
}

bool UndoModule::AnythingLeft() {
  return !AppTempoFolder.isEmpty() &&
         !QDir(AppTempoFolder).entryList({QStringLiteral("Quillora*.qora")}, QDir::AllEntries | QDir::System | QDir::Hidden).isEmpty();
}

QString UndoModule::SetAsideTempoFolder() {
  const QString left = QFileInfo(AppTempoFolder).absoluteFilePath();
  // Kept aside is what may yet be read, not a killed drag's step file.
  FinishHeldStep();
  DrawingAside::RemoveLooseSteps(left);
  TakeFreshTempoFolder();
  // Out of the numbered folders, named by when it was set aside.
  const QString aside = left + QDateTime::currentDateTime().toString(QStringLiteral("-'left'-yyyyMMdd-hhmmss"));
  return QDir().rename(left, aside) ? aside : QString();
}

bool UndoModule::TempoFileWasLeft(int32_t& n) {
  n = -1;
  if (AppTempoFolder.isEmpty() || !QFileInfo(AppTempoFolder).isDir()) return false;
  int32_t k = 1;
  while (QFileInfo::exists(TempoFile(k))) {
    n = k++;
    Framework::YieldToFramework();
  }
  return n > 0;
}

void UndoModule::DeleteAllTempo() {
  // A copy still being written would come back after its file is removed.
  RecoveryCopy::Finish();
  FinishHeldStep();
  if (!AppTempoFolder.isEmpty() && QFileInfo(AppTempoFolder).isDir()) {
    // Their names go at once, the bytes of the large ones on a thread of
    // their own (freeing a file of a large drawing takes the system tens of
    // milliseconds: an open would wait for each).
    for (; NbrTempoUndo > 0; --NbrTempoUndo) {
      DrawingAside::Discard(TempoFile(NbrTempoUndo));
      Framework::YieldToFramework();
    }
    DrawingAside::Discard(CurrentCopyFile());
    // And any step file this process does not hold (one left by a killed
    // copy whose folder this is).
    DrawingAside::RemoveLooseSteps(AppTempoFolder);
  }
  CurrentLayerNote::Forget();
  DocumentNote::Forget();
  // The drawing as it stands is what the next change is measured from.
  RecoveryCopy::Forget();
  NbrTempoUndo = 0;
  StepsBehindAFailure = 0;
  HelpTag.clear();
  SnapshotUnsaved.clear();
  SnapshotPictureBytes.clear();
  SnapshotUnits.clear();
  CGraphModule::LastStroreForUndoMessage.clear();
  ShellModule::Get().AdjustMenus();
}
