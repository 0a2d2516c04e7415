// The union of an item's pieces made in one sweep holds the pixels that
// adding them one by one holds, in the bands a region's own operations
// leave: a mark's area saved, put back and repainted from it.
#include "render/RectUnion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {
using DisplayList::UnionOfRects;

std::vector<QRect> RectsOf(const QRegion& r) { return std::vector<QRect>(r.begin(), r.end()); }

QRegion OneByOne(const std::vector<QRect>& rects) {
  QRegion r;
  for (const QRect& p : rects) r += p;
  return r;
}

// A ring's outline as its pieces: a row or two high, its two sides apart
// through the middle, one span at the top and bottom.
std::vector<QRect> Ring(QPoint centre, int radius, int width) {
  std::vector<QRect> out;
  for (int y = -radius; y <= radius; y += 2) {
    const int outer = int(std::sqrt(double(radius * radius - y * y)));
    const int inner = std::abs(y) < radius - width ? outer - width : -outer;
    if (inner <= -outer) {
      out.emplace_back(centre.x() - outer, centre.y() + y, 2 * outer + 1, 2);
    } else {
      out.emplace_back(centre.x() - outer, centre.y() + y, outer - inner, 2);
      out.emplace_back(centre.x() + inner + 1, centre.y() + y, outer - inner, 2);
    }
  }
  return out;
}

std::vector<QRect> Scattered(unsigned seed, int count, int reach, int most) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> at(-reach, reach), size(0, most);
  std::vector<QRect> out;
  for (int i = 0; i < count; ++i) out.emplace_back(at(random), at(random), size(random), size(random));
  return out;
}

struct UnionCase {
  const char* what;
  std::vector<QRect> rects;
};

class RectUnionOfPieces : public ::testing::TestWithParam<UnionCase> {};

TEST_P(RectUnionOfPieces, HoldsThePixelsOfThemAddedOneByOneInTheFewestBands) {
  const UnionCase& c = GetParam();
  std::vector<QRect> given = c.rects;
  const QRegion swept = UnionOfRects(given);
  const QRegion expected = OneByOne(c.rects);
  // The same pixels: nothing in one and not the other.
  EXPECT_TRUE((swept ^ expected).isEmpty());
  EXPECT_EQ(swept.boundingRect(), expected.boundingRect());
  // As a region's own operations leave it: bands top to bottom, spans left
  // to right with a pixel between them at least, and no band right below
  // one of the same spans.
  const std::vector<QRect> rects = RectsOf(swept);
  std::vector<std::pair<int, int>> band, above;
  int bandTop = 0, bandBottom = 0, aboveBottom = 0;
  bool haveAbove = false;
  auto endBand = [&] {
    if (band.empty()) return;
    if (haveAbove && aboveBottom + 1 == bandTop)
      EXPECT_NE(band, above) << "band at row " << bandTop << " not joined to the one above it";
    above.swap(band);
    aboveBottom = bandBottom;
    haveAbove = true;
    band.clear();
  };
  for (const QRect& r : rects) {
    if (band.empty() || r.top() != bandTop) {
      endBand();
      EXPECT_TRUE(!haveAbove || r.top() > aboveBottom) << "bands overlap at row " << r.top();
      bandTop = r.top();
      bandBottom = r.bottom();
    } else {
      EXPECT_EQ(r.bottom(), bandBottom);
      EXPECT_GT(r.left(), band.back().second + 1) << "spans touch at row " << r.top();
    }
    band.emplace_back(r.left(), r.right());
  }
  endBand();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectUnionOfPieces,
    ::testing::Values(
        UnionCase{"none", {}},
        UnionCase{"only_empty", {QRect(3, 3, 0, 5), QRect(1, 1, 4, 0)}},
        UnionCase{"one", {QRect(-4, 7, 10, 3)}},
        UnionCase{"side_by_side_touching", {QRect(0, 0, 5, 5), QRect(5, 0, 5, 5)}},
        UnionCase{"one_above_the_other_touching", {QRect(0, 0, 5, 5), QRect(0, 5, 5, 5)}},
        UnionCase{"above_with_a_gap_of_a_row", {QRect(0, 0, 5, 5), QRect(0, 6, 5, 5)}},
        UnionCase{"a_pixel_apart", {QRect(0, 0, 5, 5), QRect(6, 0, 5, 5)}},
        UnionCase{"nested_and_repeated", {QRect(0, 0, 20, 20), QRect(5, 5, 3, 3), QRect(0, 0, 20, 20)}},
        UnionCase{"cross", {QRect(10, 0, 4, 30), QRect(0, 12, 30, 4)}},
        UnionCase{"stair", {QRect(0, 0, 8, 2), QRect(6, 2, 8, 2), QRect(12, 4, 8, 2), QRect(18, 6, 8, 2)}},
        UnionCase{"ring", Ring(QPoint(300, 200), 120, 4)},
        UnionCase{"ring_on_negative_rows", Ring(QPoint(-50, -400), 60, 3)},
        UnionCase{"two_rings_on_the_same_rows", [] {
                    std::vector<QRect> r = Ring(QPoint(100, 100), 50, 3);
                    for (const QRect& q : Ring(QPoint(180, 110), 50, 3)) r.push_back(q);
                    return r;
                  }()},
        UnionCase{"scattered_small", Scattered(7, 200, 100, 12)},
        UnionCase{"scattered_overlapping", Scattered(11, 300, 40, 30)},
        UnionCase{"scattered_thin", Scattered(23, 400, 300, 3)}),
    [](const ::testing::TestParamInfo<UnionCase>& info) { return std::string(info.param.what); });
}  // namespace
