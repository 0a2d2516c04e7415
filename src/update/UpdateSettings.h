#pragma once
// Where the update check looks: the address of the version file, kept in a
// small file of its own, "UpdateSource.json" in the program's configuration
// folder ("Morvane"), as {"url": "https://..."}. No file, or a file that does
// not read as such, means no update source. The preferences file does not
// hold it, as that file's lines are laid out once and for all.
#include <QString>
#include <QUrl>

namespace UpdateSettings {
// The settings file's path (in the configuration folder, which follows
// QStandardPaths' test mode).
QString FilePath();
// The address the settings file holds; an empty address when there is no
// file, it is larger than 64 KiB, is not a JSON object, or its "url" is not
// a non-empty text naming an absolute address.
QUrl ReadSource();
// Writes the address into the settings file (an empty address removes the
// file); false when it cannot be written.
bool WriteSource(const QUrl& url);
// The folder downloads go to: the user's download folder.
QString DownloadFolder();
}  // namespace UpdateSettings
