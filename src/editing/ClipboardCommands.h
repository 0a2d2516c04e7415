#pragma once
// The clipboard layer and the group commands that the canvas's context menu
// reaches. The copies into the clipboard layer and back, and the making and
// dissolving of groups, are not there yet: these commands change nothing
// for now, and the clipboard stays empty.
#include <cstdint>

class TLayer;

namespace CGraphModule {
// Nothing has been copied into the clipboard layer since the program
// started; the menus offer no paste while it holds.
inline bool ClipBoardEmpty = true;
// The frame of the clipboard's content shows on the canvas.
inline bool ShowClipBoardRect = false;

// Copies the element (the group, with its members) under the mouse into the
// emptied clipboard layer, placed at the mouse when `atMouse`.
void MakeACopyToClipBoard(bool atMouse);
void MakeAGroupCopyToClipBoard(bool atMouse);
// Copies the clipboard's element (group) into the current layer, with an
// undo snapshot first, placed at the mouse when `atMouse`.
void PasteACopyFromClipBoard(bool atMouse);
void PasteAGroupCopyFromClipBoard(bool atMouse);
// A group of the shift-clicked elements; of the band's elements; the band's
// elements added to the group they may complete.
void CMCreateGroup();
void CMCreateGroupMulti();
void CMAddMultiToGroup();
// Dissolves group `group` of `layer`; its members stay.
void CMUnGroup(TLayer& layer, int32_t group);
}  // namespace CGraphModule
