/*
 * Checks that a bare Segment kind word passes through GetKind unchanged.
 */
#include "geometry/KindWord.h"
#include <gtest/gtest.h>
TEST(Smoke, Builds) { EXPECT_EQ(CGraphModule::GetKind(CGraphModule::Segment), CGraphModule::Segment); }
