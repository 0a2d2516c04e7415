// What a band of the kept primitives shows: the polygons cut to the band's
// rows, what reaches a box, and what later opaque fills hide and a band
// passes over.
#include "platform/PaintOps.h"

#include "platform/BandCover.h"
#include "platform/Object2D.h"
#include "platform/PaintScratch.h"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <limits>

namespace {
std::atomic<bool> culling{true};
std::atomic<int64_t> passedOver{0};

// The rows beyond its band that a polygon keeps when it is cut to the band.
// The rasterizer walks every row an edge spans, inside its device or not: a
// long line cut to the band costs its band's rows only. Less than the
// rasterizer's own margin, so that it never cuts again.
constexpr int kCutMargin = 32;
// The grid a cut's new points are held to, and how far it is exact.
constexpr double kGrid = 65536.0;
constexpr double kGridReach = double(int64_t{1} << 30);

// The part of the polygon `from` (of count points) on one side of a row
// (y = edge) or a column (x = edge): at or beyond it with `beyond`, else at
// or before it, cut along it.
// Which side and which way are fixed for each cut, so that the walk over
// the points asks neither.
template <bool columns, bool beyond>
void CutAlong(const QPointF* from, size_t count, double edge, std::vector<QPointF>& into) {
  into.clear();
  if (count == 0) return;
  auto along = [](const QPointF& q) { return columns ? q.x() : q.y(); };
  auto inside = [&](const QPointF& q) { return beyond ? along(q) >= edge : along(q) <= edge; };
  // Each point's side is asked once, carried from one edge to the next.
  bool inb = inside(from[0]);
  for (size_t i = 0; i < count; ++i) {
    const QPointF& a = from[i];
    const QPointF& b = from[i + 1 == count ? 0 : i + 1];
    const bool ina = inb;
    inb = inside(b);
    if (ina) into.push_back(a);
    if (ina != inb) {
      const double t = (edge - along(a)) / (along(b) - along(a));
      // Held to a grid of 1/65536 pixel: the sum's rounding depends on how
      // far from the picture's corner the point lies, and on whole-pixel
      // ends the point often falls on a half step of the rasterizer's own
      // grid (1/256), which that rounding then tipped one way or the other.
      // On the grid, a picture placed elsewhere on the paper (a margin tile,
      // the backdrop after a scroll) cuts at the very same point.
      const auto onGrid = [](double v) { return std::abs(v) < kGridReach ? std::round(v * kGrid) / kGrid : v; };
      if constexpr (columns)
        into.emplace_back(edge, onGrid(a.y() + (b.y() - a.y()) * t));
      else
        into.emplace_back(onGrid(a.x() + (b.x() - a.x()) * t), edge);
    }
  }
}

// The part of the polygon `in` (of n points) between rows `top` and
// `bottom`, cut along those rows: inside them, every point keeps its winding
// number, so either fill rule fills there what the whole polygon fills.
void CutToRows(const QPointF* in, int n, double top, double bottom, std::vector<QPointF>& out) {
  thread_local PaintScratch::Kept<std::vector<QPointF>> halfKept;
  std::vector<QPointF>& half = halfKept.value;
  CutAlong<false, true>(in, static_cast<size_t>(n), top, half);
  CutAlong<false, false>(half.data(), half.size(), bottom, out);
}

// Farther across than any picture is wide, nearer than where the
// rasterizers' fixed-point arithmetic overflows: a level line of a huge
// length was drawn from its origin the other way. Cut at these columns it
// fills what it filled in the picture.
constexpr double kColumnReach = 1 << 22;

// The part of the polygon `in` (of n points) between columns -kColumnReach
// and kColumnReach, cut along them as CutToRows cuts along rows.
void CutToColumns(const QPointF* in, int n, std::vector<QPointF>& out) {
  thread_local std::vector<QPointF> half;
  CutAlong<true, true>(in, static_cast<size_t>(n), -kColumnReach, half);
  CutAlong<true, false>(half.data(), half.size(), kColumnReach, out);
}

// Exactly the same points.
bool SameCoverPolygon(const QPointF* a, const QPointF* b, int count) {
  for (int i = 0; i < count; ++i)
    if (a[i].x() != b[i].x() || a[i].y() != b[i].y()) return false;
  return true;
}

bool BeyondTheColumns(const QPointF* points, int count) {
  for (int i = 0; i < count; ++i)
    if (!(std::abs(points[i].x()) <= kColumnReach)) return true;
  return false;
}
}  // namespace

void PaintOps::SetCulling(bool on) { culling = on; }

bool PaintOps::Culling() { return culling; }

int64_t PaintOps::PassedOver() { return passedOver; }

void PaintOps::CountPassedOver(int64_t primitives) { passedOver += primitives; }

