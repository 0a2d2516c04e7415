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
// Places the tool window for the main window as it stands; `overMain` is
// where it goes over the main window when the screen has no room beside
// it. Nothing once the user has placed it.
void Place(const QPoint& overMain);
// The same, at the main window's top right.
void PlaceAtTopRight();
// Shows the tool window; with a window up that leaves it no place on the
// screen, once that has gone.
void Show();
}  // namespace ToolWindowPlacing
