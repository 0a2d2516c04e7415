#pragma once
// The style commands on the element under the mouse (the current layer's
// SelectedObject): its style dialog, and copying its style to paste it onto
// another element.
namespace CGraphModule {
// The element style command (SetElementStyle) on the element under the
// mouse.
void DoElementStyleMod();
// Keeps the style of the element under the mouse in the style clipboard (of
// a polygon or a path, its last member's) and sets ClipBoardStrokeExist.
// Changes nothing in the drawing: no undo step, no redraw.
void CMCopyElementStyle();
// Gives the clipboard's style to the element under the mouse (to every
// member of a polygon or a path), in one undo step, then marks the layer
// modified and redraws.
void CMPasteElementStyle();
}  // namespace CGraphModule
