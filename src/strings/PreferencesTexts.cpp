// The preferences dialogs' own texts, in English and French.
#include "strings/PreferencesTexts.h"

#include "strings/TextTableMacros.h"

namespace PreferencesTexts {
namespace {

constexpr Strings::TextRow kRows[] = {
    STR_ROW(StrParametersButton, "Parameters", "Paramètres"),
    STR_ROW(StrParamGeneTitle, "General parameters", "Paramètres généraux"),
    STR_ROW(StrDefaultParameters, "Default parameters", "Paramètres par défaut"),
};

constexpr Strings::TextSection kSections[] = {
    {kRows, {}},
};

// Negative until the first switch, which makes BlockFor fall back to English for an unknown number
// instead of leaving the texts empty.
int32_t gTextsLangage = -1;

}  // namespace

std::span<const Strings::TextSection> TextTable() { return kSections; }

// Asking again for the current language rewrites the texts and returns true.
bool SetLangage(int32_t langage) { return Strings::SwitchSections(TextTable(), langage, gTextsLangage); }

}  // namespace PreferencesTexts
