#include "listing/ListingStyle.h"

#include <algorithm>
#include <cmath>

namespace {
double Linear(double channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
int Encoded(double linear) {
  const double c = linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
  return std::clamp(static_cast<int>(std::floor(c * 255.0)), 0, 255);
}
double Luminance(const QColor& c) {
  return 0.2126 * Linear(c.red()) + 0.7152 * Linear(c.green()) + 0.0722 * Linear(c.blue());
}
// The luminance at which a colour has a contrast of 4.5 to 1 with white:
// (1 + 0.05) / (L + 0.05) = 4.5.
constexpr double kReadableLuminance = 1.05 / 4.5 - 0.05;
}  // namespace

QColor CGraphModule::ReadableOnWhite(const QColor& colour) {
  if (!colour.isValid()) return colour;
  const double l = Luminance(colour);
  if (l <= kReadableLuminance) return colour;
  // The same hue and saturation, every channel dimmed alike in light.
  const double k = kReadableLuminance / l;
  return QColor(Encoded(Linear(colour.red()) * k), Encoded(Linear(colour.green()) * k),
                Encoded(Linear(colour.blue()) * k), colour.alpha());
}

void CGraphModule::SetScreenListingStyle() {
  VisuTextSize = 12;
  VisuTextColor = QColor(255, 255, 255);
}

void CGraphModule::SetPaperListingStyle() {
  VisuTextSize = 10;
  VisuTextColor = QColor(0, 0, 0);
}
