#pragma once
// The automatic choice of the interface language from the system's language,
// and the rows of the preferences dialog's language popup.
#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace AutoLangModule {

// The language follows the system's language. Written to the preferences.
inline bool Automatic = false;

// The language the system's user interface speaks.
QLocale SystemUiLocale();

// The decimal text of the language number the interface takes for a system
// language: "0" English, "1" French; the empty text for a language that has
// no entry. The one-argument form is for a given language, the other for the
// system's.
QString kAutoLangage(const QLocale& locale);
QString kAutoLangage();

// Reads a language number from such a text: the leading number of the
// text, 0 when there is none; a fraction is rounded.
int32_t LangageFromText(const QString& text);

// The automatic language number; sets Automatic.
int32_t GetAutomaticLangage(const QLocale& locale);
int32_t GetAutomaticLangage();

// The language popup: row 0 automatic, row 1 English, row 2 French, with the
// texts of the current language.
QStringList LangagePopupRows();
// The row to select: 0 when Automatic, otherwise the row of Langage; for a
// language number without a row, the row of the language the texts are in.
int LangagePopupRow();
// What picking a row means: row 0 follows the system (Automatic, and Langage
// its automatic number), rows 1 and 2 choose English or French. A row outside
// the popup changes nothing. The caller then runs the switch.
void PickLangageRow(int row, const QLocale& locale);
void PickLangageRow(int row);

// The preferences dialog installs the routine that refills its popup with
// these rows and selects one; SetPrefsLangage runs it when installed.
using LangagePopupFiller = std::function<void(const QStringList& rows, int selectedRow)>;
inline LangagePopupFiller PrefsPopupFiller;
void SetPrefsLangage();

}  // namespace AutoLangModule
