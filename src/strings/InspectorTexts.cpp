// The inspector's texts, in English and French.
#include "strings/InspectorTexts.h"

#include "strings/TextTableMacros.h"

namespace InspectorTexts {
namespace {

// Titles of the coordinate entries, with the header's QString first, then English, then French. A
// point has its titles in pairs, abscissa with ordinate or length with angle, so a new kind of
// point needs rows for both forms. Each row also needs its QString declared in the header.
// StrLocked belongs to this namespace and is filled apart from the text of the same name in
// CommandDialogTexts.
constexpr Strings::TextRow kTitleRows[] = {
    STR_ROW(StrInspectorTitle, "Data Inspector", "Inspecteur de données"),
    STR_ROW(StrAbsOrg, "Abscissa of the origin", "Abscisse de l'origine"),
    STR_ROW(StrOrdOrg, "Ordinate of the origin", "Ordonnée de l'origine"),
    STR_ROW(StrAbsExt, "Abscissa of the extremity", "Abscisse de l'extrémité"),
    STR_ROW(StrOrdExt, "Ordinate of the extremity", "Ordonnée de l'extrémité"),
    STR_ROW(StrAbsCen, "Abscissa of the center", "Abscisse du centre"),
    STR_ROW(StrOrdCen, "Ordinate of the center", "Ordonnée du centre"),
    STR_ROW(StrAbsFO1, "Abscissa of focus 1", "Abscisse du foyer n°1"),
    STR_ROW(StrAbsFO2, "Abscissa of focus 2", "Abscisse du foyer n°2"),
    STR_ROW(StrOrdFO1, "Ordinate of focus 1", "Ordonnée du foyer n°1"),
    STR_ROW(StrOrdFO2, "Ordinate of focus 2", "Ordonnée du foyer n°2"),
    STR_ROW(StrAbsTE1, "Abscissa of control n°1", "Abscisse du contrôle n°1"),
    STR_ROW(StrAbsTE2, "Abscissa of control n°2", "Abscisse du contrôle n°2"),
    STR_ROW(StrOrdTE1, "Ordinate of control n°1", "Ordonnée du contrôle n°1"),
    STR_ROW(StrOrdTE2, "Ordinate of control n°2", "Ordonnée du contrôle n°2"),
    STR_ROW(StrSegLength, "Segment length", "Longueur du segment"),
    STR_ROW(StrSegAngle, "Segment angle", "Angle du segment"),
    STR_ROW(StrRadiusOrg, "Radius at origin", "Rayon à l'origine"),
    STR_ROW(StrAngleOrg, "Angle at origin", "Angle à l'origine"),
    STR_ROW(StrRadiusExt, "Radius at extremity", "Rayon à l'extrémité"),
    STR_ROW(StrAngleExt, "Angle at extremity", "Angle à l'extrémité"),
    STR_ROW(StrDistFO, "Distance between foci", "Distance entre foyers"),
    STR_ROW(StrAngFO, "Focus angle", "Angle des foyers"),
    STR_ROW(StrDistOrgCE, "Distance from origin to center", "Distance de l'origine au centre"),
    STR_ROW(StrDistExtCE, "Distance from extremity to center", "Distance de l'extrémité au centre"),
    STR_ROW(StrLenTE1, "Length of control n°1", "Longueur du contrôle n°1"),
    STR_ROW(StrAngTE1, "Angle of control n°1", "Angle du contrôle n°1"),
    STR_ROW(StrLenTE2, "Length of control n°2", "Longueur du contrôle n°2"),
    STR_ROW(StrAngTE2, "Angle of control n°2", "Angle du contrôle n°2"),
    STR_ROW(StrElementStyle, "Element style", "Style de l'élément"),
    STR_ROW(StrLocked, "Locked", "Verrouillé"),
};

// Short texts that are not tied to one kind of point. StrNumber carries its own leading space, so
// "Segment", StrNumber and "3" join into "Segment #3", or "Segment n°3" in French. StrPixels and
// StrDegrees start without a space, so any gap after the value has to come from the code that
// joins them.
constexpr Strings::TextRow kSharedRows[] = {
    STR_ROW(StrCartesian, "Cartesian", "Cartésiennes"),
    STR_ROW(StrPolar, "Polar", "Polaires"),
    STR_ROW(StrPixels, "pixels", "pixels"),
    STR_ROW(StrDegrees, "° degree(s)", "° degré(s)"),
    STR_ROW(StrOk, "Ok", "Ok"),
    STR_ROW(StrCancel, "Cancel", "Annuler"),
    STR_ROW(StrNumber, " #", " n°"),
};

// Both arrays have to be listed here, because SetLangage passes on this table alone: a row array
// left out would keep its QStrings empty. A row added to either array needs no change here.
constexpr Strings::TextSection kSections[] = {
    {kTitleRows, {}},
    {kSharedRows, {}},
};

// The language the inspector's texts were last written in. -1 lies outside the two language
// numbers and so means that nothing has been written yet.
int32_t gTextsLangage = -1;

}  // namespace

std::span<const Strings::TextSection> TextTable() { return kSections; }

// The inspector calls for its texts at each filling, so this runs often with an unchanged
// language. A number other than English or French returns false.
bool SetLangage(int32_t langage) { return Strings::SwitchSections(TextTable(), langage, gTextsLangage); }

}  // namespace InspectorTexts
