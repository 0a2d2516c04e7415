// What OK makes of the values typed in the animation dialog, the visibility
// bar's widths, arrows and percentages, and the dialog's texts in both
// languages.
#include "model/animation/AnimationFields.h"
#include "model/animation/VisibilityBar.h"
#include "strings/AnimationTexts.h"

#include <gtest/gtest.h>

namespace {
struct LimitCase {
  const char* what;
  int32_t rotMin, rotMax;
  double zoomMin, zoomMax;
  int32_t period;
  int32_t wantRotMin, wantRotMax;
  double wantZoomMin, wantZoomMax;
  int32_t wantPeriod;
};

TEST(AnimationLimits, OkCorrectsTheLimitsAndThePeriods) {
  const LimitCase cases[] = {
      {"nothing to correct", 0, 360, 1, 3, 5, 0, 360, 1, 3, 5},
      {"both angles beyond a turn", 400, 500, 1, 3, 5, 350, 360, 1, 3, 5},
      {"minimum above maximum", 30, 20, 1, 3, 5, 10, 20, 1, 3, 5},
      {"minimum above a small maximum", 8, 5, 1, 3, 5, 0, 5, 1, 3, 5},
      {"negative minimum", -5, 90, 1, 3, 5, 0, 90, 1, 3, 5},
      {"negative maximum is a whole turn", 0, -20, 1, 3, 5, 0, 360, 1, 3, 5},
      {"equal angles", 45, 45, 1, 3, 5, 45, 45, 1, 3, 5},
      {"zoom beyond 10", 0, 360, 1, 12, 5, 0, 360, 1, 10, 5},
      {"zoom below 0.2", 0, 360, 0.1, 0.1, 5, 0, 360, 0.1, 0.2, 5},
      {"zoom maximum below its minimum", 0, 360, 0.5, 0.1, 5, 0, 360, 0.15, 0.2, 5},
      {"zoom minimum above maximum", 0, 360, 3, 2, 5, 0, 360, 1.95, 2, 5},
      {"negative zoom minimum", 0, 360, -1, 3, 5, 0, 360, 0.05, 3, 5},
      {"equal zooms", 0, 360, 2, 2, 5, 0, 360, 2, 2, 5},
      // The animations divide by both: neither may be 0.
      {"zoom minimum of 0", 0, 360, 0, 3, 5, 0, 360, 0.05, 3, 5},
      {"period of 0", 0, 360, 1, 3, 0, 0, 360, 1, 3, 1},
      {"negative period", 0, 360, 1, 3, -3, 0, 360, 1, 3, 1},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.what);
    AnimationFields f;
    f.RotMin = c.rotMin;
    f.RotMax = c.rotMax;
    f.ZoomMin = c.zoomMin;
    f.ZoomMax = c.zoomMax;
    f.PeriodDurationTraj = f.PeriodDurationZoom = f.PeriodDurationRotation = f.PeriodDurationVisu = c.period;
    AnimationLimits::CorrectOnOk(f);
    EXPECT_EQ(f.RotMin, c.wantRotMin);
    EXPECT_EQ(f.RotMax, c.wantRotMax);
    EXPECT_NEAR(f.ZoomMin, c.wantZoomMin, 1e-12);
    EXPECT_NEAR(f.ZoomMax, c.wantZoomMax, 1e-12);
    for (int32_t p : {f.PeriodDurationTraj, f.PeriodDurationZoom, f.PeriodDurationRotation, f.PeriodDurationVisu})
      EXPECT_EQ(p, c.wantPeriod);
  }
}

