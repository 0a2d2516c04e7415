#pragma once
// The application object's own fields: the product's full name, the
// preferences file and the machine's network address. The settings of the
// page, the units and the unsaved-changes flag live with the subsystems that
// own them (document/PageSetup.h, view/DisplayUnits.h,
// document/ModifiedIndicator.h).
#include <QString>
#include <cstdint>

namespace App {
// "Quillora  Version  " + the version + " (Build " + the build + ")", built
// first thing when the program opens.
inline QString AppFullName;
// The version written into the preferences file.
inline int32_t PrefVersion = 1;
inline QString PreferencesFileName;
// The folder "Morvane" of the user's configuration folder, and the file in it.
inline QString PrefsFolder;
inline QString PrefFile;
// The machine's address as the About box shows it, with the interface's
// hardware address and subnet mask.
inline QString IPAdress;
inline QString MACAdress;
inline QString SubnetMask;

// The application's version texts.
QString ShortVersion();
int32_t NonReleaseVersion();
QString LongVersion();
// The full name for the current version.
QString FullName();
// The main window's title for a document name: the full name, " [", the
// name and "]" at start; " (" and ")" when a document command renames it.
QString StartTitle(const QString& documentName);
QString DocumentTitle(const QString& documentName);
}  // namespace App
