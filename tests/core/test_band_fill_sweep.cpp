// The band filler sweeps a fill's rows by runs (only the columns its edges
// touched read, the untouched runs blended as one span, the pixels ahead
// asked for early): every pixel must be the one the plain sweep, cell by
// cell, gives. A table of shapes that such a sweep could get wrong, filled
// both ways over a picture of mixed translucent pixels and compared.
#include "platform/BandFill.h"

#include <QImage>
#include <QPointF>
#include <cmath>
#include <random>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {
struct SweepShape {
  const char* name;
  std::vector<QPointF> points;
  bool oddEven;
};

std::vector<QPointF> SweepRegular(QPointF centre, double radius, int corners, int step, double turn = 0) {
  std::vector<QPointF> out;
  for (int k = 0; k < corners; ++k) {
    const double a = turn + 2 * M_PI * k * step / corners;
    out.emplace_back(centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a));
  }
  return out;
}

// A pen's hull from a to b, `width` across.
std::vector<QPointF> SweepHull(QPointF a, QPointF b, double width) {
  const double dx = b.x() - a.x(), dy = b.y() - a.y(), len = std::hypot(dx, dy);
  const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
  return {{a.x() + nx, a.y() + ny}, {b.x() + nx, b.y() + ny}, {b.x() - nx, b.y() - ny}, {a.x() - nx, a.y() - ny}};
}

// A comb: teeth `gap` apart along a bar, so that rows hold runs of cells no
// edge touched between cells that edges did, within one block of columns.
std::vector<QPointF> SweepComb(double left, double top, int teeth, double gap, double tooth, double length) {
  std::vector<QPointF> out{{left, top}};
  for (int k = 0; k < teeth; ++k) {
    const double x = left + k * gap;
    out.emplace_back(x, top + length);
    out.emplace_back(x + tooth, top + length + 0.3);
    out.emplace_back(x + tooth, top + 2);
    out.emplace_back(x + gap, top + 2);
  }
  out.emplace_back(left + teeth * gap, top);
  return out;
}

std::vector<SweepShape> SweepShapes() {
  std::vector<SweepShape> shapes;
  shapes.push_back({"sliver along a diagonal", SweepHull({3.2, 90.1}, {290.7, 207.3}, 0.04), false});
  shapes.push_back({"hair-thin near level line across the width", SweepHull({-40.5, 140.2}, {700.3, 151.9}, 0.3), false});
  shapes.push_back({"thin upright line across the band's top and bottom", SweepHull({77.3, 20.4}, {79.1, 260.8}, 1.3), false});
  shapes.push_back({"pen line from left of the picture", SweepHull({-300.2, 100.6}, {120.9, 188.1}, 2.2), false});
  shapes.push_back({"pen line off the right edge", SweepHull({250.4, 99.3}, {999.8, 180.2}, 1.7), false});
  shapes.push_back({"star by the even-odd rule", SweepRegular({150.3, 144.6}, 80.2, 5, 2, 0.1), true});
  shapes.push_back({"star by the winding rule", SweepRegular({150.3, 144.6}, 80.2, 5, 2, 0.1), false});
  shapes.push_back({"star of many points wound twice", SweepRegular({160.7, 130.2}, 140.9, 31, 15, 0.2), false});
  shapes.push_back({"many-pointed star even-odd", SweepRegular({160.7, 130.2}, 140.9, 31, 15, 0.2), true});
  shapes.push_back({"comb of narrow teeth", SweepComb(10.25, 100.5, 40, 7.0, 1.6, 60.3), false});
  shapes.push_back({"comb of teeth a pixel apart", SweepComb(20.6, 120.1, 90, 3.1, 1.05, 50.7), true});
  shapes.push_back({"a pixel's speck", {{40.2, 130.3}, {40.9, 130.35}, {40.6, 130.8}}, false});
  shapes.push_back({"wide box on whole pixels", {{-5, 97}, {400, 97}, {400, 191}, {-5, 191}}, false});
  shapes.push_back({"box above and below the band", {{12.5, -50.5}, {260.5, -50.5}, {260.5, 400.5}, {12.5, 400.5}}, true});
  std::vector<QPointF> ring = SweepRegular({200.4, 150.1}, 90.3, 96, 1);
  const std::vector<QPointF> inner = SweepRegular({200.4, 150.1}, 88.9, 96, 1);
  ring.push_back(ring.front());
  for (auto it = inner.rbegin(); it != inner.rend(); ++it) ring.push_back(*it);
  ring.push_back(inner.back());
  shapes.push_back({"circle's stroke as a ring", ring, false});
  return shapes;
}

