/*
 * Places shapes in a context's coordinates and gives their colours an opacity.
 */
#include "platform/Object2D.h"

#include <algorithm>
#include <cmath>

QTransform Object2D::TransformAt(double x, double y) const {
  QTransform t;
  // Each call acts on a point before those above it: the point is scaled, turned, then moved, so X
  // and Y are not scaled.
  t.translate(x + X, y + Y);
  t.rotateRadians(Rotation);
  t.scale(Scale, Scale);
  return t;
}

// Replaces the alpha `c` had; 150 percent is held at fully opaque.
QColor Object2D::WithOpacity(const QColor& c, double percent) {
  QColor out = c;
  out.setAlphaF(static_cast<float>(std::clamp(percent, 0.0, 100.0) / 100.0));
  return out;
}
