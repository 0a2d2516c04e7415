// The part of the control copied to the screen after a hover mark moves:
// the mark's area in bands of rows. Every pixel of the area is copied, the
// area's hundreds of thin pieces become a few spans a band, and nothing is
// copied beyond the bands of the area's rows or farther along them from its
// pieces than the gap that joins two spans (a large ring's middle stays
// out, as do the paper between two marks far apart).
#include <gtest/gtest.h>

#include "canvas/RepaintArea.h"

#include <QRegion>
#include <cmath>
#include <string>

namespace {
using CanvasRepaint::InBands;
using CanvasRepaint::kBandRows;
using CanvasRepaint::kSpanGap;

// A ring of `width` pixels about (cx, cy), one rectangle a row and side, as
// a mark's outline gathers its pieces.
QRegion Ring(int cx, int cy, int radius, int width) {
  QRegion ring;
  for (int dy = -radius; dy <= radius; ++dy) {
    const int outer = int(std::sqrt(double(radius * radius - dy * dy)));
    const int inner = std::abs(dy) < radius - width
                          ? int(std::sqrt(double((radius - width) * (radius - width) - dy * dy)))
                          : -1;
    if (inner < 0) {
      ring += QRect(cx - outer, cy + dy, 2 * outer + 1, 1);
    } else {
      ring += QRect(cx - outer, cy + dy, outer - inner, 1);
      ring += QRect(cx + inner + 1, cy + dy, outer - inner, 1);
    }
  }
  return ring;
}

// Thin pieces one above the other: a block of `rows` rows of a few pixels
// each, shifted a pixel a row, at (x, y).
QRegion Stair(int x, int y, int rows) {
  QRegion stair;
  for (int k = 0; k < rows; ++k) stair += QRect(x + k, y + k, 3, 1);
  return stair;
}

// Every pixel that may be copied for `area`: each piece widened by the gap
// along its rows, over the whole of the bands its rows meet.
QRegion Reach(const QRegion& area) {
  QRegion reach;
  auto bandTop = [](int y) { return y - (((y % kBandRows) + kBandRows) % kBandRows); };
  for (const QRect& r : area) {
    const int top = bandTop(r.top()), bottom = bandTop(r.bottom()) + kBandRows - 1;
    reach += QRect(QPoint(r.left() - kSpanGap, top), QPoint(r.right() + kSpanGap, bottom));
  }
  return reach;
}

struct BandsCase {
  std::string what;
  QRegion area;
  // Where nothing is copied, whatever the bands: (-1, -1) for no such pixel.
  QPoint untouched;
  int mostPerBand;
};

TEST(CanvasRepaintArea, CopiesEveryPixelOfTheAreaInAFewSpansABandAndNothingFarFromIt) {
  const BandsCase cases[] = {
      {"a ring two pixels wide", Ring(300, 200, 120, 2), QPoint(300, 200), 2},
      {"a ring on negative rows", Ring(40, -30, 60, 3), QPoint(40, -30), 2},
      {"two marks far apart on the same rows", Stair(10, 50, 40) + Stair(400, 53, 40), QPoint(200, 70), 2},
      {"a stair across many bands", Stair(-7, -9, 90), QPoint(80, 0), 1},
  };
  for (const BandsCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GT(c.area.rectCount(), CanvasRepaint::kFewRects);
    const QRegion out = InBands(c.area);
    EXPECT_TRUE((c.area - out).isEmpty());
    EXPECT_TRUE((out - Reach(c.area)).isEmpty());
    if (c.untouched.x() != -1) EXPECT_FALSE(out.contains(c.untouched));
    // Few rectangles, each within one band.
    const QRect box = c.area.boundingRect();
    const int bands = box.height() / kBandRows + 2;
    EXPECT_LE(out.rectCount(), c.mostPerBand * bands);
    EXPECT_LT(out.rectCount(), c.area.rectCount() / 4);
    for (const QRect& r : out) EXPECT_LE(r.height(), kBandRows);
  }
}

TEST(CanvasRepaintArea, AnAreaOfFewRectanglesIsCopiedAsItIs) {
  QRegion few;
  for (int k = 0; k < CanvasRepaint::kFewRects / 2; ++k) few += QRect(20 * k, 7 * k, 5, 3);
  EXPECT_EQ(InBands(few), few);
  EXPECT_TRUE(InBands(QRegion()).isEmpty());
}
}  // namespace
