#pragma once
// The state of the clipboard of elements, which is the clipboard layer
// (layer 0 of the layer stack): whether it holds anything and whether its
// frame is wanted on the canvas. The copy and paste commands are
// editing/ClipboardCommands.h.
#include <memory>

class TLayer;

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

// The clipboard layer and its state as they stand when made, put back by
// PutBack in the layer stack's clipboard place. The clipboard is the
// program's, not the drawing's: an Undo reads a step back into a stack it
// makes anew, which would otherwise empty it.
class ClipboardKept {
public:
  ClipboardKept();
  void PutBack() const;

private:
  std::shared_ptr<TLayer> layer_;
  bool empty_, shown_;
};
}  // namespace CGraphModule
