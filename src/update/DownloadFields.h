#pragma once
// The download window: fetches the package the version file names into the
// download folder (UpdateDownload) and says how it went.
#include <QByteArray>
#include <QString>
#include <QUrl>

struct DownloadFields {
  // Inputs.
  QUrl url;
  QByteArray sha256;  // the checksum the package must have
  QString folder;     // where it goes
  // Outputs: a package was downloaded, checked and kept, and where.
  bool isOk = false;
  QString loadedFile;
};
