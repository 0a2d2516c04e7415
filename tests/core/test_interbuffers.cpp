/*
 * Checks the shared intersection buffers: a run resets a count and a row of flags, then stores
 * points slot by slot, and the flags, not the points, tell what the last run found. The buffers
 * are globals, so each test begins with InitInterBuffers.
 */
#include "geometry/InterBuffers.h"

#include <gtest/gtest.h>

using namespace CGraphModule;

TEST(InterBuffers, StartState) {
  InitInterBuffers();
  ASSERT_EQ(InterSegCir.size(), 2u);
  EXPECT_FALSE(InterSegCir[0].has_value());
  EXPECT_EQ(InterSegCirExist, FlagSlots({false, false}));
  EXPECT_EQ(InterSegBez.size(), 3u);
  EXPECT_TRUE(InterCirCir.empty());
  EXPECT_TRUE(InterCirCirExist.empty());
}

TEST(InterBuffers, RunsDescribeOnlyTheLastRun) {
  InitInterBuffers();
  // Starts at -1 so that the 0 below can only come from PrepareInterBuffer.
  int n = -1;
  PrepareInterBuffer(InterCirCir, InterCirCirExist, 2, n);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(StoreInInterBuffer(InterCirCir, InterCirCirExist, n, TPtDbl(1, 2)));
  EXPECT_EQ(n, 1);
  EXPECT_EQ(InterCirCirExist, FlagSlots({true, false}));
  EXPECT_FALSE(InterCirCir[1].has_value());
  // A second run that finds nothing: flags all false, points kept.
  PrepareInterBuffer(InterCirCir, InterCirCirExist, 2, n);
  EXPECT_EQ(InterCirCirExist, FlagSlots({false, false}));
  EXPECT_EQ(InterCirCir[0], TPtDbl(1, 2));
  // Never more points than slots.
  StoreInInterBuffer(InterCirCir, InterCirCirExist, n, TPtDbl());
  StoreInInterBuffer(InterCirCir, InterCirCirExist, n, TPtDbl());
  // The second run restarted n at 0, so the two stores above filled slots 0 and 1.
  EXPECT_FALSE(StoreInInterBuffer(InterCirCir, InterCirCirExist, n, TPtDbl()));
  EXPECT_EQ(n, 2);
}

TEST(InterBuffers, TangentRunsStartWithFreshPoints) {
  InitInterBuffers();
  int n = 0;
  PrepareInterBuffer(InterTgCir, TgPtToCirExist, 2, n, true);
  StoreInInterBuffer(InterTgCir, TgPtToCirExist, n, TPtDbl(3, 4));
  EXPECT_EQ(TgPtToCirExist, FlagSlots({true, false}));
  // With the last argument true, an unwritten slot holds (0, 0) instead of no value; only its
  // false flag marks it unused.
  EXPECT_EQ(InterTgCir[1], TPtDbl(0, 0));
}
