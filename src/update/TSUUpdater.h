#pragma once
// The program's updater object: the network updater with its events written,
// line by line, to the debug log and the event log (UpdateEventLog), and the
// check of its own component version.
#include "update/NetworkUpdater.h"

class TSUUpdater : public NetworkUpdater {
 public:
  void Event_didFindValidUpdate(const VersionFile& item) override;
  void Event_didFinishLoadingAppcast(const VersionFile& file) override;
  void Event_updaterDidNotFindUpdate() override;
  void Event_didFailLoadingAppcast(const QString& reason) override;
  // Warns when this component's version is below the current one.
  void CheckVersion();

 private:
  void log(const QString& message);
};
