// Texts of the element descriptions, the drawing listing, the information
// pane, the drawing-order report and the kind and layer names, in English and
// French. Their leading and trailing blanks, commas and brackets are the
// separators of the lines built from them.
#include "strings/ParlanCanvasContainer.h"
#include "strings/ParlanCanvasContainer_Sections.h"
#include "strings/TextTableMacros.h"

namespace ParlanCanvasContainer {
namespace {

using Strings::Join;
using Strings::Lit;

// Fragments from which callers build descriptions and listing lines, with the separators kept
// inside the texts. StrFormedOf, a count of 3 and StrSeg2dots give " formed of 3 segments:", so
// removing an outer blank would glue the count to a word. StrThisElement opens a bracket that
// StrAlreadyInAGroup closes, so the two must be changed together. StrBelongsToMas and
// StrBelongsToFem are alike in English but differ in French ("un", "une"), so the choice must
// follow the French noun's gender. The "from ... #" texts have a row per kind for the same reason:
// "du", "de l'" and "de la" vary with the noun.
constexpr Strings::TextRow kRows[] = {
    // Point roles.
    STR_ROW(VirtualStr, "virtual", "virtuel"),
    STR_ROW(PtLockedStr, "Locked", "Verrouillé"),
    STR_ROW(StrFromASeg, " from segment", " d'un segment"),
    STR_ROW(CircleCenterStr, "Circle center", "Centre d'un cercle"),
    STR_ROW(CircleOriginStr, "Circle origin", "Origine d'un cercle"),
    STR_ROW(CircleExtremityStr, "Circle extremity", "Extrémité d'un cercle"),
    STR_ROW(CircleConnexionStr, "Circle connection", "Connexion d'un cercle"),
    STR_ROW(CurveOriginStr, "Curve origin", "Origine d'une courbe"),
    STR_ROW(CurveExtremityStr, "Curve extremity", "Extrémité d'une courbe"),
    STR_ROW(CurveControl1, "Curve control 1", "Point tendeur 1"),
    STR_ROW(CurveControl2, "Curve control 2", "Point tendeur 2"),
    STR_ROW(StrFromPolyCurve, " from polycurve", " d'une polycourbe"),
    STR_ROW(PolygonOriginStr, "Polygon origin", "Origine d'un polygone"),
    STR_ROW(PolygonExtremityStr, "Polygon extremity", "Extrémité d'un polygone"),

    // Phrases of the descriptions.
    STR_ROW(CalculatedStr, "Calculated by function(", "Calculé par la fonction("),
    STR_ROW(SelectedStr, ", Selected", ", Sélectionné"),
    STR_ROW(StrHasText, ", has text", ", porte du texte"),
    STR_ROW(StrHasPicture, ", has a picture", ", porte une image"),
    STR_ROW(StrBelongsToMas, "belongs to a ", "appartient à un "),
    STR_ROW(StrBelongsToFem, "belongs to a ", "appartient à une "),
    STR_ROW(StrNumber, "#", "n°"),
    STR_ROW(StrDrawingOrderInfos, "drawing order:", "ordre d'affichage:"),
    STR_ROW(StrGroup, "Group", "Groupe"),

    // Animation descriptions.
    STR_ROW(StrFromPointNumber, "from point #", "du point n°"),
    STR_ROW(StrFromSegmentNumber, "from segment #", "du segment n°"),
    STR_ROW(StrFromCircleNumber, "from circle #", "du cercle n°"),
    STR_ROW(StrFromEllipseNumber, "from ellipse #", "de l'ellipse n°"),
    STR_ROW(StrFromBezierNumber, "from curve #", "de la courbe n°"),
    STR_ROW(StrFromPolygonNumber, "from polygon #", "du polygone n°"),
    STR_ROW(StrFromPolyBezierNumber, "from polycurve #", "de la polycourbe n°"),
    STR_ROW(StrFromGroupNumber, "from group #", "du groupe n°"),
    STR_ROW(StrTrajectory, "Trajectory", "Trajectoire"),
    STR_ROW(StrPeriode, " period ", " période "),

    // Lines of the listing.
    STR_ROW(StrLayer, "Layer", "Calque"),
    STR_ROW(StrVisible, "Visible", "Visible"),
    STR_ROW(StrHidden, "Hidden", "Caché"),
    STR_ROW(StrFormedOf, " formed of ", " constitué de "),
    STR_ROW(StrSeg2dots, " segments:", " segments:"),
    STR_ROW(StrCurves2dots, " curves:", " courbes:"),
    STR_ROW(StrElems2dots, " elements:", " éléments:"),
    STR_ROW(StrOrderList, "Drawing order list", "Liste d'ordre d'affichage"),
    STR_ROW(StrFunction, "Function", "Fonction"),
    STR_ROW(StrEnd, "End", "Fin"),

    // Information pane.
    STR_ROW(StrDrawingOrder, ". Drawing order: ", ". Ordre d'affichage: "),
    STR_ROW(StrNbrSeg, " counting ", " comptant "),

    // Messages, drawing-order report, help tag, kind names and layer names.
    STR_ROW(StrThisElement, "This element (", "Cet élément ("),
    STR_ROW(StrAlreadyInAGroup, ") is already in a group.", ") est déjà dans un groupe."),
    STR_ROW(StrTheSegNumber, "The segment #", "Le segment n°"),
    STR_ROW(StrThePolygoneNumber, "The polygon #", "Le polygone n°"),
    STR_ROW(StrTheCircleNumber, "The circle #", "Le cercle n°"),
    STR_ROW(StrTheEllipseNumber, "The ellipse #", "L'ellipse n°"),
    STR_ROW(StrTheCurveNumber, "The curve #", "La courbe n°"),
    STR_ROW(StrThePolycurveNumber, "The Polycurve #", "La polycourbe n°"),
    STR_ROW(StrCalculatedPoint, "Point fixed by calculation", "Point fixé par un calcul"),
    STR_ROW(StrClipBoard, "ClipBoard", "Presse-papiers"),
    STR_ROW(StrGroupe, "Group", "Groupe"),
    STR_ROW(StrUnknown, "Unknown", "Inconnu"),
};

// The ellipse roles: a role name, a linking word and the ellipse noun, all of
// the language being set.
#define ELLIPSE_ROLE(Name, Role)                                                          \
  STR_JOIN(Name, Join(STR_PIECE(Role), Lit(" of an "), STR_PIECE(HelpElementEllipseMin)), \
           Join(STR_PIECE(Role), Lit(" d'une "), STR_PIECE(HelpElementEllipseMin)))

// EllipseF1Str becomes "First focus" + " of an " + "ellipse" in English and "Premier foyer" + "
// d'une " + "ellipse" in French. The linking words carry a blank on both sides because the role
// names and the noun have none; the help pieces such as HelpOrigin, which start with a blank and a
// small letter, would not fit here. The pieces are defined among the help texts, so rewording
// Foyer1Name or HelpElementEllipseMin there changes these descriptions too. The circle and curve
// roles are whole rows in kRows and are not affected.
constexpr Strings::JoinedRow kJoined[] = {
    ELLIPSE_ROLE(EllipseF1Str, Foyer1Name),
    ELLIPSE_ROLE(EllipseF2Str, Foyer2Name),
    ELLIPSE_ROLE(EllipseOrgStr, OrgName),
    ELLIPSE_ROLE(EllipseExtStr, ExtName),
    ELLIPSE_ROLE(EllipseConnexionStr, ConnexionName),
};

#undef ELLIPSE_ROLE

// Joins the written-out fragments with the ellipse roles. StrGroup and StrGroupe hold the same
// words but are separate rows, so rewording one leaves the other as it was.
constexpr Strings::TextSection kSection{kRows, kJoined};

}  // namespace

// Hands out the constant section by reference, valid until the program ends. Callers get the
// fragments with their outer blanks and open brackets intact; CalculatedStr, for one, ends in "("
// and leaves the closing bracket to the code that completes the line.
const Strings::TextSection& ListingTexts() { return kSection; }

}  // namespace ParlanCanvasContainer
