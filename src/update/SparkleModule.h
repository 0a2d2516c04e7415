#pragma once
// The update check. The program has no update framework to load, so the
// check is never available: gSparkleOn stays false and the check commands do
// nothing.
#include <QString>
#include <cstdint>

namespace SparkleModule {
// Check for updates when the program starts (kept in the preferences).
inline bool CheckAtStart = false;
// The update framework is loaded and its updater made.
inline bool gSparkleOn = false;
// The text of the Help menu's update item, in the language of the last
// switch to English, French or German.
inline QString MenuCheckUpdateText;

// Looks for the update framework; there is none, so the check stays off.
void InitSparkle();
// Checks for updates, interactively (true) or in the background.
void CheckUpdate(bool interactive);
// The Check for update command.
void VerifieMiseAJour();
// Writes MenuCheckUpdateText for ParlanBasic::Langage (0, 1 or 2); any other
// number keeps the text.
void SetLangageSparkle();
}  // namespace SparkleModule