// Mixed pixels, premultiplied: opaque, translucent and clear.
QImage SweepBackdrop(int width, int height) {
  QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
  std::mt19937 random(3);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int a = (x / 7 + y / 5) % 3 == 0 ? 255 : static_cast<int>(random() % 256);
      line[x] = qPremultiply(qRgba(static_cast<int>(random() % 256), static_cast<int>(random() % 256),
                                   static_cast<int>(random() % 256), a));
    }
  }
  return img;
}

struct SweepHold {
  const char* name;
  int fromRow, toRow, fromColumn, toColumn;  // picture coordinates; -1: not held
};

QImage SweepFilled(const SweepShape& shape, QRgb colour, int scale, const SweepHold& hold, bool plain) {
  // Band 1 of a picture of 96-row bands: rows [96, 192) of the picture.
  constexpr int kTop = 96;
  QImage band = SweepBackdrop(300 * scale, 96 * scale);
  BandFill::SetPlainSweep(plain);
  {
    BandFill fill(band, kTop, scale);
    if (hold.fromRow >= 0) fill.HoldToRows(hold.fromRow, hold.toRow);
    if (hold.fromColumn >= 0) fill.HoldToColumns(hold.fromColumn, hold.toColumn);
    // Filled twice over, the second time moved by a few pixels: the cells
    // the first left must be clear for the next.
    fill.Fill(shape.points.data(), static_cast<int>(shape.points.size()), shape.oddEven, colour);
    std::vector<QPointF> moved = shape.points;
    for (QPointF& q : moved) q += QPointF(3, -2);
    fill.Fill(moved.data(), static_cast<int>(moved.size()), shape.oddEven, colour);
  }
  BandFill::SetPlainSweep(false);
  return band;
}
}  // namespace

TEST(BandFillSweep, RunsGiveThePixelsOfTheCellByCellSweep) {
  const QRgb colours[] = {qRgba(20, 60, 200, 255), qRgba(200, 30, 10, 128), qRgba(0, 0, 0, 254), qRgba(250, 250, 0, 3)};
  const SweepHold holds[] = {{"whole band", -1, -1, -1, -1},
                             {"held to columns", -1, -1, 37, 211},
                             {"held to rows", 101, 150, -1, -1},
                             {"held to a box", 130, 170, 60, 61}};
  for (const SweepShape& shape : SweepShapes())
    for (QRgb colour : colours)
      for (int scale : {1, 2})
        for (const SweepHold& hold : holds) {
          const QImage plain = SweepFilled(shape, colour, scale, hold, true);
          const QImage quick = SweepFilled(shape, colour, scale, hold, false);
          int differ = 0;
          for (int y = 0; y < plain.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(plain.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(quick.constScanLine(y));
            for (int x = 0; x < plain.width(); ++x) differ += a[x] != b[x];
          }
          EXPECT_EQ(differ, 0) << shape.name << ", colour " << std::hex << colour << std::dec << ", scale " << scale
                               << ", " << hold.name;
        }
  // The plain sweep and the quick one both fill something: the comparison
  // is not of two untouched pictures.
  const SweepShape star = SweepShapes()[5];
  EXPECT_NE(SweepFilled(star, colours[0], 1, holds[0], false), SweepBackdrop(300, 96));
}
