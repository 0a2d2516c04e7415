/*
 * Stateless arithmetic that resizes a box about its centre while a percentage is edited, and
 * compares the box asked with the box typed to get the steps to apply.
 */
#include "view/TransformEditing.h"

#include <algorithm>

#include "platform/DoubleToInt.h"

namespace TransformEditing {

SizedBox SizeEdited(int32_t size, int32_t widthBase, int32_t heightBase, double left, double top, int32_t width,
                    int32_t height, int32_t leftMax, int32_t topMax) {
  SizedBox b;
  b.size = std::max(size, 1);
  // Multiplied in 64 bits, as a large base times the percentage can leave the 32-bit range.
  b.width = ToInt32(static_cast<double>(int64_t{widthBase} * b.size) / 100.0);
  b.height = ToInt32(static_cast<double>(int64_t{heightBase} * b.size) / 100.0);
  // Left 10, width 200 and a new width of 100 give x = 10 + 100 - 50 = 60.
  const double x = left + width / 2.0 - b.width / 2.0;
  const double y = top + height / 2.0 - b.height / 2.0;
  // std::clamp needs an upper bound not below the lower one, so a negative maximum counts as 0.
  b.left = ToInt32(std::clamp(x, 0.0, static_cast<double>(std::max(leftMax, 0))));
  b.top = ToInt32(std::clamp(y, 0.0, static_cast<double>(std::max(topMax, 0))));
  return b;
}

double Radians(int32_t degrees) { return degrees / 180.0 * 3.14159265; }

Steps Plan(const TransformFields& asked, const TransformFields& typed, double exactWidth, double exactHeight) {
  Steps s;
  s.flip = typed.Flip;
  // Measured between the centres unrounded, so that a box of an odd size
  // left as it was stays where it is.
  const double cx0 = asked.TopLeftX + asked.Largeur / 2.0, cy0 = asked.TopLeftY + asked.Hauteur / 2.0;
  // Widening from 10 to 20 at the same left gives a shift of 10 - 5 = 5.
  s.shift.Set(ToInt32(typed.TopLeftX + typed.Largeur / 2.0 - cx0), ToInt32(typed.TopLeftY + typed.Hauteur / 2.0 - cy0));
  s.factors.Set(exactWidth != 0 ? typed.Largeur / exactWidth : 1.0,
                exactHeight != 0 ? typed.Hauteur / exactHeight : 1.0);
  s.zoom = s.factors.xx != 1.0 || s.factors.yy != 1.0;
  s.angle = typed.Rotation != 0 ? Radians(typed.Rotation) : 0.0;
  return s;
}

}  // namespace TransformEditing
