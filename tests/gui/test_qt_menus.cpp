// The Qt menus made from menu trees are the menus the trees describe: the
// same titles, separators, names, states and keys, for a tree of the test's
// own, for the menu bar's table and for the canvas's context menu as it pops
// up, in either language.
#include "opened_program.h"

#include "app/MainMenuBar.h"
#include "app/MenuTable.h"
#include "canvas/TCanvas.h"
#include "controls/QtMenus.h"
#include "strings/ParlanBasic.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <memory>

namespace {
using M = MenuTree;

// A Qt menu read back in the form of MenuTree::Dump, keys as Qt writes them.
QString DumpQt(const QList<QAction*>& actions, int depth = 0) {
  QString dump;
  for (const QAction* a : actions) {
    QString line(2 * depth, QLatin1Char(' '));
    if (a->isSeparator()) {
      line += "---";
    } else {
      if (a->isCheckable()) line += a->isChecked() ? "[x] " : "[ ] ";
      line += a->text();
    }
    if (!a->objectName().isEmpty()) line += " #" + a->objectName();
    if (!a->shortcut().isEmpty()) line += " <" + a->shortcut().toString(QKeySequence::PortableText) + ">";
    if (!a->isEnabled()) line += " (disabled)";
    if (a->menu()) line += " >";
    dump += line + '\n';
    if (a->menu()) dump += DumpQt(a->menu()->actions(), depth + 1);
  }
  return dump;
}

// The tree's keys written as Qt writes them, so that dumps compare.
MenuTree WithQtKeys(MenuTree tree) {
  if (!tree.shortcut.isEmpty())
    tree.shortcut = QtMenus::ShortcutKeys(tree.shortcut).toString(QKeySequence::PortableText);
  for (MenuTree& child : tree.children) child = WithQtKeys(std::move(child));
  return tree;
}

QString gZoom = "Zoom";

MenuTree Sample() {
  return M::Root({
      M::Item("Open", "Open").Keys("Cmd+O"),
      M::Submenu("Zoom", &gZoom,
                 {
                     M::Item("ZoomIn", "In").Keys("Shift+Option+P").Icon("Rotate16x16"),
                     M::Separator("ZoomLine"),
                     M::Item("ZoomFit", "Fit").Enabled(false),
                     M::Submenu("Older", "Older", {M::Item("Recent9", "cellar.qora")}).Enabled(false),
                 }),
      M::Separator(),
      M::Item("Grid", "Grid").Checked(true),
      M::Item("Snap", "Snap").Checkable(),
  });
}
}  // namespace

TEST(QtMenus, MakeTheMenuTheTreeDescribes) {
  const MenuTree tree = Sample();
  QStringList chosen, made;
  const std::unique_ptr<QMenu> menu(QtMenus::MakeQtMenu(
      tree, nullptr, [&](const QString& name) { chosen << name; },
      [&](const MenuTree& node, QAction* action, QMenu* submenu) {
        made << node.name;
        EXPECT_EQ(action->objectName(), node.name);
        EXPECT_EQ(submenu != nullptr, node.IsSubmenu()) << node.name.toStdString();
        if (submenu) {
          EXPECT_EQ(submenu->menuAction(), action);
        }
      }));
  EXPECT_EQ(DumpQt(menu->actions()), WithQtKeys(tree).Dump());
  EXPECT_EQ(made,
            QStringList({"Open", "Zoom", "ZoomIn", "ZoomLine", "ZoomFit", "Older", "Recent9", "", "Grid", "Snap"}));

  QMenu* zoom = menu->findChild<QMenu*>("Zoom");
  ASSERT_NE(zoom, nullptr);
  QAction* in = zoom->actions().at(0);
  EXPECT_FALSE(in->icon().isNull());
  EXPECT_EQ(in->data().toString(), QString("ZoomIn"));
  EXPECT_EQ(in->menuRole(), QAction::NoRole);
  // Choosing items tells their names; a disabled one does nothing.
  in->trigger();
  zoom->actions().at(2)->trigger();
  menu->actions().at(3)->trigger();
  EXPECT_EQ(chosen, QStringList({"ZoomIn", "Grid"}));
  // A title is read when the menu is made.
  gZoom = "Loupe";
  const std::unique_ptr<QMenu> again(QtMenus::MakeQtMenu(tree, nullptr));
  gZoom = "Zoom";
  EXPECT_EQ(again->actions().at(1)->text(), QString("Loupe"));
}

TEST(QtMenus, MakeTheBarOfTheMenuTable) {
  App::Startup();
  const MenuTree tree = App::MainMenuTree();
  QMenuBar bar;
  QStringList chosen;
  QtMenus::FillMenuBar(&bar, tree, [&](const QString& name) { chosen << name; });
  EXPECT_EQ(DumpQt(bar.actions()), WithQtKeys(tree).Dump());
  bar.findChild<QAction*>("MenuCenterCurLayer")->trigger();
  EXPECT_EQ(chosen, QStringList({"MenuCenterCurLayer"}));
  // The application's bar is made from the same tree: the same names in the
  // same order, each found by its name.
  QStringList names;
  tree.ForEach([&](const MenuTree& node, int) { names << node.name; });
  EXPECT_EQ(MainMenuBar::Instance().Names(), names);
  for (const char* name : {"VisuPaper", "SubMenu4", "MenuPoint", "MenuEllipse"})
    EXPECT_TRUE(MainMenuBar::Item(name)->isCheckable()) << name;
  EXPECT_FALSE(MainMenuBar::Item("MenuNew")->isCheckable());
}

namespace {
class CanvasContextMenuOnScreen : public OpenedProgram {
protected:
  void TearDown() override {
    ParlanBasic::Langage = 0;
    ParlanBasic::SetLangage();
    OpenedProgram::TearDown();
  }
  // The menu a contextual click on the canvas pops up, read while it shows
  // and then closed without a choice.
  static QString PoppedUp() {
    QString dump;
    WhileContextMenuShown(QPoint(120, 80), [&](QMenu& menu) { dump = DumpQt(menu.actions()); });
    return dump;
  }
};
}  // namespace

TEST_F(CanvasContextMenuOnScreen, ShowsTheCanvasTreeInTheLanguageInForce) {
  for (int langage : {0, 1}) {
    ParlanBasic::Langage = langage;
    ParlanBasic::SetLangage();
    const QString expected = CGraphModule::LiveCanvas().Event_ConstructContextualMenu(120, 80).Dump();
    EXPECT_EQ(PoppedUp(), expected) << langage;
    EXPECT_EQ(expected.contains(QString::fromUtf8("Ajuster à la fenêtre")), langage == 1);
  }
}
