/*
 * Turns file paths into places for the file dialogs to start in, asking the disk only whether a
 * folder still exists. The StartFolder without arguments feeds the other one the program's state,
 * including the LastUsed that NoteChosen keeps up to date.
 */
#include "document/DialogFolders.h"

#include "document/RecentFiles.h"
#include "document/FileCommands.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString FolderOf(const QString& file) {
  return file.isEmpty() ? QString() : QFileInfo(QDir::fromNativeSeparators(file)).absolutePath();
}

// A folder that is no longer there is no place to start in.
bool Usable(const QString& folder) { return !folder.isEmpty() && QFileInfo(folder).isDir(); }
}  // namespace

void DialogFolders::NoteChosen(const QString& path) {
  if (!path.isEmpty()) LastUsed = FolderOf(path);
}

QString DialogFolders::StartFolder(const QString& document, const QString& lastUsed, const QString& newestRecent,
                                   const QString& home) {
  // lastUsed is already a folder, so it alone skips FolderOf; an empty candidate fails Usable and
  // the next is tried.
  for (const QString& folder : {FolderOf(document), lastUsed, FolderOf(newestRecent)})
    if (Usable(folder)) return folder;
  return home;
}

QString DialogFolders::StartFolder() {
  const QString newest = OpenRecentModule::FilePathName.empty() ? QString() : OpenRecentModule::FilePathName.back();
  return StartFolder(CGraphModule::CurrentMetaFileFolderItem, LastUsed, newest, QDir::homePath());
}

QString DialogFolders::PicturePath(const QString& lastPicture, const QString& document, const QString& untitled,
                                   const QString& extension, const QString& startFolder) {
  if (!lastPicture.isEmpty()) {
    const QFileInfo last(QDir::fromNativeSeparators(lastPicture));
    // Only the last suffix is replaced: "plan.v2.png" with ".svg" gives "plan.v2.svg". When the
    // folder is gone, the old name is dropped with it.
    if (Usable(last.absolutePath())) return QDir(last.absolutePath()).filePath(last.completeBaseName() + extension);
  }
  const QString name = document.isEmpty() ? untitled : QFileInfo(QDir::fromNativeSeparators(document)).completeBaseName();
  return QDir(startFolder).filePath(name + extension);
}
