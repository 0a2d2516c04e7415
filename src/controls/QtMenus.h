#pragma once
// The one place where Qt menus are made from menu trees (platform/MenuTree.h):
// the menu bar and every context menu. Each action made carries its node's
// name as its objectName, so code that finds items by name, the commands
// registered under those names and the retitling by name all work on menus
// made here; an item's action also holds its name as data.
//
// Titles are read from the tree when the menu is made: a tree built before a
// language switch makes a menu in the language now in force.
#include "platform/MenuTree.h"

#include <QKeySequence>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace QtMenus {

// Runs when an item of a menu made here is chosen, with the item's name.
using Handler = std::function<void(const QString& name)>;
// Told of every node made, in the order shown, a submenu before its
// children: its action, and for a submenu its menu (else null). For the
// owners that keep a registry of items by name.
using Made = std::function<void(const MenuTree& node, QAction* action, QMenu* submenu)>;

// A shortcut of the menus' notation as a key sequence: Cmd is Ctrl and
// Option is Alt; a lower-case letter is its key ("Cmd+l" is Ctrl+L).
QKeySequence ShortcutKeys(const QString& shortcut);

// Appends the children of `tree` to `menu`, submenus with theirs.
void AddChildren(QMenu* menu, const MenuTree& tree, const Handler& handler = {}, const Made& made = {});

// A new menu of `parent` titled and named after `tree`, holding its children.
// A context menu is usually made with no handler and run with exec(), whose
// answer's objectName is the chosen item's tag.
QMenu* MakeQtMenu(const MenuTree& tree, QWidget* parent, const Handler& handler = {}, const Made& made = {});

// Appends the children of `tree` to the bar: each is a menu of the bar.
void FillMenuBar(QMenuBar* bar, const MenuTree& tree, const Handler& handler = {}, const Made& made = {});

}  // namespace QtMenus
