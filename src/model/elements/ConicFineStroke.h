#pragma once
// The outline of a circle or an ellipse as it is painted. The approximating
// polygon (NbrApproxSeg sides) is what the evaluation, the hover, the
// intersections and the transforms work on; painted as it is, a curve large
// on the screen shows its sides: a circle through three nearly collinear
// points, hundreds of thousands of pixels wide, crosses the view as one
// straight side, or not at all. So the painting cuts each side of the
// polygon again, in pieces a few pixels long on the screen, and only where
// the curve can be seen: a part whose box lies beyond the picture is drawn
// by one line across that box, so that a huge curve costs what its visible
// part does. The fill and the hover test follow the same pieces.
#include "model/elements/ConicShared.h"
#include "geometry/TEchelle.h"

#include <QPoint>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace Conic {
// The longest a painted piece of a curve is, in pixels of the view.
inline constexpr double kLongestPiecePx = 8;
// The most pieces stroked in one line: a stretch of the curve that the
// picture may show is cut in halves until it has no more.
inline constexpr int64_t kPiecesPerStroke = 64;
// The most pieces the whole curve is cut in (only those that may be seen
// are worked out).
inline constexpr int64_t kMostPieces = int64_t{1} << 40;

// How many pieces each of the n sides of a curve about `lengthPx` pixels
// long is painted in: one while a side is no longer than kLongestPiecePx,
// so that a curve small on the screen is painted by its polygon.
// A curve given fewer sides than a new one gets was made a polygon on
// purpose (a hexagon of a circle, say): it keeps its sides.
constexpr int32_t kFewestSidesRefined = 100;
inline int64_t PiecesPerSide(double lengthPx, int32_t n) {
  if (n < kFewestSidesRefined || !(lengthPx > n * kLongestPiecePx)) return 1;
  const double want = std::ceil(lengthPx / (n * kLongestPiecePx));
  const double most = double(kMostPieces / n);
  return want < most ? static_cast<int64_t>(want) : static_cast<int64_t>(most);
}

// Sets the backdrop pen to `size` and its colour, then, when `draw`, strokes
// the curve whose polygon has n sides, vertex j at `vertexAt(j)` (user
// units), about `lengthPx` pixels long: by its polygon (StrokeArc) when its
// sides are short on the screen, else each side cut in PiecesPerSide pieces,
// the point at parameter t being `pointAt(t)`; `sectorAt(t0, t1, box)` gives
// the user units' box that the curve between t0 and t1 lies within, or false.
// The pieces and the strokes they are gathered in follow from the curve and
// the scale alone: a scroll or a picture of another size paints the same
// pixels where both show the curve.
template <typename VertexAt, typename PointAt, typename SectorAt>
void StrokeCurve(const PaintContext& ctx, int32_t n, double lengthPx, int32_t size, const QColor& colour, bool draw,
                 VertexAt vertexAt, PointAt pointAt, SectorAt sectorAt) {
  Graphics& g = ctx.G;
  const int64_t s = PiecesPerSide(lengthPx, n);
  const double step = 1.0 / n;
  // A picture without a size shows nothing of the curve.
  if (s <= 1 || g.Width() <= 0 || g.Height() <= 0) {
    StrokeArc(ctx, n, lengthPx, size, colour, draw, vertexAt, [&](int32_t j0, int32_t j1, double box[4]) {
      return sectorAt(j0 * step, j1 * step, box);
    });
    return;
  }
  ctx.PenSize(size);
  g.ForeColor = colour;
  if (!draw) return;
  const TPt h = HalfPen(size);
  const int64_t m = s * n;
  const double fine = 1.0 / static_cast<double>(m);
  // Piece ends that are vertices of the polygon are its own points.
  const auto pixelOf = [&](int64_t i) {
    const TPtDbl p = i % s == 0 ? vertexAt(static_cast<int32_t>(i / s)) : pointAt(static_cast<double>(i) * fine);
    const TPt q = ctx.Pixel(p) - h;
    return QPoint(q.x, q.y);
  };
  // What the picture may show: its pixels, a pen and a margin around.
  const double margin = 4;
  const double left = -h.x - size - margin, top = -h.y - size - margin;
  const double right = g.Width() + margin, bottom = g.Height() + margin;
  thread_local std::vector<QPoint> chain;
  // The pieces i0 .. i1 (fine indices), cut in halves while they may be
  // seen and are too many for one stroke.
  const auto walk = [&](const auto& self, int64_t i0, int64_t i1) -> void {
    double user[4];
    double box[4];
    const bool known = sectorAt(static_cast<double>(i0) * fine, static_cast<double>(i1) * fine, user);
    if (known) StrokePixelBox(ctx, h, user, box);
    const bool seen = !known || (box[2] >= left && box[0] <= right && box[3] >= top && box[1] <= bottom);
    if (known && g.Thin() && g.PenMissesCull(box[0], box[1], box[2], box[3])) return;
    if (!seen) {
      // Beyond the picture, where it paints nothing: a line across the box
      // it lies within stands for it, so that what the drawing is known to
      // reach (a scroll may bring it into view) holds the curve there.
      const auto far = [](double v) {
        constexpr double kFar = 1 << 28;
        return static_cast<int>(std::clamp(v, -kFar, kFar));
      };
      g.DrawLine(far(std::floor(box[0])), far(std::floor(box[1])), far(std::ceil(box[2])), far(std::ceil(box[3])));
      return;
    }
    if (i1 - i0 > kPiecesPerStroke) {
      const int64_t mid = i0 + (i1 - i0) / 2;
      self(self, i0, mid);
      self(self, mid, i1);
      return;
    }
    chain.clear();
    for (int64_t i = i0; i <= i1; ++i) {
      chain.push_back(pixelOf(i));
      Framework::YieldToFramework();
    }
    g.DrawPolyline(chain);
  };
  walk(walk, 0, m);
}

