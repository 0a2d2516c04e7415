// The pixels an opaque figure paints whole: a square about the middle of a
// closed chain that goes round it once, clear of its edge, and nothing for
// chains that are open, wound twice, bent back round their middle or too
// small.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "model/elements/ConicShared.h"

namespace {
using Lines = std::vector<std::pair<TPt, TPt>>;

// The sides of the polygon of n vertices on a circle about (cx, cy) of
// radius r, rounded to pixels, going round `turns` times.
Lines Ring(double cx, double cy, double r, int n, int turns = 1) {
  Lines lines;
  TPt prev(static_cast<int32_t>(std::lround(cx + r)), static_cast<int32_t>(std::lround(cy)));
  for (int j = 1; j <= n * turns; ++j) {
    const double t = 2 * std::numbers::pi * j / n;
    const TPt cur(static_cast<int32_t>(std::lround(cx + r * std::cos(t))),
                  static_cast<int32_t>(std::lround(cy + r * std::sin(t))));
    lines.emplace_back(prev, cur);
    prev = cur;
  }
  return lines;
}

// Whether every pixel of `core` lies whole inside the circle, more than
// `margin` pixels from its edge.
bool WellInside(const QRect& core, double cx, double cy, double r, double margin) {
  for (const QPoint corner : {core.topLeft(), core.topRight() + QPoint(1, 0), core.bottomLeft() + QPoint(0, 1),
                              core.bottomRight() + QPoint(1, 1)})
    if (std::hypot(corner.x() - cx, corner.y() - cy) > r - margin) return false;
  return true;
}
}  // namespace

TEST(OpaqueCore, AClosedRingHasASquareWellInsideItsEdge) {
  struct Case {
    double cx, cy, r;
    int n;
  };
  for (const Case& c :
       {Case{100, 80, 60, 48}, Case{-40.5, 300, 200, 180}, Case{10, 10, 12, 16}, Case{500, 500, 40, 5}}) {
    SCOPED_TRACE(c.r);
    const QRect core = Conic::OpaqueCore(Ring(c.cx, c.cy, c.r, c.n));
    ASSERT_FALSE(core.isNull());
    // The polygon's sides lie inside the circle by r (1 - cos(pi / n)).
    EXPECT_TRUE(WellInside(core, c.cx, c.cy, c.r * std::cos(std::numbers::pi / c.n) - 0.75, 3.0));
    // Not much smaller than the square the polygon holds.
    EXPECT_GE(core.width(), int(c.r * std::cos(std::numbers::pi / c.n) * std::sqrt(2.0)) - 10);
  }
  // Either way round.
  Lines backwards;
  const Lines ring = Ring(100, 80, 60, 48);
  for (auto it = ring.rbegin(); it != ring.rend(); ++it) backwards.emplace_back(it->second, it->first);
  EXPECT_EQ(Conic::OpaqueCore(backwards), Conic::OpaqueCore(ring));
}

TEST(OpaqueCore, NoneForChainsThatDoNotCloseOnceRoundTheirMiddle) {
  Lines open = Ring(100, 80, 60, 48);
  open.pop_back();
  Lines gap = Ring(100, 80, 60, 48);
  gap[10].first.x += 1;
  // A star: its sides' lines pass on either side of its middle.
  Lines star;
  for (int j = 0; j < 5; ++j) {
    const auto at = [](int k) {
      const double t = 2 * std::numbers::pi * (2 * k % 5) / 5;
      return TPt(static_cast<int32_t>(std::lround(100 + 80 * std::cos(t))),
                 static_cast<int32_t>(std::lround(100 + 80 * std::sin(t))));
    };
    star.emplace_back(at(j), at(j + 1));
  }
  const struct {
    const char* what;
    Lines lines;
  } cases[] = {
      {"open", open},
      {"a side that does not start where the last ended", gap},
      {"wound twice", Ring(100, 80, 60, 48, 2)},
      {"a star", star},
      {"too small", Ring(10, 10, 5, 16)},
      {"nothing", Lines{}},
  };
  for (const auto& c : cases) EXPECT_TRUE(Conic::OpaqueCore(c.lines).isNull()) << c.what;
}
