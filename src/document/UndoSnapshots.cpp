#include "document/UndoSnapshots.h"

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
#include <memory>

namespace {
// The lock on this run's undo folder, held until the program ends.
std::unique_ptr<QLockFile> folderLock;

// The first numbered folder under `root` that no running copy holds, from
// `first` on, locked for this run.
QString LockFreeFolder(const QString& root, int first) {
  for (int k = first;; ++k) {
    const QString folder = QDir(root).filePath(QString::number(k));
    QDir().mkpath(folder);
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath("running.lock"));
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
    if (locked) {
      folderLock = std::move(lock);
      return folder;
    }
    if (k > first + 1000) return QString();  // a folder that cannot be locked at all
  }
}
}  // namespace

void UndoModule::CreateTempoFolder() {
  if (!AppTempoFolder.isEmpty()) {
    QDir().mkpath(AppTempoFolder);
    return;
  }
  AppTempoFolder = LockFreeFolder(Folders::UndoFolder(), 1);
}

void UndoModule::TakeFreshTempoFolder() {
  // The copy being written goes where it was meant to, before the folder changes hands.
  RecoveryCopy::Finish();
  const QString left = AppTempoFolder;
  const QString root = QFileInfo(left).absolutePath();
  const int number = QFileInfo(left).fileName().toInt();
  std::unique_ptr<QLockFile> previous = std::move(folderLock);
  AppTempoFolder = LockFreeFolder(root, number > 0 ? number + 1 : 1);
  NbrTempoUndo = 0;
  HelpTag.clear();
  SnapshotUnsaved.clear();
  SnapshotPictureBytes.clear();
  RecoveryCopy::Forget();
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
  if (!AppTempoFolder.isEmpty() && QFileInfo(AppTempoFolder).isDir()) {
    for (; NbrTempoUndo > 0; --NbrTempoUndo) {
      QFile::remove(TempoFile(NbrTempoUndo));
      Framework::YieldToFramework();
    }
    QFile::remove(CurrentCopyFile());
  }
  // The drawing as it stands is what the next change is measured from.
  RecoveryCopy::Forget();
  NbrTempoUndo = 0;
  StepsBehindAFailure = 0;
  HelpTag.clear();
  SnapshotUnsaved.clear();
  SnapshotPictureBytes.clear();
  CGraphModule::LastStroreForUndoMessage.clear();
  ShellModule::Get().AdjustMenus();
}
