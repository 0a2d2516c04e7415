#pragma once
// The Edit menu's Cut, Copy, Paste and Clear when they act on the drawing
// (no text field has the focus): on the object a band caught alone, else on
// the object under the mouse, through the context menu's own commands, with
// their undo steps. Paste puts the clipboard's content at the mouse.
class TCanvas;

namespace CanvasCommands {
enum class EditAction { Cut, Copy, Paste, Clear };

// True when a command acted (nothing under the mouse, or an empty
// clipboard for Paste, does nothing).
bool EditDrawing(TCanvas& canvas, EditAction action);
}  // namespace CanvasCommands
