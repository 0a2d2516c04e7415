/*
 * Works out the values that follow when one dialog entry changes. Results depend on the arguments
 * alone, with no state kept between calls. The picture functions convert the typed side to a whole
 * number first and derive the other side from that.
 */
#include "platform/ValueChangeCases.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/DoubleToInt.h"

namespace ValueChangeCases {
namespace {

constexpr double kLargest = std::numeric_limits<double>::max();

bool UsableRatio(double ratio) { return std::isfinite(ratio) && ratio > 0.0; }

// Brings an infinite result back to the largest double and turns NaN into 0: a width of 1e308 over
// a ratio of 0.01 overflows before the clamp.
double Finite(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, -kLargest, kLargest); }

// `percent` of `whole`, in whole pixels; the product is taken in 64 bits.
int32_t PercentOf(int32_t whole, int32_t percent) {
  // 100000 by 30000 is 3000000000, too large for int32_t, yet the result, 30000000, fits.
  const int64_t product = static_cast<int64_t>(whole) * static_cast<int64_t>(percent);
  return ToInt32(static_cast<double>(product) / 100.0);
}

}  // namespace

double PercentToFactor(double percent) { return percent / 100.0; }

int32_t InspectorPair(int32_t id) {
  if (id >= 100 && id <= 103) return id - 100;
  if (id >= 104 && id <= 107) return id - 104;
  return -1;
}

std::optional<double> HeightFromWidth(double width, double ratio) {
  if (!UsableRatio(ratio)) return std::nullopt;
  return Finite(width / ratio);
}

std::optional<double> WidthFromHeight(double height, double ratio) {
  if (!UsableRatio(ratio)) return std::nullopt;
  return Finite(height * ratio);
}

PictureSize PictureWidthChanged(double value, int32_t height, bool keepRatio, double ratio) {
  PictureSize size{ToInt32(value), height, false};
  if (keepRatio) {
    // With width 300 and ratio 1.5 the height becomes 200; an unusable ratio leaves the height as
    // passed and otherFollowed false.
    if (const auto h = HeightFromWidth(static_cast<double>(size.width), ratio)) {
      size.height = ToInt32(*h);
      size.otherFollowed = true;
    }
  }
  return size;
}

PictureSize PictureHeightChanged(double value, int32_t width, bool keepRatio, double ratio) {
  PictureSize size{width, ToInt32(value), false};
  if (keepRatio) {
    if (const auto w = WidthFromHeight(static_cast<double>(size.height), ratio)) {
      size.width = ToInt32(*w);
      size.otherFollowed = true;
    }
  }
  return size;
}

BoxSize SizePercentChanged(double value, int32_t largeurInit, int32_t hauteurInit, double left, double top,
                           int32_t largeur, int32_t hauteur) {
  BoxSize box;
  box.size = std::max(ToInt32(value), 1);
  // The centre comes from the present box but the new sides from the initial one, so successive
  // changes don't compound. With left 10 and largeur 100 the centre is 60; largeurInit 200 at 25
  // percent gives largeur 50 and left 35.
  const double cx = left + static_cast<double>(largeur) / 2.0;
  const double cy = top + static_cast<double>(hauteur) / 2.0;
  box.largeur = PercentOf(largeurInit, box.size);
  box.hauteur = PercentOf(hauteurInit, box.size);
  box.left = cx - static_cast<double>(box.largeur) / 2.0;
  box.top = cy - static_cast<double>(box.hauteur) / 2.0;
  return box;
}

}  // namespace ValueChangeCases
