#pragma once
// What the paper-size dialog is given and gives back: the paper's width and
// height in millimetres and its width over height, shown in screen pixels
// or in the paper unit.
#include <QString>
#include <cstdint>

struct PaperSizeRequest {
  // In and out: 1 screen pixels, 2 the paper unit.
  int32_t SelectedUnit = 2;
  // In: the starting state of the keep-ratio box.
  bool KeepRatio = true;
  // In and out, after OK: the paper in millimetres.
  double WinMM = 0, HinMM = 0;
  // In: the width over the height.
  double Ratio = 1;
  // In: the paper unit (0 millimetres, 1 inches) and the millimetres of one
  // screen pixel.
  int32_t PaperUnit = 0;
  double MMPerPixel = 109.0 / 500.0;
  // In: the mask of the ratio entry (the mask of user values).
  QString RatioFormat = QStringLiteral("+#####.000");
};
