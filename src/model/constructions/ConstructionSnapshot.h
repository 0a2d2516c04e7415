#pragma once
// Whether the construction added last has an undo snapshot to go back to.

namespace CGraphModule {
// Whether an undo snapshot was stored for the construction added last: by
// its adding, or by the command that started it (an animation, and the
// alignment and the union chosen from the menu), which then sets this after
// the adding. One that could not be written is not there to go back to.
inline bool LastFunctionSnapshotStored = false;
}  // namespace CGraphModule
