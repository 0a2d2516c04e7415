#pragma once
// The element commands of the context menu that are the canvas's own: the
// release of an alignment, deletion, the clipboard and group commands, and
// the hand-over of the element to the transformation and style dialogs.
class TCanvas;
class TObject;

namespace CanvasCommands {
// The handle on the element under the mouse (the current layer's
// SelectedObject), owned by the current layer.
TObject& Hovered();

// Frees the point under the mouse from the alignment that places it: it keeps
// its position and can be moved again.
void CMReleaseAlign(TCanvas& canvas);
// Deletes the element under the mouse after an undo snapshot; anything but a
// point first asks whether its points go too.
void CMDelete(TCanvas& canvas);
// The element under the mouse into the clipboard, deleted with its points
// (with an undo snapshot); copied; the clipboard's element pasted at the
// mouse.
void CMCut(TCanvas& canvas);
void CMCopy(TCanvas& canvas);
void CMPaste(TCanvas& canvas);
// The group under the mouse into the clipboard, deleted with its members
// (with an undo snapshot), not redrawn.
void CMCutGroup(TCanvas& canvas);
// Tool mode 16: the next element clicked joins the group under the mouse.
void CMAddToGroup(TCanvas& canvas);
void CMTransFormation(TCanvas& canvas);
void CMElementStyle(TCanvas& canvas);
}  // namespace CanvasCommands
