#pragma once
// The texts of the log window that shows the drawing listing, of its menus
// and of its search dialog, and the few listing words that belong to no
// other module: the animation dialog's title word that starts an animation's
// line, the trajectory caption of an animation's description, and the
// messages of the window. Written for the interface language each time the
// window is activated and each time a listing is made.
//
// The menu titles, most menu items and the whole search dialog are French in
// both languages, as the window was first designed; the items that follow
// the language are Save, Help, Preferences, About and the Close button.
#include <QString>
#include <cstdint>
#include <span>

#include "strings/TextTable.h"

namespace ListingTexts {

// The window and its buttons.
inline QString StrLogTitle;     // "Log" in both languages
inline QString StrClose;        // the Close button
inline QString StrExamine;      // "Examiner" in both languages
// The menus: titles and items.
inline QString StrFileMenu;
inline QString StrSaveLog;
inline QString StrPrintLog;
inline QString StrPageSetupLog;
inline QString StrEditMenu;
inline QString StrSearch;
inline QString StrSearchNext;
inline QString StrHelpMenu;
inline QString StrLogHelp;
inline QString StrLogPreferences;
// The search dialog.
inline QString StrSearchTitle;
inline QString StrTextToFind;
inline QString StrNext;
inline QString StrCancel;

// The animation dialog's title; without its last two characters it is the
// word that starts an animation's line of the listing.
inline QString StrAnimationTitle;
// The caption of the animation dialog's trajectory box, in an animation's
// description.
inline QString StrTrajectory;

// The listing saved: the file chooser's title, its default name and filter.
inline QString StrSaveLogTitle;
inline QString StrDefaultLogName;
inline QString StrRtfFilter;
// A selected line that names nothing of the drawing as it stands now (the
// drawing changed since the listing was made): shown after the selection.
inline QString StrNotRecognised;
// The listing could not be saved or printed; the reason follows.
inline QString StrCannotSaveLog;
inline QString StrCannotPrintLog;
// The progress of the listing printed or saved: made from the drawing,
// then printed page after page or written.
inline QString StrMakingListing;
inline QString StrPrintingListing;
inline QString StrWritingListing;

// Writes the texts for `langage` (English or French) and returns true; any
// other number keeps the texts of the last switch (English when there was
// none) and returns false.
bool SetLangage(int32_t langage);

// The module's text table.
std::span<const Strings::TextSection> TextTable();

}  // namespace ListingTexts
