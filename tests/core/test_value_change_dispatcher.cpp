// The value-change dispatcher: which identifiers start a case, how dialogs
// register and remove their cases, and the arithmetic of the compound cases.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/ContainerNumEditModule.h"
#include "platform/ValueChangeCases.h"

using namespace ContainerNumEditModule;

namespace {

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

// Registrations are made through free functions and belong to an owner, named by an address. The
// fixture itself is one owner and the address of `other` is a second.
class Dispatcher : public ::testing::Test {
protected:
  void TearDown() override {
    // The registrations outlive the fixture unless removed, and the recorders hold a pointer to
    // it. Without this, a later test could call into a destroyed object.
    UnregisterValueChanges(this);
    UnregisterValueChanges(&other);
  }
  // Its value is never read; the address alone serves as the owner.
  int other = 0;  // names a second dialog
  std::vector<int32_t> calls;
  // Makes a handler that appends the identifier it is given to calls, so a test can compare both
  // which cases ran and in what order.
  ValueChangeHandler Recorder() {
    return [this](int32_t id) { calls.push_back(id); };
  }
};

}  // namespace

TEST_F(Dispatcher, OnlyTheIdentifiersOfTheCaseTableStartACase) {
  // These samples lie at the edges of the accepted ranges; the next list holds their neighbours
  // outside, such as 1, 17, 19, 30, 99 and 108.
  for (int32_t id : {2, 3, 10, 11, 16, 20, 23, 24, 29, 100, 103, 104, 107}) {
    EXPECT_TRUE(HasCase(id)) << id;
    EXPECT_TRUE(RegisterValueChange(id, this, Recorder())) << id;
  }
  for (int32_t id : {0, 1, 17, 18, 19, 30, 31, 99, 108, -1, std::numeric_limits<int32_t>::min(), kIntMax}) {
    EXPECT_FALSE(HasCase(id)) << id;
    EXPECT_FALSE(RegisterValueChange(id, this, Recorder())) << id;
    // Calling an identifier without a case must do nothing, which the empty list after the loop
    // confirms.
    CallValueChange(id);
  }
  EXPECT_TRUE(calls.empty());
  // An empty handler is refused at registration, so none is stored that would fail when called.
  EXPECT_FALSE(RegisterValueChange(4, this, ValueChangeHandler()));
}

TEST_F(Dispatcher, OneChangeRunsExactlyItsOwnCase) {
  // Nothing registered: nothing happens, nothing is created.
  CallValueChange(27);
  EXPECT_TRUE(calls.empty());

  std::vector<int32_t> others;
  ASSERT_TRUE(RegisterValueChange(24, this, Recorder()));
  ASSERT_TRUE(RegisterValueChange(100, &other, [&others](int32_t id) { others.push_back(id); }));
  CallValueChange(24);
  CallValueChange(100);
  // Nobody registered 25, so neither list grows.
  CallValueChange(25);
  EXPECT_EQ(calls, std::vector<int32_t>{24});
  EXPECT_EQ(others, std::vector<int32_t>{100});

  // A new registration replaces the old one.
  ASSERT_TRUE(RegisterValueChange(100, this, Recorder()));
  CallValueChange(100);
  // Case 100 now reaches this fixture's recorder, while the other list keeps its single entry: an
  // identifier has one handler at a time.
  EXPECT_EQ(calls, (std::vector<int32_t>{24, 100}));
  EXPECT_EQ(others.size(), 1u);

  // A destroyed dialog's cases go; another owner's stay.
  ASSERT_TRUE(RegisterValueChange(14, &other, [&others](int32_t id) { others.push_back(id); }));
  // Removes 24 and also 100, which passed to this owner with the replacement above. Case 14
  // belongs to the other owner and stays.
  UnregisterValueChanges(this);
  EXPECT_FALSE(IsRegistered(24));
  EXPECT_FALSE(IsRegistered(100));
  EXPECT_TRUE(IsRegistered(14));
  CallValueChange(24);
  CallValueChange(14);
  // Still the two entries from before: the call of 24 after the removal reached nobody.
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(others, (std::vector<int32_t>{100, 14}));
}

TEST_F(Dispatcher, ACaseMayRemoveItselfWhileItRuns) {
  int runs = 0;
  // The handler drops its own entry while it is still running, so the dispatcher must not depend
  // on that entry once the call has begun. The second call finds nothing, and the count stays at
  // 1.
  ASSERT_TRUE(RegisterValueChange(5, this, [&runs](int32_t id) {
    ++runs;
    UnregisterValueChange(id);
  }));
  CallValueChange(5);
  CallValueChange(5);
  EXPECT_EQ(runs, 1);
}

TEST(ValueChangeCases, ArrowSizesAndInspectorPairs) {
  using namespace ValueChangeCases;
  EXPECT_DOUBLE_EQ(PercentToFactor(150), 1.5);
  EXPECT_DOUBLE_EQ(PercentToFactor(100), 1.0);
  // Two runs of four identifiers share the pairs 0 to 3: 101 and 105 both give 1. Identifiers on
  // either side of 100..107 give -1.
  const std::pair<int32_t, int32_t> pairs[] = {{100, 0}, {101, 1}, {102, 2}, {103, 3},  {104, 0}, {105, 1},
                                               {106, 2}, {107, 3}, {99, -1}, {108, -1}, {0, -1}};
  for (const auto& [id, pair] : pairs) EXPECT_EQ(InspectorPair(id), pair) << id;
}

