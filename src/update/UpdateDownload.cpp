/*
 * Carries one package at a time from its address to a kept file. Start prepares a temporary file
 * and a new hash, and the transfer feeds each block to both. Finish then settles on the first
 * failure it meets or renames the file, releases both objects and reports through the done
 * callback.
 */
#include "update/UpdateDownload.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {
// Below this a package cannot be a real one (an error page, an empty answer).
constexpr qint64 kSmallestPackage = 512;
}  // namespace

QString UpdateDownload::SafeFileName(const QUrl& url) {
  // Decoded first, so that an encoded slash counts as a separator and an encoded blank as one
  // character: "/get/my%20app.zip" ends as "my_app.zip".
  QString name = QFileInfo(url.path(QUrl::FullyDecoded)).fileName();
  for (QChar& c : name) {
    const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                       (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                       (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
                       c == QLatin1Char('-') || c == QLatin1Char('_');
    if (!plain) c = QLatin1Char('_');
  }
  while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
  if (name.isEmpty()) name = QStringLiteral("QuilloraUpdate");
  return name.left(200);
}

QString UpdateDownload::FreeName(const QString& folder, const QString& fileName, const QString& extension) {
  QString base = fileName;
  QString ext;
  // Splitting off the extension puts the number before it: "setup.zip" with ".zip" becomes "setup
  // (1).zip". A name that is nothing but the extension stays whole, so the base is not empty.
  if (!extension.isEmpty() && fileName.endsWith(extension) && fileName.size() > extension.size()) {
    base.chop(extension.size());
    ext = extension;
  }
  const QDir dir(folder);
  for (int n = 0;; ++n) {
    const QString name = n == 0 ? base + ext : base + " (" + QString::number(n) + ")" + ext;
    if (!QFileInfo::exists(dir.filePath(name))) return name;
  }
}

UpdateDownload::UpdateDownload() = default;
UpdateDownload::~UpdateDownload() = default;

bool UpdateDownload::Start(const QUrl& url, const QByteArray& sha256, const QString& folder, Done done,
                           Progress progress) {
  if (fetch_.Running()) return false;
  done_ = std::move(done);
  // Finish compares with toHex, which writes lower-case digits; "AB" would not match "ab"
  // otherwise.
  expected_ = sha256.toLower();
  folder_ = folder;
  fileName_ = SafeFileName(url);
  hash_ = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);
  // Beside the destination, so that naming it is a rename on the same disk;
  // the temporary file goes with this object whatever happens.
  temp_ = std::make_unique<QTemporaryFile>(QDir(folder).filePath(".quillora-download-XXXXXX"));
  // The folder has to exist before open creates the file in it, so mkpath stands first.
  if (!QDir().mkpath(folder) || !temp_->open()) {
    DownloadResult result;
    result.outcome = DownloadResult::Outcome::CannotWrite;
    result.fileName = fileName_;
    result.detail = folder;
    temp_.reset();
    // Moved out before the call, so that a callback that starts another download does not
    // overwrite the function being run. Here it runs before Start returns true.
    Done finished = std::move(done_);
    finished(result);
    return true;
  }
  fetch_.Start(
      url, limits, [this](const FetchResult& fetched) { Finish(fetched); },
      [this](const QByteArray& block) {
        hash_->addData(block);
        return temp_->write(block) == block.size();
      },
      std::move(progress));
  return true;
}

void UpdateDownload::Finish(const FetchResult& fetched) {
  DownloadResult result;
  result.fileName = fileName_;
  result.size = fetched.received;
  // Writes are buffered, so a full disk may show only at this flush.
  const bool written = temp_ && temp_->flush();
  if (fetched.outcome != FetchResult::Outcome::Ok) {
    result.outcome = DownloadResult::Outcome::TransferError;
    result.errorCode = fetched.errorCode;
    result.detail = fetched.detail;
  } else if (!written) {
    result.outcome = DownloadResult::Outcome::CannotWrite;
  } else if (fetched.received < kSmallestPackage) {
    // 511 bytes end here, whatever their checksum; 512 go on to the comparison.
    result.outcome = DownloadResult::Outcome::TooSmall;
  } else if (hash_->result().toHex() != expected_) {
    result.outcome = DownloadResult::Outcome::HashMismatch;
  } else {
    const QString name = FreeName(folder_, fileName_, "." + QFileInfo(fileName_).suffix());
    const QString path = QDir(folder_).filePath(name);
    temp_->close();
    if (temp_->rename(path)) {
      // Without this, the reset below would delete the package under its new name.
      temp_->setAutoRemove(false);
      // Readable and writable, never executable.
      QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
      result.outcome = DownloadResult::Outcome::Done;
      result.path = path;
      result.fileName = name;
    } else {
      result.outcome = DownloadResult::Outcome::CannotWrite;
    }
  }
  // A package that is not kept is deleted here, partial or whole.
  temp_.reset();
  hash_.reset();
  Done done = std::move(done_);
  if (done) done(result);
}
