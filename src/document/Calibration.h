#pragma once
// The screen calibration: the user measures a red line of 500 screen pixels
// and types its length; the program keeps it in millimetres (the reference
// length) and takes its 500th as the millimetres one pixel stands for. The
// rules of the preferences dialog's length field, without its window.
#include <QString>
#include <cstdint>

namespace Calibration {
// The length of the red line, in screen pixels.
inline constexpr int kLinePixels = 500;
// What a reference length may be, in millimetres: at least one inch, at
// most the field's 300 in the larger unit.
inline constexpr double kMinLongueur = 25.4;
inline constexpr double kMaxLongueur = 300 * 25.4;
// The field's bound, in the unit shown, and its arrows' step.
inline constexpr double kFieldMax = 300;
inline constexpr double kFieldStep = 0.5;

// The length shown for `longueur` millimetres in `unit` (0 millimetres, 1
// inches), with one decimal in millimetres and two in inches.
double Shown(double longueur, int32_t unit);
QString ShownText(double longueur, int32_t unit);
// The reference length that OK keeps for the value `typed` in `unit`: at
// least one inch; for a unit that is neither, `loaded` as it was.
double FromField(double typed, int32_t unit, double loaded);
}  // namespace Calibration
