#pragma once
// The modifier keys held right now, for the routines that read the keyboard
// rather than an event (the hover search of a redraw, the rubber band).
#include <Qt>

namespace CGraphModule {
// The keys as the application last saw them; none without an application.
Qt::KeyboardModifiers KeysHeld();
}  // namespace CGraphModule
