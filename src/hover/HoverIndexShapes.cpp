// The hover index's cells of a shape: the cells a chord, a curve's chords or
// a conic's ring meet, each with the part of it the shape lies in.
#include "hover/HoverIndex.h"
#include "hover/HoverIndexCells.h"

#include "model/elements/BezierMath.h"
#include "geometry/TEchelle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

using namespace CGraphModule;
using namespace HoverIndexCells;

namespace {
// The listings of one shape as they are made. The pieces of a chord, and
// the chords of a curve (a curve's are a few pixels long), follow one
// another: a cell that one of the last few listings names already takes the
// new box into that listing's at once, and each listing's part is worked
// out once, at the end, from the box that holds all it took. That part is
// the join of the parts of the boxes taken (each field of a part grows with
// its side of the box, and the join takes the least first quarter and the
// greatest last one), and what lists a cell twice is joined by the sort
// after, whatever the order. `made` counts every listing made, taken into
// another or not: the bounds on a shape's cells are about those.
class Lister {
public:
  explicit Lister(std::vector<Listing>& out) : out_(out) { boxes_.clear(); }
  // The box [x0, x1] x [y0, y1] (pixels) meets cell (cx, cy).
  void Add(int64_t cx, int64_t cy, double x0, double x1, double y0, double y1) {
    ++made;
    const uint64_t cell = Key(cx, cy);
    const size_t n = boxes_.size(), from = n > kLookBack ? n - kLookBack : 0;
    for (size_t k = n; k > from; --k) {
      Box& b = boxes_[k - 1];
      if (b.cell != cell) continue;
      b.x0 = std::min(b.x0, x0), b.x1 = std::max(b.x1, x1), b.y0 = std::min(b.y0, y0), b.y1 = std::max(b.y1, y1);
      return;
    }
    boxes_.push_back({cell, cx, cy, x0, x1, y0, y1});
  }
  // The listings, each with the part of its cell its boxes lie in.
  void Finish() {
    out_.reserve(out_.size() + boxes_.size());
    for (const Box& b : boxes_) out_.push_back({b.cell, PartOf(b.cx, b.cy, b.x0, b.x1, b.y0, b.y1)});
  }
  size_t made = 0;

private:
  // A piece's box meets up to three cells each way, most often one or two.
  static constexpr size_t kLookBack = 8;
  struct Box {
    uint64_t cell;
    int64_t cx, cy;
    double x0, x1, y0, y1;
  };
  // The room of the boxes, kept from one shape to the next (the index is
  // built and followed on the event loop's thread).
  static inline thread_local std::vector<Box> boxes_;
  std::vector<Listing>& out_;
};

// The cells of the box [x0, x1] x [y0, y1] (pixels), each with the part of
// it the box lies in; false when too many.
bool AddBox(double x0, double x1, double y0, double y1, Lister& out) {
  const int64_t cx0 = CellOf(static_cast<int64_t>(FloorOf(x0))), cx1 = CellOf(static_cast<int64_t>(CeilOf(x1)));
  const int64_t cy0 = CellOf(static_cast<int64_t>(FloorOf(y0))), cy1 = CellOf(static_cast<int64_t>(CeilOf(y1)));
  if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > 16) return false;
  for (int64_t cx = cx0; cx <= cx1; ++cx)
    for (int64_t cy = cy0; cy <= cy1; ++cy) out.Add(cx, cy, x0, x1, y0, y1);
  return true;
}

// The cells along the chord from pixel a to pixel b, by pieces no longer
// than a cell, each grown by a pixel for the foot of the perpendicular.
bool AddChord(const TPt& a, const TPt& b, Lister& out) {
  const double ax = a.x, ay = a.y, dx = double(b.x) - ax, dy = double(b.y) - ay;
  const double span = std::max(std::fabs(dx), std::fabs(dy));
  if (span < double(kCell)) {
    // One piece (most of a curve's chords): its box has the ends' pixels
    // for corners, grown by a pixel.
    const int64_t x0 = int64_t{std::min(a.x, b.x)} - 1, x1 = int64_t{std::max(a.x, b.x)} + 1;
    const int64_t y0 = int64_t{std::min(a.y, b.y)} - 1, y1 = int64_t{std::max(a.y, b.y)} + 1;
    const int64_t cx0 = CellOf(x0), cx1 = CellOf(x1), cy0 = CellOf(y0), cy1 = CellOf(y1);
    for (int64_t cx = cx0; cx <= cx1; ++cx)
      for (int64_t cy = cy0; cy <= cy1; ++cy) out.Add(cx, cy, double(x0), double(x1), double(y0), double(y1));
    return out.made <= 4 * kMostCells;
  }
  if (span > double(kCell) * double(kMostCells)) return false;
  const int64_t pieces = static_cast<int64_t>(span / double(kCell)) + 1;
  constexpr double kGrow = 1.0;
  double u1 = 0.0;
  for (int64_t k = 0; k < pieces; ++k) {
    const double u0 = u1;
    u1 = double(k + 1) / double(pieces);
    const double x0 = ax + dx * u0, x1 = ax + dx * u1, y0 = ay + dy * u0, y1 = ay + dy * u1;
    if (!AddBox(std::min(x0, x1) - kGrow, std::max(x0, x1) + kGrow, std::min(y0, y1) - kGrow,
                std::max(y0, y1) + kGrow, out))
      return false;
    if (out.made > 4 * kMostCells) return false;
  }
  return true;
}

