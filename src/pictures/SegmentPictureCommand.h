#pragma once
// The picture a segment shows beside it, chosen through the picture dialog.
// The dialog is not there yet: the command changes nothing for now.
class TCanvas;

namespace CanvasCommands {
void CMAddImage(TCanvas& canvas);
}  // namespace CanvasCommands
