/*
 * Stateless arithmetic on a width and a height: an edit returns the pair with the other side
 * recomputed from the ratio, and Multiply reuses WidthEdited so that scaling links the sides the
 * same way.
 */
#include "view/ScaleEditing.h"

#include <cmath>

#include "platform/NumericText.h"

namespace ScaleEditing {

Size WidthEdited(double w, double h, bool keepRatio, double ratioWsurH) {
  // A ratio of 0 or less leaves h as given instead of dividing by it; w 300 with ratio 1.5 gives h
  // 200.
  if (keepRatio && ratioWsurH > 0) h = w / ratioWsurH;
  return {w, h};
}

Size HeightEdited(double w, double h, bool keepRatio, double ratioWsurH) {
  if (keepRatio && ratioWsurH > 0) w = h * ratioWsurH;
  return {w, h};
}

Size Multiply(double lastW, double lastH, double factor, bool keepRatio, double ratioWsurH) {
  return WidthEdited(lastW * factor, lastH * factor, keepRatio, ratioWsurH);
}

QString PixelReadOut(double wmax, double paperWidthInPixels, const QString& lengthUnit) {
  const QString value =
      paperWidthInPixels > 0 ? NumericText::Format(wmax / paperWidthInPixels, "####.0000") : QString();
  return "1 pixel = " + value + " " + lengthUnit;
}

// An infinite side would pass the tests against 0, hence isfinite.
bool Acceptable(double w, double h) { return std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0; }

}  // namespace ScaleEditing
