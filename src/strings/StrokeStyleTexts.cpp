// The stroke style dialog's texts, in English and French.
#include "strings/StrokeStyleTexts.h"

#include "strings/TextTableMacros.h"

namespace StrokeStyleTexts {
namespace {

// Rows worded alike in both languages, such as "Zoom", are still needed: the row is what fills the
// string, and without it the caption would stay empty. Their order has no effect on the writing,
// as each row sets its own string.
constexpr Strings::TextRow kRows[] = {
    STR_ROW(StrElementStyle, "Element style", "Style de l'élément"),
    STR_ROW(StrStrokeThickness, "Stroke thickness", "Épaisseur du trait"),
    STR_ROW(StrWithOutline, "With outline", "Avec bordure"),
    STR_ROW(StrDrawingOrder, "Drawing order", "Ordre d'affichage"),
    STR_ROW(StrStrokeColor, "Stroke color", "Couleur du trait"),
    STR_ROW(StrOpaqueBackground, "Opaque background", "Fond opaque"),
    STR_ROW(StrBackgroundColor, "Background color", "Couleur du fond"),
    STR_ROW(StrLeftArrow, "Left arrow", "Flèche à gauche"),
    STR_ROW(StrRightArrow, "Right arrow", "Flèche à droite"),
    STR_ROW(StrDrawingTool, "Drawing tool", "Outil de dessin"),
    STR_ROW(StrDrawnAsDrawingTool, "A drawing tool is drawn in the colour and size of Tools in the Parameters.",
            "Un outil de dessin est dessiné dans la couleur et l'épaisseur Outils des Paramètres."),
    STR_ROW(StrInvisible, "Invisible", "Invisible"),
    STR_ROW(StrApproximation, "Approximation", "Approximation"),
    STR_ROW(StrZoom, "Zoom", "Zoom"),
    STR_ROW(StrRotAdj, "Rot. adj.", "Ajust. rot"),
    STR_ROW(StrResetZoom, "Reset zoom", "Réinitialiser le zoom"),
};

constexpr Strings::TextSection kSections[] = {
    {kRows, {}},
};

// Tells a first switch (-1) from a later one. After French, for example, it holds 1, and a request
// for language 5 then leaves the French texts alone.
int32_t gTextsLangage = -1;

}  // namespace

std::span<const Strings::TextSection> TextTable() { return kSections; }

// Passes the module's number by reference, so a successful switch is remembered for the next call.
bool SetLangage(int32_t langage) { return Strings::SwitchSections(TextTable(), langage, gTextsLangage); }

}  // namespace StrokeStyleTexts
