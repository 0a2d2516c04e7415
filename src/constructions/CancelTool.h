#pragma once
// Cancelling the tool in use from the tool window.

namespace CGraphModule {
// Cancels the tool in use from the tool window: the drawing goes back to
// the snapshot its tool or construction took when it started, or running
// animations stop; then the tool ends.
void CancelTool();
}  // namespace CGraphModule
