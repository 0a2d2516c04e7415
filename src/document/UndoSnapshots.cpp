#include "document/UndoSnapshots.h"

#include "document/UndoModule.h"
#include "platform/Folders.h"
#include "platform/Framework.h"
#include "platform/Shell.h"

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
    if (lock->tryLock(0)) {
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
  const QString left = AppTempoFolder;
  const QString root = QFileInfo(left).absolutePath();
  const int number = QFileInfo(left).fileName().toInt();
  std::unique_ptr<QLockFile> previous = std::move(folderLock);
  AppTempoFolder = LockFreeFolder(root, number > 0 ? number + 1 : 1);
  NbrTempoUndo = 0;
  HelpTag.clear();
  SnapshotUnsaved.clear();
  // The folder left behind stays locked until this folder is taken, so that
  // the search above could not pick it again.
  previous.reset();
}

QString UndoModule::TempoFile(int32_t n) {
  return QDir(AppTempoFolder).filePath(QStringLiteral("Quillora%1.qora").arg(n));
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
  if (!AppTempoFolder.isEmpty() && QFileInfo(AppTempoFolder).isDir()) {
    for (; NbrTempoUndo > 0; --NbrTempoUndo) {
      QFile::remove(TempoFile(NbrTempoUndo));
      Framework::YieldToFramework();
    }
  }
  NbrTempoUndo = 0;
  HelpTag.clear();
  SnapshotUnsaved.clear();
  CGraphModule::LastStroreForUndoMessage.clear();
  ShellModule::Get().AdjustMenus();
}
