/*
 * Converts the reference length between millimetres and the unit shown, and bounds what was typed.
 */
#include "document/Calibration.h"

#include <algorithm>
#include <cmath>

double Calibration::Shown(double longueur, int32_t unit) { return unit == 1 ? longueur / 25.4 : longueur; }

QString Calibration::ShownText(double longueur, int32_t unit) {
  return QString::number(Shown(longueur, unit), 'f', unit == 1 ? 2 : 1);
}

double Calibration::FromField(double typed, int32_t unit, double loaded) {
  // std::clamp would let a NaN through.
  if (!std::isfinite(typed)) return loaded;
  if (unit == 0) return std::clamp(typed, kMinLongueur, kMaxLongueur);
  // Half an inch gives 12.7 mm, raised to 25.4.
  if (unit == 1) return std::clamp(typed * 25.4, kMinLongueur, kMaxLongueur);
  return loaded;
}
