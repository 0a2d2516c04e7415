#pragma once
// Where the program keeps its files.
#include <QString>

namespace Folders {
// The user's configuration location; when this is set, that folder instead
// (each test program sets one of its own, so that tests running at the same
// time never read each other's preferences).
inline QString ConfigurationRootOverride;
QString ConfigurationRoot();
// The user's configuration folder for the program ("Morvane" in the generic
// configuration location); created when missing.
QString PreferencesFolder();
// The preferences file inside it.
QString PreferencesFile();
// The per-user folder of undo snapshots ("TempoQuillora" in the program's
// local data location); created when missing.
QString UndoFolder();
}  // namespace Folders
