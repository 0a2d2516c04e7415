#pragma once
// Work the model hands back to the event loop: what must not run inside the
// event being handled.
#include <functional>

namespace ShellModule {
// Runs `call` once the event loop is back, after the event being handled
// (a press, a redraw) has ended: for work that must not run inside it, such
// as a dialog that a redraw finds it has to show, or a reload of the drawing
// that the redraw is still drawing. Calls run in the order they were queued.
// Without an application object there is no event loop, and it runs at once.
void Later(std::function<void()> call);
}  // namespace ShellModule
