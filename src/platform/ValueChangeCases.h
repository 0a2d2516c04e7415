#pragma once
// The arithmetic of the dialogs' value-change cases, kept apart from the
// dialogs so that it is the same wherever it runs: the arrow sizes in
// percent, the inspector's coordinate pairs, a side that follows another
// through a ratio (picture and paper sizes) and the size percentage of the
// transformation dialog. Every Integer here comes from the program's one
// conversion, ToInt32, which saturates; products of sizes are taken in 64
// bits; a ratio of 0 or less gives no following side rather than a division
// by it.
#include <cstdint>
#include <optional>

namespace ValueChangeCases {

// An arrow size typed in percent as the factor the stroke keeps (150 gives
// 1.5).
double PercentToFactor(double percent);

// The coordinate pair (0 to 3) of an inspector entry: 100 to 103 are the X
// entries, 104 to 107 the Y entries of pairs 0 to 3; -1 for any other
// identifier.
int32_t InspectorPair(int32_t id);

// The height that goes with `width` for a width-to-height `ratio`, and the
// width that goes with `height`; nothing when the ratio is 0 or less or not
// a number, so that the other side stays as it is. The result is finite.
std::optional<double> HeightFromWidth(double width, double ratio);
std::optional<double> WidthFromHeight(double height, double ratio);

// A picture's chosen size after its width or its height entry changed.
struct PictureSize {
  int32_t width = 0;
  int32_t height = 0;
  bool otherFollowed = false;  // the other side was recomputed: its entry must show it
};
PictureSize PictureWidthChanged(double value, int32_t height, bool keepRatio, double ratio);
PictureSize PictureHeightChanged(double value, int32_t width, bool keepRatio, double ratio);

// The transformation dialog's box after its size entry changed. The size is
// at least 1 percent; the box becomes that percentage of the box at 100 %
// and keeps its centre.
struct BoxSize {
  int32_t size = 1;     // percent, what the size entry shows
  int32_t largeur = 0;  // width and height of the box, pixels
  int32_t hauteur = 0;
  double left = 0.0;  // what the left and top entries are given
  double top = 0.0;
};
BoxSize SizePercentChanged(double value, int32_t largeurInit, int32_t hauteurInit, double left, double top,
                           int32_t largeur, int32_t hauteur);

}  // namespace ValueChangeCases
