/*
 * Turns the system's language into the interface's language number and links that number to the
 * rows of the language popup. A locale is looked up in a small table as text, the text is read
 * back as a number, and Automatic is set on the way. Picking a row writes the shared Automatic and
 * ParlanBasic::Langage, from which the row to select is worked out again.
 */
#include "strings/AutoLangModule.h"

#include <QRegularExpression>

#include "platform/DoubleToInt.h"
#include "strings/ParlanBasic.h"

namespace AutoLangModule {
namespace {

// The language number the interface takes for each system language; a
// language without an entry speaks English.
struct LocalisedValue {
  QLocale::Language language;
  const char* value;
};

constexpr LocalisedValue kAutoLangageValues[] = {
    {QLocale::English, "0"},
    {QLocale::French, "1"},
};

}  // namespace

// The first user interface language is preferred because the system locale itself may follow the
// regional formats: French formats under an English interface give English here.
QLocale SystemUiLocale() {
  const QLocale system = QLocale::system();
  const QStringList languages = system.uiLanguages();
  return languages.isEmpty() ? system : QLocale(languages.first());
}

// Only the language is compared, so French of Canada and of France both give "1". No match gives
// an empty text, which LangageFromText reads as 0, English.
QString kAutoLangage(const QLocale& locale) {
  for (const LocalisedValue& v : kAutoLangageValues)
    if (v.language == locale.language()) return QString::fromLatin1(v.value);
  return QString();
}

QString kAutoLangage() { return kAutoLangage(SystemUiLocale()); }

// The pattern is tied to the start only, so "1abc" gives 1 and "abc1" gives 0. A number too large
// for a double, such as "1e999", clears ok and also gives 0.
int32_t LangageFromText(const QString& text) {
  static const QRegularExpression leadingNumber(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
  const QRegularExpressionMatch m = leadingNumber.match(text);
  if (!m.hasMatch()) return 0;
  bool ok = false;
  const double value = m.captured(0).trimmed().toDouble(&ok);
  return ok ? ToInt32(value) : 0;
}

// Leaves ParlanBasic::Langage alone: the caller stores the result, as PickLangageRow does.
int32_t GetAutomaticLangage(const QLocale& locale) {
  const int32_t langage = LangageFromText(kAutoLangage(locale));
  Automatic = true;
  return langage;
}

int32_t GetAutomaticLangage() { return GetAutomaticLangage(SystemUiLocale()); }

QStringList LangagePopupRows() {
  return {ParlanBasic::AutomaticLangage, ParlanBasic::EnglishLangage, ParlanBasic::FrenchLangage};
}

// Automatic is tested first, since Langage holds a valid number then too. Otherwise French, 1,
// gives row 2.
int LangagePopupRow() {
  if (Automatic) return 0;
  if (ParlanBasic::Langage == Strings::English || ParlanBasic::Langage == Strings::French)
    return ParlanBasic::Langage + 1;
  return ParlanBasic::TextsLangage() == Strings::French ? 2 : 1;
}

void PickLangageRow(int row, const QLocale& locale) {
  if (row == 0) {
    ParlanBasic::Langage = GetAutomaticLangage(locale);
  } else if (row == 1 || row == 2) {
    // Without this, LangagePopupRow would go on answering row 0.
    Automatic = false;
    ParlanBasic::Langage = row - 1;
  }
}

void PickLangageRow(int row) { PickLangageRow(row, SystemUiLocale()); }

void SetPrefsLangage() {
  // Calling an empty std::function throws, hence the test. The rows are read at this moment, so a
  // switch of texts has to come before the call to show in them.
  if (PrefsPopupFiller) PrefsPopupFiller(LangagePopupRows(), LangagePopupRow());
}

}  // namespace AutoLangModule
