#pragma once
// The arithmetic of a numeric entry's up and down arrows. A step starts from
// the field's value, never from its text, and stops at the bound of its own
// direction when the field enforces that bound; the other bound is not
// looked at. The entry then writes the result through the field's mask.
#include <optional>

namespace NumEntryStepping {

// The value after a click on the up arrow, or nothing when the click changes
// nothing (the maximum is enforced and the value is at or above it). With
// the maximum enforced the sum is held at it; without, the sum is taken as
// it is. `step` is added whatever its sign. A sum beyond the range of a
// Double stays at the largest finite Double.
std::optional<double> Up(double value, double step, bool hasMaximum, double maxValue);

// The mirror image: `step` is subtracted, and the value stops at the minimum
// when that is enforced.
std::optional<double> Down(double value, double step, bool hasMinimum, double minValue);

}  // namespace NumEntryStepping
