// A filled figure kept for painting in bands is outlined by the thread that
// paints it first, not by the one that keeps it, and its outlines are kept
// for the next painting: its pixels must be those
// of a figure outlined at once, in a painting of everything and in one held
// to a few rows or columns (a repair, a scroll's strip), culled or not, on
// one thread or several, and whichever rasterizer fills its polygons.
#include "platform/FigureShape.h"
#include "platform/Graphics.h"
#include "platform/OutlineCache.h"
#include "platform/PaintOps.h"

#include <QImage>
#include <QLineF>
#include <QTransform>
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

namespace {
// The pixels of `a` and `b` that differ within `region`.
int DifferingIn(const QImage& a, const QImage& b, const QRegion& region) {
  int n = 0;
  for (const QRect& r : region)
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}
}  // namespace

// A strip painted for a repair or a scroll passes over what later opaque
// fills hide within it: its pixels are those of the strip painted with
// everything, whichever way the strip lies and whichever rasterizer fills.
TEST(FigureOutlines, AStripPassesOverWhatLaterFillsHideThere) {
  const QRegion rows(0, 200, kW, 48), columns(kW - 45, 0, 45, kH);
  const QRegion corner = QRegion(0, 0, kW, 30) + QRegion(0, 0, 30, kH);
  for (const auto& [format, threads, only, what] : std::vector<std::tuple<QImage::Format, int, QRegion, const char*>>{
           {QImage::Format_RGB32, 3, rows, "rows, three threads"},
           {QImage::Format_RGB32, 1, rows, "rows, one thread"},
           {QImage::Format_RGB32, 3, columns, "columns"},
           {QImage::Format_ARGB32_Premultiplied, 4, corner, "an edge along the top and the left"},
           {QImage::Format_ARGB32, 3, rows, "rows filled by Qt"},
           {QImage::Format_ARGB32, 3, columns, "columns filled by Qt"}}) {
    const QImage all = Painted<FigureShape>(format, threads, false, only);
    const int64_t before = PaintOps::PassedOver();
    const QImage culled = Painted<FigureShape>(format, threads, true, only);
    EXPECT_EQ(DifferingIn(all, culled, only), 0) << what;
    EXPECT_GT(PaintOps::PassedOver(), before) << what << ": nothing was passed over";
  }
}

// The outlines of a figure are kept between paintings: painted again from
// them, or with nothing kept, a figure has the pixels of its first painting.
TEST(FigureOutlines, KeptOutlinesGiveThePixelsOfOutlinesWorkedOutAnew) {
  const size_t budget = OutlineCache::Budget();
  OutlineCache::Forget();
  const int64_t made = OutlineCache::Made();
  const QImage first = Painted<FigureShape>(QImage::Format_RGB32, 3, true, QRegion());
  EXPECT_GT(OutlineCache::Made(), made);
  EXPECT_GT(OutlineCache::KeptBytes(), size_t{0});
  const int64_t foundBefore = OutlineCache::Found();
  const QImage again = Painted<FigureShape>(QImage::Format_RGB32, 3, true, QRegion());
  EXPECT_GT(OutlineCache::Found(), foundBefore) << "the outlines were not kept";
  EXPECT_EQ(Differing(first, again), 0);
  const QImage strip = Painted<FigureShape>(QImage::Format_RGB32, 3, true, QRegion(0, 120, kW, 40));
  EXPECT_EQ(DifferingIn(first, strip, QRegion(0, 120, kW, 40)), 0);
  OutlineCache::SetBudget(0);
  EXPECT_EQ(OutlineCache::KeptBytes(), size_t{0});
  const QImage unkept = Painted<FigureShape>(QImage::Format_RGB32, 3, true, QRegion());
  EXPECT_EQ(OutlineCache::KeptBytes(), size_t{0});
  EXPECT_EQ(Differing(first, unkept), 0);
  OutlineCache::SetBudget(budget);
}