// The cells that meet the ring about pixel centre (cx, cy) between radii
// `inner` and `outer` (pixels), each with the part of it the square about
// the outer circle lies in.
bool AddRing(double cx, double cy, double inner, double outer, std::vector<Listing>& out) {
  for (double v : {cx, cy, inner, outer})
    if (!std::isfinite(v)) return false;
  if (std::fabs(cx) + outer > kFarPixels || std::fabs(cy) + outer > kFarPixels) return false;
  const int64_t x0 = CellOf(static_cast<int64_t>(std::floor(cx - outer))),
                x1 = CellOf(static_cast<int64_t>(std::ceil(cx + outer)));
  const int64_t y0 = CellOf(static_cast<int64_t>(std::floor(cy - outer))),
                y1 = CellOf(static_cast<int64_t>(std::ceil(cy + outer)));
  if ((x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<int64_t>(4 * kMostCells)) return false;
  for (int64_t i = x0; i <= x1; ++i)
    for (int64_t j = y0; j <= y1; ++j) {
      const double l = double(i * kCell), r = l + kCell, t = double(j * kCell), b = t + kCell;
      const double nx = std::max({l - cx, 0.0, cx - r}), ny = std::max({t - cy, 0.0, cy - b});
      const double fx = std::max(std::fabs(l - cx), std::fabs(r - cx)), fy = std::max(std::fabs(t - cy), std::fabs(b - cy));
      if (nx * nx + ny * ny <= outer * outer && fx * fx + fy * fy >= inner * inner)
        out.push_back({Key(i, j), PartOf(i, j, cx - outer, cx + outer, cy - outer, cy + outer)});
    }
  return true;
}

// The ring that a conic's polygon stays in, in pixels: every vertex lies on
// the curve about `centre` with semi-axes `major` and `minor`, each side
// turns at most `turn` about the centre (see RingRejects in HoverFrames.h),
// then each vertex is rounded to its pixel.
bool AddConic(const TPtDbl& centre, double major, double minor, double turn, const TEchelle& E,
              std::vector<Listing>& out) {
  if (!std::isfinite(major) || !std::isfinite(minor) || minor < 0 || major < minor) return false;
  const double sx = std::fabs(E.alpha.xx), sy = std::fabs(E.alpha.yy);
  const double cx = centre.xx * E.alpha.xx + E.beta.xx, cy = centre.yy * E.alpha.yy + E.beta.yy;
  const double squeezed = minor > 0 ? turn * (major / minor) : std::numeric_limits<double>::infinity();
  const double inner = squeezed < std::numbers::pi ? minor * std::cos(squeezed / 2.0) * std::min(sx, sy) : 0.0;
  const double outer = major * std::max(sx, sy);
  // Two pixels for the rounding of the vertices, and the last bits of the
  // coordinates.
  const double margin = 2.0 + 1e-9 * (std::fabs(cx) + std::fabs(cy) + outer);
  return AddRing(cx, cy, std::max(0.0, inner - margin), outer + margin, out);
}
}  // namespace

bool HoverIndex::CellsOfShape(const Shape& shape, std::vector<Listing>& cells) const {
  const TEchelle& E = builtScale_;
  const double* v = shape.values;
  cells.clear();
  Lister lister(cells);
  bool placed = true;
  switch (shape.kind) {
    case Shape::kNone: break;
    case Shape::kChord: {
      TPt a, b;
      a.x = static_cast<int32_t>(v[0]), a.y = static_cast<int32_t>(v[1]);
      b.x = static_cast<int32_t>(v[2]), b.y = static_cast<int32_t>(v[3]);
      placed = AddChord(a, b, lister);
      lister.Finish();
      break;
    }
    case Shape::kConic: placed = AddConic(TPtDbl(v[0], v[1]), v[2], v[3], v[4], E, cells); break;
    case Shape::kCurve: {
      const BezierMath::Cubic cubic{TPtDbl(v[0], v[1]), TPtDbl(v[2], v[3]), TPtDbl(v[4], v[5]), TPtDbl(v[6], v[7])};
      const int32_t n = shape.pieces;
      const double step = 1.0 / n;
      TPt prev = BezierMath::PointAt(cubic, 0.0).Scale(E);
      for (int32_t j = 1; j <= n && placed; ++j) {
        const TPt cur = BezierMath::PointAt(cubic, j * step).Scale(E);
        placed = AddChord(prev, cur, lister);
        prev = cur;
      }
      lister.Finish();
      break;
    }
  }
  if (!placed) return false;
  // One listing per cell, its part holding the parts of every piece there.
  std::sort(cells.begin(), cells.end(), [](const Listing& a, const Listing& b) { return a.cell < b.cell; });
  size_t kept = 0;
  for (size_t k = 0; k < cells.size(); ++k) {
    if (kept > 0 && cells[kept - 1].cell == cells[k].cell)
      cells[kept - 1].part = Joined(cells[kept - 1].part, cells[k].part);
    else
      cells[kept++] = cells[k];
  }
  cells.resize(kept);
  return cells.size() <= kMostCells;
}
