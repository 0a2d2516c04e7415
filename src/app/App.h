#pragma once
// The application object's own fields: the machine's network address and
// the version texts. The full name, the preferences file, the settings of
// the page, the units and the unsaved-changes flag live with the subsystems
// that own them (document/DocumentName.h, preferences/PreferencesFile.h,
// document/PageSetup.h, view/DisplayUnits.h, document/ModifiedIndicator.h).
#include "document/DocumentName.h"
#include "document/PreferencesFile.h"

#include <QString>
#include <cstdint>

namespace App {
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
// The main window's title at start: the full name, " [", the name and "]"
// (a document command renames it with DocumentTitle).
QString StartTitle(const QString& documentName);
}  // namespace App
