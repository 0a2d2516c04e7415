#include "document/DocumentNote.h"

#include "document/FileCommands.h"
#include "document/UndoModule.h"
#include "document/UndoSnapshots.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kDocumentNoteName = QStringLiteral("Document.txt");
// The longest note read: far beyond any path the system takes.
constexpr qint64 kLongestNote = 64 * 1024;
// The folder noted in and the file its note names (empty: no note).
struct Noted {
  QString folder, file;
};
Noted& NotedDocument() {
  static Noted noted;
  return noted;
}
QString NotePath(const QString& folder) { return QDir(folder).filePath(kDocumentNoteName); }
}  // namespace

void DocumentNote::Write() {
  const QString folder = UndoModule::AppTempoFolder;
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
  const QString file = CGraphModule::CurrentMetaFileFolderItem.isEmpty()
                           ? QString()
                           : QFileInfo(CGraphModule::CurrentMetaFileFolderItem).absoluteFilePath();
  Noted& noted = NotedDocument();
  if (noted.folder == folder && noted.file == file) return;
  if (file.isEmpty()) {
    QFile::remove(NotePath(folder));
    noted = Noted{folder, QString()};
    return;
  }
  if (WholeFile::Save(NotePath(folder), file.toUtf8())) noted = Noted{folder, file};
}

void DocumentNote::Forget() {
  NotedDocument() = Noted{};
  const QString folder = UndoModule::AppTempoFolder;
  if (!folder.isEmpty()) QFile::remove(NotePath(folder));
}

QString DocumentNote::Read(const QString& folder) {
  const QFileInfo info(NotePath(folder));
  // Only a plain file of a sensible size is read: a pipe would never end.
  if (!info.isFile() || info.isSymLink() || info.size() > kLongestNote) return QString();
  QFile file(info.filePath());
  if (!file.open(QIODevice::ReadOnly)) return QString();
  const QString path = QString::fromUtf8(file.read(kLongestNote)).trimmed();
  return QDir::isAbsolutePath(path) ? path : QString();
}
