#pragma once
// The menu commands of the application and the state of the menus.
//
// Every command of the menu bar is a handler registered under the name of
// its item; choosing the item runs the handler found by that name, whatever
// the item's text says. The menus' state is recomputed from the program's
// state whenever something it depends on changes: items that do not apply
// are hidden, never disabled.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace App {

using MenuHandler = std::function<bool()>;
struct MenuHandlerEntry {
  QString name;
  MenuHandler handler;
};

// Registers the handlers of the 59 commands, each under its item's name, in
// the order of the application's operations. Later calls change nothing.
void ApplicationAddMenuHandlers();
// The registered handlers, in registration order.
const std::vector<MenuHandlerEntry>& MenuHandlers();
// Runs the handler registered under `name` and gives its answer; nothing
// when no handler is registered under that name.
std::optional<bool> DoMenu(const QString& name);

// Shows or hides the items that depend on the drawing, the unsaved changes,
// the undo snapshots, the recent files and the animations; writes the Undo
// item's count and the partner-point item's text. The tool items' check
// marks and the tool window's document state follow too.
void AdjustMenus();
// The texts of the items that change with the state (Undo and its count,
// Show/Hide the partner point), in the interface language.
void SetStateTexts();
// Checks the Units item of the display unit.
void ResetVisuCheck();
// Shows or hides every drawing aid at once and retitles the show/hide items.
void ExecShowHide();

// The Edit menu's Cut, Copy, Paste and Clear (`name` EditCut, EditCopy,
// EditPaste, EditEffacer): on the text field that has the focus, else on
// the drawing (the band's object or the object under the mouse; Paste at
// the mouse). False for another name or when nothing acted.
bool EditItem(const QString& name);

// Asks the program to quit, as the Quit item does: the main window closes
// unless the user keeps the program running.
void Quit();

}  // namespace App

namespace CGraphModule {
// The texts of the five show/hide items, each offering the opposite of its
// switch's state.
void UpdateShowHide();
}  // namespace CGraphModule
