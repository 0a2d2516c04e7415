// The view dialogs' texts, in English and French.
#include "strings/ViewTexts.h"

#include "strings/TextTableMacros.h"

namespace ViewTexts {
namespace {

// Several wordings here and in the other arrays begin alike, which matters to Translated: "Scale
// factor" also starts with "Scale" from the transformation rows, but the 12-character match beats
// the 5-character one, so it becomes "Facteur d'échelle" and not "Échelle factor". The "\n" in the
// longer captions is part of the wording and is the same on each platform, and each language may
// break its lines where its own words need it.
constexpr Strings::TextRow kScaleRows[] = {
    STR_ROW(StrScaleTitle, "Scale change", "Changement d'échelle"),
    STR_ROW(StrXMinimum, "X Minimum", "X Minimum"),
    STR_ROW(StrMaxWidth, "Max Width", "Largeur maximale"),
    STR_ROW(StrYMinimum, "Y Minimum", "Y Minimum"),
    STR_ROW(StrMaxHeight, "Max Height", "Hauteur maximale"),
    STR_ROW(StrArbitraryUnits, "Arbitrary units", "Unités arbitraires"),
    STR_ROW(HelpXMinimum, "Abscissa of the origin in user units", "Abscisse de l'origine en unités utilisateur"),
    STR_ROW(HelpYMinimum, "Ordinate of the origin in user units", "Ordonnée de l'origine en unités utilisateur"),
    STR_ROW(HelpMaxWidth, "Window width in user units", "Largeur de la fenêtre en unités utilisateur"),
    STR_ROW(HelpMaxHeight, "Window height in user units", "Hauteur de la fenêtre en unités utilisateur"),
    STR_ROW(
        HelpScaleFactor,
        "If greater than one, the workspace will increase in user units, and the size of the objects will shrink.",
        "Si plus grand que 1, l'espace de travail augmentant en unités utilisateur, la taille des objets diminue."),
    STR_ROW(HelpMultiply, "Click to apply the scale factor", "Cliquez pour appliquer le facteur d'échelle"),
    STR_ROW(HelpKeepSize,
            "If checked, the size of the objets will increase in the user space to keep their size in the screen space",
            "Si cette case est cochée, la taille des objets augmentera dans l'espace utilisateur pour rester onstante "
            "sur l'écran"),
    STR_ROW(StrUnitX, "X unit", "Unité suivant X"),
    STR_ROW(StrUnitY, "Y unit", "Unité suivant Y"),
    STR_ROW(StrUnitLength, "Length unit", "Unité de longueur"),
    STR_ROW(StrFormat, "Format", "Format"),
    STR_ROW(StrKeepRatio, "Keep the ratio\nWidth/Height", "Conserver le rapport\nLargeur/Hauteur"),
    STR_ROW(StrKeepSize, "Keep the screen size\nof objects after\nscaling",
            "Conserver la taille écran\ndes objets après mise\nà l'échelle"),
    STR_ROW(StrScaleFactor, "Scale factor", "Facteur d'échelle"),
    STR_ROW(StrSizeMustBePositive, "The width and the height must be greater than 0.",
            "La largeur et la hauteur doivent être plus grandes que 0."),
};

// The same holds from French: "Largeur" begins "Largeur maximale" too, and the longer row wins, so
// that text goes back to "Max Width".
constexpr Strings::TextRow kPaperRows[] = {
    STR_ROW(StrPaperTitle, "Paper size", "Taille du papier"),
    STR_ROW(StrPaperUnitRows, "Pixels Screen,Paper", "Pixels Écran,Papier"),
    STR_ROW(StrUnitsChoice, "Units choice", "Choix des unités"),
    STR_ROW(StrRatio, "W/H", "L/H"),
    STR_ROW(StrWidth, "Width", "Largeur"),
    STR_ROW(StrHeight, "Height", "Hauteur"),
};

// "Rotation" and "pixels" read the same in both languages, yet in Translated a match on them still
// uses up one of the allowed pieces.
constexpr Strings::TextRow kTransformRows[] = {
    STR_ROW(StrTransformTitle, "Transformation", "Transformation"),
    STR_ROW(StrTopLeftX, "Top left corner X", "Coin en haut à gauche X"),
    STR_ROW(StrTopLeftY, "Top left corner Y", "Coin en haut à gauche Y"),
    STR_ROW(StrScalePercent, "Scale", "Échelle"),
    STR_ROW(StrRotation, "Rotation", "Rotation"),
    STR_ROW(StrPixels, "pixels", "pixels"),
    STR_ROW(HelpFlipHor, "Flip left-right", "Retourner gauche-droite"),
    STR_ROW(HelpFlipVer, "Flip top-bottom", "Retourner haut-bas"),
};

// One section per dialog, all written by a single switch, so the three dialogs cannot end up in
// different languages. Their order is also the search order of Translated for equal wordings.
constexpr Strings::TextSection kSections[] = {
    {kScaleRows, {}},
    {kPaperRows, {}},
    {kTransformRows, {}},
};

// One number serves all three sections; -1 until the first switch.
int32_t gTextsLangage = -1;

}  // namespace

// Views the static array, so the span may be kept, as Remember does.
std::span<const Strings::TextSection> TextTable() { return kSections; }

// An unknown number after a first switch leaves all three dialogs' texts untouched.
bool SetLangage(int32_t langage) { return Strings::SwitchSections(TextTable(), langage, gTextsLangage); }

}  // namespace ViewTexts
