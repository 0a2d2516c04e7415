#pragma once
// A scroll bar as the canvas drives it: a range, a page step and a value,
// with the rules of the toolkit's scroll bars (the value stays within the
// range; a maximum below the minimum is raised to it). The pane shows it with
// a real scroll bar and tells it the user's moves; the canvas sets it. Every
// change of the value, whoever makes it, is reported through ValueChanged,
// as the toolkit does; the canvas's CanScroll flag tells its own changes
// from the user's.
#include <cstdint>
#include <functional>

class ScrollBarState {
public:
  int32_t Minimum() const { return min_; }
  int32_t Maximum() const { return max_; }
  int32_t Value() const { return value_; }
  int32_t PageStep() const { return pageStep_; }

  void SetMinimum(int32_t v);
  void SetMaximum(int32_t v);
  void SetPageStep(int32_t v);
  // Clamped into the range; reports a change of value.
  void SetValue(int32_t v);

  // Called after the value changed.
  std::function<void()> ValueChanged;
  // Called after anything changed (range, page step or value), so that the
  // scroll bar that shows it follows.
  std::function<void()> Changed;

private:
  void Clamp();

  int32_t min_ = 0;
  int32_t max_ = 100;
  int32_t value_ = 0;
  int32_t pageStep_ = 20;
};
