#pragma once
// The one list of the program's dialogs with fields: each line lets a
// dialog's window (in the ui/ folder of its subsystem) answer its fields
// type on a shell. The Qt shell registers them all as it is made.
class Shell;

namespace AppDialogs {
void RegisterAll(Shell& shell);
}  // namespace AppDialogs