TEST(VisibilityBar, WidthsAndPercentagesFollowTheFractions) {
  struct Case {
    double tMin, tMax;
    int32_t before, visible, after, visibleLeft, afterLeft;
    const char* label;
  };
  const Case cases[] = {
      {0.0, 1.0, 0, 230, 0, 163, 393, "0 %-100 %-0 %"},
      {0.2, 0.8, 46, 138, 46, 209, 347, "20 %-60 %-20 %"},
      {0.5, 0.5, 115, 0, 115, 278, 278, "50 %-0 %-50 %"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const VisibilityBar bar = VisibilityBar::FromFractions(c.tMin, c.tMax);
    EXPECT_EQ(bar.Before(), c.before);
    EXPECT_EQ(bar.Visible(), c.visible);
    EXPECT_EQ(bar.After(), c.after);
    EXPECT_EQ(bar.VisibleLeft(), c.visibleLeft);
    EXPECT_EQ(bar.AfterLeft(), c.afterLeft);
    EXPECT_EQ(bar.Label(), QString::fromLatin1(c.label));
    EXPECT_DOUBLE_EQ(bar.TVisuMin(), c.tMin);
    EXPECT_DOUBLE_EQ(bar.TVisuMax(), c.tMax);
  }
  // Every width from the bar to the fractions and back comes back whole.
  for (int32_t w = 0; w <= VisibilityBar::kLength; ++w) {
    VisibilityBar bar = VisibilityBar::FromFractions(w / 230.0, 1.0);
    EXPECT_EQ(VisibilityBar::FromFractions(bar.TVisuMin(), bar.TVisuMax()).Before(), w);
  }
}

TEST(VisibilityBar, ArrowsStepByATwentiethAndStopAtTheirLimits) {
  // Closed in the middle: only the outward arrows open it again, a
  // twentieth of the bar at a press.
  VisibilityBar bar = VisibilityBar::FromFractions(0.5, 0.5);
  bar.BeforeUp();
  bar.AfterDown();
  EXPECT_EQ(bar.Before(), 115);
  EXPECT_EQ(bar.After(), 115);
  bar.BeforeDown();
  EXPECT_EQ(bar.Before(), 104);
  EXPECT_EQ(bar.Visible(), 11);
  EXPECT_EQ(bar.VisibleLeft(), 267);
  EXPECT_EQ(bar.Label(), "45 %-5 %-50 %");
  EXPECT_DOUBLE_EQ(bar.TVisuMin(), 104 / 230.0);

  // Twenty presses cross the whole bar, each by 5 %.
  bar = VisibilityBar::FromFractions(0.0, 1.0);
  for (int k = 1; k <= 20; ++k) {
    bar.BeforeUp();
    EXPECT_EQ(bar.Before(), VisibilityBar::Mark(k)) << k;
  }
  EXPECT_EQ(bar.Label(), "100 %-0 %-0 %");

  // A part between two marks goes to the nearer one in the arrow's way.
  bar = VisibilityBar::FromFractions(50 / 230.0, 1.0);
  bar.BeforeUp();
  EXPECT_EQ(bar.Before(), 58);
  bar = VisibilityBar::FromFractions(50 / 230.0, 1.0);
  bar.BeforeDown();
  EXPECT_EQ(bar.Before(), 46);
  EXPECT_EQ(bar.Label(), "20 %-80 %-0 %");

  // The before part stops at 0; the after part at one pixel, which the
  // arrows never take back.
  bar = VisibilityBar::FromFractions(0.0, 1.0);
  bar.BeforeDown();
  EXPECT_EQ(bar.Before(), 0);
  bar.AfterUp();
  EXPECT_EQ(bar.After(), 0);
  bar.AfterDown();
  EXPECT_EQ(bar.After(), 12);
  EXPECT_EQ(bar.AfterLeft(), 381);
  EXPECT_DOUBLE_EQ(bar.TVisuMax(), 218 / 230.0);
  bar.AfterUp();
  EXPECT_EQ(bar.After(), 1);
  bar.AfterUp();
  EXPECT_EQ(bar.After(), 1);

  // The before part never reaches into the after part.
  bar = VisibilityBar::FromFractions(100 / 230.0, 1 - 129 / 230.0);
  ASSERT_EQ(bar.Visible(), 1);
  bar.BeforeUp();
  EXPECT_EQ(bar.Before(), 101);
  EXPECT_EQ(bar.Visible(), 0);
  bar.BeforeUp();
  EXPECT_EQ(bar.Before(), 101);

  // Any run of presses keeps the three parts on the bar, in order.
  bar = VisibilityBar::FromFractions(0.3, 0.6);
  for (int k = 0; k < 500; ++k) {
    switch ((k * 7 + k / 3) % 4) {
      case 0: bar.BeforeDown(); break;
      case 1: bar.BeforeUp(); break;
      case 2: bar.AfterDown(); break;
      default: bar.AfterUp(); break;
    }
    ASSERT_EQ(bar.Before() + bar.Visible() + bar.After(), VisibilityBar::kLength);
    ASSERT_GE(bar.Visible(), 0);
    ASSERT_LE(bar.TVisuMin(), bar.TVisuMax());
  }
}

TEST(AnimationTexts, FollowTheLanguageAndKeepThemForAnUnknownOne) {
  namespace T = AnimationTexts;
  ASSERT_TRUE(T::SetLangage(1));
  EXPECT_EQ(T::STGBTraj, "Trajectoire");
  // The zoom alternates in the masculine, the trajectory and the rotation
  // in the feminine.
  EXPECT_EQ(T::STAlternateZoom, QString::fromUtf8("Alterné"));
  EXPECT_EQ(T::STAlternateTraj, QString::fromUtf8("Alternée"));
  EXPECT_EQ(T::STAlternateRot, QString::fromUtf8("Alternée"));
  EXPECT_EQ(T::STChoosenTraj, "Trajectoire choisie: ");
  EXPECT_FALSE(T::SetLangage(2));
  EXPECT_EQ(T::STGBTraj, "Trajectoire");
  ASSERT_TRUE(T::SetLangage(0));
  EXPECT_EQ(T::STGBTraj, "Trajectory");
  EXPECT_EQ(T::STChoosenTraj, "Chosen trajectory: ");
  // The title's prefix is the same in both languages; the listing begins
  // its animation lines with it.
  EXPECT_EQ(T::STtitle, "Animation: ");
  T::SetLangage(1);
  EXPECT_EQ(T::STtitle, "Animation: ");
  T::SetLangage(0);
}
}  // namespace
