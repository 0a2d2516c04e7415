// The backdrop's picture (32-bit premultiplied) has its polygons filled by
// the band filler: its pixels must stay those of a
// painting of everything wherever a primitive is painted again, and move
// with the picture when it is scrolled.
#include "platform/BandFill.h"
#include "platform/Graphics.h"
#include "platform/PaintOps.h"
#include "support/ScatteredScene.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>
#include <vector>
#include <gtest/gtest.h>

namespace {
constexpr int kW = 700, kH = 500;

// The scattered scene moved by (dx, dy), without ovals.
void Scene(Graphics& g, int dx, int dy) {
  std::mt19937 random(11);
  PaintScatteredScene(g, 600, kW, kH, dx, dy, false, [&](int n) { return int(random() % unsigned(n)); });
}

// The scene painted into `img` deferred, its bands laid from row `origin`,
// only within `only` when given.
void Paint(QImage& img, int dx, int dy, int origin, const QRegion* only = nullptr) {
  Graphics g(&img);
  g.SetBandOrigin(origin);
  g.Defer();
  if (only) g.SetCull(*only);
  Scene(g, dx, dy);
  g.Undefer();
}

QImage Picture(QColor fill = Qt::white) {
  QImage img(kW, kH, QImage::Format_ARGB32_Premultiplied);
  img.fill(fill);
  return img;
}
}  // namespace

// Scrolled by whole pixels, up or down (the bands' origin following the
// rows), sideways or both: the very pixels of the first picture, moved.
// Sideways, what crossed the picture's left and right edges comes inside,
// and what comes to cross them was inside: it is filled as it was.
TEST(BandFill, ScrolledPicturesKeepTheirPixels) {
  QImage first = Picture();
  Paint(first, 0, 0, 0);
  for (const auto& [dx, dy, threads] :
       std::vector<std::tuple<int, int, int>>{{0, 37, 1}, {0, -37, 4}, {0, 96, 4}, {0, -250, 1}, {0, 1, 4}, {37, 0, 4}, {-1, 0, 1}, {-90, 0, 4},
                                                 {300, 0, 1}, {-23, 61, 4}, {140, -130, 1}}) {
    PaintOps::SetMostBands(threads);
    QImage moved = Picture();
    Paint(moved, dx, dy, -dy);
    PaintOps::SetMostBands(0);
    int differ = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const int sx = x - dx, sy = y - dy;
        if (sx >= 0 && sy >= 0 && sx < kW && sy < kH) differ += first.pixel(sx, sy) != moved.pixel(x, y);
      }
    EXPECT_EQ(differ, 0) << "moved by " << dx << "," << dy;
  }
}

// Painted again only within a region (a repair: the bands that meet it, cut
// into columns side by side when they are few), over a picture holding
// something else: the pixels of the region are those of a painting of
// everything, for regions in one band, across a seam, and in many bands.
TEST(BandFill, PaintingWithinARegionGivesThePixelsOfEverything) {
  QImage all = Picture();
  Paint(all, 0, 0, 0);
  const std::vector<QRegion> regions = {
      QRegion(40, 10, 600, 50), QRegion(300, 80, 90, 30) + QRegion(10, 150, 680, 12),
      QRegion(0, 0, kW, 20) + QRegion(200, 0, 30, kH) + QRegion(650, 300, 50, 200)};
  for (int threads : {8, 1}) {
    PaintOps::SetMostBands(threads);
    for (size_t k = 0; k < regions.size(); ++k) {
      QImage part = Picture(Qt::white);
      Paint(part, 0, 0, 0, &regions[k]);
      int differ = 0;
      for (const QRect& r : regions[k])
        for (int y = r.top(); y <= r.bottom(); ++y)
          for (int x = r.left(); x <= r.right(); ++x) differ += part.pixel(x, y) != all.pixel(x, y);
      EXPECT_EQ(differ, 0) << "region " << k << " on " << threads << " threads";
    }
    PaintOps::SetMostBands(0);
  }
}

// Long curves of many short pieces (conics and Bézier curves as drawn),
// some winding round more than once, pens of every size, square or not,
// crossing a strip of rows that a scroll brings into view: painted within
// the strip alone, the strip's pixels are those of a painting of
// everything, for strips of one row to many, at the picture's top and
// bottom and across bands.
TEST(BandFill, LongCurvesCrossingAStripKeepTheirPixelsThere) {
  auto scene = [](Graphics& g) {
    std::mt19937 random(5);
    auto r = [&](int n) { return int(random() % unsigned(n)); };
    for (int i = 0; i < 160; ++i) {
      g.ForeColor = QColor::fromHsv(r(360), 200, 50 + r(200), i % 3 ? 255 : 120 + r(100));
      g.PenWidth = 1 + r(4);
      g.PenHeight = i % 5 ? g.PenWidth : 1 + r(4);
      std::vector<QPoint> chain;
      const double cx = r(kW + 200) - 100, cy = r(kH + 200) - 100, rx = 30 + r(600), ry = 30 + r(600);
      const int n = 40 + r(400);
      const double turn = (i % 4 ? 1.0 : 2.7) * 6.283185307179586;
      for (int k = 0; k <= n; ++k) {
        const double t = turn * k / n;
        chain.emplace_back(int(std::lround(cx + rx * std::cos(t))), int(std::lround(cy + ry * std::sin(t) * (i % 4 ? 1 : double(k) / n))));
      }
      g.DrawPolyline(chain);
    }
  };
  QImage all = Picture();
  {
    Graphics g(&all);
    g.Defer();
    scene(g);
    g.Undefer();
  }
  const std::vector<QRect> strips = {QRect(0, 0, kW, 1),  QRect(0, 0, kW, 46),    QRect(0, 137, kW, 16),
                                     QRect(0, 250, kW, 3), QRect(0, kH - 46, kW, 46), QRect(0, kH - 1, kW, 1),
                                     QRect(0, 60, kW, 300)};
  for (int threads : {1, 4}) {
    PaintOps::SetMostBands(threads);
    for (const QRect& strip : strips) {
      QImage part = Picture();
      {
        Graphics g(&part);
        g.Defer();
        g.SetCull(QRegion(strip));
        scene(g);
        g.Undefer();
      }
      int differ = 0;
      for (int y = strip.top(); y <= strip.bottom(); ++y)
        for (int x = strip.left(); x <= strip.right(); ++x) differ += part.pixel(x, y) != all.pixel(x, y);
      EXPECT_EQ(differ, 0) << "rows " << strip.top() << " to " << strip.bottom() << " on " << threads << " threads";
    }
    PaintOps::SetMostBands(0);
  }
}