const QPointF* PaintOps::PolygonInRows(const QRect& reach, const QPointF* points, int top, int bottom, int& count) {
  // A polygon reaching far beyond the rows is cut to them first, a margin
  // left: the rasterizers' own cut far off the device moves a few levels.
  if (int64_t{reach.top()} < int64_t{top} - kCutMargin || int64_t{reach.bottom()} > int64_t{bottom} + kCutMargin) {
    thread_local PaintScratch::Kept<std::vector<QPointF>> cutKept;
    std::vector<QPointF>& cut = cutKept.value;
    CutToRows(points, count, double(top) - kCutMargin, double(bottom) + kCutMargin, cut);
    count = static_cast<int>(cut.size());
    points = cut.data();
  }
  return PolygonInColumns(points, count);
}

const QPointF* PaintOps::PolygonInColumns(const QPointF* points, int& count) {
  if (!BeyondTheColumns(points, count)) return points;
  thread_local std::vector<QPointF> across;
  CutToColumns(points, count, across);
  count = static_cast<int>(across.size());
  return across.data();
}

bool PaintOps::PaintedWhole(const Op& op) const {
  // Texts, pictures and shapes other than filled figures (a label's glyphs)
  // come out a few levels apart when the rasterizer is held to some rows.
  switch (op.kind) {
    case Kind::Text:
    case Kind::ImageAt:
    case Kind::ImageIn: return true;
    case Kind::Shape: return !extras_[op.first].shape->SameWhenClipped();
    default: return false;
  }
}

bool PaintOps::Reaches(const Op& op, const QRect& box) const {
  if (!op.reach.intersects(box)) return false;
  if (op.kind == Kind::Outlined) {
    for (const Object2D::Outline& o : OutlinesOf(op))
      if (o.polygon.size() >= 3 && PolygonReaches(o.polygon.constData(), static_cast<int>(o.polygon.size()), box))
        return true;
    return false;
  }
  if (op.kind != Kind::Convex && op.kind != Kind::Winding && op.kind != Kind::OddEven) return true;
  thread_local PaintScratch::Kept<std::vector<QPointF>> readKept;
  return PolygonReaches(points_.Read(op.first, op.count, readKept.value), static_cast<int>(op.count), box);
}

namespace {
// One cut of CutToRows, edge by edge: the points it gives are handed on as
// they come, not kept, the last edge (back to the first point) closed by
// Finish.
template <typename Next>
class RowCut {
public:
  RowCut(double edge, bool below, Next& next) : edge_(edge), below_(below), next_(next) {}
  // Whether the next stage wants no more points.
  bool Add(const QPointF& q) {
    if (count_++ == 0) {
      first_ = q;
    } else if (Edge(last_, q)) {
      return true;
    }
    last_ = q;
    return false;
  }
  bool Finish() { return count_ > 0 && (Edge(last_, first_) || next_.Finish()); }

private:
  bool Inside(const QPointF& q) const { return below_ ? q.y() >= edge_ : q.y() <= edge_; }
  bool Edge(const QPointF& a, const QPointF& b) {
    const bool ina = Inside(a), inb = Inside(b);
    if (ina && next_.Add(a)) return true;
    if (ina != inb) {
      const double t = (edge_ - a.y()) / (b.y() - a.y());
      if (next_.Add(QPointF(a.x() + (b.x() - a.x()) * t, edge_))) return true;
    }
    return false;
  }

  double edge_;
  bool below_;
  Next& next_;
  size_t count_ = 0;
  QPointF first_, last_;
};

// The end of the cuts in PolygonReaches: how many points the part has and
// how far it spreads across, enough once it has three points that meet the
// box's columns (more points only widen it).
struct PartMeets {
  double from, to;  // the box's columns, grown by the rasterizer's margin
  size_t count = 0;
  double left = 0, right = 0;
  bool Add(const QPointF& q) {
    if (count++ == 0) {
      left = right = q.x();
    } else {
      left = std::min(left, q.x());
      right = std::max(right, q.x());
    }
    return Meets();
  }
  bool Finish() const { return Meets(); }
  bool Meets() const { return count >= 3 && right + 2 >= from && left - 2 <= to; }
};
}  // namespace

bool PaintOps::PolygonReaches(const QPointF* points, int count, const QRect& box) {
  // A polygon's pixels in some rows come from its part in those rows alone:
  // a long stroke that crosses the box's rows elsewhere leaves it as it is.
  // A row of room above and two below, for the rasterizer's rounding. The
  // part is that of CutToRows, point for point, worked out as it comes: the
  // answer is known as soon as three of its points spread over the box's
  // columns.
  PartMeets part{double(box.left()), double(box.right()) + 1};
  RowCut<PartMeets> above(double(box.bottom()) + 2, false, part);
  RowCut<RowCut<PartMeets>> below(double(box.top()) - 1, true, above);
  for (int i = 0; i < count; ++i)
    if (below.Add(points[i])) return true;
  return below.Finish();
}

