#pragma once
// The preferences file and the preferences command. Until the preferences
// file is in place the program reads and writes none: every run starts from
// the defaults of the open sequence, and the preferences command does
// nothing.
#include <QString>
#include <cstdint>

namespace App {
// The version written into the preferences file.
inline int32_t PrefVersion = 1;
inline QString PreferencesFileName;
// The folder "Morvane" of the user's configuration folder, and the file in it.
inline QString PrefsFolder;
inline QString PrefFile;

// Reads the preferences file and applies it; nothing to read yet.
void ReadPreferences();
// Writes the preferences file; false: nothing was written.
bool WritePreferences();
// The preferences command.
void DoPrefs();
}  // namespace App

namespace CGraphModule {
// Makes the display colour parameters and their working copies; the colours
// are module properties made with the program, so there is nothing to make.
void InitNewColors();
}  // namespace CGraphModule
