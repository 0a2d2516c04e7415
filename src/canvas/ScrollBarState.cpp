/*
 * Range changes end in SetValue through Clamp, so Changed fires even when the value stays,
 * ValueChanged only when it moves.
 */
#include "canvas/ScrollBarState.h"

#include <algorithm>

void ScrollBarState::SetMinimum(int32_t v) {
  min_ = v;
  // Keeps min_ <= max_, which std::clamp requires.
  max_ = std::max(max_, min_);
  Clamp();
}

void ScrollBarState::SetMaximum(int32_t v) {
  max_ = v;
  min_ = std::min(min_, max_);
  Clamp();
}

void ScrollBarState::SetPageStep(int32_t v) {
  pageStep_ = std::max(0, v);
  if (Changed) Changed();
}

void ScrollBarState::SetValue(int32_t v) {
  const int32_t old = value_;
  value_ = std::clamp(v, min_, max_);
  if (Changed) Changed();
  if (value_ != old && ValueChanged) ValueChanged();
}

void ScrollBarState::Clamp() { SetValue(value_); }
