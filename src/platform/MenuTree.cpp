/*
 * Builds menu trees as plain values and walks them. The static makers fill a node, the setters
 * change a temporary node and move it on towards its parent's list, and searching and dumping both
 * go depth first through the children in their stored order.
 */
#include "platform/MenuTree.h"

#include <utility>

MenuTree MenuTree::Root(std::vector<MenuTree> children) { return Submenu(QString(), MenuTitle(), std::move(children)); }

MenuTree MenuTree::Item(const QString& name, MenuTitle title) {
  MenuTree node;
  node.kind = Kind::Item;
  node.name = name;
  node.title = std::move(title);
  return node;
}

MenuTree MenuTree::Separator(const QString& name) {
  MenuTree node;
  node.kind = Kind::Separator;
  node.name = name;
  return node;
}

MenuTree MenuTree::Submenu(const QString& name, MenuTitle title, std::vector<MenuTree> children) {
  MenuTree node;
  node.kind = Kind::Submenu;
  node.name = name;
  node.title = std::move(title);
  node.children = std::move(children);
  return node;
}

// Like the setters below, it moves the whole node, children included, out of *this, so a named
// node passed through std::move must be assigned from the result.
MenuTree MenuTree::Enabled(bool on) && {
  enabled = on;
  return std::move(*this);
}

MenuTree MenuTree::Checkable(bool on) && {
  checkable = on;
  return std::move(*this);
}

// Checked(false) still makes the node checkable, so it dumps with "[ ] ".
MenuTree MenuTree::Checked(bool on) && {
  checkable = true;
  checked = on;
  return std::move(*this);
}

MenuTree MenuTree::Keys(const QString& keys) && {
  shortcut = keys;
  return std::move(*this);
}

MenuTree MenuTree::Icon(const QString& asset) && {
  icon = asset;
  return std::move(*this);
}

// The reference points into the children vector: a later Add to the same parent may reallocate it
// and leave the reference dangling.
MenuTree& MenuTree::Add(MenuTree child) {
  children.push_back(std::move(child));
  return children.back();
}

const MenuTree* MenuTree::Find(const QString& tag) const {
  // Without this test an empty tag would match the first unnamed node, such as the root or a plain
  // separator.
  if (tag.isEmpty()) return nullptr;
  if (name == tag) return this;
  for (const MenuTree& child : children)
    if (const MenuTree* found = child.Find(tag)) return found;
  return nullptr;
}

// Casting const away is sound because this node, and so its children, are not const here.
MenuTree* MenuTree::Find(const QString& tag) { return const_cast<MenuTree*>(std::as_const(*this).Find(tag)); }

namespace {
void Walk(const MenuTree& menu, int depth, const std::function<void(const MenuTree&, int)>& visit) {
  for (const MenuTree& child : menu.children) {
    visit(child, depth);
    Walk(child, depth + 1, visit);
  }
}

// A checked, disabled item named Grid, titled "Grid", with the shortcut F1 gives "[x] Grid #Grid
// <F1> (disabled)". A separator shows neither check mark nor title.
QString Line(const MenuTree& node) {
  QString line;
  if (node.IsSeparator()) {
    line = QStringLiteral("---");
  } else {
    if (node.checkable) line = node.checked ? QStringLiteral("[x] ") : QStringLiteral("[ ] ");
    line += node.title.Text();
  }
  if (!node.name.isEmpty()) line += QStringLiteral(" #") + node.name;
  if (!node.shortcut.isEmpty()) line += QStringLiteral(" <") + node.shortcut + QLatin1Char('>');
  if (!node.enabled) line += QStringLiteral(" (disabled)");
  if (node.IsSubmenu()) line += QStringLiteral(" >");
  return line;
}
}  // namespace

void MenuTree::ForEach(const std::function<void(const MenuTree&, int)>& visit) const { Walk(*this, 0, visit); }

QString MenuTree::Dump() const {
  QString dump;
  ForEach([&dump](const MenuTree& node, int depth) {
    dump += QString(2 * depth, QLatin1Char(' ')) + Line(node) + QLatin1Char('\n');
  });
  return dump;
}
