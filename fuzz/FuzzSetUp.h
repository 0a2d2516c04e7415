#pragma once
// The headless drawing both the fuzz target and the seed maker start from.

// Creates the Qt application (offscreen) and a known, empty drawing on a
// small canvas; every later call only empties the drawing again.
void FuzzSetUp();
