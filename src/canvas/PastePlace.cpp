#include "canvas/PastePlace.h"

#include "canvas/HoverFollow.h"
#include "canvas/TCanvas.h"

#include <algorithm>

namespace CGraphModule {
namespace {
int32_t menusPlace = 0;

// From `at`, the corner of a copy `size` pixels long on an axis of the view
// `shown` pixels long: the copy inside the view where it fits, else
// beginning at the view's edge.
int32_t FittedIn(int32_t at, int32_t size, int32_t shown) {
  return std::max(0, std::min(at, shown - 1 - size));
}
}  // namespace

PasteAtTheMenusPlace::PasteAtTheMenusPlace() { ++menusPlace; }
PasteAtTheMenusPlace::~PasteAtTheMenusPlace() { --menusPlace; }

TPt PasteCorner(const TCanvas& canvas, const TPt& size) {
  if (menusPlace > 0) return canvas.MousePosInDrawing;
  const int32_t w = canvas.Control.Width(), h = canvas.Control.Height();
  int32_t x = 0, y = 0;
  bool onCanvas = false;
  const bool seen = LastMousePlace(canvas, x, y, onCanvas);
  if ((seen && onCanvas) || w <= 0 || h <= 0) return canvas.MousePosInDrawing;
  TPt at;
  if (!seen) {
    // No move was heard on this canvas: the mouse's place as the canvas
    // last set it (a click, a zoom) when the paper shows it, else the
    // middle of the view.
    const TPt m = canvas.MousePosInDrawing - canvas.Shift;
    if (m.x >= 0 && m.y >= 0 && m.x < w && m.y < h) return canvas.MousePosInDrawing;
    at.Set(w / 2 - size.x / 2, h / 2 - size.y / 2);
  } else {
    at.Set(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
  }
  at.Set(FittedIn(at.x, size.x, w), FittedIn(at.y, size.y, h));
  return at + canvas.Shift;
}
}  // namespace CGraphModule
