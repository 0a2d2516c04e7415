// The arithmetic of a numeric entry: stepping with its arrows at and away
// from the bounds, and its layout in two rows and in one row.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "platform/NumEntryLayout.h"
#include "platform/NumEntryStepping.h"

namespace {
// Adding this to itself gives infinity, which the last two stepping rows expect to be held at the
// largest finite value instead.
constexpr double kLargest = std::numeric_limits<double>::max();
}

TEST(NumEntryStepping, StepsStopAtTheBoundOfTheirDirection) {
  // An empty result means that the arrow changes nothing, which differs from a result equal to the
  // old value: a zero step at 5 still returns 5. A step that would cross the bound lands on it, so
  // 9.5 + 1 gives 10. With hasBound false the bound is ignored, so -20 steps down to -21 although
  // the row holds a bound of 0.
  struct Case {
    const char* name;
    bool up;
    double value, step;
    bool hasBound;
    double bound;
    std::optional<double> result;
  };
  const Case cases[] = {
      {"up, held at the maximum", true, 9.5, 1, true, 10, 10.0},
      {"up, inside", true, 3, 1, true, 10, 4.0},
      {"up at the maximum changes nothing", true, 10, 1, true, 10, std::nullopt},
      {"up above the maximum changes nothing", true, 11, 1, true, 10, std::nullopt},
      {"up without the maximum", true, 20, 1, false, 10, 21.0},
      {"up with a negative step", true, 5, -2, true, 10, 3.0},
      {"up with a zero step", true, 5, 0, true, 10, 5.0},
      {"down, held at the minimum", false, 0.5, 1, true, 0, 0.0},
      {"down at the minimum changes nothing", false, 0, 1, true, 0, std::nullopt},
      {"down below the minimum changes nothing", false, -3, 1, true, 0, std::nullopt},
      {"down without the minimum", false, -20, 1, false, 0, -21.0},
      {"up past the largest Double", true, kLargest, kLargest, false, 0, kLargest},
      {"down past the largest Double", false, -kLargest, kLargest, false, 0, -kLargest},
  };
  for (const Case& c : cases) {
    // The bound is a maximum for Up and a minimum for Down; one column serves both.
    const auto r = c.up ? NumEntryStepping::Up(c.value, c.step, c.hasBound, c.bound)
                        : NumEntryStepping::Down(c.value, c.step, c.hasBound, c.bound);
    EXPECT_EQ(r, c.result) << c.name;
  }
}

namespace {

using NumEntryLayout::Box;
using NumEntryLayout::Places;

struct Lefts {
  int32_t title, field, arrows, unit;
};

Lefts LeftsOf(const Places& p) { return {p.title.left, p.field.left, p.arrows.left, p.unit.left}; }

// Each call starts from Initial(), so no layout depends on the one before it. The field is 80 wide
// unless told, and the expected numbers in the tables below rest on that.
Places Layout(int32_t arrangement, int32_t alignment, double tw, double uw, int32_t ew = 80) {
  NumEntryLayout::Inputs in;
  in.arrangement = arrangement;
  in.textAlignment = alignment;
  in.fieldWidth = ew;
  in.titleTextWidth = tw;
  in.unitTextWidth = uw;
  return NumEntryLayout::Compute(NumEntryLayout::Initial(), in);
}

}  // namespace

TEST(NumEntryLayout, TwoRowsInEachAlignment) {
  using namespace NumEntryLayout;
  // In two rows the field starts at 5 and ends at 85, the arrows follow at 90 and the unit at 108.
  // A unit 20 wide ends at 128, and the margin of 5 makes the width 133. The title is placed
  // within that width: centred at (133 - 61) / 2 = 36, or right aligned at 133 - 5 - 61 = 67. A
  // title of 200 needs more than the row does, so the width becomes 5 + 200 + 5 = 210. With a
  // title of 60 the centre falls on 36.5 and rounds up to 37.
  struct Case {
    const char* name;
    int32_t alignment;
    double tw, uw;
    int32_t width;
    Lefts lefts;
  };
  const Case cases[] = {
      {"centre", AlignCentre, 61, 20, 133, {36, 5, 90, 108}},
      {"right, empty unit", AlignRight, 61, 0, 108, {42, 5, 90, 108}},
      {"right", AlignRight, 61, 20, 133, {67, 5, 90, 108}},
      {"left, title wider than the row", AlignLeft, 200, 20, 210, {5, 5, 90, 108}},
      {"left, empty unit", AlignLeft, 61, 0, 108, {5, 5, 90, 108}},
      {"centre, half pixels round", AlignCentre, 60, 20, 133, {37, 5, 90, 108}},
      {"centre, empty title", AlignCentre, 0, 20, 133, {67, 5, 90, 108}},
  };
  for (const Case& c : cases) {
    const Places p = Layout(TwoRows, c.alignment, c.tw, c.uw);
    EXPECT_EQ(p.width, c.width) << c.name;
    EXPECT_EQ(p.height, 52) << c.name;
    const Lefts l = LeftsOf(p);
    EXPECT_EQ(l.title, c.lefts.title) << c.name;
    EXPECT_EQ(l.field, c.lefts.field) << c.name;
    EXPECT_EQ(l.arrows, c.lefts.arrows) << c.name;
    EXPECT_EQ(l.unit, c.lefts.unit) << c.name;
    // Two rows never move a control up or down, nor change a height.
    const Places initial = Initial();
    EXPECT_EQ(p.title.top, initial.title.top) << c.name;
    EXPECT_EQ(p.field.top, initial.field.top) << c.name;
    EXPECT_EQ(p.unit.height, initial.unit.height) << c.name;
  }
  // The centred row ends a margin short of the right edge.
  const Places centred = Layout(TwoRows, AlignCentre, 61, 20);
  EXPECT_EQ(centred.unit.left + centred.unit.width, centred.width - kMargin);
  // Right aligned with an empty unit: the unit sits at the right edge, width 0.
  const Places right = Layout(TwoRows, AlignRight, 61, 0);
  EXPECT_EQ(right.unit.width, 0);
  EXPECT_EQ(right.title.left + right.title.width, right.width - kMargin);
}

