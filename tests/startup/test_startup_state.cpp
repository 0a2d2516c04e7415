// Module properties as the program finds them when it starts, before any
// initialisation routine has run. This runs in a process of its own: the
// other test programs change these properties as they go.
#include "geometry/InterBuffers.h"

#include <gtest/gtest.h>

using namespace CGraphModule;

TEST(StartupState, IntersectionBuffersHaveTheirSlots) {
  const struct {
    const char* name;
    const TPtDblSlots& pts;
    const FlagSlots& flags;
    size_t slots;
  } cases[] = {
      {"segment-circle", InterSegCir, InterSegCirExist, 2},  {"segment-ellipse", InterSegEll, InterSegEllExist, 2},
      {"segment-curve", InterSegBez, InterSegBezExist, 3},   {"circle-circle", InterCirCir, InterCirCirExist, 0},
      {"circle-ellipse", InterCirEll, InterCirEllExist, 0},  {"circle-curve", InterCirBez, InterCirBezExist, 0},
      {"ellipse-ellipse", InterEllEll, InterEllEllExist, 0}, {"ellipse-curve", InterEllBez, InterEllBezExist, 0},
      {"curve-curve", InterBezBez, InterBezBezExist, 0},     {"tangent circle", InterTgCir, TgPtToCirExist, 0},
      {"tangent ellipse", InterTgEll, TgPtToEllExist, 0},    {"tangent curve", InterTgBez, TgPtToBezExist, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_EQ(k.pts.size(), k.slots);
    ASSERT_EQ(k.flags.size(), k.slots);
    for (size_t i = 0; i < k.slots; ++i) {
      EXPECT_FALSE(k.pts[i].has_value());
      EXPECT_FALSE(k.flags[i]);
    }
  }
}
