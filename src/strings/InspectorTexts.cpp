// The inspector's texts, in English and French.
#include "strings/InspectorTexts.h"

#include "strings/TextTableMacros.h"

namespace InspectorTexts {
namespace {

constexpr Strings::TextRow kTitleRows[] = {
    STR_ROW(StrInspectorTitle, "Data Inspector", "Inspecteur de données"),
    STR_ROW(StrAbsOrg, "Abscissa of the origine", "Abscisse de l'origine"),
    STR_ROW(StrOrdOrg, "Ordinate of the origin", "Ordonnée de l'origine"),
    STR_ROW(StrAbsExt, "Abscissa of the extremity", "Abscisse de l'extrémité"),
    STR_ROW(StrOrdExt, "Ordinate of the extremity", "Ordonnée de l'extrémité"),
    STR_ROW(StrAbsCen, "Abscissa of the center", "Absisse du centre"),
    STR_ROW(StrOrdCen, "Ordinate of the center", "Ordonnée du centre"),
    STR_ROW(StrAbsFO1, "Absissa of focus n°1", "Absisse du foyer n°1"),
    STR_ROW(StrAbsFO2, "Absissa of focus n°2", "Absisse du foyer n°2"),
    STR_ROW(StrOrdFO1, "Ordinate of focus n°1", "Ordonnée du foyer n°1"),
    STR_ROW(StrOrdFO2, "Ordinate of focus n°2", "Ordonnée du foyer n°2"),
    STR_ROW(StrAbsTE1, "Absissa of control n°1", "Abcisse du controle n°1"),
    STR_ROW(StrAbsTE2, "Absissa of control n°2", "Abcisse du controle n°2"),
    STR_ROW(StrOrdTE1, "Ordinate of control n°1", "Ordonnée du controle n°1"),
    STR_ROW(StrOrdTE2, "Ordinate of control n°2", "Ordonnée du controle n°2"),
    STR_ROW(StrSegLength, "Segment length", "Longueur du segment"),
    STR_ROW(StrSegAngle, "Segment angle", "Angle du segment"),
    STR_ROW(StrRadiusOrg, "Radius at origin", "Rayon à l'origine"),
    STR_ROW(StrAngleOrg, "Angle at origin", "Angle de l'origine"),
    STR_ROW(StrRadiusExt, "Radius at extremity", "Rayon à l'extremité"),
    STR_ROW(StrAngleExt, "Angle at extremity", "Angle à l'extremité"),
    STR_ROW(StrDistFO, "Distance between focus", "Distance entre foyers"),
    STR_ROW(StrAngFO, "Focus angle", "Angle des foyers"),
    STR_ROW(StrDistOrgCE, "Distance from origin to center", "Distance de l'origine au centre"),
    STR_ROW(StrDistExtCE, "Distance from extremity to center", "Distance de l'extrêmité au centre"),
    STR_ROW(StrLenTE1, "Length control n°1", "Longueur du controle n°1"),
    STR_ROW(StrAngTE1, "Angle control n*1", "Angle du controle n*1"),
    STR_ROW(StrLenTE2, "Length control n°2", "Longueur controle n°2"),
    STR_ROW(StrAngTE2, "Angle control n°2", "Angle du controle n°2"),
    STR_ROW(StrElementStyle, "Element style", "Style de l'élément"),
    STR_ROW(StrLocked, "Locked", "Vérouillé"),
};

constexpr Strings::TextRow kSharedRows[] = {
    STR_ROW(StrCartesian, "Cartésiennes", "Cartésiennes"),
    STR_ROW(StrPolar, "Polaires", "Polaires"),
    STR_ROW(StrPixels, "pixels", "pixels"),
    STR_ROW(StrDegrees, "° degré(s)", "° degré(s)"),
    STR_ROW(StrOk, "Ok", "Ok"),
    STR_ROW(StrCancel, "Annuler", "Annuler"),
    STR_ROW(StrNumber, " n°", " n°"),
};

constexpr Strings::TextSection kSections[] = {
    {kTitleRows, {}},
    {kSharedRows, {}},
};

int32_t gTextsLangage = -1;

}  // namespace

std::span<const Strings::TextSection> TextTable() { return kSections; }

bool SetLangage(int32_t langage) { return Strings::SwitchSections(TextTable(), langage, gTextsLangage); }

}  // namespace InspectorTexts
