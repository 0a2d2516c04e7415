#pragma once
// The application's events after it has opened: a request to quit, a
// document handed over to open, and the program becoming active or not.
#include <QString>

namespace App {
// The program is asked to quit: true keeps it running (the answer of DoClose).
bool Event_CancelClose();
// The quit confirmation: stops the animations; with unsaved changes asks
// whether to save them (Yes saves, No discards, Cancel keeps the program
// running and changes nothing more; a save that does not happen keeps it
// running too); when the program goes, deletes every undo snapshot. True:
// the program keeps running.
bool DoClose();
// Ends the event loop: the quit has been confirmed.
void QuitNow();
// A document handed to the program (the command line): opened when its name
// holds ".qora" after at least one other character, ignored otherwise.
void Event_OpenDocument(const QString& path);
// The program becomes active: the tool window comes back at the main
// window's top-right corner, showing no tool (a tool half way is forgotten
// as it stands).
void Event_Activate();
// Another program becomes active: the tool window is hidden.
void Event_Deactivate();
}  // namespace App
