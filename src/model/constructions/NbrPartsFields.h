#pragma once
// The parts dialog of the n-sectors of an angle and of the division of an
// element: a whole number of equal parts, from 2 to `maxParts`.
#include <QString>
#include <cstdint>

struct NbrPartsFields {
  // In: the window's title, which says which construction asks.
  QString title;
  // In: the largest number taken (5 for n-sectors, 10 for a division).
  int32_t maxParts = 5;
  // In: the number to start from (the dialog brings it within 2..maxParts).
  // Out, after OK: the number chosen.
  int32_t parts = 2;
};
