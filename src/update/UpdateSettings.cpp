#include "update/UpdateSettings.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform/Folders.h"

namespace {
constexpr qint64 kMaxSettingsBytes = 64 * 1024;
}

QString UpdateSettings::FilePath() { return QDir(Folders::PreferencesFolder()).filePath("UpdateSource.json"); }

QUrl UpdateSettings::ReadSource() {
  QFile file(FilePath());
  if (!file.open(QIODevice::ReadOnly)) return {};
  if (file.size() > kMaxSettingsBytes) return {};
  const QJsonDocument doc = QJsonDocument::fromJson(file.read(kMaxSettingsBytes));
  if (!doc.isObject()) return {};
  const QJsonValue value = doc.object().value(QLatin1String("url"));
  if (!value.isString()) return {};
  const QUrl url(value.toString().trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.isRelative()) return {};
  return url;
}

bool UpdateSettings::WriteSource(const QUrl& url) {
  if (url.isEmpty()) return !QFile::exists(FilePath()) || QFile::remove(FilePath());
  QSaveFile file(FilePath());
  if (!file.open(QIODevice::WriteOnly)) return false;
  QJsonObject object;
  object.insert(QLatin1String("url"), url.toString());
  file.write(QJsonDocument(object).toJson());
  return file.commit();
}

QString UpdateSettings::DownloadFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  if (folder.isEmpty()) folder = QDir::homePath();
  return folder;
}
