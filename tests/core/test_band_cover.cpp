// A band painted whole passes over what later opaque fills hide there. The
// pixels must be those of a painting of everything, on every picture the
// bands paint (polygons filled by the band filler or by Qt), and what counts as
// covered must be painted in the fill's very colour by either rasterizer.
#include "platform/BandCover.h"
#include "platform/FigureShape.h"
#include "platform/Graphics.h"
#include "platform/PaintOps.h"
#include "platform/PaintScratch.h"
#include "platform/StringShape.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <cmath>
#include <future>
#include <random>
#include <thread>
#include <tuple>
#include <vector>
#include <gtest/gtest.h>

namespace {
constexpr int kW = 640, kH = 480;

int Differing(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

// Strokes of pens 1 to 4, labels (plain and turned), point marks, pictures
// and translucent fills, with opaque filled figures and polygons laid over
// them here and there: some hidden whole, some in part, some only in a
// band or two, edges at fractional positions.
void Scene(Graphics& g, int count) {
  std::mt19937 random(7);
  auto r = [&](int n) { return int(random() % unsigned(n)); };
  QImage stamp(9, 7, QImage::Format_ARGB32_Premultiplied);
  stamp.fill(QColor(20, 120, 40, 200));
  for (int i = 0; i < count; ++i) {
    const int alpha = i % 7 == 0 ? 120 : 255;
    g.ForeColor = QColor::fromHsv(r(360), 180, 60 + r(190), alpha);
    g.PenWidth = g.PenHeight = 1 + r(4);
    const int x = r(kW + 80) - 40, y = r(kH + 80) - 40;
    switch (i % 9) {
      case 0: g.DrawLine(x, y, x + r(300) - 150, y + r(300) - 150); break;
      case 1: {
        std::vector<QPoint> chain;
        const int radius = 10 + r(200);
        for (int k = 0; k <= 40; ++k)
          chain.emplace_back(x + int(radius * std::cos(k * 0.12)), y + int(radius * std::sin(k * 0.12)));
        g.DrawPolyline(chain);
        break;
      }
      case 2: g.DrawString("Label", x, y); break;
      case 3: g.FillOval(x, y, 4 + r(8), 4 + r(8)); break;
      case 4: {
        StringShape label;
        label.Text = "turned";
        label.TextSize = 12 + r(18);
        label.Rotation = r(628) / 100.0;
        label.FillColor = g.ForeColor;
        g.DrawObject(label, x, y);
        break;
      }
      case 5: g.DrawPicture(stamp, x, y); break;
      case 6: {
        // A filled figure with its border, as a closed element draws it.
        FigureShape f;
        const int n = 3 + r(5), size = 20 + r(160);
        std::vector<QPointF> corners;
        for (int k = 0; k < n; ++k)
          corners.emplace_back(x + size * std::cos(6.283 * k / n + r(10) / 10.0),
                               y + size * 0.8 * std::sin(6.283 * k / n));
        for (int k = 0; k < n; ++k) {
          const QPointF a = corners[size_t(k)], b = corners[size_t((k + 1) % n)];
          f.AddLine(float(a.x()), float(a.y()), float(b.x()), float(b.y()));
        }
        f.FillColor = QColor::fromHsv(r(360), 200, 200, alpha);
        f.BorderColor = QColor::fromHsv(r(360), 200, 100);
        f.BorderWidth = 1 + r(3);
        g.DrawObject(f, 0, 0);
        break;
      }
      case 7: {
        const int w = 30 + r(250), h = 30 + r(250);
        g.FillPolygon({x, y, x + w, y + r(40), x + w - r(30), y + h, x + r(20), y + h - r(50)});
        break;
      }
      default: g.FillRect(x, y, 10 + r(120), 10 + r(120)); break;
    }
  }
}

QImage Painted(QImage::Format format, int scale, int threads, bool culling, int origin = 0) {
  QImage img(kW * scale, kH * scale, format);
  img.setDevicePixelRatio(scale);
  img.fill(Qt::white);
  PaintOps::SetMostBands(threads);
  PaintOps::SetCulling(culling);
  {
    Graphics g(&img);
    g.SetBandOrigin(origin);
    g.Defer();
    Scene(g, 700);
    g.Undefer();
  }
  PaintOps::SetCulling(true);
  PaintOps::SetMostBands(0);
  return img;
}
}  // namespace

// Polygons filled through the band filler (the premultiplied and opaque pictures) and
// through Qt (the others), at one and two device pixels to a pixel, on one
// thread and on several, the bands laid from another row: culling passes
// over many primitives and changes no pixel.
TEST(BandCulling, PaintingWithCullingGivesThePixelsOfEverything) {
  for (const auto& [format, scale, threads, origin] : std::vector<std::tuple<QImage::Format, int, int, int>>{
           {QImage::Format_ARGB32_Premultiplied, 1, 4, 0},
           {QImage::Format_ARGB32_Premultiplied, 1, 1, 37},
           {QImage::Format_RGB32, 1, 4, 0},
           {QImage::Format_ARGB32, 1, 4, 0},
           {QImage::Format_ARGB32_Premultiplied, 2, 4, 11}}) {
    const QImage everything = Painted(format, scale, threads, false, origin);
    const int64_t before = PaintOps::PassedOver();
    const QImage culled = Painted(format, scale, threads, true, origin);
    EXPECT_GT(PaintOps::PassedOver(), before + 100) << "format " << format << " scale " << scale;
    EXPECT_EQ(Differing(everything, culled), 0) << "format " << format << " scale " << scale;
  }
}

// What the cover counts as covered comes out in the fill's colour by
// either rasterizer, antialiased or not, whatever the rule and however the
// polygon turns, crosses itself or lies on fractions of pixels; and fills
// of some size cover something.
TEST(BandCulling, WhatACoverHoldsIsPaintedWhole) {
  std::mt19937 random(3);
  auto coordinate = [&](int n) { return double(random() % unsigned(n * 8)) / 8.0; };
  int covered = 0;
  auto check = [&](const QImage& img, const BandCover& cover, int top, int k) {
    for (int y = top; y < top + 96 && y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (cover.Covers(QRect(x, y, 1, 1))) {
          ++covered;
          EXPECT_EQ(img.pixel(x, y), qRgb(255, 255, 255)) << "polygon " << k << " at " << x << "," << y;
        }
  };
  for (int k = 0; k < 120; ++k) {
    const int n = 3 + int(random() % 9);
    const bool oddEven = k % 2 == 0;
    const int top = int(random() % 40);
    for (const bool antialias : {true, false}) {
      // Qt's rasterizer, on fractions of pixels, by either rule.
      QPolygonF polygon;
      for (int i = 0; i < n; ++i) polygon << QPointF(coordinate(300) - 20, coordinate(120) - 12);
      BandCover cover;
      cover.Reset(top, top + 96);
      cover.AddPolygon(polygon.constData(), int(polygon.size()), oddEven);
      QImage img(280, 136, QImage::Format_ARGB32_Premultiplied);
      img.fill(Qt::black);
      {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, antialias);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(polygon, oddEven ? Qt::OddEvenFill : Qt::WindingFill);
      }
      check(img, cover, top, k);
      // The band painter's own fill (the band filler on these pictures) of a
      // polygon of the drawing, whose points lie on pixel middles.
      std::vector<int> xy;
      QPolygonF middles;
      for (int i = 0; i < n; ++i) {
        xy.push_back(int(random() % 300) - 20);
        xy.push_back(int(random() % 140) - 12);
        middles << QPointF(xy[xy.size() - 2] + 0.5, xy.back() + 0.5);
      }
      BandCover own;
      own.Reset(top, top + 96);
      own.AddPolygon(middles.constData(), int(middles.size()), true);
      img.fill(Qt::black);
      {
        Graphics g(&img);
        g.AntiAlias = antialias;
        g.ForeColor = Qt::white;
        g.Defer();
        g.FillPolygon(xy);
        g.Undefer();
      }
      check(img, own, top, k);
    }
  }
  EXPECT_GT(covered, 10000);
}

// A polygon whose bottom is a zigzag of thousands of teeth, as the coast of
// a map or the ring of a many-pointed star: the rows the teeth cross are
// too dense to cover anything, the rows of its interior above them are
// covered still, whole, and a later polygon over the dense rows covers them.
TEST(BandCulling, RowsThatThousandsOfEdgesCrossCoverNothingAndTheRestIsCovered) {
  QPolygonF coast;
  coast << QPointF(20.25, 10.25) << QPointF(260.25, 10.25);
  const int teeth = 3000;
  for (int i = 0; i <= 2 * teeth; ++i)
    coast << QPointF(260.25 - 240.0 * i / (2 * teeth), i % 2 == 0 ? 100.25 : 110.75);
  BandCover cover;
  cover.Reset(0, 96 + 40);
  cover.AddPolygon(coast.constData(), int(coast.size()), false);
  QImage img(280, 136, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::black);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(coast, Qt::WindingFill);
  }
  int covered = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (cover.Covers(QRect(x, y, 1, 1))) {
        ++covered;
        ASSERT_EQ(img.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
        ASSERT_LT(y, 100) << x << "," << y;
      }
  EXPECT_TRUE(cover.Covers(QRect(30, 20, 220, 70)));
  EXPECT_GT(covered, 200 * 80);
  // The same scratch, a plain rectangle over the rows that were dense.
  const QPolygonF over = QPolygonF() << QPointF(40.25, 95.25) << QPointF(200.25, 95.25) << QPointF(200.25, 120.25)
                                     << QPointF(40.25, 120.25);
  cover.AddPolygon(over.constData(), int(over.size()), false);
  EXPECT_TRUE(cover.Covers(QRect(50, 100, 140, 15)));
}

// The cover a painting gathers (what its opaque fills cover whole within the
// region it is held to) holds pixels that come out the same whatever lay
// below: on black, on white, and laid over either from a painting on
// nothing. Handed to the pool in parts or painted at the end, on one
// thread or several.
TEST(BandCulling, TheGatheredCoverIsPaintedTheSameOnAnyGround) {
  const QRegion held = QRegion(QRect(30, 20, 400, 300)) + QRegion(QRect(380, 250, 240, 200));
  for (const int threads : {1, 4}) {
    PaintOps::SetMostBands(threads);
    QRegion gathered[3];
    QImage painted[3];
    const QColor grounds[3] = {Qt::black, Qt::white, Qt::transparent};
    for (int k = 0; k < 3; ++k) {
      painted[k] = QImage(kW, kH, QImage::Format_ARGB32_Premultiplied);
      painted[k].fill(grounds[k]);
      Graphics g(&painted[k]);
      g.GatherCover(&gathered[k]);
      g.SetCull(held);
      g.Defer();
      Scene(g, 700);
      g.Undefer();
    }
    PaintOps::SetMostBands(0);
    EXPECT_EQ(gathered[0], gathered[1]);
    EXPECT_EQ(gathered[0], gathered[2]);
    EXPECT_TRUE((gathered[0] - held).isEmpty()) << "threads " << threads;
    int64_t count = 0;
    for (const QRect& r : gathered[0])
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
          ++count;
          const QRgb onBlack = painted[0].pixel(x, y), onWhite = painted[1].pixel(x, y);
          const QRgb onNothing = painted[2].pixel(x, y);
          ASSERT_EQ(onBlack, onWhite) << x << ", " << y << " threads " << threads;
          ASSERT_EQ(qAlpha(onNothing), 255) << x << ", " << y;
          ASSERT_EQ(onNothing, onBlack) << x << ", " << y;
        }
    EXPECT_GT(count, 5000) << "threads " << threads;
  }
}

