#pragma once
// Starting the program: the defaults of the application, the language, the
// page, and the set-up of the graph module (the canvas in its pane, then the
// layers).
#include <QString>

namespace App {
// Everything the program does when it opens, up to a main window that shows
// the (empty) drawing.
void Event_Open();
// Opens the document at `path` as the drawing, as a file handed to the
// program by the system; a file that cannot be read is reported and the
// drawing stays as it was.
void OpenDocument(const QString& path);
// The program becomes active: the tool window comes back beside the main
// window, showing no tool (a tool half way stays as it is).
void Event_Activate();
// The program is no longer active: the tool window is hidden.
void Event_Deactivate();
}  // namespace App

namespace CGraphModule {
// Once per run, at start-up: the graph module's constants, then its set-up.
void InitGraphModule();
// The set-up of the graph module, at start-up and whenever the drawing is
// started afresh: the canvases bound to their panes at the paper's size, a
// layer stack of the clipboard and "Layer 1", no tool, the tool window
// placed beside the main window and shown.
void MyInitGraph();
// Gives pane i the colours of the preferences.
void SetColors(int i);
}  // namespace CGraphModule
