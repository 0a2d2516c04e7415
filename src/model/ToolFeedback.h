#pragma once
// What the drawing asks of the tool in use: the click that acknowledges an
// accepted step, and the end of the tool when a construction completes it.

namespace CGraphModule {
// The click that acknowledges every accepted step.
inline bool SoundIsOn = true;

// Plays the click when sound is on.
void MyBeep();

// Ends the tool in use (CGraphModule::DoIdle, which the tools' state
// installs); while it is empty nothing happens.
inline void (*EndToolInUse)() = nullptr;
}  // namespace CGraphModule
