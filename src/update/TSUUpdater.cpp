#include "update/TSUUpdater.h"

#include "update/UpdateEventLog.h"
#include "update/UpdateGlobals.h"

void TSUUpdater::Event_didFindValidUpdate(const VersionFile& item) {
  log("didFindValidUpdate");
  log("Title: " + item.title);
  log("Version: " + item.versionText);
  // The package is vouched for by its checksum, which the version file
  // states; there is no signature.
  log("SHA-256: " + QString::fromLatin1(item.sha256));
}

void TSUUpdater::Event_didFinishLoadingAppcast(const VersionFile&) { log("didFinishLoadingAppcast"); }

void TSUUpdater::Event_updaterDidNotFindUpdate() { log("updaterDidNotFindUpdate"); }

void TSUUpdater::Event_didFailLoadingAppcast(const QString& reason) { log("didFailLoadingAppcast: " + reason); }

void TSUUpdater::CheckVersion() { UpdateGlobals::CheckVersion("TSUUpdater", "2.0.0", "2.0.0"); }

void TSUUpdater::log(const QString& message) { UpdateEventLog::Add(message); }
