#pragma once
// The update check. The program's own updater (TSUUpdater) fetches a small
// version file over HTTPS from the address in the update settings
// (UpdateSettings), compares releases component by component, and records its
// events in the event log. The check the user asks for from the Help menu
// says what it found; the check at start (when the preferences ask for it)
// speaks only when a newer release is there. A newer release is offered in
// the update window with its notes; its package can be downloaded, checked
// against the SHA-256 the version file states and kept in the download
// folder. The program never opens or runs it.
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "update/NetworkUpdater.h"

class TSUUpdater;

namespace SparkleModule {
// Check for updates when the program starts (kept in the preferences).
inline bool CheckAtStart = false;
// The updater exists (set by InitSparkle once it is made).
inline bool gSparkleOn = false;
// The one updater object, made by InitSparkle.
TSUUpdater* Sparkle();
// Set False by the version comparison of the update window's routine.
inline bool AfficheSiUpToDate = false;
// The package offered: its file name, its extension (with the dot), its
// address; and the file the latest download was kept in.
inline QString SetupName;
inline QString UpdateExt;
inline QString StrLoadingUpdate;
inline QString LoadedFile;
// The program's release, compared with the version file's (the application
// sets it at start; empty means QCoreApplication's version).
inline QString ProgramVersion;
// The outcome of the latest check, for whoever wants to look.
inline std::optional<CheckOutcome> LastOutcome;

// Texts, in the language of the last switch to English, French or German.
inline QString StrSparkleInitError;
inline QString StrNotWebConnected;
inline QString StrWebPatient, StrTheSearch, StrNotASuccess, StrVersionNumbers, StrBadFormat, StrOr, StrDescriptionFile;
inline QString StrErrorInCompression, StrHubuntuWarning, StrInstructionLinux, StrNewerVersion, StrNotFound, StrOf,
    StrUptoDate, StrWarningDowload, StrWarningForUpdate, StrWasNotFound, StrYourApp, StrwWishUpdate;
// What the program's own check says.
inline QString StrNoUpdateSource;        // no address in the update settings
inline QString StrUpdateAddressRefused;  // an address that is not https://
inline QString StrUpdateTimedOut;
inline QString StrUpdateTooLarge;
inline QString StrUpdateMalformed;
inline QString StrUpdateFailed;  // followed by " (", Qt's reason, ")."
inline QString StrHashMismatch;
inline QString StrCannotWriteDownload;
inline QString StrDownloadKept;  // followed by a line with the file's path
// The download window's result line: "... (" file ", " size " bytes)".
inline QString StrDownloadDone, StrDownloadTooSmall, StrDownloadBytes, StrDownloadError;
// Captions: the Help menu's item, the preferences' check box, the download
// window, the update window and the event log window.
inline QString MenuCheckUpdateText;
inline QString CBUpdAtStartCaption;
inline QString WLoadUpdateTitle, PBGoCaption, PBUpdateCaption;
inline QString UpdateDlgTitle, PBOkCaption, PBYesCaption, PBNoCaption, PBAbortCaption;
inline QString WEventLogTitle;

// Makes the updater (once) and checks its component version; the menu item
// follows gSparkleOn. Starts no check: the splash screen's closing does.
void InitSparkle();
// Starts a check, the user's (true) or the silent one at start (false); a
// check already running is left to finish.
void CheckUpdate(bool interactive);
// The Check for update command.
void VerifieMiseAJour();
// Writes every text for ParlanBasic::Langage (0 English, 1 French, 2
// German); any other number changes nothing.
void SetLangageSparkle();
// Shows what a check found (the updater's onFinished).
void PresentOutcome(const CheckOutcome& outcome);
// The program's release as compared.
QString CurrentVersion();
}  // namespace SparkleModule
