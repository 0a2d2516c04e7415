#include "model/DocumentLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QString CGraphModule::StoredFilePath(const QString& native) {
  if (native.isEmpty()) return QString();
  const QString path = QDir::fromNativeSeparators(native);
  if (!QoraPath.isEmpty() && QDir::isAbsolutePath(path)) {
    const QString rel = QDir(QDir::fromNativeSeparators(QoraPath)).relativeFilePath(path);
    const bool outside = rel == ".." || rel.startsWith("../") || QDir::isAbsolutePath(rel);
    if (!outside && !rel.isEmpty() && rel != ".") return QDir::toNativeSeparators(rel);
  }
  return QDir::toNativeSeparators(path);
}

namespace {
// A name in the document's folder (as it is when none is known yet).
QString InDocumentFolder(const QString& name) {
  if (CGraphModule::QoraPath.isEmpty()) return QDir::toNativeSeparators(name);
  return QDir::toNativeSeparators(QDir(QDir::fromNativeSeparators(CGraphModule::QoraPath)).filePath(name));
}

bool IsPlainName(const QString& field) { return !field.isEmpty() && field != "." && field != ".."; }

// Older documents name a picture as Volume:Folder:...:name. The folders are
// taken from the root of this system; when the picture is not there, the
// one of that name beside the document is taken, as for a bare name. An
// empty field (the parent folder in that form) keeps only the name.
QString FromColonForm(const QString& stored) {
  const QStringList fields = stored.split(':');
  const QString name = fields.last();
  if (!IsPlainName(name) || name.contains('/')) return InDocumentFolder(QStringLiteral("?"));
  QStringList folders = fields.mid(1, fields.size() - 2);
  for (const QString& f : folders)
    if (!IsPlainName(f) || f.contains('/')) return InDocumentFolder(name);
  folders.append(name);
  const QString fromRoot = QDir::toNativeSeparators(QStringLiteral("/") + folders.join('/'));
  if (QFileInfo::exists(fromRoot) || CGraphModule::QoraPath.isEmpty()) return fromRoot;
  return InDocumentFolder(name);
}
}  // namespace

QString CGraphModule::ResolveStoredPath(const QString& stored) {
  if (stored.isEmpty()) return QString();
  const QString path = QDir::fromNativeSeparators(stored);
  static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:/"));
  if (path.contains(':') && !path.startsWith('/') && !drive.match(path).hasMatch()) return FromColonForm(path);
  if (QDir::isAbsolutePath(path)) return QDir::toNativeSeparators(path);
  // A relative path stays inside the document's folder: the writer never
  // stores one that climbs out of it, so a ".." can only come from a made-up
  // document, and only the name it ends with is looked for.
  const QStringList parts = path.split('/', Qt::SkipEmptyParts);
  if (parts.contains(QStringLiteral("..")))
    return InDocumentFolder(IsPlainName(parts.last()) ? parts.last() : QStringLiteral("?"));
  if (QoraPath.isEmpty()) return QDir::toNativeSeparators(path);
  return QDir::toNativeSeparators(QDir::cleanPath(QDir(QDir::fromNativeSeparators(QoraPath)).filePath(path)));
}

QString CGraphModule::FindMovedFile(const QString& native) {
  if (native.isEmpty() || QoraPath.isEmpty()) return QString();
  const QString path = QDir::cleanPath(QDir::fromNativeSeparators(native));
  const QString name = QFileInfo(path).fileName();
  if (!IsPlainName(name)) return QString();
  const auto isFile = [](const QString& candidate) { return QFileInfo(candidate).isFile(); };
  const QString document = QDir::cleanPath(QDir(QDir::fromNativeSeparators(QoraPath)).absolutePath());
  if (const QString beside = QDir(document).filePath(name); beside != path && isFile(beside))
    return QDir::toNativeSeparators(beside);
  // Where the picture stood relative to the document's old folder: some
  // steps up from it, then down some of the folders the picture was in,
  // those nearest the picture (none: the picture lay in that folder
  // itself). The document's folder and each folder above it stand for the
  // old one's, each tail of the stored folders for the way down.
  const QStringList stored = QFileInfo(path).path().split('/', Qt::SkipEmptyParts);
  for (QDir up(document);;) {
    for (qsizetype k = 0; k <= stored.size(); ++k) {
      const QString down = stored.mid(stored.size() - k).join('/');
      const QString candidate = QDir::cleanPath(up.filePath(down.isEmpty() ? name : down + '/' + name));
      if (candidate != path && isFile(candidate)) return QDir::toNativeSeparators(candidate);
    }
    if (!up.cdUp()) break;
  }
  return QString();
}
