// The constructions' window texts, in English and French.
#include "strings/ConstructionTexts.h"

#include "strings/TextTableMacros.h"

namespace ConstructionTexts {
namespace {

constexpr Strings::TextRow kRows[] = {
    STR_ROW(StrPartsNumber, "Parts number", "Nombre de parts"),
    STR_ROW(StrPartsUnit, "part(s)", "part(s)"),
    STR_ROW(StrDivideIn, "Division de l'angle en", "Division de l'angle en"),
};

constexpr Strings::TextSection kSections[] = {
    {kRows, {}},
};

int32_t gTextsLangage = -1;

}  // namespace

std::span<const Strings::TextSection> TextTable() { return kSections; }

bool SetLangage(int32_t langage) { return Strings::SwitchSections(TextTable(), langage, gTextsLangage); }

}  // namespace ConstructionTexts
