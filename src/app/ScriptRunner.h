#pragma once
// Runs the program from a script, for the tests that start it as a separate
// process: "quillora [DOCUMENT] --script FILE" (the document is opened before
// the script runs). One command per line:
//   answer N        the next message box is answered N (6 Yes, 7 No, 2 Cancel);
//                   these are taken before the program opens
//   log PATH        the text of every message box is added to PATH, a line
//                   each, from before the program opens
//   colour R G B    the next colour chooser answers this colour; taken
//                   before the program opens, like the answers
//   menu NAME       chooses the menu item NAME
//   click X Y [shift]
//                   a click on the canvas at pixel (X, Y), the Shift key
//                   held when "shift" follows
//   drag X1 Y1 X2 Y2 [shift]
//                   the left button pressed at (X1, Y1), the mouse moved to
//                   (X2, Y2) with it held, and released: over empty paper a
//                   selection band
//   held X1 Y1 X2 Y2
//                   the same drag, its button never released
//   key Delete      the Delete key pressed over the canvas
//   keys MODIFIERS  the keys held through the next clicks, drags, moves,
//                   wheel turns and right clicks: "alt", "shift", "ctrl",
//                   joined by "+" ("alt+shift"), or "none" to let them go
//   move X Y        the mouse moves over the canvas to (X, Y)
//   wheel X Y N     the mouse wheel turned N notches over the canvas at
//                   (X, Y), away from the user when N is positive
//   context X Y TAG [PATH]
//                   a right click on the canvas at (X, Y) choosing the item
//                   tagged TAG ("-" for none), the menu saved to PATH
//   windowcolour TAG
//                   the main window's colour item TAG ("windowcolor",
//                   "graphpanecolor", "statcolor") chosen from its context
//                   menu
//   preferences ROW the Preferences item, its language popup set to row ROW
//                   (0 automatic, 1 English, 2 French) and OK pressed
//   save PATH       saves the drawing as the document PATH (as Save As)
//   settings PATH   writes what the windows show of the preferences to PATH:
//                   the File menu's title, the recent-file items, the main
//                   window's and the graph pane's colours
//   dump PATH       writes the drawing as a document to PATH
//   listing PATH    writes the listing of the drawing, as the Log window
//                   shows it, to PATH as text
//   hover PATH      writes what the windows say of the element under the
//                   mouse to PATH, a line each: the element the commands act
//                   on (its kind word and slot), the tool window's
//                   description, its position line and its place on the
//                   screen, and the information line under the drawing
//   grab PATH       saves a picture of the main window to PATH
//   screen PATH     saves a picture of the whole screen (every window of
//                   the program as the window system shows them) to PATH
//   wait MS         lets the event loop run for MS milliseconds (timers, the
//                   animations among them, go on)
//   ready PATH      creates the file PATH (the script got this far)
//   waitfor PATH    lets the event loop run until the file PATH exists (a
//                   minute at most)
//   quit            ends the program at once, asking nothing (as a crash
//                   would: the undo folder stays as it is)
//   close           quits as the user does (the unsaved-changes question,
//                   then the undo folder is emptied)
// Unknown lines are skipped.
#include <QString>
#include <QStringList>

class QtShell;

namespace ScriptRunner {
// The script's lines, or nothing when the arguments name no script.
QStringList ScriptOf(const QStringList& arguments);
// Gives the shell the script's answers.
void QueueAnswers(const QStringList& script, QtShell& shell);
// Lays the main window out (without a screen that waits for a paint).
void LayOut();
// Runs the other commands, once the program is open; lays the window out
// first.
void Run(const QStringList& script);
}  // namespace ScriptRunner
