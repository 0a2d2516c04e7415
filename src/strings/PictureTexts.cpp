// The picture dialogs' texts, in English and French.
#include "strings/PictureTexts.h"

#include "strings/TextTableMacros.h"

namespace PictureTexts {
namespace {

// Widths and heights are appended after the trailing space of their label. That also lets
// Translated carry such a text over: "Width = 640" put into French with one piece matches the 8
// characters of "Width = " and keeps "640", giving "Largeur = 640".
constexpr Strings::TextRow kRows[] = {
    STR_ROW(StrAddAPicture, "Add a picture", "Ajout d'une image"),
    STR_ROW(StrNewPicture, "New picture", "Nouvelle image"),
    STR_ROW(StrChoosenWidth, "Chosen width", "Largeur souhaitée"),
    STR_ROW(StrChoosenHeight, "Chosen height", "Hauteur souhaitée"),
    STR_ROW(StrKeepProportions, "Keep the proportions", "Conserver les proportions"),
    STR_ROW(StrWidthIs, "Width = ", "Largeur = "),
    STR_ROW(StrHeightIs, "Height = ", "Hauteur = "),
    STR_ROW(StrTheFile, "The file (", "Le fichier ("),
    STR_ROW(StrHasNotBeFound, ") was not found.", ") n'a pas été trouvé."),
    STR_ROW(StrAskAnother, "Do you want to look for it or another one ?",
            "Voulez-vous le rechercher ou en choisir un autre ?"),
    STR_ROW(StrClickToChooseBackground, "Click here to choose\nyour background color",
            "Cliquer ici pour choisir\nvotre couleur de fond."),
    STR_ROW(StrBackgroundColourTitle, "Background colour", "Choix de la couleur du fond"),
    STR_ROW(StrAdjustPictureTitle, "Picture adjustment", "Ajustement de l'image"),
    STR_ROW(StrVertPosition, "Vert. position", "Position vert."),
    STR_ROW(StrPixelUnit, "pixel(s)", "pixel(s)"),
    STR_ROW(StrFlipHorizontally, "Flip horizontally", "Retourner horizontalement"),
    STR_ROW(StrFlipVertically, "Flip vertically", "Retourner verticalement"),
    STR_ROW(StrGrey, "Shades of grey", "Niveaux de gris"),
    STR_ROW(StrInvert, "Invert the colours", "Inverser les couleurs"),
    STR_ROW(StrBlur, "Blur", "Flouter"),
    STR_ROW(StrSharpen, "Sharpen", "Accentuer la netteté"),
};

// The empty braces are the joined rows: no text here is made of others, and the line break in the
// swatch caption is a plain "\n" on each platform.
constexpr Strings::TextSection kSections[] = {
    {kRows, {}},
};

// The block now shown, or -1 before the first switch; SwitchSections updates it.
int32_t gTextsLangage = -1;

}  // namespace

// Must return the same array on each call, because Remember recognises a table by its address.
std::span<const Strings::TextSection> TextTable() { return kSections; }

bool SetLangage(int32_t langage) { return Strings::SwitchSections(TextTable(), langage, gTextsLangage); }

}  // namespace PictureTexts
