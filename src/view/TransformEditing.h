#pragma once
// The numeric transformation apart from its window: the linked editing of
// the dialog's size percentage, and the steps that the box typed in the
// dialog makes of the box the object had.
#include <cstdint>

#include "geometry/TPt.h"
#include "geometry/TPtDbl.h"
#include "view/TransformFields.h"

namespace TransformEditing {
// A size percentage typed (raised to 1 at least): width and height become
// that share of their 100 % base and the box keeps its centre; the left and
// top come back clamped to 0..leftMax and 0..topMax as their fields show
// them.
struct SizedBox {
  int32_t size, left, top, width, height;
};
SizedBox SizeEdited(int32_t size, int32_t widthBase, int32_t heightBase, double left, double top, int32_t width,
                    int32_t height, int32_t leftMax, int32_t topMax);

// What the command does after OK, in this order: flip, move, zoom, rotate.
struct Steps {
  int32_t flip = 0;
  TPt shift;  // drawing pixels, y downwards
  bool zoom = false;
  TPtDbl factors{1.0, 1.0};
  double angle = 0;  // radians, counter-clockwise
};
// `asked` is the box the dialog was shown with, `typed` what it returned;
// exactWidth and exactHeight are the object's box in drawing pixels before
// rounding. The move takes the box's centre to the typed box's centre (a
// box left as it was does not move, whatever its halves); the zoom makes
// the exact box the typed size, and an axis on which the object has no
// extent is left unscaled.
Steps Plan(const TransformFields& asked, const TransformFields& typed, double exactWidth, double exactHeight);

// The angle of a rotation in whole degrees, with the program's own pi.
double Radians(int32_t degrees);
}  // namespace TransformEditing
