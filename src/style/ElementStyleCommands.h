#pragma once
// The style commands on the element under the mouse: its style dialog, and
// copying its style to paste it onto another element. The style dialog and
// the copy are not there yet: these commands change nothing for now.
namespace CGraphModule {
void DoElementStyleMod();
// Keeps the style of the element under the mouse (ClipBoardStrokeExist).
void CMCopyElementStyle();
void CMPasteElementStyle();
}  // namespace CGraphModule
