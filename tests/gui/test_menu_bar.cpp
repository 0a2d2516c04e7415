// The menu bar as it is built: its tree, the names by which code finds its
// items, the shortcuts, the texts in both languages and the commands
// registered under the items' names.
#include "app/App_Menus.h"
#include "app/App_Start.h"
#include "app/MainMenuBar.h"
#include "app/MenuTable.h"
#include "model/ViewSwitches.h"
#include "strings/ParlanBasic.h"

#include <QAction>
#include <QMenu>
#include <QSet>
#include <gtest/gtest.h>
#include <map>

namespace {
// The names come in the order of the action list, so a comparison with a written list checks order
// and count as well as the names themselves.
QStringList ChildNames(const QList<QAction*>& actions) {
  QStringList names;
  for (const QAction* a : actions) names << a->objectName();
  return names;
}
// Item gives null for a name it doesn't know, and the result is used unchecked here, so pass only
// names that are in the menu table.
QString Text(const char* name) { return MainMenuBar::Item(name)->text(); }
// SetLangage takes no argument, so the number has to be stored before the call. It outlives the
// test, which is why a test that switches goes back to 0 at its end.
void SwitchTo(int32_t langage) {
  ParlanBasic::Langage = langage;
  ParlanBasic::SetLangage();
}
}  // namespace

TEST(MenuBar, HoldsFiveMenusAndTheTableInItsOrder) {
  App::Startup();
  MainMenuBar& bar = MainMenuBar::Instance();
  const auto rows = App::MenuRows();
  // The counts in these tests fit together: 93 rows less 15 separators, 8 submenus and the 5 menus
  // of the bar leave 65 commands, 59 with a handler and 6 without.
  ASSERT_EQ(rows.size(), 93u);
  EXPECT_EQ(ChildNames(bar.actions()), QStringList({"FichierMenu", "EditMenu", "MenuTools", "MenuVisu", "AideMenu"}));
  // Every menu and submenu holds the rows that name it, in table order.
  std::map<QString, QStringList> expected;
  int separators = 0, submenus = 0, accessors = 0;
  for (const App::MenuRow& row : rows) {
    // A row with an empty parent is a menu of the bar itself and is left out here; the bar's own
    // list was compared above. Appending row by row keeps the table's order within each parent.
    if (*row.parent) expected[QString::fromUtf8(row.parent)] << QString::fromUtf8(row.name);
    // A comparison that holds adds 1, one that fails adds 0.
    separators += row.kind == App::MenuKind::Separator;
    submenus += row.kind == App::MenuKind::Submenu;
    accessors += row.accessor;
  }
  EXPECT_EQ(separators, 15);
  EXPECT_EQ(submenus, 8);
  EXPECT_EQ(accessors, 75);
  // Five menus and eight submenus. A menu that no row names as its parent would have no entry in
  // the map, so this also shows that none of them is empty.
  EXPECT_EQ(expected.size(), 13u);
  for (const auto& [menu, names] : expected) {
    // Stops the test here, since the next line goes through the pointer.
    ASSERT_NE(MainMenuBar::Menu(menu), nullptr) << menu.toStdString();
    EXPECT_EQ(ChildNames(MainMenuBar::Menu(menu)->actions()), names) << menu.toStdString();
  }
  // One name per item, also when case is ignored; each found by its name.
  QSet<QString> lower;
  for (const QString& name : bar.Names()) {
    // Two names that differ only in case fall together in this set, so its size stays at 93 only
    // if no two clash.
    lower.insert(name.toLower());
    ASSERT_NE(MainMenuBar::Item(name), nullptr);
    EXPECT_EQ(MainMenuBar::Item(name)->objectName(), name);
  }
  EXPECT_EQ(lower.size(), 93);
  // Separators carry names too and are found by them like any other item.
  EXPECT_TRUE(MainMenuBar::Item("UntitledSeparator9")->isSeparator());
  EXPECT_EQ(MainMenuBar::Item("NoSuchItem"), nullptr);
}

TEST(MenuBar, FindsItemsAtAnyDepthAndHiddenOnes) {
  App::Startup();
  // AideMenu is one of the bar's own five, so the lookup has to give the action of a menu as well
  // as the entries inside menus.
  for (const char* name : {"SubMenu9", "MenuCirclePos", "MenuCenterCurLayer", "AideMenu"})
    ASSERT_NE(MainMenuBar::Item(name), nullptr) << name;
  QAction* recent = MainMenuBar::Item("SubMenu3");
  recent->setVisible(false);
  // The pointers are compared: a hidden item is found as the very same action, and its text can
  // still be set by name.
  EXPECT_EQ(MainMenuBar::Item("SubMenu3"), recent);
  MainMenuBar::SetText("SubMenu3", "Plan.qora");
  EXPECT_EQ(Text("SubMenu3"), QString("Plan.qora"));
  // The bar is a single shared instance, so the item is shown again for whatever runs next.
  recent->setVisible(true);
}

