#pragma once
// The Style command of the Tools menu: edits the style given to new
// elements in the stroke style dialog. It changes no element: no undo
// step, no modified mark, no redraw.
namespace CGraphModule {
void DoMenuStyle();
}  // namespace CGraphModule
