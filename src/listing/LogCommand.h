#pragma once
// The listing of the drawing in the log window, from the View menu: made
// anew from the drawing as it stands, in the listing style in force, and
// shown (the window comes to the front). Without windows the listing is
// only kept in the log window's state (listing/LogWindowState.h).
namespace CGraphModule {
void DoVisuLog();
}  // namespace CGraphModule