// What the cache keeps is what its budget counts: the points it holds, with
// no spare room left by the outlining, and every block they take.
TEST(FigureOutlines, KeptOutlinesHoldNoSpareRoomAndCountEveryBlock) {
  const size_t budget = OutlineCache::Budget();
  OutlineCache::Forget();
  const auto make = [](int points, int room) {
    return [points, room] {
      OutlineCache::Relative r;
      QPolygonF p;
      p.reserve(room);
      for (int k = 0; k < points; ++k) p << QPointF(k, k % 3);
      r.polygons.reserve(4);
      r.polygons.push_back(p);
      r.oddEven.push_back(false);
      return r;
    };
  };
  const auto kept = OutlineCache::Find({0x5151, 0x7a7a, 3}, make(10, 4000));
  ASSERT_EQ(kept->Count(), size_t{1});
  EXPECT_EQ(kept->Polygon(0), make(10, 10)().polygons[0]);
  EXPECT_EQ(kept->packed.capacity(), size_t{20});
  EXPECT_EQ(kept->polygons.capacity(), size_t{0});
  EXPECT_EQ(OutlineCache::Find({0x5151, 0x7a7a, 3}, make(10, 10)), kept) << "not kept";
  // The points alone are 80 bytes; the blocks round them and add theirs.
  EXPECT_GE(OutlineCache::KeptBytes(), size_t{10 * 2 * sizeof(float) + 4 * sizeof(void*)});
  EXPECT_LT(OutlineCache::KeptBytes(), size_t{1024});
  // A long outline is held in 8 bytes a point, not the 16 of its doubles.
  const auto longOne = OutlineCache::Find({0x6262, 0x8b8b, 3}, make(5000, 5000));
  ASSERT_EQ(longOne->Count(), size_t{1});
  EXPECT_EQ(longOne->Polygon(0).size(), 5000);
  EXPECT_LT(longOne->Bytes(), size_t{5000 * 2 * sizeof(float) + 1024});
  // Held to a budget of a few such figures, it never counts more.
  OutlineCache::SetBudget(4 * OutlineCache::KeptBytes());
  for (uint64_t k = 1; k <= 40; ++k) {
    OutlineCache::Find({k, k * 31, 3}, make(10, 4000));
    EXPECT_LE(OutlineCache::KeptBytes(), OutlineCache::Budget()) << k;
  }
  OutlineCache::SetBudget(budget);
  OutlineCache::Forget();
}

// A figure moved by whole pixels finds the outlines it was given where it
// was, and is painted with them moved as they are.
TEST(FigureOutlines, AFigureMovedByWholePixelsFindsItsOutlines) {
  OutlineCache::Forget();
  auto figure = [](double dx, double dy) {
    FigureShape f;
    const std::vector<QPointF> corners{{10.5, 12}, {180, 40.25}, {150, 170}, {60, 150.75}, {20, 90}};
    for (size_t k = 0; k < corners.size(); ++k) {
      const QPointF a = corners[k] + QPointF(dx, dy), b = corners[(k + 1) % corners.size()] + QPointF(dx, dy);
      f.AddLine(float(a.x()), float(a.y()), float(b.x()), float(b.y()));
    }
    f.Fill = f.Border = 100;
    f.BorderWidth = 2;
    f.FillColor = Qt::yellow;
    f.BorderColor = Qt::blue;
    return f;
  };
  std::vector<Object2D::Outline> here, there;
  ASSERT_TRUE(figure(0, 0).Outlines(QTransform(), here));
  const int64_t found = OutlineCache::Found();
  ASSERT_TRUE(figure(37, -211).Outlines(QTransform(), there));
  EXPECT_EQ(OutlineCache::Found(), found + 1);
  ASSERT_EQ(here.size(), size_t{2});
  ASSERT_EQ(there.size(), here.size());
  for (size_t k = 0; k < here.size(); ++k) {
    ASSERT_EQ(there[k].polygon.size(), here[k].polygon.size());
    EXPECT_EQ(there[k].colour, here[k].colour);
    for (qsizetype i = 0; i < here[k].polygon.size(); ++i)
      EXPECT_NEAR(QLineF(there[k].polygon[i] - QPointF(37, -211), here[k].polygon[i]).length(), 0.0, 1e-9);
  }
  // Another figure does not.
  std::vector<Object2D::Outline> other;
  FigureShape f = figure(0, 0);
  f.BorderWidth = 3;
  ASSERT_TRUE(f.Outlines(QTransform(), other));
  EXPECT_EQ(OutlineCache::Found(), found + 1);
}

