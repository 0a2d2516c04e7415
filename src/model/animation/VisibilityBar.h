#pragma once
// The bar of the animation dialog that shows the visibility window: a span
// of 230 pixels from x = 163 to x = 393 made of three parts, before (the
// start of the period up to TVisuMin), visible, and after (from TVisuMax to
// the end). Two arrow pairs move the start and the end of the visible part
// a press at a time to the next twentieth of the bar (5 %: a pixel, a
// fifth of a per cent, is too little to see or to count); a label gives the three parts in percent. The
// arithmetic lives here so that it is the same on screen and in the tests.
#include <QString>
#include <cstdint>

class VisibilityBar {
public:
  static constexpr int32_t kLength = 230;
  static constexpr int32_t kLeft = 163;   // left edge of the before part
  static constexpr int32_t kRight = 393;  // right edge of the after part

  // The bar of the fractions (0 <= tMin <= tMax <= 1 expected; others are
  // brought into that range).
  static VisibilityBar FromFractions(double tMin, double tMax);

  int32_t Before() const { return before_; }
  int32_t Visible() const { return visible_; }
  int32_t After() const { return after_; }
  int32_t VisibleLeft() const { return kLeft + before_; }
  int32_t AfterLeft() const { return kRight - after_; }
  // The fractions the widths stand for.
  double TVisuMin() const { return before_ / static_cast<double>(kLength); }
  // Worked out alike, so that a closed visible part gives two equal ones.
  double TVisuMax() const { return (kLength - after_) / static_cast<double>(kLength); }
  // "20 %-60 %-20 %": the three parts in whole percent.
  QString Label() const;

  // The arrows: the element shown one step earlier or later, hidden one
  // step earlier or later, each step to the next mark of kSteps along the
  // bar (a part between two marks goes to the nearer one that way). At its
  // limit a press changes nothing; the after part keeps at least one pixel
  // when the arrows narrow it.
  static constexpr int32_t kSteps = 20;
  // The pixel of mark k, 0 to kSteps.
  static int32_t Mark(int32_t k) { return (kLength * k + kSteps / 2) / kSteps; }
  void BeforeDown();
  void BeforeUp();
  void AfterDown();
  void AfterUp();

private:
  int32_t before_ = 0, visible_ = kLength, after_ = 0;
};
