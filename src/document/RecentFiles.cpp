#include "document/RecentFiles.h"

#include "document/FileCommands.h"
#include "platform/Framework.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Paths are the file system's: on this system two paths that differ in
// letter case name two files.
int32_t Find(const QString& path) {
  using namespace OpenRecentModule;
  for (int32_t k = 0; k < static_cast<int32_t>(FilePathName.size()); ++k) {
    if (FilePathName[static_cast<size_t>(k)] == path) return k;
    Framework::YieldToFramework();
  }
  return -1;
}
}  // namespace

QString OpenRecentModule::SurName(const QString& path) {
  const QStringList fields = QDir::fromNativeSeparators(path).split('/');
  const qsizetype n = fields.size();
  if (n > 1) return QDir::toNativeSeparators(fields[n - 2] + "/" + fields[n - 1]);
  return path;
}

void OpenRecentModule::InitRecents() {
  FilePathName.clear();
  FileSurName.clear();
  NbrRecents = 0;
  IndexDefaultRecent = -1;
  UpdateMenu();
}

void OpenRecentModule::AddRecent(const QString& path) {
  const int32_t k = Find(path);
  if (k >= 0) {
    const size_t newest = static_cast<size_t>(NbrRecents - 1);
    std::swap(FilePathName[static_cast<size_t>(k)], FilePathName[newest]);
    std::swap(FileSurName[static_cast<size_t>(k)], FileSurName[newest]);
    IsSwapped = true;
    UpdateMenu();
    return;
  }
  IsSwapped = false;
  if (NbrRecents >= kMaxRecents) {
    FilePathName.erase(FilePathName.begin());
    FileSurName.erase(FileSurName.begin());
  }
  FilePathName.push_back(path);
  FileSurName.push_back(SurName(path));
  NbrRecents = static_cast<int32_t>(FilePathName.size());
  UpdateMenu();
}

void OpenRecentModule::DeleteRecent(const QString& path) {
  const int32_t k = Find(path);
  if (k < 0) return;
  FilePathName.erase(FilePathName.begin() + k);
  FileSurName.erase(FileSurName.begin() + k);
  NbrRecents = static_cast<int32_t>(FilePathName.size());
  UpdateMenu();
  UnCheckRecentsMenus();
}

void OpenRecentModule::DoMenuRecents(int32_t i) {
  UnCheckRecentsMenus();
  if (i < 0 || i >= kMaxRecents) return;
  const int32_t tag = Items[static_cast<size_t>(i)].tag;
  // Only a shown item can be chosen; its tag names a listed entry.
  if (Items[static_cast<size_t>(i)].visible && tag >= 0 && tag < NbrRecents)
    App::ReadThisFile(QString(FilePathName[static_cast<size_t>(tag)]));  // a copy: the entry may leave the list
  // The mark goes on the item that shows the document open now: the one
  // reopened has become the newest entry, and the item chosen may show
  // another document by now. None when nothing listed is open.
  UnCheckRecentsMenus();
  const QString open = CGraphModule::CurrentMetaFileFolderItem;
  if (!open.isEmpty()) {
    const QString path = QFileInfo(open).absoluteFilePath();
    for (EntryItem& item : Items)
      if (item.visible && item.tag >= 0 && item.tag < NbrRecents &&
          FilePathName[static_cast<size_t>(item.tag)] == path) {
        item.checked = true;
        break;
      }
  }
  ShellModule::Get().AdjustMenus();
}

void OpenRecentModule::UpdateMenu() {
  for (EntryItem& item : Items) item.visible = false;
  UnCheckRecentsMenus();
  if (NbrRecents > 0) {
    Items[0].checked = true;
    for (int32_t k = 0; k < NbrRecents; ++k) {
      EntryItem& item = Items[static_cast<size_t>(k)];
      item.tag = NbrRecents - 1 - k;
      item.text = FileSurName[static_cast<size_t>(item.tag)];
      item.visible = true;
    }
  }
  ShellModule::Get().AdjustMenus();
}

void OpenRecentModule::UnCheckRecentsMenus() {
  for (EntryItem& item : Items) item.checked = false;
}