// A filled and bordered figure keeps its border's outline alone: its fill's
// polygon is its own corners, made again at each asking, the very points
// it had when kept. A figure filled alone keeps nothing.
TEST(FigureOutlines, AFilledFigureKeepsOnlyItsBordersOutline) {
  auto figure = [](int fill, int border) {
    FigureShape f;
    const std::vector<QPointF> corners{{10.5, 12}, {180, 40.25}, {150, 170}, {60, 150.75}, {20, 90}};
    for (size_t k = 0; k < corners.size(); ++k) {
      const QPointF a = corners[k], b = corners[(k + 1) % corners.size()];
      f.AddLine(float(a.x()), float(a.y()), float(b.x()), float(b.y()));
    }
    f.Fill = fill;
    f.Border = border;
    f.BorderWidth = 2;
    f.FillColor = Qt::yellow;
    f.BorderColor = Qt::blue;
    return f;
  };
  const QTransform view = QTransform::fromScale(1.5, 1.5) * QTransform::fromTranslate(3, -7);
  OutlineCache::Forget();
  std::vector<Object2D::Outline> bordered;
  ASSERT_TRUE(figure(0, 100).Outlines(view, bordered));
  const size_t borderBytes = OutlineCache::KeptBytes();
  EXPECT_GT(borderBytes, size_t{0});
  OutlineCache::Forget();
  std::vector<Object2D::Outline> both, again;
  ASSERT_TRUE(figure(100, 100).Outlines(view, both));
  EXPECT_EQ(OutlineCache::KeptFigures(), size_t{1});
  EXPECT_EQ(OutlineCache::KeptBytes(), borderBytes);
  ASSERT_TRUE(figure(100, 100).Outlines(view, again));
  ASSERT_EQ(both.size(), size_t{2});
  ASSERT_EQ(again.size(), size_t{2});
  EXPECT_EQ(again[0].polygon, both[0].polygon);
  EXPECT_EQ(again[1].polygon, both[1].polygon);
  EXPECT_EQ(both[1].polygon, bordered[0].polygon);
  // The fill is the corners themselves, closed, through the view.
  ASSERT_EQ(both[0].polygon.size(), 6);
  EXPECT_EQ(both[0].polygon[1], view.map(QPointF(180, 40.25)));
  EXPECT_EQ(both[0].polygon.front(), both[0].polygon.back());
  OutlineCache::Forget();
  std::vector<Object2D::Outline> filled;
  ASSERT_TRUE(figure(100, 0).Outlines(view, filled));
  EXPECT_EQ(OutlineCache::KeptFigures(), size_t{0});
  ASSERT_EQ(filled.size(), size_t{1});
  EXPECT_EQ(filled[0].polygon, both[0].polygon);
  OutlineCache::Forget();
}

namespace {
// Large figures of many sides (circles and ellipses, filled, bordered or
// not) and long curves of many chords, each crossing the picture from well
// above to well below: a strip of a few rows meets every one of them, the
// rest of each far outside it.
void LongOutlines(Graphics& g) {
  std::mt19937 random(23);
  auto r = [&](int n) { return int(random() % unsigned(n)); };
  for (int i = 0; i < 120; ++i) {
    g.ForeColor = QColor::fromHsv(r(360), 180, 60 + r(190));
    g.PenWidth = g.PenHeight = 1 + r(4);
    const double cx = r(kW), cy = kH / 2 + r(60) - 30, rx = 40 + r(400), ry = 300 + r(500), turn = r(628) / 100.0;
    const int sides = 60 + r(440);
    auto at = [&](int k) {
      const double t = 6.283185307 * k / sides;
      const double x = rx * std::cos(t), y = ry * std::sin(t);
      return QPointF(cx + x * std::cos(turn) - y * std::sin(turn), cy + x * std::sin(turn) + y * std::cos(turn));
    };
    if (i % 2 == 0) {
      std::vector<QPoint> chain;
      for (int k = 0; k <= sides / (1 + i % 3); ++k) chain.push_back(at(k).toPoint());
      g.DrawPolyline(chain);
      continue;
    }
    FigureShape f;
    for (int k = 0; k < sides; ++k) {
      const QPointF a = at(k), b = at((k + 1) % sides);
      f.AddLine(float(a.x()), float(a.y()), float(b.x()), float(b.y()));
    }
    f.FillColor = QColor::fromHsv(r(360), 200, 200, i % 5 == 1 ? 110 : 255);
    f.BorderColor = QColor::fromHsv(r(360), 200, 100);
    f.BorderWidth = 1 + r(3);
    f.Border = i % 3 == 0 ? 0 : 100;
    g.DrawObject(f, 0, 0);
  }
}

QImage PaintedLong(QImage::Format format, int threads, const QRegion& only) {
  QImage img(kW, kH, format);
  img.fill(Qt::white);
  PaintOps::SetMostBands(threads);
  {
    Graphics g(&img);
    g.SetBandOrigin(29);
    g.Defer();
    if (!only.isEmpty()) g.SetCull(only);
    LongOutlines(g);
    g.Undefer();
  }
  PaintOps::SetMostBands(0);
  return img;
}

// Small figures and strokes under a few large opaque figures that cover the
// picture between them, and strokes and small figures over those: a drawing
// of stacked fills, where most of what lies below is hidden.
void Stacked(Graphics& g) {
  std::mt19937 random(5);
  auto r = [&](int n) { return int(random() % unsigned(n)); };
  auto figure = [&](std::vector<QPointF> corners, QColor fill) {
    FigureShape f;
    for (size_t k = 0; k < corners.size(); ++k) {
      const QPointF a = corners[k], b = corners[(k + 1) % corners.size()];
      f.AddLine(float(a.x()), float(a.y()), float(b.x()), float(b.y()));
    }
    f.FillColor = fill;
    f.BorderColor = QColor::fromHsv(r(360), 200, 90);
    f.BorderWidth = 1 + r(3);
    f.Fill = f.Border = 100;
    g.DrawObject(f, 0, 0);
  };
  auto small = [&](int count) {
    for (int i = 0; i < count; ++i) {
      const double x = r(kW - 60) + r(8) / 8.0, y = r(kH - 60) + r(8) / 8.0, s = 8 + r(40);
      figure({{x, y}, {x + s, y + r(9) / 4.0}, {x + s * 0.7, y + s}, {x - s * 0.2, y + s * 0.8}},
             QColor::fromHsv(r(360), 200, 200, i % 9 == 0 ? 120 : 255));
      g.ForeColor = QColor::fromHsv(r(360), 180, 80);
      g.PenWidth = g.PenHeight = 1 + r(3);
      g.DrawLine(r(kW - 20) + 10, r(kH - 20) + 10, r(kW - 20) + 10, r(kH - 20) + 10);
    }
  };
  small(300);
  // Four quarters, slanted a little, overlapping one another and past the
  // picture's sides.
  figure({{-20, -15}, {kW / 2 + 30.5, -10}, {kW / 2 + 25, kH / 2 + 20.25}, {-15, kH / 2 + 30}}, Qt::yellow);
  figure({{kW / 2 - 30.25, -20}, {kW + 20, -15}, {kW + 15, kH / 2 + 25}, {kW / 2 - 20, kH / 2 + 30.5}}, Qt::cyan);
  figure({{-10, kH / 2 - 25}, {kW / 2 + 20, kH / 2 - 30}, {kW / 2 + 30.5, kH + 20}, {-20, kH + 15}}, Qt::green);
  figure({{kW / 2 - 25, kH / 2 - 20.5}, {kW + 15, kH / 2 - 30}, {kW + 20, kH + 10}, {kW / 2 - 30, kH + 20}},
         QColor(240, 200, 220));
  small(20);
}

QImage PaintedStacked(int threads, bool culling) {
  QImage img(kW, kH, QImage::Format_RGB32);
  img.fill(Qt::white);
  PaintOps::SetMostBands(threads);
  PaintOps::SetCulling(culling);
  OutlineCache::Forget();
  {
    Graphics g(&img);
    g.SetBandOrigin(13);
    g.Defer();
    Stacked(g);
    g.Undefer();
  }
  PaintOps::SetCulling(true);
  PaintOps::SetMostBands(0);
  return img;
}
}  // namespace

