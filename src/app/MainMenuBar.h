#pragma once
// The application's one menu bar, made from the menu table's tree
// (App::MainMenuTree) by controls/QtMenus: File, Edit, Tools, View and Help
// with every item, shortcut and icon. Every item, menu, submenu and separator
// carries its name as its objectName, and code finds it by that name here;
// choosing an item runs the command registered under its name.
#include <QHash>
#include <QMenuBar>
#include <QSet>
#include <QStringList>

class QAction;
class QMenu;

class MainMenuBar : public QMenuBar {
  Q_OBJECT
public:
  // The one bar, built on first use; the main window shows it.
  static MainMenuBar& Instance();
  // The item of that name anywhere in the bar (a menu or submenu answers
  // with the action that opens it), or null for a name the bar lacks.
  static QAction* Item(const QString& name);
  // The menu or submenu of that name, or null.
  static QMenu* Menu(const QString& name);
  // Sets an item's text. The menus of the bar show theirs without the
  // mnemonic marker, so that the Option shortcuts of the Tools menu are not
  // taken by a menu's mnemonic.
  static void SetText(const QString& name, const QString& text);

  // Every name of the bar, in the order of the menus.
  const QStringList& Names() const { return names_; }

private:
  MainMenuBar();
  void Build();
  void Trigger(const QString& name);
  void RegisterRetitling();
  void SetItemText(const QString& name, const QString& text);

  QHash<QString, QAction*> items_;
  QHash<QString, QMenu*> menus_;
  QSet<QString> barMenus_;
  QStringList names_;
};
