// Texts of the canvas context menu, of the View menu's show/hide toggles and
// of the element commands, in English and French. No text here begins or ends
// with a blank; the French "n°" is the letter n and the degree sign.
#include "strings/ParlanCanvasContainer.h"
#include "strings/ParlanCanvasContainer_Sections.h"
#include "strings/TextTableMacros.h"

namespace ParlanCanvasContainer {
namespace {

// Pairs an English and a French text under one name per row; the section below gathers the rows
// and the accessor at the end hands that section out. Both languages stay in the table, and being
// constant it is not rewritten when the language changes. Rows ending in "#" or "n°" are
// unfinished on purpose: with index 3, StrUngroup reads "Ungroup elements (Group #3" until the
// caller adds ")". The show and hide texts are separate rows, so a toggle has to pick one by its
// state, while the Lock/Unlock rows cover both states with one text.
constexpr Strings::TextRow kRows[] = {
    // After a rubber-band selection and in the multiple-selection tool.
    STR_ROW(StrCMCropUp, "Increase the workspace", "Augmenter l'espace de travail"),
    STR_ROW(StrCMCrop, "Trim the workspace", "Rogner l'espace de travail"),
    STR_ROW(StrCreateAGroup, "Group elements", "Grouper les éléments"),
    STR_ROW(StrAddMultiToGroup, "Add selected elements to group (Group #",
            "Ajouter les éléments sélectionnés au groupe (Groupe n°"),

    // Head of the menu of a hovered element.
    STR_ROW(StrDeleteElement, "Delete element", "Effacer l'élément"),
    STR_ROW(StrDragElement, "Move element", "Déplacer l'élément"),
    STR_ROW(CMAnimate, "Animate...", "Animer..."),
    STR_ROW(CMEditAnimate, "Edit animation parameters", "Éditer les paramètres d'animation"),

    // A point's menu.
    STR_ROW(StrPointsGeomProperties, "Point properties...", "Propriétés du point..."),
    STR_ROW(StrCMJoint, "Join two points", "Joindre deux points"),
    STR_ROW(StrCMenuAlign, "Align selected point with two others", "Aligner le point sélectionné avec deux autres"),
    STR_ROW(CMReleaseAlign, "Release the alignment constraint", "Supprimer la contrainte d'alignement"),
    STR_ROW(CMDoSegPerpendicular, "Create a segment perpendicular to a segment",
            "Créer un segment perpendiculaire à un segment"),
    STR_ROW(CMDoPerpendicular, "Create a perpendicular", "Créer une perpendiculaire"),
    STR_ROW(CMDoParalell, "Create a tangent", "Créer une tangente"),
    STR_ROW(StrToSeg, "to a segment", "à un segment"),
    STR_ROW(StrTgToCir, "to a circle", "à un cercle"),
    STR_ROW(StrTgToEll, "to an ellipse", "à une ellipse"),
    STR_ROW(StrTgToBez, "to a curve", "à une courbe"),

    // A group's menu (the prefixes are followed by the group's index and ")").
    STR_ROW(StrUngroup, "Ungroup elements (Group #", "Dégrouper les éléments (Groupe n°"),
    STR_ROW(CMAddToGroup, "Add an element to group (Group #", "Ajouter un élément au groupe (Groupe n°"),
    STR_ROW(ContextualMenuCutGroup, "Cut selected group (Group #", "Couper le groupe sélectionné (Groupe n°"),
    STR_ROW(ContextualMenuCopyGroup, "Copy selected group (Group #", "Copier le groupe sélectionné (Groupe n°"),
    STR_ROW(ContextualMenuPasteGroup, "Paste clipboard group", "Coller le groupe du presse-papiers"),
    STR_ROW(CMTransform, "Transformation", "Transformation"),
    STR_ROW(CMLockUnlockGroup, "Lock/Unlock the group", "Verrouiller/Déverrouiller le groupe"),

    // The menus of the other elements.
    STR_ROW(StrSegmentsGeomProperties, "Segment properties...", "Propriétés du segment..."),
    STR_ROW(StrOpenSegment, "Open this segment", "Ouvrir ce segment"),
    STR_ROW(ContextualMenuCutElement, "Cut selected element", "Couper l'élément sélectionné"),
    STR_ROW(ContextualMenuCopyElement, "Copy selected element", "Copier l'élément sélectionné"),
    STR_ROW(CMElementStyle, "Element style", "Style de l'élément"),
    STR_ROW(CMCopyStyle, "Copy style", "Copier le style"),
    STR_ROW(CMPasteStyle, "Paste style", "Coller le style"),
    STR_ROW(CMDivide, "Divide element", "Diviser l'élément"),
    STR_ROW(CMLockUnlockPolygone, "Lock/Unlock the polygon", "Verrouiller/Déverrouiller le polygone"),
    STR_ROW(CMLockUnlockPolycurve, "Lock/Unlock the Polycurve", "Verrouiller/Déverrouiller la polycourbe"),
    STR_ROW(StrBeziersGeomProperties, "Curve properties...", "Propriétés de la courbe..."),
    STR_ROW(StrOpenBezier, "Open this curve", "Ouvrir cette courbe"),
    STR_ROW(StrSegmentsGeomCircles, "Circle properties...", "Propriétés du cercle..."),
    STR_ROW(StrCloseThisCircle, "Close the circle arc", "Fermer l'arc de cercle"),
    STR_ROW(StrOpenThisCircle, "Open this circle", "Ouvrir ce cercle"),
    STR_ROW(StrSegmentsGeomEllipses, "Ellipse properties...", "Propriétés de l'ellipse..."),
    STR_ROW(StrCloseThisEllipse, "Close the ellipse arc", "Fermer l'arc d'ellipse"),
    STR_ROW(StrOpenThisEllipse, "Open this ellipse", "Ouvrir cette ellipse"),
    STR_ROW(CMChangeOrientation, "Orientation change", "Changement d'orientation"),
    STR_ROW(CMSwap, "Swap selected element", "Permuter l'élément sélectionné"),
    STR_ROW(StrCMPolyToCurve, "Transform to curves", "Transformer en courbes"),
    STR_ROW(StrCMCurveToPoly, "Transform to polygon", "Transformer en polygone"),
    STR_ROW(StrChgStiffness, "Change stiffness", "Changer la raideur"),
    STR_ROW(CMText, "Add/Modify text...", "Ajouter/Modifier un texte..."),
    STR_ROW(CMPict, "Add/Modify picture", "Ajouter/Modifier une image"),
    STR_ROW(StrNsectrices, "n-sector...", "n-sectrices..."),

    // The intersection submenu.
    STR_ROW(StrCMIntersection, "Intersection", "Intersection"),
    STR_ROW(StrWithSeg, "with a segment", "avec un segment"),
    STR_ROW(StrWithCir, "with a circle", "avec un cercle"),
    STR_ROW(StrWithEll, "with an ellipse", "avec une ellipse"),
    STR_ROW(StrWithBez, "with a curve", "avec une courbe"),

    // Clipboard items.
    STR_ROW(CMHideClip, "Hide clipboard", "Cacher le presse-papiers"),
    STR_ROW(CMShowClip, "Show clipboard", "Montrer le presse-papiers"),
    STR_ROW(ContextualMenuPasteElement, "Paste clipboard element", "Coller l'élément du presse-papiers"),

    // Show and hide texts of the View menu's toggles.
    STR_ROW(VisuShowAllText, "Show all", "Montrer tout"),
    STR_ROW(VisuHideAllText, "Hide all", "Cacher tout"),
    STR_ROW(MenuShowPointstext, "Show Points", "Montrer les points"),
    STR_ROW(MenuHidePointsText, "Hide Points", "Cacher les points"),
    STR_ROW(MenuShowExtremaText, "Show Extrema", "Montrer les extrema"),
    STR_ROW(MenuHideExtremaText, "Hide Extrema", "Cacher les extrema"),
    STR_ROW(MenuShowDefToolsText, "Show Definition Tools", "Montrer les outils de définition"),
    STR_ROW(MenuHideDefToolsText, "Hide Definition Tools", "Cacher les outils de définition"),
    STR_ROW(MenuShowDrawingToolsText, "Show Drawings Tools", "Montrer les outils de dessin"),
    STR_ROW(MenuHideDrawingToolsText, "Hide Drawings Tools", "Cacher les outils de dessin"),
    STR_ROW(StrShowPartnerPoint, "Show the partner point", "Montrer le point compagnon"),
    STR_ROW(StrHidePartnerPoint, "Hide the partner point", "Cacher le point compagnon"),

    // Texts of the commands themselves.
    STR_ROW(StrAlsoThePoints, "Do you also wish to delete all associated points ?",
            "Voulez-vous effacer tous les points associés ?"),
    STR_ROW(StrAngleDiv, "Angle divide", "Division d'un angle"),
    STR_ROW(StrElemDiv, "Element divide", "Division d'un élément"),
    STR_ROW(StrLayerUp, "Layer Up", "Monter le calque"),
    STR_ROW(StrLayerDown, "Layer Down", "Descendre le calque"),
};

// The second member is empty because these texts are written out whole, with none put together
// from pieces of other rows. A text that reuses another row's word would need a table of joined
// rows, named here in place of the braces, as the help and listing sections do. The section must
// come after kRows, which it names. The unnamed namespace keeps both names private to this source,
// so the other sections can use kRows and kSection for their own tables without a clash at link
// time. Submenu entries such as "to a circle" carry no leading blank, so code that appends one to
// a title must supply it.
constexpr Strings::TextSection kSection{kRows, {}};

}  // namespace

// Returns a reference to the constant above, not a fresh copy, so a caller may keep it for the
// whole run and has nothing to free. The section is initialised at compile time, which means that
// the call does no setup and gives a complete section even when made from the initialiser of a
// global object in another source. This is the way in to the tables from outside, since their own
// names cannot be reached there. The reference is const, so a caller cannot change a text through
// it.
const Strings::TextSection& CommandTexts() { return kSection; }

}  // namespace ParlanCanvasContainer
