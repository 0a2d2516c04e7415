// The constructions' window texts, in English and French.
#include "strings/ConstructionTexts.h"

#include "strings/TextTableMacros.h"

namespace ConstructionTexts {
namespace {

// StrDivideIn speaks of an angle and StrDivideElementIn of an element, so the two sentences stay
// separate rows. The "(s)" in the unit serves one part and several alike.
constexpr Strings::TextRow kRows[] = {
    STR_ROW(StrPartsNumber, "Number of parts", "Nombre de parties"),
    STR_ROW(StrPartsUnit, "part(s)", "partie(s)"),
    STR_ROW(StrDivideIn, "Divide the angle into", "Division de l'angle en"),
    STR_ROW(StrDivideElementIn, "Divide the element into", "Division de l'élément en"),
};

constexpr Strings::TextSection kSections[] = {
    {kRows, {}},
};

// Holds the last language written; -1 means none so far, as the languages are 0 and 1.
int32_t gTextsLangage = -1;

}  // namespace

std::span<const Strings::TextSection> TextTable() { return kSections; }

bool SetLangage(int32_t langage) { return Strings::SwitchSections(TextTable(), langage, gTextsLangage); }

}  // namespace ConstructionTexts
