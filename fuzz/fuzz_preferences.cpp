// Arbitrary bytes read as the preferences file, then written again: the
// read may find the file damaged, but never crashes, hangs or allocates
// without bound, and what the program then writes stays within the reader's
// limit and reads back whole, as the next start would read it; once read
// back, writing and reading again change nothing.
#include "FuzzSetUp.h"

#include "document/RecentFiles.h"
#include "colours/DisplayColours.h"
#include "document/PreferencesFile.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  if (size > static_cast<size_t>(PreferencesFile::kMaxBytes)) return 0;  // refused unread by the program
  OpenRecentModule::InitRecents();
  CGraphModule::ResetFactory();
  PreferencesFile::Apply(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  const QByteArray written = PreferencesFile::Compose();
  if (written.size() > PreferencesFile::kMaxBytes) std::abort();
  // The file the program writes is one it reads without a fault. Values a
  // damaged file left half set (a language read, its automatic flag not)
  // settle in that read: from then on writing and reading give the same
  // bytes.
  if (!PreferencesFile::Apply(written)) std::abort();
  const QByteArray settled = PreferencesFile::Compose();
  if (!PreferencesFile::Apply(settled) || PreferencesFile::Compose() != settled) std::abort();
  return 0;
}
