// The stiffness dialog's texts, in English and French.
#include "strings/StiffnessTexts.h"

#include "strings/TextTableMacros.h"

namespace StiffnessTexts {
namespace {

constexpr Strings::TextRow kRows[] = {
    STR_ROW(StrStiffnessTitle, "Curve stiffness choice", "Choix de la raideur des courbes"),
};

constexpr Strings::TextSection kSections[] = {
    {kRows, {}},
};

// Kept apart from the other modules' numbers, so this dialog can still show the earlier language
// until its own SetLangage runs.
int32_t gTextsLangage = -1;

}  // namespace

std::span<const Strings::TextSection> TextTable() { return kSections; }

// False can still mean English was written, on a first call with an unknown number.
bool SetLangage(int32_t langage) { return Strings::SwitchSections(TextTable(), langage, gTextsLangage); }

}  // namespace StiffnessTexts
