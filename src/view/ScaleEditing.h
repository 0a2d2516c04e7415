#pragma once
// The rules of the scale dialog, apart from its window: the linked editing
// of the width and the height, the scale factor, the pixel read-out and the
// check made at OK.
#include <QString>

namespace ScaleEditing {
// The mask of the dialog's four coordinate entries and of its format field
// at every showing.
inline const QString kCoordinateFormat = QStringLiteral("+#####.000");

struct Size {
  double w = 0, h = 0;
};

// A width typed: with keep-ratio the height follows the paper's ratio.
Size WidthEdited(double w, double h, bool keepRatio, double ratioWsurH);
// A height typed: with keep-ratio the width follows.
Size HeightEdited(double w, double h, bool keepRatio, double ratioWsurH);
// The size last shown times the factor; with keep-ratio the height follows
// the multiplied width.
Size Multiply(double lastW, double lastH, double factor, bool keepRatio, double ratioWsurH);

// "1 pixel = " the user width of one paper pixel, and the length unit; an
// empty value when the paper has no width.
QString PixelReadOut(double wmax, double paperWidthInPixels, const QString& lengthUnit);

// A user window is accepted only with a width and a height above 0: the
// scale that shows it divides by both.
bool Acceptable(double w, double h);
}  // namespace ScaleEditing
