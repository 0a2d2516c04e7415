/*
 * Turns a MenuTree into live Qt menus, recursing through submenus to any depth. AddChildren and
 * MakeSubmenu call each other, so both entry points, for a standalone menu and for a menu bar, end
 * in the same code. The tree is only read while building: actions keep copies of what they need.
 */
#include "controls/QtMenus.h"

#include "platform/Assets.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QStringList>

namespace QtMenus {

// "Cmd+Option+s" becomes "Ctrl+Alt+S". Qt maps Ctrl to the Command key on macOS, so one portable
// string serves every platform.
QKeySequence ShortcutKeys(const QString& shortcut) {
  if (shortcut.isEmpty()) return QKeySequence();
  QStringList parts = shortcut.split(QLatin1Char('+'));
  for (QString& part : parts) {
    if (part == QLatin1String("Cmd"))
      part = QStringLiteral("Ctrl");
    else if (part == QLatin1String("Option"))
      part = QStringLiteral("Alt");
    else if (part.size() == 1)
      part = part.toUpper();
  }
  return QKeySequence(parts.join(QLatin1Char('+')), QKeySequence::PortableText);
}

namespace {

// What every action made here shares, whatever its kind.
void Describe(QAction* action, const MenuTree& node) {
  action->setObjectName(node.name);
  if (!node.enabled) action->setEnabled(false);
  action->setCheckable(node.checkable);
  if (node.checkable) action->setChecked(node.checked);
}

// The submenu `node` made in `menu` (or, without a menu, in `bar`).
QMenu* MakeSubmenu(QMenu* menu, QMenuBar* bar, const MenuTree& node, const Handler& handler, const Made& made) {
  QMenu* sub = menu ? menu->addMenu(node.title.Text()) : bar->addMenu(node.title.Text());
  sub->setObjectName(node.name);
  Describe(sub->menuAction(), node);
  // Runs before the children are added: `made` sees an empty submenu, and a parent is reported
  // ahead of its entries.
  if (made) made(node, sub->menuAction(), sub);
  AddChildren(sub, node, handler, made);
  return sub;
}

}  // namespace

void AddChildren(QMenu* menu, const MenuTree& tree, const Handler& handler, const Made& made) {
  for (const MenuTree& node : tree.children) {
    if (node.IsSubmenu()) {
      MakeSubmenu(menu, nullptr, node, handler, made);
      continue;
    }
    QAction* action = node.IsSeparator() ? menu->addSeparator() : menu->addAction(node.title.Text());
    Describe(action, node);
    // The Quit, Preferences and About entries stay where their tree puts
    // them on every platform.
    action->setMenuRole(QAction::NoRole);
    if (node.IsItem()) {
      action->setData(node.name);
      action->setShortcut(ShortcutKeys(node.shortcut));
      if (!node.icon.isEmpty()) action->setIcon(QIcon(QPixmap::fromImage(Assets::Named(node.icon))));
      if (handler) {
        const QString name = node.name;
        // The lambda holds its own copies of handler and name, so it outlives the tree; with the
        // action as context, the connection ends with it.
        QObject::connect(action, &QAction::triggered, action, [handler, name] { handler(name); });
      }
    }
    if (made) made(node, action, nullptr);
  }
}

// The root gives only title and name; `made` is not called for it. Without a parent, the caller
// owns the menu.
QMenu* MakeQtMenu(const MenuTree& tree, QWidget* parent, const Handler& handler, const Made& made) {
  QMenu* menu = new QMenu(tree.title.Text(), parent);
  menu->setObjectName(tree.name);
  AddChildren(menu, tree, handler, made);
  return menu;
}

// Every top-level node becomes a menu, even one without children.
void FillMenuBar(QMenuBar* bar, const MenuTree& tree, const Handler& handler, const Made& made) {
  for (const MenuTree& node : tree.children) MakeSubmenu(nullptr, bar, node, handler, made);
}

}  // namespace QtMenus