// A strip of a few rows or columns that long outlines and curves cross, cut
// to it: its pixels are those of a painting of everything there, on one
// thread or several, filled by either rasterizer, and what later fills hide
// in it is passed over.
TEST(FigureOutlines, AStripCrossedByLongOutlinesHasThePixelsOfEverything) {
  OutlineCache::Forget();
  for (const auto& [format, threads, only, what] : std::vector<std::tuple<QImage::Format, int, QRegion, const char*>>{
           {QImage::Format_RGB32, 3, QRegion(0, 231, kW, 16), "16 rows, three threads"},
           {QImage::Format_RGB32, 1, QRegion(0, 250, kW, 1), "one row, one thread"},
           {QImage::Format_RGB32, 3, QRegion(kW / 2, 0, 24, kH), "24 columns"},
           {QImage::Format_ARGB32, 3, QRegion(0, 190, kW, 48), "48 rows filled by Qt"}}) {
    const QImage all = PaintedLong(format, threads, QRegion());
    const int64_t before = PaintOps::PassedOver();
    const QImage strip = PaintedLong(format, threads, only);
    EXPECT_EQ(DifferingIn(all, strip, only), 0) << what;
    EXPECT_GT(PaintOps::PassedOver(), before) << what << ": nothing was passed over";
  }
}

// A painting of everything outlines only the figures it shows or whose fill
// hides what lies below: a figure that later fills hide whole in every band
// it crosses is never outlined, and the pixels are those of a painting that
// outlines and paints every figure.
TEST(FigureOutlines, AFigureHiddenWholeIsNotOutlined) {
  constexpr int64_t kFigures = 324;
  int64_t made = OutlineCache::Made();
  const QImage every = PaintedStacked(3, false);
  EXPECT_EQ(OutlineCache::Made() - made, kFigures) << "a painting that does not cull outlines every figure";
  for (const int threads : {1, 3, 6}) {
    made = OutlineCache::Made();
    const QImage culled = PaintedStacked(threads, true);
    const int64_t outlined = OutlineCache::Made() - made;
    EXPECT_EQ(Differing(every, culled), 0) << threads << " threads";
    // The four quarters and the figures over them; below them, at most a
    // few that the covered pixels' margins leave showing.
    EXPECT_GE(outlined, 24) << threads << " threads";
    EXPECT_LE(outlined, 30) << threads << " threads";
  }
}
