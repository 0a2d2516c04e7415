#pragma once
// The state of the clipboard of elements, which is the clipboard layer
// (layer 0 of the layer stack): whether it holds anything and whether its
// frame is wanted on the canvas. The copy and paste commands are
// editing/ClipboardCommands.h.
namespace CGraphModule {
// Nothing is in the clipboard (nothing was copied since the drawing was
// reset, or the clipboard layer was emptied since); the menus offer no
// paste while it holds.
inline bool ClipBoardEmpty = true;
// The frame of the clipboard's content is wanted on the canvas.
inline bool ShowClipBoardRect = false;

// The clipboard layer was emptied: its entry names nothing and the
// clipboard counts as empty, so that no paste reads a slot that is gone.
void ClipBoardEmptied();
}  // namespace CGraphModule
