#pragma once
// The arithmetic of a numeric entry's layout: the widths of its two labels
// from their measured texts, the field's width, where the title, the field,
// the arrows and the unit go, and the size the entry takes. The entry
// measures its texts, hands the measures and its controls' current places
// here, and applies the result. Nothing here depends on the platform.
#include <cstdint>

namespace NumEntryLayout {

// The margin round the content and the gap between two neighbours.
constexpr int32_t kMargin = 5;

// Arrangements.
constexpr int32_t TwoRows = 0;  // the title above the field, arrows and unit
constexpr int32_t OneRow = 1;   // title, field, arrows and unit side by side

// Alignments (also the labels' text alignment).
constexpr int32_t AlignLeft = 0;
constexpr int32_t AlignCentre = 1;
constexpr int32_t AlignRight = 2;

struct Box {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const Box&) const = default;
};

// The entry's four controls and its own size.
struct Places {
  Box title;
  Box field;
  Box arrows;
  Box unit;
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const Places&) const = default;
};

// The places of a new entry, as its controls are created.
Places Initial();

struct Inputs {
  int32_t textAlignment = AlignLeft;
  int32_t fieldWidth = 90;
  int32_t arrangement = TwoRows;
  double titleTextWidth = 0.0;  // measured widths of the labels' texts
  double unitTextWidth = 0.0;
};

// The places after a layout of `current`. The field takes `fieldWidth`, each
// label the width of its text in whole pixels (0 for an empty text, which
// then takes no gap either); no width goes beyond the widest a window may be
// (16777215), so that no sum of widths leaves the Integer range. In two rows only the lefts and the entry's size
// change; in one row the field, arrows and unit also move up to the title's
// top. Any other arrangement sets the widths alone and moves nothing; an
// alignment other than the three moves nothing in two rows but still sizes
// the entry.
Places Compute(const Places& current, const Inputs& in);

}  // namespace NumEntryLayout
