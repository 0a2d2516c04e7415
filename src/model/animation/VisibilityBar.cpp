#include "model/animation/VisibilityBar.h"

#include <algorithm>

#include "platform/DoubleToInt.h"
#include "platform/NumericText.h"

VisibilityBar VisibilityBar::FromFractions(double tMin, double tMax) {
  VisibilityBar bar;
  bar.before_ = std::clamp(ToInt32(kLength * tMin), 0, kLength);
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

void VisibilityBar::BeforeDown() {
  if (before_ > 0) {
    --before_;
    ++visible_;
  }
}

void VisibilityBar::BeforeUp() {
  if (visible_ > 0) {
    ++before_;
    --visible_;
  }
}

void VisibilityBar::AfterDown() {
  if (visible_ > 0) {
    ++after_;
    --visible_;
  }
}

void VisibilityBar::AfterUp() {
  // The arrows never close the after part completely.
  if (after_ > 1) {
    --after_;
    ++visible_;
  }
}
