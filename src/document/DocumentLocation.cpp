/*
 * Converts picture paths between the native form used at run time and the form stored in a
 * document, both against QoraPath; the two undo each other only while it names the same folder.
 */
#include "document/DocumentLocation.h"

#include <QDir>

QString CGraphModule::StoredFilePath(const QString& native) {
  if (native.isEmpty()) return QString();
  const QString path = QDir::fromNativeSeparators(native);
  if (!QoraPath.isEmpty() && QDir::isAbsolutePath(path)) {
    const QString rel = QDir(QDir::fromNativeSeparators(QoraPath)).relativeFilePath(path);
    // The slash matters: a folder inside named "..old" is not taken for the parent.
    const bool outside = rel == ".." || rel.startsWith("../") || QDir::isAbsolutePath(rel);
    if (!outside && !rel.isEmpty() && rel != ".") return QDir::toNativeSeparators(rel);
  }
  return QDir::toNativeSeparators(path);
}

QString CGraphModule::ResolveStoredPath(const QString& stored) {
  if (stored.isEmpty()) return QString();
  const QString path = QDir::fromNativeSeparators(stored);
  if (QDir::isRelativePath(path) && !QoraPath.isEmpty())
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(QDir::fromNativeSeparators(QoraPath)).filePath(path)));
  return QDir::toNativeSeparators(path);
}
