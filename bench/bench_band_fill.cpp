// The band filler alone, on one thread: the polygons of a dense drawing
// (the pens' thin hulls of every slope, the rings of circles' strokes, filled
// figures opaque and translucent, by either rule) filled into a picture of
// 1,600 x 1,200 in bands of 96 rows, as the painting of a picture fills them.
// The second argument 1 sweeps the rows cell by cell (the plain sweep), to
// set the two against each other; `fills_per_s` counts the polygons filled
// in a band.
#include "platform/BandFill.h"

#include <QImage>
#include <QPointF>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>

namespace {
struct BenchPolygon {
  std::vector<QPointF> points;
  bool oddEven;
  QRgb colour;
  int top, bottom;  // the rows it reaches
};

std::vector<BenchPolygon> DenseDrawing(int count) {
  std::mt19937 random(5);
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
  const QRgb colours[] = {qRgba(20, 40, 200, 255), qRgba(200, 30, 30, 255), qRgba(10, 120, 20, 128),
                          qRgba(0, 0, 0, 255), qRgba(230, 180, 0, 200)};
  std::vector<BenchPolygon> out;
  for (int i = 0; i < count; ++i) {
    BenchPolygon p;
    p.colour = colours[random() % 5];
    const double x = uniform(0, 1600), y = uniform(0, 1200);
    const int kind = static_cast<int>(random() % 10);
    if (kind < 6) {
      // A pen's hull: a segment of some length and any slope, 1 to 3 wide.
      const double a = uniform(0, 2 * M_PI), len = uniform(5, 500), w = uniform(1, 3) / 2;
      const double dx = std::cos(a) * len, dy = std::sin(a) * len, nx = -std::sin(a) * w, ny = std::cos(a) * w;
      p.points = {{x + nx, y + ny}, {x + dx + nx, y + dy + ny}, {x + dx - nx, y + dy - ny}, {x - nx, y - ny}};
      p.oddEven = false;
    } else if (kind < 9) {
      // A circle's stroke: the ring between two radii, one polygon.
      const double r = uniform(4, 200), w = uniform(1, 3) / 2;
      const int n = 96;
      for (int k = 0; k <= n; ++k)
        p.points.emplace_back(x + (r + w) * std::cos(2 * M_PI * k / n), y + (r + w) * std::sin(2 * M_PI * k / n));
      for (int k = n; k >= 0; --k)
        p.points.emplace_back(x + (r - w) * std::cos(2 * M_PI * k / n), y + (r - w) * std::sin(2 * M_PI * k / n));
      p.oddEven = false;
    } else {
      // A filled figure of a dozen corners.
      const double r = uniform(10, 150);
      for (int k = 0; k < 12; ++k) {
        const double a = 2 * M_PI * k / 12 + uniform(0, 0.3), rr = r * uniform(0.6, 1);
        p.points.emplace_back(x + rr * std::cos(a), y + rr * std::sin(a));
      }
      p.oddEven = true;
    }
    double top = 1e9, bottom = -1e9;
    for (const QPointF& q : p.points) top = std::min(top, q.y()), bottom = std::max(bottom, q.y());
    p.top = static_cast<int>(std::floor(top)) - 1;
    p.bottom = static_cast<int>(std::ceil(bottom)) + 1;
    out.push_back(std::move(p));
  }
  return out;
}

void BM_BandFill(benchmark::State& state) {
  const std::vector<BenchPolygon> drawing = DenseDrawing(static_cast<int>(state.range(0)));
  BandFill::SetPlainSweep(state.range(1) != 0);
  constexpr int kRows = 96, kWidth = 1600, kHeight = 1200;
  QImage band(kWidth, kRows, QImage::Format_ARGB32_Premultiplied);
  int64_t fills = 0;
  for (auto _ : state) {
    for (int top = 0; top < kHeight; top += kRows) {
      band.fill(Qt::white);
      BandFill fill(band, top, 1);
      for (const BenchPolygon& p : drawing) {
        if (p.bottom < top || p.top >= top + kRows) continue;
        fill.Fill(p.points.data(), static_cast<int>(p.points.size()), p.oddEven, p.colour);
        ++fills;
      }
      benchmark::DoNotOptimize(band.constBits());
    }
  }
  BandFill::SetPlainSweep(false);
  state.counters["fills_per_s"] = benchmark::Counter(static_cast<double>(fills), benchmark::Counter::kIsRate);
}
}  // namespace

BENCHMARK(BM_BandFill)->Args({10000, 1})->Args({10000, 0})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
