#include "update/UpdateSettings.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include "platform/Folders.h"
#include "platform/RegularFile.h"
#include "platform/WholeFile.h"

namespace {
constexpr qint64 kMaxSettingsBytes = 64 * 1024;
}

QString UpdateSettings::FilePath() { return QDir(Folders::PreferencesFolder()).filePath("UpdateSource.json"); }

QUrl UpdateSettings::ReadSource() {
  // Only a regular file of a settings file's size is read: a pipe in its
  // place would keep the check (and the start, when it checks at start)
  // waiting for ever.
  const std::optional<QByteArray> bytes = RegularFile::Read(FilePath(), kMaxSettingsBytes);
  if (!bytes) return {};
  const QJsonDocument doc = QJsonDocument::fromJson(*bytes);
  if (!doc.isObject()) return {};
  const QJsonValue value = doc.object().value(QLatin1String("url"));
  if (!value.isString()) return {};
  const QUrl url(value.toString().trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.isRelative()) return {};
  return url;
}

bool UpdateSettings::WriteSource(const QUrl& url) {
  if (url.isEmpty()) return !QFile::exists(FilePath()) || QFile::remove(FilePath());
  QJsonObject object;
  object.insert(QLatin1String("url"), url.toString());
  return WholeFile::Save(FilePath(), QJsonDocument(object).toJson());
}

QString UpdateSettings::DownloadFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  if (folder.isEmpty()) folder = QDir::homePath();
  return folder;
}
