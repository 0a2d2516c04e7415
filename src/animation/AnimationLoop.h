#pragma once
// The step loop that moves the animated elements and keeps the drawing
// redrawn while the animations run. It runs on the event loop: a timer whose
// every timeout makes one whole pass (each shown layer stepping its
// animations once, the live canvas redrawn, tool mode 17, the tool window
// refreshed). No thread of its own touches the drawing, and it never spins
// the event loop itself.
#include <cstdint>

namespace AnimationLoop {
// The interval between two passes, milliseconds (about 60 passes a second).
inline constexpr int kIntervalMs = 16;

// Starts the timer (a new one when none runs); each timeout calls Pass().
void Start();
// Stops the timer; a pass under way finishes.
void Stop();
// The timer exists and runs.
bool IsRunning();
// A loop has been started at least once since the last reset (the stop puts
// the elements back only then).
bool WasStarted();
// One pass: one step of the animations of every shown layer, then the
// redraw that shows it; nothing when the loop has been told to stop.
void Pass();
// Forgets the loop (module reset).
void Reset();
}  // namespace AnimationLoop
