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
}  // namespace App

namespace CGraphModule {
// The graph set-up, at start-up: the canvases in their panes at the paper's
// size, then the layers.
void MyInitGraph();
// Gives pane i the colours of the preferences.
void SetColors(int i);
}  // namespace CGraphModule
