// Large stroked ovals cross many bands: each band paints them on a picture
// laid from the oval's own left edge, so that Qt's cut above and below the
// band does not depend on where the picture lies. When the oval lies within
// the picture's columns that picture is the band's own columns, painted in
// place; when it crosses the picture's left or right edge it is a picture
// of its own, the band's columns copied there and back. Scrolled sideways,
// an oval goes from one to the other: its pixels must stay the same, moved.
#include "platform/Graphics.h"
#include "platform/PaintOps.h"

#include <QColor>
#include <QImage>
#include <random>
#include <tuple>
#include <vector>
#include <gtest/gtest.h>

namespace {
constexpr int kOvalsW = 640, kOvalsH = 480;

// Ovals from 100 to 400 pixels across, some within the picture, some across
// its left or right edge, over a few filled polygons, moved by dx.
QImage LargeOvalsPainted(int dx, int threads) {
  QImage img(kOvalsW, kOvalsH, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::white);
  PaintOps::SetMostBands(threads);
  {
    Graphics g(&img);
    g.Defer();
    std::mt19937 random(17);
    auto r = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int i = 0; i < 300; ++i) {
      g.ForeColor = QColor::fromHsv(r(360), 200, 50 + r(200), 150 + r(105));
      g.PenWidth = g.PenHeight = 1 + r(3);
      if (i % 3 == 0)
        g.FillPolygon({r(700) - 30 + dx, r(500), r(700) - 30 + dx, r(500), r(700) - 30 + dx, r(500)});
      else
        g.DrawOval(r(kOvalsW + 200) - 300 + dx, r(kOvalsH) - 150, 100 + r(300), 100 + r(300));
    }
    g.Undefer();
  }
  PaintOps::SetMostBands(0);
  return img;
}
}  // namespace

TEST(LargeOvalsScrolled, SidewaysTheirPixelsMoveWithThem) {
  const QImage first = LargeOvalsPainted(0, 4);
  for (const auto& [dx, threads] : std::vector<std::tuple<int, int>>{{40, 4}, {-40, 1}, {150, 1}, {-210, 4}}) {
    const QImage moved = LargeOvalsPainted(dx, threads);
    int differ = 0;
    for (int y = 0; y < kOvalsH; ++y)
      for (int x = 0; x < kOvalsW; ++x) {
        const int sx = x - dx;
        if (sx >= 0 && sx < kOvalsW) differ += first.pixel(sx, y) != moved.pixel(x, y);
      }
    EXPECT_EQ(differ, 0) << "moved by " << dx;
  }
}
