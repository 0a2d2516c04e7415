#pragma once
// The menu bar as data: every menu, submenu, item and separator in the order
// it is shown, with its name, the name of the menu it belongs to, its text as
// the bar is built (the language switch replaces most of them at start-up),
// its keyboard shortcut in the notation of the menus ("Cmd+Shift+S",
// "Shift+Option+P", "F1"), its icon and whether code reaches it by name.
#include "platform/MenuTree.h"

#include <QKeySequence>
#include <QString>
#include <span>

namespace App {

enum class MenuKind {
  Menu,       // a menu of the bar
  Submenu,    // an item that opens a submenu
  Item,       // a command
  Separator,  // a line between items
  Quit,       // the command that quits the program
  Prefs,      // the preferences command
  AppItem,    // the commands that stand in the system's application menu elsewhere
};

struct MenuRow {
  const char* name;
  const char* parent;    // empty for the menus of the bar
  const char* text;      // UTF-8
  const char* shortcut;  // empty for none
  MenuKind kind;
  const char* icon;      // asset name, empty for none
  bool accessor;         // code reaches the item by name
};

// The 93 rows: 5 menus, 8 submenus, 15 separators and 65 commands.
std::span<const MenuRow> MenuRows();

// The table as a menu tree: the bar's menus as the root's children, every
// node named after its row and titled with the row's text, the tool items
// and submenus, the units and the recent entries checkable. The bar is made
// from it.
MenuTree MainMenuTree();

// A shortcut of the menus' notation as a key sequence: Cmd is Ctrl and
// Option is Alt; a lower-case letter is its key ("Cmd+l" is Ctrl+L).
QKeySequence ShortcutKeys(const QString& shortcut);

}  // namespace App
