#pragma once
// What the scale dialog is asked and gives back: the user window by its
// lower-left corner, width and height (user units), the names of the units,
// the mask of user values, and the two choices.
#include <QString>

struct ScaleFields {
  // In and out, after OK: the user window.
  double Xmin = 0, Wmax = 0, Ymin = 0, Hmax = 0;
  // In and out: the unit names and the mask of user values.
  QString UnitsX, UnitsY, UnitsL;
  QString UserFormat;
  // In: the starting state of the keep-ratio box.
  bool KeepRatio = true;
  // In: the starting state of the keep-size box; out: the box as left.
  bool KeepSize = false;
  // In: the paper's width over its height, kept while keep-ratio holds.
  double RatioWsurH = 1;
  // In: the paper's width in pixels at zoom 1, for the pixel read-out.
  double PaperWidthInPixels = 0;
};
