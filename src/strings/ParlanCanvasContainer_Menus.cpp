// Texts of the drawing's menu items, named after the items they title; the
// drawing's retitling hook gives them to the menus, and the code that names
// elements after a menu item reads them here.
#include "strings/ParlanCanvasContainer.h"
#include "strings/ParlanCanvasContainer_Sections.h"
#include "strings/TextTableMacros.h"

namespace ParlanCanvasContainer {
namespace {

// Supplies the menu titles in both languages, which reach the outside through the section and
// accessor below. A title may have a second use as an element's name, so rewording "Segment" or
// "Circle" can change more than the menu. MenuPathBeziers is one such case: its French word is
// also the polycurve heading among the help texts. Equal wording elsewhere is not linked, however:
// MenuSelectionMultiple and the context menu's StrCreateAGroup both read "Group elements", yet
// each has its own row and must be edited separately to keep them alike.
constexpr Strings::TextRow kRows[] = {
    STR_ROW(MenuNew, "New", "Nouveau"),
    STR_ROW(MenuStopAnimation, "Stop animation", "Arrêter l'animation"),
    STR_ROW(MenuStartAnimation, "Start animation", "Démarrer l'animation"),
    STR_ROW(MenuDeleteAnimations, "Delete animations", "Supprimer les animations"),
    STR_ROW(MenuSaveMetafile, "Save (as metafile)...", "Enregistrer (en tant que métafichier)..."),
    STR_ROW(MenuSaveAsMetafile, "Save As (as metafile)...", "Enregistrer sous (en tant que métafichier)..."),
    STR_ROW(MenuOpenMetafile, "Open a metafile...", "Ouvrir un métafichier..."),
    STR_ROW(MenuChangeScale, "Change scale...", "Changer d'échelle..."),
    STR_ROW(MenuVisu, "Visualization", "Visualisation"),
    STR_ROW(MenuCenter, "Center the drawing...", "Centrer le dessin..."),
    STR_ROW(MenuCenterAllLayers, "in all layers", "dans tous les calques"),
    STR_ROW(MenuCenterCurLayer, "in the current layer", "dans le calque courant"),
    STR_ROW(MenuSavePict, "Save picture", "Sauvegarder l'image"),
    STR_ROW(MenuSavePictJPG, "as .JPG...", "en format .JPG..."),
    STR_ROW(MenuSavePictPNG, "as PNG...", "en format .PNG..."),
    STR_ROW(MenuDeleteAll, "Erase all", "Tout effacer"),
    STR_ROW(MenuSelectionMultiple, "Group elements", "Grouper les éléments"),
    STR_ROW(MenuBackGroundChoice, "Background choice", "Choix du fond"),
    STR_ROW(MenuBkColor, "Colored", "Coloré"),
    STR_ROW(MenuBkImage, "Picture", "Image"),
    STR_ROW(MenuBkPattern, "Pattern", "Motif"),
    STR_ROW(MenuLayerGestion, "Layers management", "Gestion des calques"),
    STR_ROW(MenuSelectAll, "Select All", "Tout sélectionner"),
    STR_ROW(VisuUnit, "Units", "Unités"),
    STR_ROW(VisuInfos, "Show Infos window", "Montrer la fenêtre Infos"),
    STR_ROW(VisuHide, "Show/Hide", "Montrer/Cacher"),
    STR_ROW(VisuUser, "User units", "Unités utilisateur"),
    STR_ROW(VisuScreen, "Screen pixels units", "Unités pixels écran"),
    STR_ROW(VisuPaper, "Paper units", "Unités papier"),
    STR_ROW(MenuTools, "Tools", "Outils"),
    STR_ROW(MenuPoint, "Point", "Point"),
    STR_ROW(MenuSegment, "Segment", "Segment"),
    STR_ROW(MenuPolygone, "Polygon", "Polygone"),
    STR_ROW(MenuCircle, "Circle", "Cercle"),
    STR_ROW(MenuCircleNeg, "Circle (-)", "Cercle (-)"),
    STR_ROW(MenuCirclePos, "Circle (+)", "Cercle (+)"),
    STR_ROW(MenuBezier, "Curve", "Courbe"),
    STR_ROW(MenuPathBeziers, "Polycurve", "Polycourbe"),
    STR_ROW(MenuEllipse, "Ellipse", "Ellipse"),
    STR_ROW(MenuEllipsePos, "Ellipse (+)", "Ellipse (+)"),
    STR_ROW(MenuEllipseNeg, "Ellipse (-)", "Ellipse (-)"),
    STR_ROW(MenuItemSuppress, "Delete recents list", "Effacer la liste"),
    STR_ROW(MenuVisuLog, "Show the log file", "Montrer le fichier log"),
    STR_ROW(MenuCroppingItem, "Change the paper size...", "Changer la taille du papier..."),
};

// No joined rows: the titles are complete as written, including the dots of items such as "Change
// scale...". Other sections may still use these rows as pieces of their own joined texts.
constexpr Strings::TextSection kSection{kRows, {}};

}  // namespace

// Returns the same constant section on each call, ready before any code runs, so menus can be
// titled again after a language change without rebuilding the table.
const Strings::TextSection& MenuTexts() { return kSection; }

}  // namespace ParlanCanvasContainer
