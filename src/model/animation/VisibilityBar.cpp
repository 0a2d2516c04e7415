/*
 * Holds the visibility window as three whole-pixel widths that always add up to kLength:
 * FromFractions sets them, and each arrow method moves pixels between the visible part and one
 * neighbour, leaving the other alone.
 */
#include "model/animation/VisibilityBar.h"

#include <algorithm>

#include "platform/DoubleToInt.h"
#include "platform/NumericText.h"

VisibilityBar VisibilityBar::FromFractions(double tMin, double tMax) {
  VisibilityBar bar;
  bar.before_ = std::clamp(ToInt32(kLength * tMin), 0, kLength);
  // Capped by what the before part leaves, so crossed fractions close the visible part instead of
  // making it negative: 0.8 and 0.5 give 184, 0 and 46.
  bar.after_ = std::clamp(ToInt32(kLength - kLength * tMax), 0, kLength - bar.before_);
  bar.visible_ = kLength - bar.before_ - bar.after_;
  return bar;
}

QString VisibilityBar::Label() const {
  // Each part divided by the length first, then by a hundredth.
  auto percent = [](int32_t part) {
    return NumericText::Format(part / static_cast<double>(kLength) * 100, QStringLiteral("###"));
  };
  return percent(before_) + " %-" + percent(visible_) + " %-" + percent(after_) + " %";
}

namespace {
// The first mark beyond `width`, and the last one short of it.
int32_t MarkAbove(int32_t width) {
  int32_t k = 0;
  while (k < VisibilityBar::kSteps && VisibilityBar::Mark(k) <= width) ++k;
  return VisibilityBar::Mark(k);
}
int32_t MarkBelow(int32_t width) {
  int32_t k = VisibilityBar::kSteps;
  while (k > 0 && VisibilityBar::Mark(k) >= width) --k;
  return VisibilityBar::Mark(k);
}
}  // namespace

void VisibilityBar::BeforeDown() {
  if (before_ > 0) {
    const int32_t to = MarkBelow(before_);
    visible_ += before_ - to;
    before_ = to;
  }
}

void VisibilityBar::BeforeUp() {
  if (visible_ > 0) {
    // The cap spares the after part: from 46 with 5 visible, the mark at 58 is cut to 51.
    const int32_t to = std::min(MarkAbove(before_), before_ + visible_);
    visible_ -= to - before_;
    before_ = to;
  }
}

void VisibilityBar::AfterDown() {
  if (visible_ > 0) {
    const int32_t to = std::min(MarkAbove(after_), after_ + visible_);
    visible_ -= to - after_;
    after_ = to;
  }
}

void VisibilityBar::AfterUp() {
  // The arrows never close the after part completely.
  if (after_ > 1) {
    // From 12 the mark below is 0, raised here to 1.
    const int32_t to = std::max(MarkBelow(after_), 1);
    visible_ += after_ - to;
    after_ = to;
  }
}
