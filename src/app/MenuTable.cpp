/*
 * Keeps the menu bar as one flat constant table and builds a nested tree from it on request. Rows
 * are linked by name alone: each row gives its parent's name, and a recursive walk starting at the
 * rows without a parent hangs every menu's children under it. On the way a name test decides which
 * nodes can carry a check mark. MainMenuBar builds its actions from the finished tree and finds
 * them again by the same row names, so a name changed here must change wherever code looks it up.
 */
#include "app/MenuTable.h"

#include "controls/QtMenus.h"
#include "canvas/ToolSigns.h"

#include <algorithm>
#include <string_view>

namespace App {
namespace {

using K = MenuKind;

// clang-format off
constexpr MenuRow kRows[] = {
    // File
    {"FichierMenu", "", "&Fichier", "", K::Menu, "", true},
    {"MenuNew", "FichierMenu", "Nouveau", "Cmd+N", K::Item, "", true},
    {"MenuOpenMetafile", "FichierMenu", "Open a metafile", "Cmd+O", K::Item, "", true},
    {"MenuOpenRecent", "FichierMenu", "Open recents", "", K::Submenu, "", true},
    {"SubMenu0", "MenuOpenRecent", "M0", "", K::Item, "", true},
    {"SubMenu1", "MenuOpenRecent", "M1", "", K::Item, "", true},
    {"SubMenu2", "MenuOpenRecent", "M2", "", K::Item, "", true},
    {"SubMenu3", "MenuOpenRecent", "M3", "", K::Item, "", true},
    {"SubMenu4", "MenuOpenRecent", "M4", "", K::Item, "", true},
    {"SubMenu5", "MenuOpenRecent", "M5", "", K::Item, "", true},
    {"SubMenu6", "MenuOpenRecent", "M6", "", K::Item, "", true},
    {"SubMenu7", "MenuOpenRecent", "M7", "", K::Item, "", true},
    {"SubMenu8", "MenuOpenRecent", "M8", "", K::Item, "", true},
    {"SubMenu9", "MenuOpenRecent", "M9", "", K::Item, "", true},
    {"UntitledSeparator", "MenuOpenRecent", "-", "", K::Separator, "", true},
    {"MenuItemSuppress", "MenuOpenRecent", "Delete recents", "", K::Item, "", true},
    {"MenuSaveMetafile", "FichierMenu", "Save metafile", "Cmd+S", K::Item, "", true},
    {"MenuSaveAsMetafile", "FichierMenu", "Save As metafile...", "Cmd+Shift+S", K::Item, "", true},
    {"UntitledSeparator9", "FichierMenu", "-", "", K::Separator, "", true},
    {"MenuSavePict", "FichierMenu", "Save image", "", K::Submenu, "", true},
    {"MenuSavePictJPG", "MenuSavePict", "as jpg", "", K::Item, "", true},
    {"MenuSavePictPNG", "MenuSavePict", "as png", "", K::Item, "", true},
    {"UntitledSeparator8", "FichierMenu", "-", "", K::Separator, "", false},
    {"FilePrtOptions", "FichierMenu", "Mise en page...", "", K::Item, "", true},
    {"MenuPrint", "FichierMenu", "Imprimer", "Cmd+I", K::Item, "", true},
    {"FileQuit", "FichierMenu", "Quitter", "Cmd+Q", K::Quit, "", false},
    // Edit
    {"EditMenu", "", "Édition", "", K::Menu, "", true},
    {"EditUndo", "EditMenu", "Annuler", "Cmd+Z", K::Item, "", true},
    {"UntitledMenu1", "EditMenu", "-", "", K::Separator, "", true},
    {"EditCut", "EditMenu", "Couper", "Cmd+X", K::Item, "", false},
    {"EditCopy", "EditMenu", "&Copier", "Cmd+C", K::Item, "", false},
    {"EditPaste", "EditMenu", "Coller", "Cmd+V", K::Item, "", false},
    {"EditEffacer", "EditMenu", "Effacer", "", K::Item, "", false},
    {"UntitledMenu0", "EditMenu", "-", "", K::Separator, "", false},
    {"MenuSelectAll", "EditMenu", "Tout sélectionner", "Cmd+A", K::Item, "", true},
    {"MenuDeleteAll", "EditMenu", "Tout effacer", "Cmd+D", K::Item, "", true},
    // Tools
    {"MenuTools", "", "Tools", "", K::Menu, "", true},
    {"MenuShowHideTools", "MenuTools", "Montrer/Cacher les Outils", "", K::Item, "", true},
    {"MenuStyle", "MenuTools", "Style", "", K::Item, "", false},
    {"UntitledSeparator6", "MenuTools", "-", "", K::Separator, "", false},
    {"MenuPoint", "MenuTools", "Points", "Option+P", K::Item, "", true},
    {"MenuSegment", "MenuTools", "Segments", "Option+S", K::Item, "", true},
    {"MenuCircle", "MenuTools", "Circle", "", K::Submenu, "", true},
    {"MenuCirclePos", "MenuCircle", "Cercle (+)", "Option+C", K::Item, "Rotate16x161", true},
    {"MenuCircleNeg", "MenuCircle", "Cercle (-)", "Option+D", K::Item, "Rotate16x16", true},
    {"MenuEllipse", "MenuTools", "Ellipse", "", K::Submenu, "", true},
    {"MenuEllipsePos", "MenuEllipse", "Ellipse (+)", "Option+E", K::Item, "RotateEllPlus16x16", true},
    {"MenuEllipseNeg", "MenuEllipse", "Ellipse (-)", "Option+F", K::Item, "RotateEllMoins16x16", true},
    {"MenuBezier", "MenuTools", "Béziers", "Option+B", K::Item, "", true},
    {"UntitledSeparator10", "MenuTools", "-", "", K::Separator, "", false},
    {"MenuPolygone", "MenuTools", "Polygone", "Shift+Option+P", K::Item, "", true},
    {"MenuPathBeziers", "MenuTools", "Parcours de courbes", "Shift+Option+B", K::Item, "", true},
    {"UntitledSeparator7", "MenuTools", "-", "", K::Separator, "", false},
    {"MenuBackGroundChoice", "MenuTools", "Choix du fond", "", K::Submenu, "", true},
    {"MenuBkColor", "MenuBackGroundChoice", "Coloré", "", K::Item, "", true},
    {"MenuBkImage", "MenuBackGroundChoice", "Image", "", K::Item, "", true},
    {"MenuBkPattern", "MenuBackGroundChoice", "Motif", "", K::Item, "", true},
    {"MenuSelectionMultiple", "MenuTools", "Sélection multiple", "Option+G", K::Item, "", true},
    {"UntitledSeparator5", "MenuTools", "-", "", K::Separator, "", false},
    {"MenuLayerGestion", "MenuTools", "Gestion des calques", "Option+L", K::Item, "", true},
    // View
    {"MenuVisu", "", "Visualisation", "", K::Menu, "", true},
    {"VisuUnit", "MenuVisu", "Unités", "", K::Submenu, "", true},
    {"VisuUser", "VisuUnit", "Utilisateur", "", K::Item, "", true},
    {"VisuScreen", "VisuUnit", "Pixels écran", "", K::Item, "", true},
    {"VisuPaper", "VisuUnit", "Papier", "", K::Item, "", true},
    {"UntitledSeparator1", "MenuVisu", "-", "", K::Separator, "", false},
    {"VisuInfos", "MenuVisu", "Montrer la fenêtre Infos", "Option+I", K::Item, "", true},
    {"UntitledSeparator2", "MenuVisu", "-", "", K::Separator, "", false},
    {"VisuHide", "MenuVisu", "Montrer/Cacher", "", K::Submenu, "", true},
    {"VisuShowAll", "VisuHide", "Montrer/Cacher tout", "Option+H", K::Item, "", true},
    {"MenuShowPoints", "VisuHide", "Montrer les points", "Option+W", K::Item, "", true},
    {"MenuShowExtrema", "VisuHide", "Montrer les extrema", "", K::Item, "", true},
    {"MenuShowDefTools", "VisuHide", "Montrer les outils de définition", "", K::Item, "", true},
    {"MenuShowDrawingTools", "VisuHide", "Montrer les outils de dessin", "", K::Item, "", true},
    {"MenuShowPtPartner", "VisuHide", "Montrer le point compagnon", "", K::Item, "", true},
    {"UntitledSeparator3", "MenuVisu", "-", "", K::Separator, "", false},
    {"MenuVisuLog", "MenuVisu", "Montrer le fichier log", "Cmd+l", K::Item, "", true},
    {"UntitledSeparator4", "MenuVisu", "-", "", K::Separator, "", false},
    {"MenuChangeScale", "MenuVisu", "Change scale", "", K::Item, "", true},
    {"MenuCenter", "MenuVisu", "Centrer", "", K::Submenu, "", true},
    {"MenuCenterAllLayers", "MenuCenter", "Tous les calques", "", K::Item, "", true},
    {"MenuCenterCurLayer", "MenuCenter", "Le calque courant", "", K::Item, "", true},
    {"MenuCroppingItem", "MenuVisu", "Cropping", "", K::Item, "", true},
    {"UntitledSeparator11", "MenuVisu", "-", "", K::Separator, "", false},
    {"MenuStartAnimation", "MenuVisu", "Démarrer l'animation", "Cmd+G", K::Item, "", true},
    {"MenuStopAnimation", "MenuVisu", "Arrêter l'animation", "Cmd+K", K::Item, "", true},
    {"MenuDeleteAnimations", "MenuVisu", "Delete animations", "", K::Item, "", true},
    // Help
    {"AideMenu", "", "Aide", "", K::Menu, "", true},
    {"AideHelp", "AideMenu", "Aide...", "F1", K::Item, "", true},
    {"UntitledSeparator0", "AideMenu", "-", "", K::Separator, "", false},
    {"AideApropos", "AideMenu", "À propos...", "", K::AppItem, "", true},
    {"AidePreferences", "AideMenu", "Préférences...", "", K::Prefs, "", true},
    {"MenuCheckUpdate", "AideMenu", "Check Update", "", K::AppItem, "", true},
};
// clang-format on

}  // namespace

// The span views the constant table itself, so nothing is copied and it stays valid for the whole
// run. Its length follows the array, so a row added to the table needs no count changed here.
std::span<const MenuRow> MenuRows() { return kRows; }

namespace {
// The items that carry a check mark: the tools (the Circle and Ellipse
// submenus too), the display units and the recent files (the one open now).
bool Checkable(const QString& name) {
  // The tool names come from the drawing module and must equal the row names exactly, capitals
  // included. A tool row renamed only in the table would no longer match and would lose its check
  // mark. The answer here says only that a node can be checked, not that it is.
  const std::vector<QString>& tools = CGraphModule::ToolItemNames();
  if (std::find(tools.begin(), tools.end(), name) != tools.end()) return true;
  if (name == "VisuUser" || name == "VisuScreen" || name == "VisuPaper") return true;
  // The prefix covers SubMenu0 to SubMenu9. The separator and MenuItemSuppress in the same submenu
  // start differently and stay without a mark, while any new row whose name begins this way would
  // become checkable too.
  return name.startsWith("SubMenu");
}

// Adds the direct children of one menu and calls itself for each child that opens a menu of its
// own. Commands and separators end the descent, which in this table goes from menu to submenu to
// item. A row is reached only through its parents: one whose parent name is misspelled, or names a
// command, is left out of the tree without any error.
void AddRowsOf(MenuTree& menu, std::string_view parent) {
  // The whole table is read again for each menu: once for the root, 5 times for the menus and 8
  // for the submenus, 14 passes in all. A child may therefore stand anywhere in the table, even
  // before its parent; only the order among rows of one parent shows in the bar.
  for (const MenuRow& row : kRows) {
    // As parent is a string_view, this compares the characters and not the pointers. With
    // "MenuCircle" only MenuCirclePos and MenuCircleNeg get past it, in that order.
    if (parent != row.parent) continue;
    // The name becomes the node's identity, under which MainMenuBar stores the action. Names must
    // be unique: its hash keeps only the last action inserted under a name.
    const QString name = QString::fromUtf8(row.name);
    // Separators are taken out first because they need nothing but a name; their "-" text is not
    // passed on.
    if (row.kind == MenuKind::Separator) {
      menu.Add(MenuTree::Separator(name));
    } else if (row.kind == MenuKind::Menu || row.kind == MenuKind::Submenu) {
      // The Circle and Ellipse submenus carry the check mark of their tool.
      AddRowsOf(menu.Add(MenuTree::Submenu(name, row.text).Checkable(Checkable(name))), row.name);
    } else {
      // Item, Quit, Prefs and AppItem rows all end here as plain items, and their kind does not
      // reach the tree. MainMenuBar::Trigger therefore recognises the quit command by its name,
      // "FileQuit". As an example, MenuCirclePos becomes an item titled "Cercle (+)" with the keys
      // "Option+C" and the icon "Rotate16x161".
      menu.Add(MenuTree::Item(name, row.text)
                   .Checkable(Checkable(name))
                   .Keys(QString::fromUtf8(row.shortcut))
                   .Icon(QString::fromUtf8(row.icon)));
    }
  }
}
}  // namespace

// Each call builds a new tree from the constant table, so texts changed later through
// MainMenuBar::SetText do not show in it.
MenuTree MainMenuTree() {
  // The root is no row of the table; it only holds the five menus of the bar as its children.
  MenuTree root = MenuTree::Root();
  AddRowsOf(root, "");
  return root;
}

// The table keeps shortcuts as plain text, and the reading of the notation is left to QtMenus.
// "Shift+Option+P", for example, gives Shift+Alt+P.
QKeySequence ShortcutKeys(const QString& shortcut) { return QtMenus::ShortcutKeys(shortcut); }

}  // namespace App
