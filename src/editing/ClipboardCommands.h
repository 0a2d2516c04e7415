#pragma once
// The clipboard of elements, which is the clipboard layer (layer 0 of the
// layer stack; the system clipboard is not used), and the commands that
// make and complete groups. The clipboard layer holds the last copy only:
// an element with its points, or a group with its members and their points;
// its handle entry 0 names it. Its flags and its emptying are the model's
// (model/editing/ClipboardLayer.h).
#include "model/editing/ClipboardLayer.h"
#include "model/editing/GroupMembership.h"

#include <cstdint>

class TLayer;

namespace CGraphModule {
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

// The group of the shift-clicked elements (two or more), then the end of
// the multiple-selection tool; the group of the band's elements that are
// in no group yet (two or more); the band's free elements added to the one
// group its other elements belong to. Each redraws the canvas.
void CMCreateGroup();
void CMCreateGroupMulti();
void CMAddMultiToGroup();
}  // namespace CGraphModule
