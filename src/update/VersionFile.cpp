/*
 * Turns the fetched bytes into a VersionFile step by step: the JSON object, the required version,
 * the optional texts, then the package's address and checksum. A failure at one step gives nothing
 * at all, so the caller never holds a half-filled file. Fields with other names are ignored.
 */
#include "update/VersionFile.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "update/UpdateAddress.h"

namespace {
// A text field, or an empty text when it is absent; nothing when it is there
// but not a text.
std::optional<QString> OptionalText(const QJsonObject& object, const char* name) {
  // A JSON null is not undefined: leaving "title" out is fine, but "title": null makes the file
  // unreadable.
  const QJsonValue value = object.value(QLatin1String(name));
  if (value.isUndefined()) return QString();
  if (!value.isString()) return std::nullopt;
  return value.toString();
}

bool IsSha256(const QByteArray& hex) {
  if (hex.size() != 64) return false;
  for (char c : hex)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}
}  // namespace

std::optional<VersionFile> VersionFile::Read(const QByteArray& bytes) {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
  const QJsonObject object = doc.object();

  const QJsonValue versionValue = object.value(QLatin1String("version"));
  if (!versionValue.isString()) return std::nullopt;
  const std::optional<VersionNumber> version = VersionNumber::Parse(versionValue.toString());
  if (!version) return std::nullopt;

  const std::optional<QString> title = OptionalText(object, "title");
  const std::optional<QString> notes = OptionalText(object, "notes");
  const std::optional<QString> url = OptionalText(object, "url");
  const std::optional<QString> sha = OptionalText(object, "sha256");
  if (!title || !notes || !url || !sha) return std::nullopt;

  VersionFile file;
  file.version = *version;
  file.versionText = versionValue.toString().trimmed();
  file.title = *title;
  file.notes = *notes;
  // Both empty passes, and file.url then stays empty, which OffersPackage takes as no package.
  if (url->isEmpty() != sha->isEmpty()) return std::nullopt;
  if (!url->isEmpty()) {
    file.url = QUrl(url->trimmed(), QUrl::StrictMode);
    // Lowered before the check, as IsSha256 refuses the digits A to F in upper case.
    file.sha256 = sha->trimmed().toLatin1().toLower();
    if (!UpdateAddress::Allowed(file.url) || !IsSha256(file.sha256)) return std::nullopt;
  }
  return file;
}
