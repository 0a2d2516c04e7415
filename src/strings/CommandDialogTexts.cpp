// The canvas commands' window texts, in English and French.
#include "strings/CommandDialogTexts.h"

#include "strings/TextTableMacros.h"

namespace CommandDialogTexts {
namespace {

// The header's QString comes first, then English, then French. StrLocked here is a different
// variable from the one in InspectorTexts: a change of wording has to be made in both tables.
constexpr Strings::TextRow kRows[] = {
    STR_ROW(StrTextInput, "Text input", "Saisie de texte"),
    STR_ROW(StrFont, "Font", "Police"),
    STR_ROW(StrTextColor, "Text color", "Couleur du texte"),
    STR_ROW(StrSize, "Size", "Taille"),
    STR_ROW(StrVertPos, "Vert. position", "Position vert."),
    STR_ROW(StrLockUnlock, "Lock/Unlock", "Verrouiller/Déverrouiller"),
    STR_ROW(StrLocked, "Locked", "Verrouillé"),
};

constexpr Strings::TextSection kSections[] = {
    {kRows, {}},
};

// -1 matches no language number, so it stands for no switch made yet.
int32_t gTextsLangage = -1;

}  // namespace

// The span points into a constant array that lives as long as the program, so callers may keep it.
std::span<const Strings::TextSection> TextTable() { return kSections; }

bool SetLangage(int32_t langage) { return Strings::SwitchSections(TextTable(), langage, gTextsLangage); }

}  // namespace CommandDialogTexts