// Rectangles of cover join, and a rectangle is covered only when every one
// of its pixels in the band's rows is.
TEST(BandCulling, CoverOfRectanglesJoinsAndIsExact) {
  BandCover cover;
  cover.Reset(100, 196);
  EXPECT_FALSE(cover.Covers(QRect(0, 120, 1, 1)));
  cover.AddRect(QRect(10, 90, 50, 40));   // rows 100..129 in the band
  cover.AddRect(QRect(60, 110, 30, 10));  // touches the first on its right
  EXPECT_TRUE(cover.Covers(QRect(10, 100, 50, 30)));
  EXPECT_TRUE(cover.Covers(QRect(20, 110, 70, 10)));
  EXPECT_FALSE(cover.Covers(QRect(20, 110, 71, 10)));
  EXPECT_FALSE(cover.Covers(QRect(20, 109, 70, 10)));
  EXPECT_FALSE(cover.Covers(QRect(9, 100, 5, 5)));
  // Rows beyond the band are none of its business; a rectangle outside it
  // is not covered.
  EXPECT_TRUE(cover.Covers(QRect(10, 50, 50, 80)));
  EXPECT_FALSE(cover.Covers(QRect(10, 0, 50, 50)));
  cover.Reset(100, 196);
  EXPECT_TRUE(cover.Empty());
  EXPECT_FALSE(cover.Covers(QRect(10, 100, 5, 5)));
}