// A polygon at either end of the integers (a hostile document's
// coordinates), narrow enough to be filled on a picture of its own width:
// nothing of it lies on the picture, and working out its columns must not
// overflow (the sanitizer build stops on it).
TEST(BandFill, APolygonAtTheEndsOfTheIntegersPaintsNothing) {
  constexpr int kMax = 2147483647, kMin = -kMax - 1;
  const std::vector<std::vector<int>> polygons = {
      {kMax - 600, 10, kMax, 10, kMax, 200},
      {kMin, 10, kMin + 600, 10, kMin + 600, 200},
      {kMax - 600, kMax - 600, kMax, kMax - 600, kMax, kMax}};
  for (size_t k = 0; k < polygons.size(); ++k) {
    QImage img = Picture();
    {
      Graphics g(&img);
      g.Defer();
      g.ForeColor = Qt::black;
      g.FillPolygon(polygons[k]);
      g.Undefer();
    }
    EXPECT_EQ(img, Picture()) << "polygon " << k;
  }
}

// The band filler against Qt's own rasterizer, polygon by polygon on a band
// of its own: the thin slanted runs of a pen, a wide figure, a star by
// either rule (its middle left out by the even-odd one), polygons reaching
// far beyond the picture's left and right edges and beyond the band's rows,
// a translucent colour, on both 32-bit layouts and two device pixels to a
// pixel. Both sum each pixel's covered area, on grids a little apart: every
// pixel within a few levels, and no band of pixels shifted or left out.
TEST(BandFill, FillsWhatQtsRasterizerFills) {
  struct Case {
    const char* what;
    std::vector<QPointF> polygon;
    bool oddEven;
    QRgb colour;
  };
  std::vector<QPointF> star, beyond;
  for (int k = 0; k < 5; ++k) {
    const double a = -1.5707963 + k * 2 * 2.5132741;
    star.emplace_back(150 + 45 * std::cos(a), 48 + 45 * std::sin(a));
  }
  const std::vector<Case> cases = {
      {"a pen's slanted run", {{10, 5}, {11, 5}, {290, 80}, {290, 81}, {289, 81}, {10, 6}}, false, 0xff000000},
      {"a steep run of a thick pen", {{100, -20}, {104, -20}, {130, 120}, {130, 124}, {126, 124}, {100, -16}}, false, 0xff203040},
      {"a figure", {{20.25, 10.5}, {280.75, 30.125}, {240.5, 90.875}, {60.375, 70.625}, {5.5, 50.25}}, true, 0xff3366cc},
      {"a star by the winding rule", star, false, 0xff000000},
      {"a star by the even-odd rule", star, true, 0xff000000},
      {"far beyond the left edge", {{-5000000, 10}, {40.5, 20}, {35.25, 70}, {-3000, 88}}, true, 0xff000000},
      {"far beyond the right edge", {{250.5, 3}, {7000000, 40}, {260.75, 90}}, false, 0xff008000},
      {"across the band's rows", {{30, -50}, {60.5, -50}, {90.25, 200}, {59.75, 200}}, true, 0xff800000},
      {"a translucent colour", {{20, 20}, {200.5, 25.25}, {180.25, 75.5}, {40.75, 60}}, false, 0x80ff8000},
  };
  for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32})
    for (int scale : {1, 2})
      for (const Case& c : cases) {
        QImage ours(300 * scale, 96 * scale, format), qts(300 * scale, 96 * scale, format);
        ours.setDevicePixelRatio(scale);
        qts.setDevicePixelRatio(scale);
        ours.fill(QColor(250, 245, 240));
        qts.fill(QColor(250, 245, 240));
        {
          BandFill fill(ours, 0, scale);
          fill.Fill(c.polygon.data(), static_cast<int>(c.polygon.size()), c.oddEven, c.colour);
        }
        {
          QPainter p(&qts);
          p.setRenderHint(QPainter::Antialiasing);
          p.setPen(Qt::NoPen);
          p.setBrush(QColor::fromRgba(c.colour));
          p.drawPolygon(c.polygon.data(), static_cast<int>(c.polygon.size()), c.oddEven ? Qt::OddEvenFill : Qt::WindingFill);
        }
        int most = 0;
        int64_t sum = 0;
        for (int y = 0; y < ours.height(); ++y)
          for (int x = 0; x < ours.width(); ++x) {
            const QRgb a = ours.pixel(x, y), b = qts.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            most = std::max(most, d);
            sum += d;
          }
        SCOPED_TRACE(std::string(c.what) + ", scale " + std::to_string(scale) + ", format " + std::to_string(format));
        EXPECT_LE(most, 8);
        EXPECT_LT(double(sum) / double(ours.width() * ours.height()), 0.25);
      }
}
