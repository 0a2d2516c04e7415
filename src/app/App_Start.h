#pragma once
// Starting the program: the open sequence of the application and the set-up
// of the graph module (the canvas in its pane, then the layers).
#include <QString>

namespace App {
// The start-up: creates the menu bar, registers the menu commands and
// creates the main window, hidden.
void Startup();
// Everything the program does when it opens, in order: its full name, the
// splash screen, the main window's place, the preferences and undo folders,
// the defaults, the language, the preferences, the splash texts and timer,
// the page, the graph module, the window's title, no tool, the drawing aids,
// and last the offer to recover what an interrupted run left. The main
// window stays hidden until the splash screen goes.
void Event_Open();
}  // namespace App

namespace CGraphModule {
// Once per run, at start-up: the tool window, the graph module's set-up,
// then the menus.
void InitGraphModule();
// The set-up of the graph module at start-up: every module's state as a
// fresh start has it (ModuleState::ResetAll), keeping the user's choices
// read from the preferences, on the paper computed from the page, shown
// whole.
void MyInitGraph();
// What the windows add to every reset (installed as MyInitGraphHook): the
// canvases bound to their panes at the paper's size, the menus' show and
// hide texts, the tool window placed beside the main window and shown.
void BindPanes();
// Gives the main window and pane i the colours of the preferences.
void SetColors(int i);
}  // namespace CGraphModule
