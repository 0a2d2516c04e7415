#pragma once
// The preferences file and the preferences command. Until the preferences
// file is in place the program reads and writes none: every run starts from
// the defaults of the open sequence, and the preferences command does
// nothing.
namespace App {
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
