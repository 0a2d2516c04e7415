#include "document/UndoSnapshots.h"

#include "document/UndoModule.h"
#include "platform/Folders.h"
#include "platform/Framework.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void UndoModule::CreateTempoFolder() {
  if (AppTempoFolder.isEmpty()) AppTempoFolder = Folders::UndoFolder();
  QDir().mkpath(AppTempoFolder);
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
  NbrSnapshotsStored = 0;
  CGraphModule::LastStroreForUndoMessage.clear();
  ShellModule::Get().AdjustMenus();
}
