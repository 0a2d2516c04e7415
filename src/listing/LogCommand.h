#pragma once
// The listing of the drawing in the log window, from the View menu. The log
// window is not there yet: the command shows nothing.
namespace CGraphModule {
void DoVisuLog();
}  // namespace CGraphModule
