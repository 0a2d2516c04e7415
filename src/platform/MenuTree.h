#pragma once
// A menu as data: an item, a separator, or a submenu holding its children in
// the order they are shown. The model builds its menus this way (the canvas's
// context menu, the menu bar's table) without any widget; the widget library
// makes the Qt menus from a tree in one place (controls/QtMenus.h).
//
// A node's name is the tag its item is dispatched by and the objectName of
// the Qt action made for it, through which code finds the item by name.
//
//   MenuTree menu = MenuTree::Root({
//       MenuTree::Submenu("Zoom", &StrZoom, {
//           MenuTree::Item("ZoomPlus", &StrZoomPlus),
//           MenuTree::Separator(),
//           MenuTree::Item("ZoomFit", &StrZoomFit).Enabled(canFit),
//       }),
//       MenuTree::Item("Grid", &StrGrid).Checked(gridShown),
//   });
#include "platform/MenuTitle.h"

#include <QString>
#include <functional>
#include <vector>

class MenuTree {
public:
  enum class Kind { Item, Separator, Submenu };

  Kind kind = Kind::Submenu;
  QString name;
  MenuTitle title;
  bool enabled = true;
  bool checkable = false;
  bool checked = false;
  QString shortcut;  // in the menus' notation: "Cmd+Shift+S", "Option+P", "F1"
  QString icon;      // an asset name, empty for none
  std::vector<MenuTree> children;

  // The menu that pops up (or the bar): a submenu without name or title.
  static MenuTree Root(std::vector<MenuTree> children = {});
  static MenuTree Item(const QString& name, MenuTitle title);
  static MenuTree Separator(const QString& name = QString());
  static MenuTree Submenu(const QString& name, MenuTitle title, std::vector<MenuTree> children = {});

  // Settings in the builder's style, on a node being built: each gives the
  // node back. A checked item is checkable.
  MenuTree Enabled(bool on) &&;
  MenuTree Checkable(bool on = true) &&;
  MenuTree Checked(bool on) &&;
  MenuTree Keys(const QString& shortcut) &&;
  MenuTree Icon(const QString& asset) &&;

  // Appends a child and gives it back, for trees built step by step.
  MenuTree& Add(MenuTree child);

  bool IsItem() const { return kind == Kind::Item; }
  bool IsSeparator() const { return kind == Kind::Separator; }
  bool IsSubmenu() const { return kind == Kind::Submenu; }

  // The first node named `tag` in this node and below, depth first in the
  // order shown; null when none is. An empty tag finds nothing.
  const MenuTree* Find(const QString& tag) const;
  MenuTree* Find(const QString& tag);

  // Visits every node below this one, depth first in the order shown, a
  // submenu before its children; `depth` is 0 for this node's children.
  void ForEach(const std::function<void(const MenuTree& node, int depth)>& visit) const;

  // The menu as it shows when opened, one line a node, indented two spaces a
  // level, titles in the language now in force:
  //   "[x] " or "[ ] " before a checkable item, "---" for a separator,
  //   then " #name", " <shortcut>", " (disabled)" where they apply, and " >"
  //   after a submenu's title, its children following on the next lines.
  // Two menus are the same to a person when their dumps are.
  QString Dump() const;

  bool operator==(const MenuTree&) const = default;
};
