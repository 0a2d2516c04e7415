#pragma once
// The window the user works in, for a dialog, a message or a progress to
// open over: a modal dialog up, else the active window, else the window of
// the program that last had the focus (a dialog just closed leaves no
// window active until the window system gives the focus back), else
// `fallback` (the main window).
class QWidget;

namespace WindowInUse {
// Starts following which window of the program has the focus; once, after
// the application is made.
void Follow();
QWidget* Now(QWidget* fallback);
}  // namespace WindowInUse
