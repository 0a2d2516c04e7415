#pragma once
// One display colour: the colour of an interface mark (point markers, frames,
// selection) and its size (pen size, or marker diameter for points).
#include <QColor>
#include <cstdint>

class TColor {
public:
  int32_t Size = 0;
  QColor Colour = QColor(0, 0, 0);

  void Set(const TColor& source) {
    Colour = source.Colour;
    Size = source.Size;
  }
};
