#pragma once
// What the pixels a drawing context paints inside a frame (Graphics::
// OpenFrame) may cover, finer than the frame: rectangles that together cover
// those pixels on the device, a line cut into stretches of about kPieceSide
// pixels, so that a long slanted line is covered by a string of small
// rectangles instead of its whole frame. Only the display list asks for
// them, so they are kept beside the contexts that gather them rather than in
// every context.
#include <QRect>
#include <cstddef>
#include <vector>

class Graphics;

namespace GraphicsPieces {
inline constexpr int kPieceSide = 32;
// Whether the frames of `g` gather pieces from now on (until `g` goes).
// Opening a frame starts its pieces afresh.
void Keep(Graphics& g, bool on);
// The pieces gathered since the last frame of `g` was opened, taken when
// they cover clearly less than `frame` (the frame that closed), and none
// otherwise: the frame then says as much.
std::vector<QRect> Take(Graphics& g, const QRect& frame);
// How many pieces the open frame of `g` has gathered so far: the work that
// taking them will cost.
size_t Gathering(Graphics& g);
}  // namespace GraphicsPieces
