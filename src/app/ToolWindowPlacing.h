#pragma once
// The tool window's place on the screen: beside the main window where the
// screen has room (ToolWindowPlace decides), the user's own place kept once
// they have moved it, and never over a modal dialog (a message box, a file,
// page setup or print dialog, whichever window opened it) or the log
// window: it steps aside (or, with no room anywhere, out of sight) for as
// long as that window is up, wherever it goes, and comes back exactly
// where it was when it closes.
class QPoint;

namespace ToolWindowPlacing {
// Watches the windows that open and close (once; again does nothing).
void Install();
// Places the tool window for the main window as it stands: beside it where
// the screen has room, else over its drawing's top right, clear of the
// scroll bars (ToolWindowPlace::OverDrawing). Nothing once the user has
// placed it.
void Place();
// Shows the tool window; with a window up that leaves it no place on the
// screen, once that has gone.
void Show();
}  // namespace ToolWindowPlacing
