// The rules of the view dialogs apart from their windows: the paper's units
// and linked editing, the scale dialog's length unit, keep-ratio, factor and
// read-out, and the checks made at OK.
#include <gtest/gtest.h>

#include "strings/ParlanBasic.h"
#include "view/PaperUnits.h"
#include "view/ScaleEditing.h"
#include "view/UserUnits.h"

namespace {
using PaperUnits::Shown;

class ViewRules : public ::testing::Test {
 protected:
  void SetUp() override {
    ParlanBasic::Langage = 0;
    ParlanBasic::SetLangage();
  }
};
}  // namespace

TEST_F(ViewRules, A4IsShownInEachUnitWithItsStepAndMask) {
  const double S = 0.218;
  struct Case {
    int32_t selected, paperUnit;
    Shown unit;
    double step;
    const char* mask;
    double width;
  } cases[] = {
      {2, 0, Shown::Millimetres, 0.5, "+#####.00", 210.0},
      {2, 1, Shown::Inches, 0.05, "+#####.000", 210.0 / 25.4},
      {1, 0, Shown::Pixels, 1.0, "####", 210.0 / S},
      {1, 1, Shown::Pixels, 1.0, "####", 210.0 / S},
  };
  for (const Case& c : cases) {
    const auto s = PaperUnits::For(c.selected, c.paperUnit);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->unit, c.unit);
    EXPECT_EQ(s->step, c.step);
    EXPECT_EQ(s->format, c.mask);
    const double shown = PaperUnits::FromMM(210.0, s->unit, S);
    EXPECT_DOUBLE_EQ(shown, c.width);
    // Back in millimetres, exactly what was shown.
    EXPECT_NEAR(PaperUnits::ToMM(shown, s->unit, S), 210.0, 1e-12);
  }
  EXPECT_NEAR(PaperUnits::FromMM(210.0, Shown::Inches, S), 8.2677, 1e-4);
  EXPECT_NEAR(PaperUnits::FromMM(210.0, Shown::Pixels, S), 963.30, 1e-2);
  EXPECT_EQ(PaperUnits::UnitText(Shown::Millimetres), "(in mm)");
  EXPECT_EQ(PaperUnits::UnitText(Shown::Pixels), "Pixel(s)");
  // A choice outside the table keeps what is shown.
  EXPECT_FALSE(PaperUnits::For(2, 7));
  EXPECT_FALSE(PaperUnits::For(3, 0));
}

TEST_F(ViewRules, KeepRatioMakesTheOtherSideFollow) {
  PaperUnits::Paper p{100, 100, 0.5};
  PaperUnits::WidthEdited(p, 100, Shown::Millimetres, 0.218, true);
  EXPECT_EQ(p.WinMM, 100);
  EXPECT_EQ(p.HinMM, 200);
  PaperUnits::HeightEdited(p, 50, Shown::Millimetres, 0.218, true);
  EXPECT_EQ(p.HinMM, 50);
  EXPECT_EQ(p.WinMM, 25);
  // The ratio keeps the width and moves the height.
  PaperUnits::RatioEdited(p, 2, true);
  EXPECT_EQ(p.WinMM, 25);
  EXPECT_EQ(p.HinMM, 12.5);
  // Without keep-ratio a side changes alone and the ratio stays.
  PaperUnits::WidthEdited(p, 1, Shown::Inches, 0.218, false);
  EXPECT_EQ(p.WinMM, 25.4);
  EXPECT_EQ(p.HinMM, 12.5);
  EXPECT_EQ(p.Ratio, 2);
}

TEST_F(ViewRules, APaperOrAWindowWithoutSizeIsRefused) {
  EXPECT_TRUE(PaperUnits::Acceptable(210, 297, 0.218));
  EXPECT_FALSE(PaperUnits::Acceptable(0, 297, 0.218));
  EXPECT_FALSE(PaperUnits::Acceptable(210, -1, 0.218));
  EXPECT_FALSE(PaperUnits::Acceptable(0.01, 297, 0.218));  // less than a pixel
  EXPECT_TRUE(ScaleEditing::Acceptable(0.5, 3));
  EXPECT_FALSE(ScaleEditing::Acceptable(0, 3));
  EXPECT_FALSE(ScaleEditing::Acceptable(3, -2));
}

TEST_F(ViewRules, TheLengthUnitFollowsTheAxisUnits) {
  using CGraphModule::LengthUnitFor;
  EXPECT_EQ(LengthUnitFor("m", "m"), "m");
  EXPECT_EQ(LengthUnitFor("m", "s"), "Sqrt(m*s)");
  EXPECT_EQ(LengthUnitFor("", ""), "");
  EXPECT_EQ(LengthUnitFor("", "s"), "Sqrt(*s)");
}

TEST_F(ViewRules, TheScaleDialogKeepsTheRatioAndMultiplies) {
  const auto w = ScaleEditing::WidthEdited(80, 10, true, 4.0 / 3.0);
  EXPECT_EQ(w.w, 80);
  EXPECT_EQ(w.h, 60);
  const auto h = ScaleEditing::HeightEdited(80, 30, true, 4.0 / 3.0);
  EXPECT_EQ(h.w, 40);
  const auto free = ScaleEditing::WidthEdited(80, 10, false, 4.0 / 3.0);
  EXPECT_EQ(free.h, 10);
  // Twice by 2 is four times; with keep-ratio the height follows the width.
  auto m = ScaleEditing::Multiply(100, 10, 2, false, 2);
  m = ScaleEditing::Multiply(m.w, m.h, 2, false, 2);
  EXPECT_EQ(m.w, 400);
  EXPECT_EQ(m.h, 40);
  m = ScaleEditing::Multiply(100, 10, 2, true, 2);
  EXPECT_EQ(m.h, 100);
  EXPECT_EQ(ScaleEditing::PixelReadOut(400, 400, "cm"), "1 pixel = 1.0000 cm");
  EXPECT_EQ(ScaleEditing::PixelReadOut(1, 0, "cm"), "1 pixel =  cm");
}
