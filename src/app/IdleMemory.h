#pragma once
// Gives the memory that the last piece of work freed back to the system
// once the program is quiet. A redraw of everything (a zoom, a scroll
// sideways, an open) or a drag frees tens of megabytes in blocks scattered
// between blocks that live on; the heap cannot hand those back by itself,
// so they would stay resident until the next such work. After the drawing,
// its undo steps or the view changed, and once they have stayed as they are
// for a tick (a tenth of a second) with the mouse still, at a clean point of
// the event loop (no button held, no dialog's loop), the heap's free memory
// is given back, once for each such state: an animation or a drag under
// way is left alone, and so is a zoom's redraw while it is painted behind
// the picture shown (given back once it is whole). The room the display list keeps from one repair
// to the next goes with it, and so does the scratch the painting threads
// keep from one band to the next, once no tile of the scroll margin waits
// to be painted (later, at a quiet tick, when the tiles painted after), and
// so, once no tile waits, do the pictures of the backdrop's size kept free
// for the next ones but the largest (platform/PictureMemory.h).
// At each quiet tick, the pages that the copies of the program written for
// crash recovery shared are made its own again a slice at a time (see
// platform/PagesAfterFork.h).
namespace IdleMemory {
// Starts watching (the application does, once its event loop runs).
void Start();
// Stops watching: the ticks are then only those called (a test driving the
// ticks between its own moves, whatever the machine's speed).
void Stop();
// What the watch does at each tick; true when memory was given back.
bool Tick();
}  // namespace IdleMemory
