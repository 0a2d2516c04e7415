#pragma once
// The application shell's texts and the language switch. Every text here is
// written by SetLangage in English (Langage 0) or French (Langage 1) and read
// by whoever shows it, at the moment it shows it. The wording of each text is
// in the module's table (ParlanBasic_Texts.cpp).
#include <QString>
#include <cstdint>
#include <span>

#include "platform/Shell.h"
#include "strings/LangageHooks.h"
#include "strings/TextTable.h"

namespace ParlanBasic {

// The interface language: 0 English, 1 French. Other values are stored as they
// are (the update check has German texts for 2) and keep the texts of the
// last switch to 0 or 1.
inline int32_t Langage = 0;

// The answers of a message box, to compare with what it returns.
inline constexpr int32_t CancelPressed = ::CancelPressed;
inline constexpr int32_t YesPressed = ::YesPressed;
inline constexpr int32_t NoPressed = ::NoPressed;

// Heights, in pixels, of the dialogs' push buttons and popup menus; every
// switch puts them back.
inline int32_t PBStandardHeight = 20;
inline int32_t ProgBarStandardHeight = 20;
inline int32_t PBHeight = 20;
inline int32_t ProgBarHeight = 20;

// Whether the preferences show the screen calibration; the application shell
// sets and reads it.
inline bool PaperScaling = false;

// Preferences dialog and its language popup.
inline QString PrefsDlgTitle;
inline QString GBScalingCaption;
inline QString STAskLenghtText;
inline QString MMUnits;
inline QString InchesUnits;
inline QString InMMUnits;
inline QString InInchesUnits;
inline QString STLangageText;
inline QString AutomaticLangage;
inline QString EnglishLangage;
inline QString FrenchLangage;
inline QString STOrientationText;
inline QString CBOrientationPortrait;
inline QString CBOrientationLandscape;

// About box and splash screen.
inline QString AboutDlgTitle;  // ends with a blank: the application's name follows
inline QString AboutStr;       // four lines
inline QString STVersionText;
inline QString STLocalIPText;
inline QString STUpdateText;
inline QString STCopyrightText;
inline QString StrWelcome;
inline QString StrToStart;

// File errors, message-box titles and questions.
inline QString StrDestDoesNotExistError;
inline QString StrFileNotFound;
inline QString StrAccessDenied;
inline QString StrNotEnoughMemory;
inline QString StrFileInUse;
inline QString StrInvalidName;
inline QString UnKnownError;  // followed by " (", the error code and ")."
inline QString Warning;
inline QString ReadFileError;
// A preferences file that could not be read: the two parts of the
// message, its name between them.
inline QString StrPrefsNotRead;
inline QString StrPrefsDefaultsUsed;
// A document of a version too old to read: StrTooOldFile, its name, then
// StrTooOldVersion.
inline QString StrTooOldFile;
inline QString StrTooOldVersion;
inline QString WriteFileError;
// Why a document was not saved, a sentence each, told after WriteFileError
// and the file's name; then StrSaveStillOpen.
inline QString StrSaveReadOnly;
inline QString StrSavePermissionDenied;
inline QString StrSaveDiskFull;
inline QString StrSaveNameTooLong;
inline QString StrSaveFolderGone;
inline QString StrSaveNotWritten;  // any other reason
inline QString StrSaveStillOpen;
inline QString StrFile;
// The type of a folder in the file dialog.
inline QString StrFolderType;
inline QString LastWarningBeforeLiving;
inline QString StrNoHelp;

// Button captions.
inline QString StrOk;
inline QString StrCancel;

// Menu titles and items of the application shell, named after the menu item
// they title, the tool palette's title and the default names of the user
// units. The application shell applies them from its ShellTitles hook (and
// puts the unit names back into the application's fields).
inline QString FichierMenu;
inline QString FilePrtOptions;
inline QString EditMenu;
inline QString AideMenu;
inline QString MenuTools;
inline QString AideApropos;  // AboutDlgTitle, the application's name and "..."
inline QString AidePreferences;
inline QString AideHelp;
inline QString MenuOpenRecent;
inline QString MenuShowHideTools;
// The system's standard items, which this program titles itself in the
// interface language.
inline QString FileQuit;
inline QString EditCut;
inline QString EditCopy;
inline QString EditPaste;
inline QString EditEffacer;
inline QString ToolsTitle;  // title of the tool palette window Tools
inline QString UnitX;
inline QString UnitY;
inline QString UnitL;

// Applies Langage to every text, then runs the switches of the other modules
// and windows through the language hooks, in this order: shell texts and
// ShellTitles hooks (with texts), PrefsButtons hooks, control heights,
// ModuleSwitches hooks, ParlanCanvasContainer::SetLangageGraph, then
// DialogSwitches hooks. Running it twice with the same language changes
// nothing the second time.
void SetLangage();

// The main window calls it when it moves; it has nothing to do.
void ShowTools(bool show);

// Puts every text of the module back to its state at program start (empty),
// as if no switch had run yet.
void InitTexts();

// The language of the texts the module holds: 0 or 1, or -1 before the first
// switch.
int32_t TextsLangage();

// The module's text table.
std::span<const Strings::TextSection> TextTable();

}  // namespace ParlanBasic
