#pragma once
// Where a paste "at the mouse" puts the copy on the canvas. The context
// menu's paste puts it where the menu was opened; the Edit menu's (and its
// key) at the mouse when the mouse is on the paper shown; with the mouse off
// it (on the pane's margin round the paper, on the tool window, on the menu
// bar) a copy put at the mouse would land out of sight, so it goes to the
// place of the paper shown nearest to where the mouse was last seen, or to
// the middle of the view when the mouse was never seen on it, moved in so
// that it shows whole where it fits.
#include "geometry/TPt.h"

class TCanvas;

namespace CGraphModule {
// While one exists, a paste goes where the context menu was opened,
// whatever the menu's own window did to the mouse meanwhile.
class PasteAtTheMenusPlace {
public:
  PasteAtTheMenusPlace();
  ~PasteAtTheMenusPlace();
  PasteAtTheMenusPlace(const PasteAtTheMenusPlace&) = delete;
  PasteAtTheMenusPlace& operator=(const PasteAtTheMenusPlace&) = delete;
};

// The top-left corner, in drawing pixels, of a copy `size` drawing pixels
// wide and high pasted at the mouse on `canvas`.
TPt PasteCorner(const TCanvas& canvas, const TPt& size);
}  // namespace CGraphModule
