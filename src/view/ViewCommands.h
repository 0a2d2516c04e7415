#pragma once
// The scale, centring and paper-size commands of the View menu. Their
// dialogs are not there yet: the commands change nothing.
#include <cstdint>

namespace CGraphModule {
// Change scale.
void DoMenuChangeScale();
// Centres the drawing of the current layer (false) or of every layer.
void DoMenuCenter(bool allLayers);

// What the paper-size dialog is given and gives back: sizes in millimetres.
struct PaperSizeRequest {
  int32_t SelectedUnit = 2;  // 1 pixels, 2 paper units
  bool KeepRatio = true;
  double WinMM = 0, HinMM = 0;
  double Ratio = 1;
};
// Shows the paper-size dialog; true when the user confirmed new sizes.
bool AskPaperSize(PaperSizeRequest& request);
// Gives the paper width x height screen pixels at zoom 1.
void ChangePaperSize(int32_t width, int32_t height);
}  // namespace CGraphModule
