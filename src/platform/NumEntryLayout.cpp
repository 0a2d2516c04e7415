/*
 * Turns measured text widths and a configured field width into control positions. Compute copies
 * the current places and sets the three widths first, since the row functions derive the lefts and
 * the entry's size from them. Heights of the controls are kept as they come in.
 */
#include "platform/NumEntryLayout.h"

#include <algorithm>

#include "platform/DoubleToInt.h"

namespace NumEntryLayout {
namespace {

constexpr int32_t m = kMargin;

// No control is wider than a window may be, so that the sums below stay far
// inside the Integer range whatever the texts and the configured width.
constexpr int32_t kWidest = 16777215;

// The comparison is false for NaN too, so an unusable measure gives a label of no width.
int32_t LabelWidth(double measured) { return measured > 0.0 ? std::min(ToInt32(measured), kWidest) : 0; }

void TwoRowPlaces(Places& p, int32_t alignment) {
  const int32_t TW = p.title.width, UW = p.unit.width, EW = p.field.width, AW = p.arrows.width;
  // R is the row's width with its inner gaps. For a field of 90, arrows of 13 and a unit of 93 it
  // is 206, and 108 without the unit.
  const int32_t R = UW > 0 ? EW + AW + UW + 2 * m : EW + AW + m;
  const int32_t W = std::max(TW, R) + 2 * m;
  p.width = W;
  p.height = p.field.height + p.title.height + 2 * m;

  switch (alignment) {
    case AlignLeft:
      p.title.left = m;
      p.field.left = m;
      p.arrows.left = p.field.left + EW + m;
      p.unit.left = p.arrows.left + AW + m;
      break;
    case AlignCentre:
      p.title.left = ToInt32((W - TW) / 2.0);
      p.field.left = ToInt32((W - R) / 2.0);
      p.arrows.left = p.field.left + EW + m;
      p.unit.left = p.arrows.left + AW + m;
      break;
    case AlignRight:
      // The row is placed from its right end.
      p.title.left = W - m - TW;
      // Without a unit its left is the entry's full width, so that the margin subtracted on the
      // next line leaves the arrows ending one margin from the right edge.
      p.unit.left = UW > 0 ? W - m - UW : W;
      p.arrows.left = p.unit.left - m - AW;
      p.field.left = p.arrows.left - m - EW;
      break;
    default:
      break;
  }
}

void OneRowPlaces(Places& p) {
  const int32_t TW = p.title.width, UW = p.unit.width, EW = p.field.width, AW = p.arrows.width;
  // With widths 277, 90, 13 and 93, S is 390, then 488 with the unit, and the entry is 498 wide.
  // The lefts are 5, 287, 382 and 400, and the unit ends at 493, one margin from the edge.
  int32_t S = TW > 0 ? TW + EW + AW + 2 * m : EW + AW + m;
  if (UW > 0) S += UW + m;
  p.width = S + 2 * m;

  p.field.top = p.title.top;
  p.arrows.top = p.field.top;
  p.unit.top = p.field.top;
  p.height = p.arrows.height + m + 1;

  p.title.left = m;
  p.field.left = TW > 0 ? p.title.left + TW + m : 0;
  p.arrows.left = p.field.left + EW + m;
  p.unit.left = p.arrows.left + AW + m;
}

}  // namespace

Places Initial() {
  Places p;
  p.field = {29, 26, 90, 22};
  p.arrows = {124, 26, 13, 23};
  p.title = {3, 3, 277, 20};
  p.unit = {142, 26, 93, 20};
  p.width = 280;
  p.height = 55;
  return p;
}

Places Compute(const Places& current, const Inputs& in) {
  Places p = current;
  // A negative configured width counts as 0.
  p.field.width = std::clamp(in.fieldWidth, 0, kWidest);
  p.unit.width = LabelWidth(in.unitTextWidth);
  p.title.width = LabelWidth(in.titleTextWidth);
  if (in.arrangement == TwoRows)
    TwoRowPlaces(p, in.textAlignment);
  else if (in.arrangement == OneRow)
    OneRowPlaces(p);
  return p;
}

}  // namespace NumEntryLayout
