// The texts of the numeric entries, in English and French.
#include "strings/NumEditTexts.h"

#include "strings/TextTableMacros.h"

namespace NumEditTexts {
namespace {

// The bound is put straight after the first two texts, so with 5 the field reads "This value
// should be greater than 5".
constexpr Strings::TextRow kRows[] = {
    STR_ROW(StrEditNumMin, "This value should be greater than ", "Cette valeur doit être supérieure à "),
    STR_ROW(StrEditNumMax, "This value should be less than ", "Cette valeur doit être inférieure à "),
    STR_ROW(Warning, "Warning", "Attention"),
    STR_ROW(StrDefaultTitle, "Title", "Titre"),
    STR_ROW(StrDefaultUnit, "Units", "Unités"),
};

constexpr Strings::TextSection kSections[] = {
    {kRows, {}},
};

bool gWritten = false;

}  // namespace

std::span<const Strings::TextSection> TextTable() { return kSections; }

bool SetLangage(int32_t langage) {
  // Refused before gWritten is set: after SetLangage(2) as the first call, EnsureTexts still
  // writes the English texts.
  if (langage != Strings::English && langage != Strings::French) return false;
  Strings::WriteSections(TextTable(), langage);
  gWritten = true;
  return true;
}

void EnsureTexts() {
  // Once French has been written this does nothing, so it does not bring English back.
  if (!gWritten) SetLangage(Strings::English);
}

}  // namespace NumEditTexts