TEST(NumEntryLayout, OneRowWithAndWithoutATitle) {
  using namespace NumEntryLayout;
  // In one row the title comes first: 5 + 61 + 5 puts the field at 71, 80 more and a gap of 5 put
  // the arrows at 156, and the unit at 174 ends at 194, giving a width of 199. An empty unit adds
  // neither its width nor the margin after it, so the width stays 174.
  struct Case {
    const char* name;
    double tw, uw;
    int32_t width;
    Lefts lefts;
  };
  const Case cases[] = {
      {"with a title", 61, 20, 199, {5, 71, 156, 174}},
      {"without a title, the field starts at 0", 0, 20, 133, {5, 0, 85, 103}},
      {"without a unit", 61, 0, 174, {5, 71, 156, 174}},
  };
  for (const Case& c : cases) {
    // The alignment must make no difference in one row, so the same numbers are expected for all
    // three.
    for (int32_t alignment : {AlignLeft, AlignCentre, AlignRight}) {
      const Places p = Layout(OneRow, alignment, c.tw, c.uw);
      EXPECT_EQ(p.width, c.width) << c.name;
      EXPECT_EQ(p.height, 29) << c.name;
      const Lefts l = LeftsOf(p);
      EXPECT_EQ(l.title, c.lefts.title) << c.name;
      EXPECT_EQ(l.field, c.lefts.field) << c.name;
      EXPECT_EQ(l.arrows, c.lefts.arrows) << c.name;
      EXPECT_EQ(l.unit, c.lefts.unit) << c.name;
      EXPECT_EQ(p.field.top, p.title.top) << c.name;
      EXPECT_EQ(p.arrows.top, p.title.top) << c.name;
      EXPECT_EQ(p.unit.top, p.title.top) << c.name;
    }
  }
  // Tops moved by one row stay where they are in a later two-row layout.
  NumEntryLayout::Inputs in;
  in.arrangement = OneRow;
  in.fieldWidth = 80;
  in.titleTextWidth = 61;
  // Compute works on from the places it is given. One row brings the field up to the title's top,
  // and passing that result on, rather than Initial(), is what lets the next layout show that two
  // rows do not put it back.
  const Places oneRow = Compute(Initial(), in);
  in.arrangement = TwoRows;
  const Places twoRows = Compute(oneRow, in);
  EXPECT_EQ(twoRows.field.top, oneRow.title.top);
}

TEST(NumEntryLayout, OtherArrangementsAndAlignmentsOnlySize) {
  using namespace NumEntryLayout;
  const Places initial = Initial();
  // Another arrangement: the widths change; the places and the entry's size stay.
  const Places other = Layout(2, AlignLeft, 61.4, 19.6, 40);
  EXPECT_EQ(other.title, (Box{initial.title.left, initial.title.top, 61, initial.title.height}));
  EXPECT_EQ(other.unit, (Box{initial.unit.left, initial.unit.top, 20, initial.unit.height}));
  EXPECT_EQ(other.field, (Box{initial.field.left, initial.field.top, 40, initial.field.height}));
  EXPECT_EQ(other.arrows, initial.arrows);
  EXPECT_EQ(other.width, initial.width);
  EXPECT_EQ(other.height, initial.height);
  // Alignment 3 in two rows: the entry is sized, nothing moves.
  const Places three = Layout(TwoRows, 3, 61, 20);
  EXPECT_EQ(three.width, 133);
  EXPECT_EQ(three.height, 52);
  EXPECT_EQ(three.field.left, initial.field.left);
  EXPECT_EQ(three.unit.left, initial.unit.left);
  // A text measuring nothing, or less, takes width 0.
  EXPECT_EQ(Layout(TwoRows, AlignLeft, -3, 0).title.width, 0);
}

TEST(NumEntryLayout, AVeryLongTitleWidensTheEntryWithoutOverflow) {
  using namespace NumEntryLayout;
  // The title's 5000.4 rounds to 5000, and a margin of 5 on each side gives 5010.
  const Places wide = Layout(TwoRows, AlignCentre, 5000.4, 20);
  EXPECT_EQ(wide.width, 5010);
  EXPECT_EQ(wide.title.left, 5);
  // Both text widths lie far beyond int32_t and the field already has its largest value, so a
  // plain 32-bit sum of the parts would overflow. A positive width no smaller than the title's
  // shows that the total was held in range.
  for (double huge : {1e12, kLargest}) {
    for (int32_t arrangement : {TwoRows, OneRow}) {
      const Places p = Layout(arrangement, AlignCentre, huge, huge, std::numeric_limits<int32_t>::max());
      EXPECT_GT(p.width, 0);
      EXPECT_GE(p.width, p.title.width);
    }
  }
}
