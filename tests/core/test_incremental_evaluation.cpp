// Evaluating the drawing once more, with nothing changed, must change
// nothing: what a redraw that follows what changed leaves is then what a
// full evaluation leaves. Cases found by the random edits, kept small.
#include "constructions/ConstructionMath.h"
#include "support/IncrementalFixture.h"

#include <gtest/gtest.h>

#include <random>

namespace {

class IncrementalEvaluation : public IncrementalFixture {};
}  // namespace

// An aligned point is projected on its line at every evaluation: projected
// again, a foot must stay exactly where it is (it crept by a last bit at
// each redraw, so that every path's joints differed from a full evaluation).
TEST(AlignedPoint, AFootProjectedAgainStaysBitForBit) {
  std::mt19937 random(60);
  std::uniform_real_distribution<double> coordinate(-50.0, 50.0);
  int moved = 0;
  for (int k = 0; k < 2000; ++k) {
    const TPtDbl A(coordinate(random), coordinate(random)), B(coordinate(random), coordinate(random));
    const TPtDbl P(coordinate(random), coordinate(random));
    const auto foot = ConstructionMath::ProjectOnLine(P, A, B);
    ASSERT_TRUE(foot);
    moved += *foot != P;
    const auto again = ConstructionMath::ProjectOnLine(*foot, A, B);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->xx, foot->xx) << k;
    ASSERT_EQ(again->yy, foot->yy) << k;
  }
  // Points off their line still go onto it.
  EXPECT_EQ(moved, 2000);
}

// Closed paths drawn and dragged one after the other: each joint follows
// the joints it reads within the same redraw.
TEST_F(IncrementalEvaluation, AJointOnALaterJointsResultFollowsItInTheSameRedraw) {
  ProgramEdits& e = Edits(5);
  for (int k = 0; k < 6; ++k) {
    e.PlaceElement(9);
    ProgramEdits::Settle();
    EXPECT_TRUE(IncrementalCheck::AfterEdit("closed path " + std::to_string(k) + " drawn"));
    e.DragPoint();
    ProgramEdits::Settle();
    EXPECT_TRUE(IncrementalCheck::AfterEdit("a point of it dragged"));
  }
}