// A long painting is handed to the pool in parts as it is kept, each part
// painted while the next is kept: however it is cut, what the culling
// passes over in one part and paints in another gives the same pixels.
TEST(BandCulling, APaintingCutIntoPartsGivesThePixelsOfOnePart) {
  const size_t parts = Graphics::PartBytes;
  for (const auto& [format, scale] : std::vector<std::tuple<QImage::Format, int>>{
           {QImage::Format_ARGB32_Premultiplied, 1}, {QImage::Format_ARGB32_Premultiplied, 2}}) {
    Graphics::PartBytes = parts;
    const QImage whole = Painted(format, scale, 4, true, 11);
    for (const size_t bytes : {size_t{4} << 10, size_t{16} << 10, size_t{40} << 10}) {
      Graphics::PartBytes = bytes;
      const int64_t handed = Graphics::PartsHandedOver;
      const QImage cut = Painted(format, scale, 4, true, 11);
      EXPECT_GT(Graphics::PartsHandedOver, handed) << bytes;
      EXPECT_EQ(Differing(whole, cut), 0) << "scale " << scale << ", parts of " << bytes << " bytes";
    }
  }
  Graphics::PartBytes = parts;
}

// The scratch each painting thread keeps from band to band is freed at
// once by a release (every thread's, counted to the byte), and the next
// painting takes it afresh and gives the very same pixels: on the band
// filler's pictures and Qt's, one and two device pixels to a pixel, bands laid
// from another row.
TEST(PaintScratchRelease, FreesEveryThreadsScratchAndTheNextPaintingGivesTheSamePixels) {
  for (const auto& [format, scale, origin] : std::vector<std::tuple<QImage::Format, int, int>>{
           {QImage::Format_ARGB32_Premultiplied, 1, 0},
           {QImage::Format_ARGB32, 1, 0},
           {QImage::Format_ARGB32_Premultiplied, 2, 11}}) {
    SCOPED_TRACE(testing::Message() << "format " << format << " scale " << scale);
    const QImage before = Painted(format, scale, 4, true, origin);
    const size_t held = PaintScratch::HeldBytes();
    // At least one band's own picture, or a polygon filler's pixels.
    EXPECT_GT(held, size_t{64} << 10);
    EXPECT_EQ(PaintScratch::Release(), held);
    EXPECT_EQ(PaintScratch::HeldBytes(), size_t{0});
    EXPECT_EQ(PaintScratch::Release(), size_t{0});
    const QImage after = Painted(format, scale, 4, true, origin);
    EXPECT_EQ(Differing(before, after), 0);
    EXPECT_GT(PaintScratch::HeldBytes(), size_t{0}) << "the painting took its scratch again";
  }
}

// A release finds a painting under way on another thread and frees
// nothing; once it ended, a release frees.
TEST(PaintScratchRelease, LeavesTheScratchWhileAPaintingRuns) {
  Painted(QImage::Format_ARGB32_Premultiplied, 1, 4, true);
  ASSERT_GT(PaintScratch::HeldBytes(), size_t{0});
  std::promise<void> begun, end;
  std::thread painter([&] {
    const PaintScratch::Painting painting;
    begun.set_value();
    end.get_future().wait();
  });
  begun.get_future().wait();
  EXPECT_EQ(PaintScratch::Release(), size_t{0});
  end.set_value();
  painter.join();
  EXPECT_GT(PaintScratch::Release(), size_t{0});
  EXPECT_EQ(PaintScratch::HeldBytes(), size_t{0});
}
