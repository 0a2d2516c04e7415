#pragma once
// What the stiffness dialog is asked: the stiffness k it starts from, and
// after OK the k chosen (the control points then lie 1 / k of a
// neighbour's distance from their vertex). The slider of the dialog runs
// from 10 to 300 in tenths of k minus one, so that it offers k from 2 to 31.
#include <QString>
#include <cstdint>

struct StiffnessFields {
  int32_t stiffness = 3;
};

namespace StiffnessSlider {
inline constexpr int kMinimum = 10;
inline constexpr int kMaximum = 300;
// The k a slider position stands for (cut to a whole number).
inline int32_t StiffnessAt(int value) { return static_cast<int32_t>(value / 10.0 + 1.0); }
// The slider position of k, which gives k back.
inline int SliderAt(int32_t k) { return (k - 1) * 10; }
// The value label: k with two decimals.
inline QString Label(int32_t k) { return QString::number(k, 'f', 2); }
}  // namespace StiffnessSlider
