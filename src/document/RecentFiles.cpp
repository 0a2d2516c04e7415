#include "document/RecentFiles.h"

void OpenRecentModule::InitRecents() {
  FilePathName.clear();
  NbrRecents = 0;
  IndexDefaultRecent = -1;
}

void OpenRecentModule::DoMenuRecents(int32_t n) {
  // The list is never filled yet: no entry to open.
  if (n < 0 || n >= NbrRecents) return;
}
