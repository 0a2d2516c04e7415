#pragma once
// The version file the update check fetches: a small JSON object
//   {"version": "1.3.0", "title": "...", "notes": "...",
//    "url": "https://.../Quillora-1.3.0.tar.gz", "sha256": "<64 hex digits>"}
// "version" is required; "title" and "notes" are plain text; "url" and
// "sha256" come together or not at all (a package is only offered with the
// checksum it must match). See update/README.md.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

#include "update/VersionNumber.h"

struct VersionFile {
  VersionNumber version;
  QString versionText;  // as the file writes it
  QString title;
  QString notes;
  QUrl url;           // empty when the file offers no package
  QByteArray sha256;  // 64 lower-case hex digits, with `url`

  bool OffersPackage() const { return !url.isEmpty(); }

  // The version file that `bytes` hold, or nothing when they are not one; a
  // package address that is not allowed (UpdateAddress) or comes without a
  // well-formed checksum makes the whole file unreadable, rather than a
  // package offered unchecked.
  static std::optional<VersionFile> Read(const QByteArray& bytes);
};
