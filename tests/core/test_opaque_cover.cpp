// The pixels of a region that the cores added so far cover, against a
// pixel-by-pixel model: regions of several rectangles, cores over word
// boundaries and past the region's edges, queries of every shape.
#include <gtest/gtest.h>

#include <QRegion>
#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "render/OpaqueCover.h"

namespace {
// The pixels still showing, on a grid from (-64, -64).
struct Showing {
  static constexpr int kSide = 512, kFrom = -64;
  std::vector<char> bits = std::vector<char>(kSide * kSide, 0);
  void Set(const QRect& r, char on) {
    for (int y = std::max(r.top(), kFrom); y <= std::min(r.bottom(), kFrom + kSide - 1); ++y)
      for (int x = std::max(r.left(), kFrom); x <= std::min(r.right(), kFrom + kSide - 1); ++x)
        bits[(y - kFrom) * kSide + (x - kFrom)] = on;
  }
  bool Covers(const QRect& r) const {
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (bits[(y - kFrom) * kSide + (x - kFrom)]) return false;
    return true;
  }
};

// What OpaqueCover::Hidden asks of an item.
struct Fake {
  QRect frame, core;
  std::vector<QRect> pieces;
  QRect Core() const { return core; }
  template <typename F>
  bool AnyPiece(F&& f) const {
    for (const QRect& p : pieces)
      if (f(p)) return true;
    return false;
  }
};

}  // namespace

TEST(OpaqueCover, AnswersAsThePixelsDo) {
  std::mt19937 random(7);
  const auto rect = [&](int spread, int most) {
    const int x = int(random() % unsigned(spread)) - 20, y = int(random() % unsigned(spread)) - 20;
    return QRect(x, y, 1 + int(random() % unsigned(most)), 1 + int(random() % unsigned(most)));
  };
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    QRegion region;
    for (int k = 0; k < 1 + round % 4; ++k) region += rect(200, 150);
    DisplayList::OpaqueCover cover(region);
    Showing showing;
    for (const QRect& r : region) showing.Set(r, 1);
    for (int step = 0; step < 30; ++step) {
      const QRect core = rect(220, 90);
      cover.Add(core);
      showing.Set(core, 0);
      for (int ask = 0; ask < 10; ++ask) {
        const QRect r = rect(220, 70);
        ASSERT_EQ(cover.Covers(r), showing.Covers(r)) << r.x() << "," << r.y() << " " << r.width() << "x"
                                                            << r.height();
      }
    }
  }
}

TEST(OpaqueCover, AnItemIsHiddenOnlyUnderTheCoresAfterIt) {
  const QRegion region(QRect(0, 0, 100, 100));
  const std::vector<Fake> items = {
      {QRect(10, 10, 20, 20), {}, {}},                                  // under the disc after it
      {QRect(0, 0, 100, 100), QRect(5, 5, 60, 60), {}},                 // the disc, not covered whole
      {QRect(40, 40, 10, 10), {}, {}},                                  // after the disc: shows
      {QRect(70, 70, 30, 30), {}, {QRect(70, 70, 5, 5), QRect(90, 90, 5, 5)}},  // pieces outside any core
  };
  const std::vector<char> hidden =
      DisplayList::OpaqueCover::Hidden(items.size(), region, [&](size_t i) { return &items[i]; });
  EXPECT_EQ(hidden, (std::vector<char>{1, 0, 0, 0}));
}