// Cmd is Ctrl and Option is Alt; every listed shortcut is a key of its own,
// and no menu title takes an Alt letter as its mnemonic.
TEST(MenuBar, ShortcutsMapOntoDistinctKeys) {
  App::Startup();
  // The empty sequence for MenuStyle stands for an item without a shortcut; the other rows are
  // exact keys.
  const std::map<QString, QKeySequence> cases = {
      {"MenuNew", QKeySequence(Qt::CTRL | Qt::Key_N)},
      {"MenuSaveAsMetafile", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
      {"MenuPrint", QKeySequence(Qt::CTRL | Qt::Key_I)},
      {"FileQuit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
      {"EditUndo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
      {"MenuPoint", QKeySequence(Qt::ALT | Qt::Key_P)},
      {"MenuPolygone", QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_P)},
      {"MenuPathBeziers", QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_B)},
      {"MenuEllipseNeg", QKeySequence(Qt::ALT | Qt::Key_F)},
      {"MenuVisuLog", QKeySequence(Qt::CTRL | Qt::Key_L)},
      {"MenuStopAnimation", QKeySequence(Qt::CTRL | Qt::Key_K)},
      {"AideHelp", QKeySequence(Qt::Key_F1)},
      {"MenuStyle", QKeySequence()},
  };
  for (const auto& [name, keys] : cases) EXPECT_EQ(MainMenuBar::Item(name)->shortcut(), keys) << name.toStdString();
  QSet<QKeySequence> seen;
  int withKeys = 0;
  for (const App::MenuRow& row : App::MenuRows()) {
    const QKeySequence keys = MainMenuBar::Item(row.name)->shortcut();
    if (keys.isEmpty()) continue;
    ++withKeys;
    // Qt triggers neither action when two enabled ones in the same window share a key, so a double
    // here would silence both commands.
    EXPECT_FALSE(seen.contains(keys)) << row.name;
    seen.insert(keys);
  }
  // Without this count the loop would also pass if no item had a shortcut at all.
  EXPECT_EQ(withKeys, 30);
  // Qt makes the letter after an ampersand in a bar title an Alt key: a title written "&File"
  // would claim Alt+F, which belongs to MenuEllipseNeg.
  for (QAction* menu : MainMenuBar::Instance().actions()) EXPECT_FALSE(menu->text().contains('&'));
}

TEST(MenuBar, ToolItemsCarryTheirIcons) {
  App::Startup();
  for (const char* name : {"MenuCirclePos", "MenuCircleNeg", "MenuEllipsePos", "MenuEllipseNeg"})
    EXPECT_FALSE(MainMenuBar::Item(name)->icon().isNull()) << name;
  // An item without an icon, to show that the check above tells the two apart.
  EXPECT_TRUE(MainMenuBar::Item("MenuSegment")->icon().isNull());
}

// The texts in both languages, through the switch that applies them; the
// items that no switch names keep their first text.
TEST(MenuBar, TextsFollowTheLanguage) {
  App::Startup();
  // The text of VisuShowAll depends on this switch: the table below expects "Hide all", which is
  // right only while everything is shown.
  CGraphModule::ShowAll = true;
  struct Case {
    const char* name;
    const char* english;
    const char* french;
  };
  // Texts are compared whole, with the ampersand of "&Copy" and the step count of "Undo (0)". The
  // separator has an empty text in both languages.
  const Case cases[] = {
      {"FichierMenu", "File", "Fichier"},
      {"EditMenu", "Edit", "Édition"},
      {"MenuTools", "Tools", "Outils"},
      {"MenuVisu", "Visualization", "Visualisation"},
      {"AideMenu", "Help", "Aide"},
      {"MenuNew", "New", "Nouveau"},
      {"MenuOpenRecent", "Open recent", "Ouvrir un récent"},
      {"MenuItemSuppress", "Delete recents list", "Effacer la liste"},
      {"FilePrtOptions", "Printer options...", "Mise en page..."},
      {"MenuPrint", "Print", "Imprimer"},
      {"MenuSegment", "Segment", "Segment"},
      {"MenuPathBeziers", "Polycurve", "Polycourbe"},
      {"VisuPaper", "Paper units", "Unités papier"},
      {"VisuShowAll", "Hide all", "Cacher tout"},
      {"MenuCroppingItem", "Change the paper size...", "Changer la taille du papier..."},
      {"AideApropos", "About Quillora...", "À propos de Quillora..."},
      {"AidePreferences", "Preferences...", "Préférences..."},
      {"MenuCheckUpdate", "Check for update", "Vérifier les mises à jour"},
      {"MenuDeleteAnimations", "Delete animations", "Supprimer les animations"},
      {"MenuStyle", "Style", "Style"},
      // The standard items, which the system would title elsewhere.
      {"EditCut", "Cut", "Couper"},
      {"EditCopy", "&Copy", "&Copier"},
      {"EditPaste", "Paste", "Coller"},
      {"EditEffacer", "Clear", "Effacer"},
      {"FileQuit", "Quit", "Quitter"},
      {"EditUndo", "Undo (0)", "Annuler (0)"},
      {"UntitledSeparator6", "", ""},
  };
  SwitchTo(0);
  for (const Case& c : cases) EXPECT_EQ(Text(c.name), QString::fromUtf8(c.english)) << c.name;
  // Each item already has its English text by now, so this round shows that a switch replaces it.
  SwitchTo(1);
  for (const Case& c : cases) EXPECT_EQ(Text(c.name), QString::fromUtf8(c.french)) << c.name;
  // German is the update check's alone: the other texts stay French.
  SwitchTo(2);
  EXPECT_EQ(Text("MenuCheckUpdate"), QString("Nach Updates suchen"));
  EXPECT_EQ(Text("MenuNew"), QString("Nouveau"));
  SwitchTo(0);
}

TEST(MenuBar, RegistersTheFiftyNineCommandsByName) {
  App::Startup();
  const QStringList order = {
      "AidePreferences", "AideApropos", "FilePrtOptions", "AideHelp", "MenuShowHideTools", "SubMenu2", "SubMenu0",
      "SubMenu1", "SubMenu3", "SubMenu4", "SubMenu5", "SubMenu6", "SubMenu7", "SubMenu8", "SubMenu9",
      "MenuItemSuppress", "MenuCheckUpdate", "MenuPrint", "MenuPoint", "MenuSegment", "MenuPolygone", "VisuInfos",
      "VisuPaper", "VisuScreen", "VisuShowAll", "VisuUser", "MenuCirclePos", "MenuCircleNeg", "MenuEllipsePos",
      "MenuEllipseNeg", "MenuBezier", "MenuPathBeziers", "MenuShowExtrema", "MenuLayerGestion", "MenuVisuLog",
      "MenuChangeScale", "MenuShowDefTools", "MenuShowDrawingTools", "MenuShowPoints", "MenuCenterCurLayer",
      "MenuCenterAllLayers", "MenuCroppingItem", "MenuSavePictJPG", "MenuBkColor", "MenuBkImage", "MenuBkPattern",
      "MenuSavePictPNG", "MenuSelectionMultiple", "MenuDeleteAll", "MenuSaveMetafile", "MenuOpenMetafile",
      "MenuSaveAsMetafile", "MenuNew", "MenuStyle", "MenuStopAnimation", "MenuStartAnimation", "MenuDeleteAnimations",
      "MenuShowPtPartner", "EditUndo"};
  QStringList registered;
  for (const App::MenuHandlerEntry& entry : App::MenuHandlers()) registered << entry.name;
  // The lists are compared in order, so a command registered at another place fails here even if
  // no name is missing.
  EXPECT_EQ(registered, order);
  // Every command item has its handler but the six the program leaves alone.
  const QSet<QString> none = {"FileQuit", "EditCut", "EditCopy", "EditPaste", "EditEffacer", "MenuSelectAll"};
  for (const App::MenuRow& row : App::MenuRows()) {
    const bool command = row.kind != App::MenuKind::Menu && row.kind != App::MenuKind::Submenu &&
                         row.kind != App::MenuKind::Separator;
    const QString name = QString::fromUtf8(row.name);
    // Checks both ways: a command without a handler fails, and so does a handler under the name of
    // a menu or separator. FileQuit is a command but stands in the list of six, so no handler is
    // expected.
    EXPECT_EQ(registered.contains(name), command && !none.contains(name)) << row.name;
  }
  App::ApplicationAddMenuHandlers();  // a second registration changes nothing
  EXPECT_EQ(App::MenuHandlers().size(), 59u);
  // An empty result means that no handler has the name. A handler that ran may itself answer
  // false, as the next line shows, so callers must keep the two apart.
  EXPECT_FALSE(App::DoMenu("MenuSelectAll").has_value());
  EXPECT_EQ(App::DoMenu("MenuShowHideTools"), std::optional<bool>(false));
}