void PaintOps::AddCover(QRegion& into, const QRegion& within) const {
  if (ops_.empty() || within.isEmpty()) return;
  std::vector<QPointF> points;
  const QRect box = within.boundingRect();
  BandCover cover;
  cover.Reset(box.top(), box.bottom() + 1);
  // The same fills as Unhidden counts, in any order: a pixel one of them
  // covers whole is the fill's colour after it, whatever came before.
  for (const Op& op : ops_) {
    if (!op.reach.intersects(box)) continue;
    if (op.kind == Kind::Outlined) {
      for (const Object2D::Outline& o : OutlinesOf(op))
        if (o.oddEven && o.colour.alpha() == 255 && o.polygon.size() >= 3)
          cover.AddPolygon(o.polygon.constData(), static_cast<int>(o.polygon.size()), true);
      continue;
    }
    if (qAlpha(op.colour) != 255) continue;
    if (op.kind == Kind::Rect)
      cover.AddRect(BoxOf(op).rect.toRect());
    else if (op.kind == Kind::OddEven)
      cover.AddPolygon(points_.Read(op.first, op.count, points), static_cast<int>(op.count), true);
  }
  std::vector<QRect> rows;
  cover.CoveredRows(rows);
  if (rows.empty()) return;
  QRegion covered;
  covered.setRects(rows.data(), static_cast<int>(rows.size()));
  into += covered & within;
}

void PaintOps::Unhidden(int top, int bottom, std::vector<uint32_t>& shown, const QRect* box) const {
  shown.clear();
  for (size_t i = 0; i < ops_.size(); ++i) {
    const Op& op = ops_[i];
    if (op.reach.bottom() < top || op.reach.top() >= bottom) continue;
    shown.push_back(static_cast<uint32_t>(i));
  }
  // From the last primitive back, what the later ones cover grows; one
  // that lies inside it is taken out. A pixel an opaque fill covers whole
  // gets the fill's colour whatever lay below, so that what the band shows
  // is the same. Only fills of polygons by the even-odd rule (the filled
  // figures) and of rectangles count: the thin polygons of the pens cover
  // little and would cost more to look at than they save.
  // Held to a box, only what the later ones cover there counts.
  thread_local PaintScratch::Kept<BandCover> coverKept;
  BandCover& cover = coverKept.value;
  if (box)
    cover.Reset(std::max(top, box->top()), std::min(bottom, box->bottom() + 1));
  else
    cover.Reset(top, bottom);
  // Held to a box, whether a primitive reaches into it is asked only of
  // those the later ones leave in view (a long outline cut to the box's
  // rows costs its every point): one they hide is passed over either way.
  size_t kept = shown.size(), away = 0;
  // The fill last added: the same polygon again (a figure stacked on copies
  // of itself) covers nothing more.
  const QPointF* added = nullptr;
  int addedCount = 0;
  thread_local PaintScratch::Kept<std::vector<QPointF>> readKept[2];
  const auto addFill = [&](const QPointF* points, int count) {
    if (added && count == addedCount && SameCoverPolygon(points, added, count)) return;
    cover.AddPolygon(points, count, true);
    added = points;
    addedCount = count;
  };
  for (size_t k = shown.size(); k-- > 0;) {
    const Op& op = ops_[shown[k]];
    if (!cover.Empty() && cover.Covers(box ? op.reach & *box : op.reach)) {
      shown[k] = std::numeric_limits<uint32_t>::max();
      --kept;
      continue;
    }
    if (box && !Reaches(op, *box)) {
      shown[k] = std::numeric_limits<uint32_t>::max();
      --kept;
      ++away;
      continue;
    }
    if (op.kind == Kind::Outlined) {
      for (const Object2D::Outline& o : OutlinesOf(op))
        if (o.oddEven && o.colour.alpha() == 255 && o.polygon.size() >= 3)
          addFill(o.polygon.constData(), static_cast<int>(o.polygon.size()));
      continue;
    }
    if (qAlpha(op.colour) != 255) continue;
    if (op.kind == Kind::Rect)
      cover.AddRect(BoxOf(op).rect.toRect());
    else if (op.kind == Kind::OddEven) {
      // Read into the buffer the fill last added does not lie in.
      std::vector<QPointF>& into = added == readKept[0].value.data() ? readKept[1].value : readKept[0].value;
      addFill(points_.Read(op.first, op.count, into), static_cast<int>(op.count));
    }
  }
  if (kept == shown.size()) return;
  passedOver += static_cast<int64_t>(shown.size() - kept - away);
  shown.erase(std::remove(shown.begin(), shown.end(), std::numeric_limits<uint32_t>::max()), shown.end());
}
