#include "app/MainMenuBar.h"

#include "app/App_Menus.h"
#include "app/MenuTable.h"
#include "app/Retitling.h"
#include "controls/QtMenus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

MainMenuBar& MainMenuBar::Instance() {
  // The main window takes the bar as its own and keeps it for the whole run.
  static MainMenuBar* bar = new MainMenuBar();
  return *bar;
}

QAction* MainMenuBar::Item(const QString& name) { return Instance().items_.value(name, nullptr); }

QMenu* MainMenuBar::Menu(const QString& name) { return Instance().menus_.value(name, nullptr); }

void MainMenuBar::SetText(const QString& name, const QString& text) { Instance().SetItemText(name, text); }

void MainMenuBar::SetItemText(const QString& name, const QString& text) {
  QAction* item = items_.value(name, nullptr);
  if (!item) return;
  item->setText(barMenus_.contains(name) ? QString(text).remove(QLatin1Char('&')) : text);
}

MainMenuBar::MainMenuBar() {
  setObjectName("MainMenuBar");
  // The bar belongs to the main window on every platform.
  setNativeMenuBar(false);
  Build();
  RegisterRetitling();
}

void MainMenuBar::Build() {
  QtMenus::FillMenuBar(
      this, App::MainMenuTree(), [this](const QString& name) { Trigger(name); },
      [this](const MenuTree& node, QAction* action, QMenu* submenu) {
        items_.insert(node.name, action);
        if (submenu) menus_.insert(node.name, submenu);
        names_.append(node.name);
      });
  // A menu of the bar shows its title without a mnemonic (see SetText).
  for (QAction* menu : actions()) {
    barMenus_.insert(menu->objectName());
    SetItemText(menu->objectName(), menu->text());
  }
}

void MainMenuBar::Trigger(const QString& name) {
  if (App::DoMenu(name)) return;
  // Items without a handler of the program: Quit asks to quit; Cut, Copy,
  // Paste and Clear act on the text field that has the focus, else on the
  // drawing.
  if (name == "FileQuit") {
    App::Quit();
    return;
  }
  App::EditItem(name);
}

void MainMenuBar::RegisterRetitling() {
  // The switch titles the windows too; each window made here stays hidden.
  App::RegisterRetitling();
}
