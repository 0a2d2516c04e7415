#pragma once
// The preferences file: the user's settings from one run to the next, one
// value a line between fixed label lines, read back strictly by position.
// Its version (9) decides how far an older file is read.
//
// What it keeps: the reference length of the screen calibration and its
// unit, the interface language and whether it follows the system, the paper
// orientation, the recent documents (twice, the later copy winning), the
// update check at start (twice likewise), the colours of the main window and
// of its graph pane, and the thirteen display colours with their sizes.
//
// Contract. Writing goes through a temporary file that replaces the old one
// only when every byte is in it: a failed write leaves the last good file
// whole, and the user is told once until a write succeeds again. Only a
// regular file of the user's own is written over: a link, a folder, a pipe
// or a device in its place stays as it is, and the write fails. Only a
// regular file is read (a pipe would keep the start waiting). Reading
// checks every value; a value that is not one its line may hold keeps what
// the program had, and a file that ends early, loses its step or is larger
// than any such file keeps what the program had for everything not read. The
// user is then told once, and the file is written again at once from what
// the program holds. A missing file is written silently.
#include <QByteArray>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>

class PrefsTextReader;
class PrefsTextWriter;

namespace App {
// The version written into the preferences file.
inline int32_t PrefVersion = 9;
inline QString PreferencesFileName;
// The folder "Morvane" of the user's configuration folder, and the file in it.
inline QString PrefsFolder;
inline QString PrefFile;
// Where the main window stands (its top-left), for the file's record of it;
// the windows install it. Without it the file records 0, 0.
inline std::function<QPoint()> MainWindowTopLeft;

// Reads the preferences file and takes its values (see the contract above).
// Without a file name set it does nothing.
void ReadPreferences();
// Writes the whole file from the values in memory; false when it could not
// be written (or no file name is set).
bool WritePreferences();
// The preferences command.
void DoPrefs();
}  // namespace App

namespace PreferencesFile {
// While the splash screen is up, the message of a file that could not be
// read waits (HoldMessage), to be told once the main window shows
// (TellHeldMessage; nothing when none waits).
inline bool HoldMessage = false;
void TellHeldMessage();
}  // namespace PreferencesFile

namespace PreferencesFile {
// No preferences file is larger; a larger one is not read.
inline constexpr qint64 kMaxBytes = 1 << 20;
// The longest path kept in the recent list, in UTF-8 bytes: the longest the
// system opens. With ten paths in each of the two blocks, whatever the
// program writes stays far below kMaxBytes and reads back.
inline constexpr qsizetype kMaxPathBytes = 4096;
// The most path lines one recent block may announce.
inline constexpr int32_t kMaxRecentLines = 1000;

// What stands at the file's path, as the writer sees it: nothing, a regular
// file of the user's own (written over), or anything else (left alone).
enum class Place { Free, Ours, Refused };
Place PlaceOf(const QString& path);

// The file's bytes for the values in memory.
QByteArray Compose();
// Takes the values of `bytes` into memory as far as they read; false when
// any of them could not be read.
bool Apply(const QByteArray& bytes);
}  // namespace PreferencesFile

namespace SparkleModule {
// The update check at start as a pair of lines: "CheckAtStart", then "true"
// or "false".
void WriteCheckStartPrefs(PrefsTextWriter& stream);
void ReadCheckStartPrefs(PrefsTextReader& stream);
}  // namespace SparkleModule
