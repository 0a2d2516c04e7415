#pragma once
// Memory the painting asked for and was refused (a picture of a band, an
// event's work given up for want of memory): noted from whichever thread
// met it, and told to the user on the event loop (RecoveryCopy::Tick), so
// that a launcher's limit of memory leaves a picture with a gap and a
// message, not a program gone with its drawing.
namespace MemoryShortage {
// Notes a refusal; from any thread.
void Note();
// Whether a refusal was noted since the last call; clears it.
bool Take();
}  // namespace MemoryShortage
