// The animation dialog's texts, in English and French.
#include "strings/AnimationTexts.h"

#include "strings/TextTableMacros.h"

namespace AnimationTexts {
namespace {

// A row ties a QString of the header to its English text, then its French one, so the order of the
// columns decides the language. The three On/Off-style repeats stay separate rows because French
// may need its own ending for each group. StrChoosenTraj's neighbours aside, STRepeatTraj reads
// "Only once", so its name does not give the sense of the label. STChoosenTraj and STtitle end in
// a space because a name is appended to them.
constexpr Strings::TextRow kRows[] = {
    STR_ROW(STGBTraj, "Trajectory", "Trajectoire"),
    STR_ROW(STTrajOn, "On/Off", "Marche/Arrêt"),
    STR_ROW(STPeriodTraj, "Period (in s)", "Période (en s)"),
    STR_ROW(STRepeatTraj, "Only once", "Une seule fois"),
    STR_ROW(STAlternateTraj, "Alternate", "Alternée"),
    STR_ROW(STGBZoom, "Zoom", "Zoom"),
    STR_ROW(STZoomOn, "On/Off", "Marche/Arrêt"),
    STR_ROW(STPeriodZoom, "Period (in s)", "Période (en s)"),
    STR_ROW(STZoomMin, "Zoom min.", "Zoom mini."),
    STR_ROW(STAlternateZoom, "Alternate", "Alterné"),
    STR_ROW(STZoomMax, "Zoom max.", "Zoom maxi."),
    STR_ROW(STGBRot, "Rotation", "Rotation"),
    STR_ROW(STRotOn, "On/Off", "Marche/Arrêt"),
    STR_ROW(STPeriodRot, "Period (in s)", "Période (en s)"),
    STR_ROW(STRotMin, "(°) min", "(°) mini"),
    STR_ROW(STRotMax, "(°) max", "(°) maxi"),
    STR_ROW(STAlternateRot, "Alternate", "Alternée"),
    STR_ROW(STSensTrig, "Counter-clockwise", "Sens trigonométrique"),
    STR_ROW(STChoosenTraj, "Chosen trajectory: ", "Trajectoire choisie: "),
    STR_ROW(STtitle, "Animation: ", "Animation: "),
    STR_ROW(STGBVisu, "Visibility", "Visibilité"),
    STR_ROW(STVisuOn, "On/Off", "Marche/Arrêt"),
    STR_ROW(STPeriodVisu, "Period (in s)", "Période (en s)"),
};

constexpr Strings::TextSection kSections[] = {
    {kRows, {}},
};

// The language of the last switch. -1 is neither English (0) nor French (1), so it marks that no
// switch has happened yet.
int32_t gTextsLangage = -1;

}  // namespace

std::span<const Strings::TextSection> TextTable() { return kSections; }

// The table and the remembered language go in together, which lets an unknown number keep the
// texts already written.
bool SetLangage(int32_t langage) { return Strings::SwitchSections(TextTable(), langage, gTextsLangage); }

}  // namespace AnimationTexts
