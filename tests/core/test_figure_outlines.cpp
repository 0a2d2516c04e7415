// A filled figure kept for painting in bands is outlined by the thread that
// paints it first, not by the one that keeps it: its pixels must be those
// of a figure outlined at once, in a painting of everything and in one held
// to a few rows or columns (a repair, a scroll's strip), culled or not, on
// one thread or several, and whichever rasterizer fills its polygons.
#include "platform/FigureShape.h"
#include "platform/Graphics.h"
#include "platform/PaintOps.h"

#include <QImage>
#include <QRegion>
#include <cmath>
#include <random>
#include <tuple>
#include <vector>
#include <gtest/gtest.h>

namespace {
constexpr int kW = 700, kH = 500;

// The same figure, outlined as it is kept.
class OutlinedAtOnce : public FigureShape {
public:
  bool OutlinesLater() const override { return false; }
};

int Differing(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

// Strokes under, between and over filled figures (opaque ones that hide
// what lies below, translucent ones, some reaching past the picture's
// sides, some crossing themselves), at fractional positions.
template <typename Figure>
void Scene(Graphics& g) {
  std::mt19937 random(11);
  auto r = [&](int n) { return int(random() % unsigned(n)); };
  for (int i = 0; i < 400; ++i) {
    g.ForeColor = QColor::fromHsv(r(360), 180, 60 + r(190));
    g.PenWidth = g.PenHeight = 1 + r(4);
    const int x = r(kW + 200) - 100, y = r(kH + 200) - 100;
    if (i % 3 != 0) {
      g.DrawLine(x, y, x + r(400) - 200, y + r(400) - 200);
      continue;
    }
    Figure f;
    const int n = 3 + r(9), size = 20 + r(260);
    std::vector<QPointF> corners;
    for (int k = 0; k < n; ++k)
      corners.emplace_back(x + size * std::cos(6.283 * k / n + r(10) / 7.0) + r(8) / 8.0,
                           y + size * 0.7 * std::sin(6.283 * (i % 2 ? 2 : 1) * k / n) + r(8) / 8.0);
    for (int k = 0; k < n; ++k) {
      const QPointF a = corners[size_t(k)], b = corners[size_t((k + 1) % n)];
      f.AddLine(float(a.x()), float(a.y()), float(b.x()), float(b.y()));
    }
    f.FillColor = QColor::fromHsv(r(360), 200, 200, i % 7 == 0 ? 110 : 255);
    f.BorderColor = QColor::fromHsv(r(360), 200, 100);
    f.BorderWidth = 1 + r(3);
    f.Border = i % 5 == 0 ? 0 : 100;
    g.DrawObject(f, 0, 0);
  }
}

template <typename Figure>
QImage Painted(QImage::Format format, int threads, bool culling, const QRegion& only) {
  QImage img(kW, kH, format);
  img.fill(Qt::white);
  PaintOps::SetMostBands(threads);
  PaintOps::SetCulling(culling);
  {
    Graphics g(&img);
    g.SetBandOrigin(29);
    g.Defer();
    if (!only.isEmpty()) g.SetCull(only);
    Scene<Figure>(g);
    g.Undefer();
  }
  PaintOps::SetCulling(true);
  PaintOps::SetMostBands(0);
  return img;
}
}  // namespace

TEST(FigureOutlines, OutlinedByThePainterGivesThePixelsOfOutlinedAtOnce) {
  const QRegion everything;
  const QRegion rows(0, 200, kW, 37), columns(kW - 45, 0, 45, kH);
  for (const auto& [format, threads, culling, only, what] :
       std::vector<std::tuple<QImage::Format, int, bool, QRegion, const char*>>{
           {QImage::Format_ARGB32_Premultiplied, 4, true, everything, "everything, culled"},
           {QImage::Format_ARGB32_Premultiplied, 4, false, everything, "everything"},
           {QImage::Format_ARGB32_Premultiplied, 1, true, everything, "everything, one thread"},
           {QImage::Format_RGB32, 4, true, rows, "a strip of rows"},
           {QImage::Format_RGB32, 3, true, columns, "a strip of columns"},
           {QImage::Format_ARGB32, 4, true, everything, "filled by Qt"},
           {QImage::Format_ARGB32, 2, true, rows, "a strip of rows filled by Qt"}}) {
    const QImage atOnce = Painted<OutlinedAtOnce>(format, threads, culling, only);
    const QImage later = Painted<FigureShape>(format, threads, culling, only);
    EXPECT_EQ(Differing(atOnce, later), 0) << what;
    // Something was painted where the painting was held.
    QImage blank(kW, kH, format);
    blank.fill(Qt::white);
    EXPECT_GT(Differing(later, blank), only.isEmpty() ? 50000 : 3000) << what;
  }
}
