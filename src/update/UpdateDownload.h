#pragma once
// Fetches the update package that the version file names into the user's
// download folder, and nothing more: the bytes go to a temporary file beside
// the destination while their SHA-256 is computed; only a package of at
// least 512 bytes whose checksum is the one the version file states is given
// its name, the first free one of "name.ext", "name (1).ext", "name (2).ext"
// ..., readable and writable but never executable. Anything else is deleted
// and reported. The program never opens or runs what it downloaded.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

#include "update/HttpsFetch.h"

class QTemporaryFile;
class QCryptographicHash;

struct DownloadResult {
  enum class Outcome { Done, TransferError, TooSmall, HashMismatch, CannotWrite };
  Outcome outcome = Outcome::TransferError;
  QString path;       // the package, when Done
  QString fileName;   // the name it has or would have had
  qint64 size = 0;    // bytes received
  int errorCode = 0;  // for TransferError: Qt's network error or the HTTP status
  QString detail;
};

class UpdateDownload {
 public:
  using Progress = std::function<void(qint64 received, qint64 total)>;
  using Done = std::function<void(const DownloadResult&)>;

  // The file name a package address gives, kept to letters, digits, ".",
  // "-" and "_" (other characters become "_", leading dots go), so that the
  // address cannot lead the file elsewhere; "QuilloraUpdate" when nothing is
  // left.
  static QString SafeFileName(const QUrl& url);
  // The first free name of the row name.ext, name (1).ext, ... in `folder`,
  // where ext is `extension` (with its dot) when `fileName` ends with it.
  static QString FreeName(const QString& folder, const QString& fileName, const QString& extension);

  UpdateDownload();
  ~UpdateDownload();

  // Starts fetching `url` (which must be allowed) into `folder`, to match
  // `sha256` (64 lower-case hex digits); false while a download runs.
  bool Start(const QUrl& url, const QByteArray& sha256, const QString& folder, Done done, Progress progress = {});
  bool Running() const { return fetch_.Running(); }

  FetchLimits limits{512LL * 1024 * 1024, 0, 30000};

 private:
  void Finish(const FetchResult& fetched);

  std::unique_ptr<QTemporaryFile> temp_;
  std::unique_ptr<QCryptographicHash> hash_;
  QByteArray expected_;
  QString folder_;
  QString fileName_;
  Done done_;
  // Last, so that a transfer still under way goes first.
  HttpsFetch fetch_;
};
