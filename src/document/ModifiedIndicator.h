#pragma once
// Whether the drawing has unsaved changes, as the window title and the quit
// question show it.

namespace App {
// The drawing has changes that are not saved.
inline bool SomeThingHasChanged = false;
}  // namespace App

namespace CGraphModule {
// Recomputes the modified indicator: true when some drawing layer is
// modified and the drawing is not empty. The window follows at the next menu
// adjustment.
bool ModifIndicatorRefresh();
}  // namespace CGraphModule
