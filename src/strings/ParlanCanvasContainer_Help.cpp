// Tool help lines, construction prompts, element nouns, point-role names and
// construction names, in English and French.
#include "strings/ParlanCanvasContainer.h"
#include "strings/ParlanCanvasContainer_Sections.h"
#include "strings/TextTableMacros.h"

namespace ParlanCanvasContainer {
namespace {

using Strings::Join;
using Strings::Lit;

// Holds the tool help texts and the smaller pieces from which kJoined builds the creation prompts.
// Blanks are part of the pieces: HelpToCreate ends with one and the role pieces from HelpOrigin to
// HelpFoyer2 begin with one, while the nouns have none, so trimming a piece would run words
// together. Construction names are numbered by token. Tokens 2 to 17 follow 2 + 4 * first +
// second, with segment 0, circle 1, ellipse 2 and curve 3: circle with ellipse is 2 + 4 + 2 = 8,
// curve with curve 2 + 12 + 3 = 17. Renumbering one breaks that pattern.
constexpr Strings::TextRow kRows[] = {
    // Whole help lines of the tools.
    STR_ROW(HelpChooseATool, "Choose a tool in the tools menu", "Choisissez un outil dans le menu outils"),
    STR_ROW(HelpToCreatePt, "To create a point make a left click", "Pour créer un point, faites un clic gauche"),
    STR_ROW(HelpSelectionMultiple, "Make a left click on a selected element to add it to the multiple selection...",
            "Faites un clic gauche sur un élément sélectionné pour l'ajouter à la sélection multiple..."),
    STR_ROW(HelpAnimation, "Animation is running...", "L'animation est active..."),

    // Construction prompts.
    STR_ROW(HelpUnionPt, "Select the point to be joined with the previous one",
            "Sélectionner le point qui sera confondu avec le point sélectionné"),
    STR_ROW(HelpAlign1, "Select the first point defining the alignment",
            "Sélectionner le premier point définissant l'alignement"),
    STR_ROW(HelpAlign2, "Select the second point defining the alignment",
            "Sélectionner le second point définissant l'alignement"),
    STR_ROW(HelpInterSegSeg1, "Select the second segment defining the intersection",
            "Sélectionner le second segment définissant l'intersection"),
    STR_ROW(HelpInterSegCir1, "Select the circle defining the intersection",
            "Sélectionner le cercle définissant l'intersection"),
    STR_ROW(HelpInterSegEll1, "Select the ellipse defining the intersection",
            "Sélectionner l'ellipse définissant l'intersection"),
    STR_ROW(HelpInterSegBez1, "Select the curve defining the intersection",
            "Sélectionner la courbe définissant l'intersection"),
    STR_ROW(HelpTgPtToCir, "Select the circle defining the tangents",
            "Sélectionnez le cercle définissant les tangentes"),
    STR_ROW(HelpTgPtToEll, "Select the ellipse defining the tangents",
            "Sélectionnez l'ellipse définissant les tangentes"),
    STR_ROW(HelpTgPtToBez, "Select the curve defining the tangents",
            "Sélectionnez la courbe définissant les tangentes"),
    STR_ROW(HelpDoPerpendicularSeg, "Select the segment", "Sélectionner le segment"),
    STR_ROW(HelpSecondSeg, "Select the second segment", "Sélectionner le second segment"),
    STR_ROW(HelpDivide, "Define the number of parts", "Donnez le nombre de parties"),
    STR_ROW(HelpSelectTrajectory, "Select a simple element for trajectory",
            "Sélectionnez un élément simple comme trajectoire"),

    // Pieces of the creation help lines.
    STR_ROW(HelpToCreate, "Create or select a point to create ", "Créez ou sélectionnez un point pour créer "),
    STR_ROW(HelpOrigin, " origin", " origine"),
    STR_ROW(HelpExtremity, " extremity", " extrémité"),
    STR_ROW(HelpCenter, " center", " centre"),
    STR_ROW(HelpTend1, " first control point", " premier point tendeur"),
    STR_ROW(HelpTend2, " second control point", " second point tendeur"),
    STR_ROW(HelpFoyer1, " first focus", " premier foyer"),
    STR_ROW(HelpFoyer2, " second focus", " second foyer"),

    // Element nouns.
    STR_ROW(HelpElementPointMaj, "Point", "Point"),
    STR_ROW(HelpElementSegmentMaj, "Segment", "Segment"),
    STR_ROW(HelpElementSegmentMin, "segment", "segment"),
    STR_ROW(HelpElementCircleMaj, "Circle", "Cercle"),
    STR_ROW(HelpElementCircleMin, "circle", "cercle"),
    STR_ROW(HelpElementEllipseMaj, "Ellipse", "Ellipse"),
    STR_ROW(HelpElementEllipseMin, "ellipse", "ellipse"),
    STR_ROW(HelpElementBezierMaj, "Curve", "Courbe"),
    STR_ROW(HelpElementBezierMin, "curve", "courbe"),
    STR_ROW(HelpElementPolygoneMaj, "Polygon", "Polygone"),
    STR_ROW(HelpElementRectangleMin, "rectangle", "rectangle"),
    STR_ROW(HelpElementPolygoneCirMin, "circumscribed polygon", "polygone circonscrit"),
    STR_ROW(HelpElementStarCirMin, "circumscribed star", "polygone étoilé circonscrit"),
    STR_ROW(HelpElementsMin, "element", "élément"),
    STR_ROW(HelpGroupMaj, "Group of elements", "Groupe d'éléments"),

    // Point-role names.
    STR_ROW(OrgName, "Origin", "Origine"),
    STR_ROW(ExtName, "Extremity", "Extrémité"),
    STR_ROW(CenterName, "Center", "Centre"),
    STR_ROW(ConnexionName, "Connection", "Connexion"),
    STR_ROW(Tendeur1Name, "Control 1", "Tendeur 1"),
    STR_ROW(Tendeur2Name, "Control 2", "Tendeur 2"),
    STR_ROW(Foyer1Name, "First focus", "Premier foyer"),
    STR_ROW(Foyer2Name, "Second focus", "Second foyer"),

    // Construction names, by token; the animation (26) has none.
    STR_ITEM(FuncName, 0, "AlignPTWithToOther", "AlignePtAvec2Autres"),
    STR_ITEM(FuncName, 1, "UnionOfTwoPoints", "RéunionDe2Pt"),
    STR_ITEM(FuncName, 2, "IntersectionSegment-Segment", "IntersectionSegment-Segment"),
    STR_ITEM(FuncName, 3, "IntersectionSegment-Circle", "IntersectionSegment-Cercle"),
    STR_ITEM(FuncName, 4, "IntersectionSegment-Ellipse", "IntersectionSegment-Ellipse"),
    STR_ITEM(FuncName, 5, "IntersectionSegment-Curve", "IntersectionSegment-Courbe"),
    STR_ITEM(FuncName, 6, "IntersectionCircle-Segment", "IntersectionCercle-Segment"),
    STR_ITEM(FuncName, 7, "IntersectionCircle-Circle", "IntersectionCercle-Cercle"),
    STR_ITEM(FuncName, 8, "IntersectionCircle-Ellipse", "IntersectionCercle-Ellipse"),
    STR_ITEM(FuncName, 9, "IntersectionCircle-Curve", "IntersectionCercle-Courbe"),
    STR_ITEM(FuncName, 10, "IntersectionEllipse-Segment", "IntersectionEllipse-Segment"),
    STR_ITEM(FuncName, 11, "IntersectionEllipse-Circle", "IntersectionEllipse-Cercle"),
    STR_ITEM(FuncName, 12, "IntersectionEllipse-Ellipse", "IntersectionEllipse-Ellipse"),
    STR_ITEM(FuncName, 13, "IntersectionEllipse-Curve", "IntersectionEllipse-Courbe"),
    STR_ITEM(FuncName, 14, "IntersectionCurve-Segment", "IntersectionCourbe-Segment"),
    STR_ITEM(FuncName, 15, "IntersectionCurve-Circle", "IntersectionCourbe-Cercle"),
    STR_ITEM(FuncName, 16, "IntersectionCurve-Ellipse", "IntersectionCourbe-Ellipse"),
    STR_ITEM(FuncName, 17, "IntersectionCurve-Curve", "IntersectionCourbe-Courbe"),
    STR_ITEM(FuncName, 18, "PerpendicularToSegment", "PerpendiculaireASegment"),
    STR_ITEM(FuncName, 19, "ParallelToSegment", "ParallèleASegment"),
    STR_ITEM(FuncName, 20, "N-Sectors", "N-Sectrices"),
    STR_ITEM(FuncName, 21, "Divide", "Division"),
    STR_ITEM(FuncName, 22, "SegPerpendicularToSeg", "SegPerpendiculaireASeg"),
    STR_ITEM(FuncName, 23, "TangentsToCircle", "TangentesACercle"),
    STR_ITEM(FuncName, 24, "TangentsToEllipse", "TangentesAEllipse"),
    STR_ITEM(FuncName, 25, "TangentsToCurve", "TangentesACourbe"),
};

// English: piece, article, noun, role. French: piece, the role with its
// article and the noun's ("l'origine du ", "le premier foyer de l'"), noun.
#define HELP_LINE(Name, Noun, Role, FrenchRole)                                                \
  STR_JOIN(Name, Join(STR_PIECE(HelpToCreate), Lit("the "), STR_PIECE(Noun), STR_PIECE(Role)), \
           Join(STR_PIECE(HelpToCreate), Lit(FrenchRole), STR_PIECE(Noun)))

// HelpSeg1 shows the two word orders. English joins "Create or select a point to create ", "the ",
// "segment" and " origin"; French joins its own opening, "l'origine du " and "segment". The French
// role is a literal because its article depends on the noun's gender and first letter: "du " for
// cercle, "de la " for courbe, "de l'" without a blank for ellipse. Changing a French noun above
// therefore means checking the articles here, and changing a French role piece such as " origine"
// does not alter these lines. The polycurve heading takes its French from a menu row, but its
// English is a literal, so rewording the English menu item leaves it alone.
constexpr Strings::JoinedRow kJoined[] = {
    // The French heading of a path is the word of the Tools menu's path item.
    STR_JOIN(HelpElementPolyBezierMaj, Join(Lit("Polycurve")), Join(STR_PIECE(MenuPathBeziers))),

    HELP_LINE(HelpSeg1, HelpElementSegmentMin, HelpOrigin, "l'origine du "),
    HELP_LINE(HelpSeg2, HelpElementSegmentMin, HelpExtremity, "l'extrémité du "),
    HELP_LINE(HelpCircle1, HelpElementCircleMin, HelpOrigin, "l'origine du "),
    HELP_LINE(HelpCircle2, HelpElementCircleMin, HelpCenter, "le centre du "),
    HELP_LINE(HelpCircle3, HelpElementCircleMin, HelpExtremity, "l'extrémité du "),
    HELP_LINE(HelpEllipse1, HelpElementEllipseMin, HelpFoyer1, "le premier foyer de l'"),
    HELP_LINE(HelpEllipse2, HelpElementEllipseMin, HelpFoyer2, "le second foyer de l'"),
    HELP_LINE(HelpEllipse3, HelpElementEllipseMin, HelpOrigin, "l'origine de l'"),
    HELP_LINE(HelpEllipse4, HelpElementEllipseMin, HelpExtremity, "l'extrémité de l'"),
    HELP_LINE(HelpBezier1, HelpElementBezierMin, HelpOrigin, "l'origine de la "),
    HELP_LINE(HelpBezier2, HelpElementBezierMin, HelpExtremity, "l'extrémité de la "),
    HELP_LINE(HelpBezier3, HelpElementBezierMin, HelpTend1, "le premier point tendeur de la "),
    HELP_LINE(HelpBezier4, HelpElementBezierMin, HelpTend2, "le second point tendeur de la "),
    HELP_LINE(HelpRectangle1, HelpElementRectangleMin, HelpFoyer1, "le premier foyer du "),
    HELP_LINE(HelpRectangle2, HelpElementRectangleMin, HelpFoyer2, "le second foyer du "),
    HELP_LINE(HelpRectangle3, HelpElementRectangleMin, HelpOrigin, "l'origine du "),
    HELP_LINE(HelpPolyEll1, HelpElementPolygoneCirMin, HelpFoyer1, "le premier foyer du "),
    HELP_LINE(HelpPolyEll2, HelpElementPolygoneCirMin, HelpFoyer2, "le second foyer du "),
    HELP_LINE(HelpPolyEll3, HelpElementPolygoneCirMin, HelpOrigin, "l'origine du "),
    HELP_LINE(HelpStarEll1, HelpElementStarCirMin, HelpFoyer1, "le premier foyer du "),
    HELP_LINE(HelpStarEll2, HelpElementStarCirMin, HelpFoyer2, "le second foyer du "),
    HELP_LINE(HelpStarEll3, HelpElementStarCirMin, HelpOrigin, "l'origine du "),
};

#undef HELP_LINE

// Puts the plain rows and the joined rows into one section. A text belongs in just one of the two
// tables: in kRows when it is written out, in kJoined when it is made from named pieces. The
// pieces are named rather than copied, so a new wording of HelpToCreate reaches the prompts for
// segments, circles, ellipses, curves, rectangles, polygons and stars at once. They may also come
// from another section, as MenuPathBeziers does, so this section does not stand by itself:
// removing or renaming that menu row has to be matched here.
constexpr Strings::TextSection kSection{kRows, kJoined};

}  // namespace

// Gives access to the section for the life of the program; no copy is made and nothing passes to
// the caller to own. What it exposes includes rows that are fragments, not finished sentences:
// HelpOrigin is " origin" with its leading blank, and is meant to follow a noun. Code that wants a
// complete creation prompt should take a joined name such as HelpCircle2, whose English reads
// "Create or select a point to create the circle center". The section also serves the listing
// texts, whose ellipse roles borrow the role names and the ellipse noun defined here.
const Strings::TextSection& HelpTexts() { return kSection; }

}  // namespace ParlanCanvasContainer