// The sides of the curve's outline as its fill follows it, in the view's
// pixels: every piece where the picture may show the curve, as StrokeCurve
// cuts it, and one chord across a stretch that lies beyond the picture
// (what lies between that chord and the curve is within the stretch's box,
// out of the picture too). Empty when the curve is painted by its polygon:
// the polygon's vertices are filled as they are.
template <typename VertexAt, typename PointAt, typename SectorAt>
std::vector<std::pair<TPt, TPt>> FillSides(const PaintContext& ctx, int32_t n, double lengthPx, VertexAt vertexAt,
                                           PointAt pointAt, SectorAt sectorAt) {
  std::vector<std::pair<TPt, TPt>> lines;
  Graphics& g = ctx.G;
  const int64_t s = PiecesPerSide(lengthPx, n);
  if (s <= 1 || g.Width() <= 0 || g.Height() <= 0) return lines;
  const int64_t m = s * n;
  const double fine = 1.0 / static_cast<double>(m);
  const auto pixelOf = [&](int64_t i) {
    return ctx.Pixel(i % s == 0 ? vertexAt(static_cast<int32_t>(i / s)) : pointAt(static_cast<double>(i) * fine));
  };
  constexpr double kMargin = 4;
  const double right = g.Width() + kMargin, bottom = g.Height() + kMargin;
  const TPt none(0, 0);
  const auto walk = [&](const auto& self, int64_t i0, int64_t i1) -> void {
    double user[4];
    double box[4];
    const bool known = sectorAt(static_cast<double>(i0) * fine, static_cast<double>(i1) * fine, user);
    if (known) StrokePixelBox(ctx, none, user, box);
    if (known && !(box[2] >= -kMargin && box[0] <= right && box[3] >= -kMargin && box[1] <= bottom)) {
      lines.emplace_back(pixelOf(i0), pixelOf(i1));
      return;
    }
    if (i1 - i0 > kPiecesPerStroke) {
      const int64_t mid = i0 + (i1 - i0) / 2;
      self(self, i0, mid);
      self(self, mid, i1);
      return;
    }
    TPt prev = pixelOf(i0);
    for (int64_t i = i0 + 1; i <= i1; ++i) {
      const TPt cur = pixelOf(i);
      lines.emplace_back(prev, cur);
      prev = cur;
      Framework::YieldToFramework();
    }
  };
  walk(walk, 0, m);
  return lines;
}

// The hover test along the curve as StrokeCurve paints it, at the scale E:
// the pieces that may lie nearer to `mouse` than `best` are measured as
// HitSides measures the sides of a polygon, `tArg` the parameter of the
// piece's end. Says false, measuring nothing, when the curve is painted by
// its polygon: its sides are then what is measured.
template <typename VertexAt, typename PointAt, typename SectorAt>
bool HitCurve(const TEchelle& E, int32_t n, double lengthPx, const TPt& mouse, int32_t index, uint64_t kind,
              double& best, uint64_t& bestKind, int32_t& bestIndex, double& tArg, VertexAt vertexAt, PointAt pointAt,
              SectorAt sectorAt) {
  const int64_t s = PiecesPerSide(lengthPx, n);
  if (s <= 1) return false;
  const int64_t m = s * n;
  const double fine = 1.0 / static_cast<double>(m);
  std::vector<TPtDbl> v;
  std::vector<double> t;
  // Room for the longest stretch measured at once, made once.
  v.reserve(static_cast<size_t>(std::min<int64_t>(m, kPiecesPerStroke)) + 1);
  t.reserve(v.capacity());
  const auto walk = [&](const auto& self, int64_t i0, int64_t i1) -> void {
    double user[4];
    if (sectorAt(static_cast<double>(i0) * fine, static_cast<double>(i1) * fine, user)) {
      // The box in pixels, a pixel wider for the rounding of the ends.
      const double xa = user[0] * E.alpha.xx + E.beta.xx, xb = user[2] * E.alpha.xx + E.beta.xx;
      const double ya = user[1] * E.alpha.yy + E.beta.yy, yb = user[3] * E.alpha.yy + E.beta.yy;
      const double dx = std::max({std::min(xa, xb) - 1 - mouse.x, mouse.x - std::max(xa, xb) - 1, 0.0});
      const double dy = std::max({std::min(ya, yb) - 1 - mouse.y, mouse.y - std::max(ya, yb) - 1, 0.0});
      if (dx * dx + dy * dy >= best) return;
    }
    if (i1 - i0 > kPiecesPerStroke) {
      const int64_t mid = i0 + (i1 - i0) / 2;
      self(self, i0, mid);
      self(self, mid, i1);
      return;
    }
    v.clear();
    t.clear();
    for (int64_t i = i0; i <= i1; ++i) {
      v.push_back(i % s == 0 ? vertexAt(static_cast<int32_t>(i / s)) : pointAt(static_cast<double>(i) * fine));
      t.push_back(static_cast<double>(i) * fine);
    }
    HitSides(E, v, t, mouse, index, kind, best, bestKind, bestIndex, tArg);
  };
  walk(walk, 0, m);
  return true;
}
}  // namespace Conic