TEST(ValueChangeCases, PictureSidesFollowThroughTheRatioWhenItIsUsable) {
  using namespace ValueChangeCases;
  struct Case {
    const char* name;
    bool width;  // the width entry changed, else the height entry
    double value;
    // The present length of the side that was not edited; it is kept when the ratio is not
    // applied.
    int32_t other;
    bool keep;
    double ratio;
    PictureSize result;
  };
  const double nan = std::nan("");
  // The ratio is width over height: a width of 300 at 1.5 gives a height of 300 / 1.5 = 200, and a
  // height of 200 gives a width of 200 * 1.5 = 300. A ratio that is zero, negative or not a number
  // leaves the other side alone and reports that it did not follow. Results beyond the 32-bit
  // range stop at its maximum, as 3000 / 1e-300 does.
  const Case cases[] = {
      {"width, kept", true, 300, 50, true, 1.5, {300, 200, true}},
      {"width, rounded", true, 100, 50, true, 3.0, {100, 33, true}},
      {"width, not kept", true, 300, 50, false, 1.5, {300, 50, false}},
      {"height, kept", false, 200, 50, true, 1.5, {300, 200, true}},
      {"height, not kept", false, 200, 50, false, 1.5, {50, 200, false}},
      {"ratio 0 skips", true, 300, 50, true, 0.0, {300, 50, false}},
      {"ratio 0 skips the width", false, 200, 50, true, 0.0, {50, 200, false}},
      {"negative ratio skips", true, 300, 50, true, -2.0, {300, 50, false}},
      {"ratio not a number skips", true, 300, 50, true, nan, {300, 50, false}},
      {"fraction typed rounds", true, 299.6, 50, false, 1.5, {300, 50, false}},
      {"huge width saturates", true, 1e12, 50, true, 1.0, {kIntMax, kIntMax, true}},
      {"tiny ratio saturates", true, 3000, 50, true, 1e-300, {3000, kIntMax, true}},
      {"huge ratio saturates", false, 3000, 50, true, 1e300, {kIntMax, 3000, true}},
  };
  for (const Case& c : cases) {
    const PictureSize s = c.width ? PictureWidthChanged(c.value, c.other, c.keep, c.ratio)
                                  : PictureHeightChanged(c.value, c.other, c.keep, c.ratio);
    EXPECT_EQ(s.width, c.result.width) << c.name;
    EXPECT_EQ(s.height, c.result.height) << c.name;
    EXPECT_EQ(s.otherFollowed, c.result.otherFollowed) << c.name;
  }
}

TEST(ValueChangeCases, PaperSidesFollowThroughTheRatio) {
  using namespace ValueChangeCases;
  const double a4 = 210.0 / 297.0;
  EXPECT_NEAR(*HeightFromWidth(210, a4), 297, 1e-9);
  EXPECT_NEAR(*WidthFromHeight(297, a4), 210, 1e-9);
  // An unusable ratio gives an empty optional instead of a length, so callers must test it before
  // reading it; the lines above dereference it because their ratio is valid.
  EXPECT_FALSE(HeightFromWidth(210, 0.0).has_value());
  EXPECT_FALSE(WidthFromHeight(297, -1.0).has_value());
  EXPECT_FALSE(HeightFromWidth(210, std::numeric_limits<double>::infinity()).has_value());
  // The plain quotient 1e308 / 1e-300 would overflow a double to infinity; the result must be
  // finite all the same. The product in the next line is the same test for the other direction.
  EXPECT_TRUE(std::isfinite(*HeightFromWidth(1e308, 1e-300)));
  EXPECT_TRUE(std::isfinite(*WidthFromHeight(1e308, 1e300)));
}

TEST(ValueChangeCases, SizePercentageKeepsTheCentre) {
  using namespace ValueChangeCases;
  // The box at 100 % is 200 x 100; it is at 50 %: 100 x 50 at (10, 20),
  // centre (60, 45).
  struct Case {
    const char* name;
    double value;
    BoxSize box;
  };
  // The new corner is the centre less half the new size. At 200 % the box is 400 x 200, so left is
  // 60 - 200 = -140 and top is 45 - 100 = -55. At 1 % it is 2 x 1, at (59, 44.5). A typed 49.6
  // rounds to 50, the present size, and the box stays where it is.
  const Case cases[] = {
      {"200 %", 200, {200, 400, 200, -140, -55}},       {"100 %", 100, {100, 200, 100, -40, -5}},
      {"below 1 becomes 1", 0, {1, 2, 1, 59, 44.5}},    {"negative becomes 1", -50, {1, 2, 1, 59, 44.5}},
      {"fraction rounds", 49.6, {50, 100, 50, 10, 20}},
  };
  for (const Case& c : cases) {
    // The first pair of lengths is the size at 100 %, then come the present corner and the present
    // size, from which the centre follows.
    const BoxSize b = SizePercentChanged(c.value, 200, 100, 10, 20, 100, 50);
    EXPECT_EQ(b.size, c.box.size) << c.name;
    EXPECT_EQ(b.largeur, c.box.largeur) << c.name;
    EXPECT_EQ(b.hauteur, c.box.hauteur) << c.name;
    EXPECT_DOUBLE_EQ(b.left, c.box.left) << c.name;
    EXPECT_DOUBLE_EQ(b.top, c.box.top) << c.name;
  }
  // A percentage that would leave the Integer range in a 32-bit product.
  const BoxSize huge = SizePercentChanged(1e15, 1000, 3, 0, 0, 1000, 3);
  EXPECT_EQ(huge.size, kIntMax);
  // 1000 * (2^31 - 1) / 100 is ten times the largest 32-bit value, so the width stops at that
  // maximum, while the height still fits.
  EXPECT_EQ(huge.largeur, kIntMax);
  EXPECT_EQ(huge.hauteur, 64424509);  // 3 x (2^31 - 1) / 100, rounded
  EXPECT_TRUE(std::isfinite(huge.left));
}
