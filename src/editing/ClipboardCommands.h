#pragma once
// The clipboard of elements, which is the clipboard layer (layer 0 of the
// layer stack; the system clipboard is not used), and the commands that
// make and complete groups. The clipboard layer holds the last copy only:
// an element with its points, or a group with its members and their points;
// its handle entry 0 names it.
#include "model/editing/GroupMembership.h"

#include <cstdint>

class TLayer;

namespace CGraphModule {
// Nothing is in the clipboard (nothing was copied since the drawing was
// reset, or the clipboard layer was emptied since); the menus offer no
// paste while it holds.
inline bool ClipBoardEmpty = true;
// The frame of the clipboard's content is wanted on the canvas.
inline bool ShowClipBoardRect = false;

// Copies the element (the group, with its members) under the mouse of the
// current layer into the emptied clipboard layer, with every point it is
// built on, placed at the mouse when `atMouse`. Nothing under the mouse:
// nothing changes. No undo snapshot (the drawing does not change). True
// when something was copied.
bool MakeACopyToClipBoard(bool atMouse);
bool MakeAGroupCopyToClipBoard(bool atMouse);
// Copies the clipboard's element or group into the current layer, with an
// undo snapshot first, its top-left corner at the mouse when `atMouse`. The
// clipboard stays as it is, to be pasted again. An empty clipboard, or an
// entry naming nothing the clipboard layer holds, pastes nothing and takes
// no snapshot. True when something was pasted.
bool PasteACopyFromClipBoard(bool atMouse);
bool PasteAGroupCopyFromClipBoard(bool atMouse);
// The clipboard layer was emptied: its entry names nothing and the
// clipboard counts as empty, so that no paste reads a slot that is gone.
void ClipBoardEmptied();

// The group of the shift-clicked elements (two or more), then the end of
// the multiple-selection tool; the group of the band's elements that are
// in no group yet (two or more); the band's free elements added to the one
// group its other elements belong to. Each redraws the canvas.
void CMCreateGroup();
void CMCreateGroupMulti();
void CMAddMultiToGroup();
}  // namespace CGraphModule
