#pragma once
// The scale, centring and paper-size commands of the View menu. Their menu
// handlers take the undo step before they run, so that it stays also when
// a dialog is cancelled.
#include <cstdint>

#include "geometry/TPtDbl.h"
#include "view/PaperSizeRequest.h"

namespace CGraphModule {
// Change scale: asks for the user window, the unit names and the mask of
// user values; after OK the paper shows the new window, and with "keep the
// screen size" every point of every drawing layer is moved so that it stays
// on its pixel. The clipboard layer is emptied.
void DoMenuChangeScale();

// Centres the drawing of the current layer (false) or of every drawing
// layer (true) on the paper, from the extrema of the last redraw; a drawing
// without width or height is left alone.
void DoMenuCenter(bool allLayers);
// Adds `shift` (user units) to every live point of the current layer or of
// every drawing layer, marks the layers walked modified and redraws.
void ShiftAllPoints(const TPtDbl& shift, bool allLayers);

// Shows the paper-size dialog; true when the user confirmed new sizes.
bool AskPaperSize(PaperSizeRequest& request);
// Gives the paper width x height screen pixels at zoom 1, keeping the user
// units per pixel: the user window is scaled about its centre with the
// paper. A size of 0 or less keeps the paper as it is.
void ChangePaperSize(int32_t width, int32_t height);
}  // namespace CGraphModule
