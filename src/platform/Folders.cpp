/*
 * Builds paths under Qt's standard locations; asking for a folder, or the preferences file, also
 * runs mkpath on it.
 */
#include "platform/Folders.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString Ensure(const QString& path) {
  QDir().mkpath(path);
  return path;
}
}  // namespace

QString Folders::ConfigurationRoot() {
  if (!ConfigurationRootOverride.isEmpty()) return ConfigurationRootOverride;
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString Folders::PreferencesFolder() { return Ensure(QDir(ConfigurationRoot()).filePath("Morvane")); }

QString Folders::PreferencesFile() { return QDir(PreferencesFolder()).filePath("MacPrefsQuillora.txt"); }

// ConfigurationRootOverride has no effect here: the snapshots stay under the local data location
// even when it is set.
QString Folders::UndoFolder() {
  return Ensure(QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath("TempoQuillora"));
}
