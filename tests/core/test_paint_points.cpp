// A kept painting's points: each polygon read back as given from the place
// it was given, in blocks that stay where they are once a list is large,
// lists taken in by another (copied or handed over whole), and what a list
// counts and holds.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/PaintOps.h"
#include "platform/PaintPoints.h"

namespace {
constexpr uint32_t kBlock = PaintPoints::kBlock;

// A polygon of `count` points, each its own.
std::vector<QPointF> Numbered(uint32_t count, double seed) {
  std::vector<QPointF> points(count);
  for (uint32_t k = 0; k < count; ++k) points[k] = QPointF(seed + k, seed - 0.5 * k);
  return points;
}

bool Holds(const PaintPoints& list, uint32_t place, const std::vector<QPointF>& polygon) {
  std::vector<QPointF> read;
  const QPointF* points = list.Read(place, static_cast<uint32_t>(polygon.size()), read);
  return std::equal(polygon.begin(), polygon.end(), points);
}

TEST(PaintPoints, EachPolygonReadsBackFromItsPlaceAndLargeListsNeverMove) {
  struct Case {
    const char* name;
    std::vector<uint32_t> sizes;
    bool sameRoom;  // emptied, it fits as much again in the room it held
  };
  const Case cases[] = {
      {"small ones, the first block growing", {3, 40, 7, 200, 1}, true},
      {"a block's end met exactly", {3, kBlock - 3, 1, 5}, true},
      {"one point too many for what is left", {3, kBlock - 2, 3, 5}, false},
      {"larger than a block", {5, kBlock + 1, 3 * kBlock + 7, 9, kBlock, 1}, false},
      {"many small ones over several blocks", std::vector<uint32_t>(3000, 100), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaintPoints list;
    std::vector<uint32_t> places;
    std::vector<const void*> where;
    size_t given = 0;
    for (size_t k = 0; k < c.sizes.size(); ++k) {
      const std::vector<QPointF> polygon = Numbered(c.sizes[k], double(k));
      places.push_back(list.Add(polygon.data(), c.sizes[k]));
      // Small, the list may still move its one block as it grows; from a
      // block's room on it never moves what it holds.
      where.push_back(list.Capacity() >= kBlock ? list.Where(places.back()) : nullptr);
      given += c.sizes[k];
      EXPECT_EQ(list.Count(), given);
    }
    for (size_t k = 0; k < c.sizes.size(); ++k) {
      ASSERT_TRUE(Holds(list, places[k], Numbered(c.sizes[k], double(k)))) << k;
      if (where[k]) EXPECT_EQ(list.Where(places[k]), where[k]) << k;
    }
    // What is held past what was given: a small list's doubling, or the
    // ends of blocks left for a polygon that did not fit; never a copy of
    // the whole beside it.
    const size_t most = *std::max_element(c.sizes.begin(), c.sizes.end());
    const size_t blocks = (list.Capacity() + kBlock - 1) / kBlock;
    EXPECT_LE(list.Capacity(), std::max(2 * given, given + blocks * std::min(most, size_t{kBlock}) + kBlock));
    // Emptied, it keeps its blocks of a block's room for the next.
    const size_t held = list.Capacity();
    list.Clear();
    EXPECT_TRUE(list.Empty());
    for (size_t k = 0; k < c.sizes.size(); ++k) {
      const std::vector<QPointF> polygon = Numbered(c.sizes[k], double(k) + 0.5);
      ASSERT_TRUE(Holds(list, list.Add(polygon.data(), c.sizes[k]), polygon)) << k;
    }
    if (c.sameRoom)
      EXPECT_EQ(list.Capacity(), held);
    else
      EXPECT_LE(list.Capacity(), held + 2 * size_t{most});
  }
}

TEST(PaintPoints, AListTakenInReadsBackBehindTheOnesThereAndLeavesItsOwnEmpty) {
  struct Case {
    const char* name;
    std::vector<uint32_t> there, taken;
    bool handedOver;  // its blocks taken as they are, not copied
  };
  const Case cases[] = {
      {"small into nothing", {}, {7, 3}, false},
      {"small behind small", {7}, {5, 40}, false},
      {"small past what the first block can grow to", {kBlock - 5}, {3, 4}, false},
      {"a block's worth behind small", {7}, {kBlock / 2, kBlock / 2}, false},
      {"several blocks behind small", {7}, {kBlock - 1, 9, 2 * kBlock + 1}, true},
      {"several blocks into nothing", {}, {kBlock, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaintPoints into, other;
    std::vector<uint32_t> own, theirs;
    for (size_t k = 0; k < c.there.size(); ++k) {
      const std::vector<QPointF> polygon = Numbered(c.there[k], -double(k) - 1);
      own.push_back(into.Add(polygon.data(), c.there[k]));
    }
    size_t count = into.Count();
    for (size_t k = 0; k < c.taken.size(); ++k) {
      const std::vector<QPointF> polygon = Numbered(c.taken[k], double(k));
      theirs.push_back(other.Add(polygon.data(), c.taken[k]));
      count += c.taken[k];
    }
    const void* lastWas = other.Where(theirs.back());
    const size_t heldBefore = into.Capacity();
    const uint32_t shift = into.Append(other);
    EXPECT_TRUE(other.Empty());
    EXPECT_EQ(into.Count(), count);
    for (size_t k = 0; k < c.there.size(); ++k)
      EXPECT_TRUE(Holds(into, own[k], Numbered(c.there[k], -double(k) - 1))) << k;
    for (size_t k = 0; k < c.taken.size(); ++k)
      EXPECT_TRUE(Holds(into, theirs[k] + shift, Numbered(c.taken[k], double(k)))) << k;
    EXPECT_EQ(into.Where(theirs.back() + shift) == lastWas, c.handedOver);
    // A copy takes at most one block more.
    if (!c.handedOver) EXPECT_LE(into.Capacity(), heldBefore + kBlock);
    // Both go on: the one that took in after what it took, the other
    // afresh.
    const std::vector<QPointF> next = Numbered(11, 0.5);
    EXPECT_TRUE(Holds(into, into.Add(next.data(), 11), next));
    EXPECT_TRUE(Holds(other, other.Add(next.data(), 11), next));
    EXPECT_EQ(other.Count(), 11u);
  }
}

TEST(PaintPoints, PointsOffTheHalfPixelsOrBeyondTheRangeReadBackAsGivenAndTakeTheirRoom) {
  // Whole and half pixels, to the ends of the range, take 8 bytes a point;
  // a polygon with any other point is kept as it was given.
  const double top = 1073741823.5;  // twice it is the largest whole number kept
  struct Case {
    const char* name;
    std::vector<QPointF> polygon;
    bool packed;
  };
  const Case cases[] = {
      {"whole and half pixels", {{0, 0}, {-3.5, 7}, {12, -0.5}}, true},
      {"the ends of the range", {{top, -top}, {-top, top}, {0.5, 0}}, true},
      {"a negative zero", {{-0.0, 1}, {2, -0.0}, {3, 3}}, true},
      {"a quarter pixel", {{0, 0}, {10.25, 3}, {5, 5}}, false},
      {"just past the range", {{0, 0}, {1, -top - 0.5}, {2, 2}}, false},
      {"far beyond it", {{1e12, 0}, {0, 1}, {1, 1}}, false},
      {"a third of a pixel last", {{0, 0}, {4, 4}, {1.0 / 3, 2}}, false},
  };
  PaintPoints list;
  std::vector<uint32_t> places;
  size_t bytes = 0;
  for (const Case& c : cases) {
    places.push_back(list.Add(c.polygon.data(), static_cast<uint32_t>(c.polygon.size())));
    bytes += c.packed ? 8 * c.polygon.size() : 8 + 16 * c.polygon.size();
    EXPECT_EQ(list.Bytes(), bytes) << c.name;
  }
  for (size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    EXPECT_TRUE(Holds(list, places[k], c.polygon)) << c.name;
    const auto n = static_cast<uint32_t>(c.polygon.size());
    // The same points kept again are the same; one point moved is not.
    std::vector<QPointF> moved = c.polygon;
    moved[1] += QPointF(0.5, 0);
    const uint32_t again = list.Add(c.polygon.data(), n), other = list.Add(moved.data(), n);
    EXPECT_TRUE(list.Same(places[k], again, n)) << c.name;
    EXPECT_FALSE(list.Same(places[k], other, n)) << c.name;
  }
}

// Fills of `points` points each, in a 64 x 64 square, no two alike, with
// rectangles and ovals (some off the half pixels) among them.
void Fills(PaintOps& ops, int first, int fills, int points) {
  for (int k = first; k < first + fills; ++k) {
    std::vector<QPointF> polygon(static_cast<size_t>(points));
    for (int i = 0; i < points; ++i)
      polygon[static_cast<size_t>(i)] = QPointF(2 + (k * 7 + i * 13) % 60, 2 + (k * 11 + i * 5) % 60);
    const QColor colour = QColor::fromRgb(static_cast<QRgb>(0xff000000u | (k * 2654435761u >> 8)));
    ops.Fill(QRect(0, 0, 64, 64), {}, colour, polygon.data(), points, k % 3 == 0, Qt::OddEvenFill);
    const QRectF box(k % 40 + (k % 2 ? 0.3 : 0.5), k % 30, 20.25, 12);
    switch (k % 4) {
      case 0: ops.Oval(QRect(0, 0, 64, 64), {}, box, colour, k % 3 + 0.7); break;
      case 1: ops.FillRect(QRect(0, 0, 64, 64), {}, box.toRect(), colour); break;
      case 2: ops.FillOval(QRect(0, 0, 64, 64), {}, box, colour); break;
      default: break;
    }
  }
}

TEST(PaintPoints, APaintingTakenInFromStretchesCountsAndPaintsAsOneKeptWhole) {
  // The stretches a redraw draws apart, small and large, taken in one
  // after the other: the bytes counted decide when a part goes to the
  // pool, so they must be those of the primitives, whatever the lists'
  // blocks.
  struct Stretch {
    int fills, points;
  };
  const Stretch stretches[] = {{3, 5}, {40, 60}, {1, 3}, {2, int(kBlock) / 3}, {200, 9}, {1, int(kBlock) + 5}, {7, 4}};
  PaintOps whole, taken;
  int first = 0;
  for (int round = 0; round < 6; ++round)
    for (const Stretch& s : stretches) {
      Fills(whole, first, s.fills, s.points);
      PaintOps apart;
      Fills(apart, first, s.fills, s.points);
      taken.Append(apart);
      EXPECT_TRUE(apart.Empty());
      first += s.fills;
    }
  EXPECT_EQ(taken.Size(), whole.Size());
  EXPECT_EQ(taken.Bytes(), whole.Bytes());
  QImage a(64, 64, QImage::Format_ARGB32_Premultiplied), b(64, 64, QImage::Format_ARGB32_Premultiplied);
  a.fill(Qt::white);
  b.fill(Qt::white);
  QPainter pa(&a), pb(&b);
  whole.PaintInto(&a, pa);
  taken.PaintInto(&b, pb);
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(whole.Empty() && taken.Empty());
}
}  // namespace
