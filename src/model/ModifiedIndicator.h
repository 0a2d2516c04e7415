#pragma once
// Whether the drawing has unsaved changes, as the tool window's square, the
// menus and the quit question show it.

namespace App {
// The drawing has changes that are not saved.
inline bool SomeThingHasChanged = false;
}  // namespace App

namespace CGraphModule {
// Recomputes the modified indicator: true when some live drawing layer is
// modified, unless the drawing is empty and has no background picture. The
// window follows at the next menu adjustment.
bool ModifIndicatorRefresh();
// Marks the drawing as a whole unsaved (a drawing read back by undo, merged
// or recovered, whatever layer is current): every live drawing layer is
// modified, unless animations run, and the indicator and the menus follow
// unless a document is being read.
void ModifIndicatorMark();
// Marks the drawing as saved: no live drawing layer is modified any more,
// SomeThingHasChanged is false, and the menus and the indicator follow.
void ModifIndicatorReset();
}  // namespace CGraphModule
