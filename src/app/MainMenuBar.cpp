#include "app/MainMenuBar.h"

#include "app/App_Menus.h"
#include "app/MenuTable.h"
#include "app/Retitling.h"
#include "tools/ToolSigns.h"
#include "platform/Assets.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <algorithm>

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

namespace {
bool Checkable(const QString& name) {
  const std::vector<QString>& tools = CGraphModule::ToolItemNames();
  if (std::find(tools.begin(), tools.end(), name) != tools.end()) return true;
  if (name == "VisuUser" || name == "VisuScreen" || name == "VisuPaper") return true;
  return name.startsWith("SubMenu");
}
}  // namespace

void MainMenuBar::Build() {
  using App::MenuKind;
  for (const App::MenuRow& row : App::MenuRows()) {
    const QString name = QString::fromUtf8(row.name);
    const QString text = QString::fromUtf8(row.text);
    QAction* item = nullptr;
    if (row.kind == MenuKind::Menu || row.kind == MenuKind::Submenu) {
      QMenu* parent = row.kind == MenuKind::Submenu ? menus_.value(QString::fromUtf8(row.parent)) : nullptr;
      QMenu* menu = parent ? parent->addMenu(text) : addMenu(text);
      menu->setObjectName(name);
      menus_.insert(name, menu);
      item = menu->menuAction();
    } else {
      QMenu* parent = menus_.value(QString::fromUtf8(row.parent));
      item = row.kind == MenuKind::Separator ? parent->addSeparator() : parent->addAction(text);
      if (row.kind != MenuKind::Separator) {
        item->setShortcut(App::ShortcutKeys(QString::fromUtf8(row.shortcut)));
        connect(item, &QAction::triggered, this, [this, item] { Trigger(item); });
      }
      if (*row.icon) item->setIcon(QIcon(QPixmap::fromImage(Assets::Named(QString::fromUtf8(row.icon)))));
      // The Quit, Preferences and About entries stay where the table puts
      // them on every platform.
      item->setMenuRole(QAction::NoRole);
    }
    item->setObjectName(name);
    item->setCheckable(Checkable(name));
    items_.insert(name, item);
    names_.append(name);
  }
  // A menu of the bar shows its title without a mnemonic (see SetText).
  for (const App::MenuRow& row : App::MenuRows()) {
    if (row.kind != MenuKind::Menu) continue;
    barMenus_.insert(QString::fromUtf8(row.name));
    SetItemText(QString::fromUtf8(row.name), QString::fromUtf8(row.text));
  }
}

void MainMenuBar::Trigger(QAction* item) {
  const QString name = item->objectName();
  if (App::DoMenu(name)) return;
  // Items without a handler of the program: Quit asks to quit; Cut, Copy
  // and Paste act on the text field that has the focus.
  if (name == "FileQuit") {
    App::Quit();
    return;
  }
  const char* edit = name == "EditCut" ? "cut" : name == "EditCopy" ? "copy" : name == "EditPaste" ? "paste" : nullptr;
  if (QWidget* focus = QApplication::focusWidget(); focus && edit) QMetaObject::invokeMethod(focus, edit);
}

void MainMenuBar::RegisterRetitling() {
  // The switch titles the windows too; each window made here stays hidden.
  App::RegisterRetitling();
}
