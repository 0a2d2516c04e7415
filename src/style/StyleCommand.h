#pragma once
// The Style command of the Tools menu: edits the style given to new
// elements in the stroke style dialog. The dialog is not there yet, so the
// command changes nothing.
namespace CGraphModule {
void DoMenuStyle();
}  // namespace CGraphModule
