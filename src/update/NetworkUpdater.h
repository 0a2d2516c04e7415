#pragma once
// The program's own updater: fetches the version file from the update
// address (HttpsFetch, within a size and a time limit), reads it
// (VersionFile) and compares its release with the program's (VersionNumber).
// Each step raises an event, a virtual that a subclass may take; the outcome
// of every check is handed to `onFinished`. Nothing here is shown or
// installed: showing the outcome is SparkleModule's, and no package is ever
// run.
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "update/HttpsFetch.h"
#include "update/VersionFile.h"

struct CheckOutcome {
  enum class Kind { NoSource, Refused, NoNetwork, Failed, TimedOut, TooLarge, Malformed, UpToDate, Newer };
  Kind kind = Kind::Failed;
  bool interactive = false;
  std::optional<VersionFile> file;  // for UpToDate and Newer
  QString detail;                   // what failed, in Qt's words
};

class NetworkUpdater {
 public:
  virtual ~NetworkUpdater() = default;

  // The check the user asked for, and the silent one; both false (and
  // nothing started) while a check runs.
  bool checkForUpdates() { return Check(true); }
  bool checkForUpdateInformation() { return Check(false); }
  bool Checking() const { return fetch_.Running(); }

  // The version file's address, the program's release and the limits of one
  // check (a version file is small: 1 MiB at most).
  QUrl source;
  QString currentVersion;
  FetchLimits limits;
  std::function<void(const CheckOutcome&)> onFinished;

  // Events, in the order a check raises them.
  virtual void Event_didFinishLoadingAppcast(const VersionFile& /*file*/) {}
  virtual void Event_didFindValidUpdate(const VersionFile& /*item*/) {}
  virtual void Event_updaterDidNotFindUpdate() {}
  // The version file could not be had or read.
  virtual void Event_didFailLoadingAppcast(const QString& /*reason*/) {}

 private:
  bool Check(bool interactive);
  void Fetched(const FetchResult& fetched, bool interactive);
  void Finish(CheckOutcome outcome);

  HttpsFetch fetch_;
};
