// The hover index's lookups: the points and the curves listed about the
// mouse, and the frames that pass over a far element.
#include "hover/HoverIndex.h"
#include "hover/HoverIndexCells.h"
#include "model/HoverFrames.h"
#include "model/elements/BezierMath.h"

#include <algorithm>
#include <cmath>

using namespace CGraphModule;
using namespace HoverIndexCells;

std::vector<int32_t> HoverIndex::NearestPointsNear(const TPt& mouse, double r2) const {
  std::vector<int32_t> nearest;
  double least = r2;
  const int64_t reach = static_cast<int64_t>(std::ceil(std::sqrt(std::max(0.0, r2)))) + 1;
  for (int64_t cx = CellOf(mouse.x - reach); cx <= CellOf(int64_t{mouse.x} + reach); ++cx)
    for (int64_t cy = CellOf(mouse.y - reach); cy <= CellOf(int64_t{mouse.y} + reach); ++cy) {
      const auto it = pointCells_.find(Key(cx, cy));
      if (it == pointCells_.end()) continue;
      for (int32_t slot : it->second) {
        // The measure's own sum: a point's pixel and the mouse's.
        const double d = pointPixel_[static_cast<size_t>(slot)].D2ToP(mouse);
        if (d > least) continue;
        if (d < least) {
          least = d;
          nearest.clear();
        }
        if (d < r2) nearest.push_back(slot);
      }
    }
  std::sort(nearest.begin(), nearest.end());
  return nearest;
}

namespace {
// Whether the chord from pixel a to pixel b is strictly nearer to the mouse
// than `best`, its foot between its ends: the test of a segment's and a
// curve's measure, with the same sum.
bool ChordBeats(const TPt& a, const TPt& b, const TPt& mouse, double best) {
  // A frame first, as the measure's: most chords about the mouse lie
  // farther than the best so far.
  if (HoverFrame::OfPixels(a, b).Rejects(mouse, best)) return false;
  double u = 0;
  const double d = mouse.D2ToS(a, b, u);
  return u >= 0 && u <= 1 && d < best;
}
}  // namespace

void HoverIndex::AskFor(Entry e) const {
  const Table t = TableOf(e);
  const size_t slot = static_cast<size_t>(SlotOf(e));
  if (t >= kTables || slot >= placed_[t].size()) return;
  // A place spans two lines of the cache.
  const char* at = reinterpret_cast<const char*>(&placed_[t][slot]);
  __builtin_prefetch(at);
  __builtin_prefetch(at + sizeof(Placed) - 1);
}

bool HoverIndex::Rejects(Entry e, const TPt& mouse, double best) const {
  if (!HoverFrameRejection) return false;
  const Table t = TableOf(e);
  const int32_t slot = SlotOf(e);
  if (t >= kTables || slot < 0 || static_cast<size_t>(slot) >= placed_[t].size()) return false;
  const Placed& p = placed_[t][static_cast<size_t>(slot)];
  if (!p.live) return false;
  const double* v = p.shape.values;
  switch (p.shape.kind) {
    case Shape::kChord:
      // The chord is kept in the pixels the measure rounds it to: its own
      // sum, made here.
      return !ChordBeats(TPt(static_cast<int32_t>(v[0]), static_cast<int32_t>(v[1])),
                         TPt(static_cast<int32_t>(v[2]), static_cast<int32_t>(v[3])), mouse, best);
    case Shape::kConic:
      // A circle keeps no way of its axis: the ring alone.
      return RingRejects(TPtDbl(v[0], v[1]), v[2], v[3], v[4], builtScale_, mouse, best) ||
             ((v[5] != 0 || v[6] != 0) &&
              EllipseRejects(TPtDbl(v[0], v[1]), v[2], v[3], v[5], v[6], v[4], builtScale_, mouse, best));
    case Shape::kCurve: {
      if (HoverFrame::OfUserPoints({TPtDbl(v[0], v[1]), TPtDbl(v[2], v[3]), TPtDbl(v[4], v[5]), TPtDbl(v[6], v[7])},
                                   builtScale_)
              .Rejects(mouse, best))
        return true;
      // The chords one by one, each worked out as the measure works it out
      // (the same points of the curve, rounded to the same pixels), with
      // no sine or tangent: only a chord nearer than `best` makes the curve
      // worth its measure.
      const BezierMath::Cubic cubic{TPtDbl(v[0], v[1]), TPtDbl(v[2], v[3]), TPtDbl(v[4], v[5]), TPtDbl(v[6], v[7])};
      const int32_t n = p.shape.pieces;
      const double step = 1.0 / n;
      TPt prev = BezierMath::PointAt(cubic, 0.0).Scale(builtScale_);
      for (int32_t j = 1; j <= n; ++j) {
        const TPt cur = BezierMath::PointAt(cubic, j * step).Scale(builtScale_);
        if (ChordBeats(prev, cur, mouse, best)) return false;
        prev = cur;
      }
      return true;
    }
    case Shape::kNone: break;
  }
  return false;
}

std::vector<HoverIndex::Near> HoverIndex::CurvesNear(const TPt& mouse, double r2) const {
  std::vector<Near> near;
  near.reserve(wide_.size() + 256);
  for (Entry e : wide_) near.push_back({e, 0.0});
  const int64_t reach = static_cast<int64_t>(std::ceil(std::sqrt(std::max(0.0, r2)))) + 1;
  for (int64_t cx = CellOf(mouse.x - reach); cx <= CellOf(int64_t{mouse.x} + reach); ++cx)
    for (int64_t cy = CellOf(mouse.y - reach); cy <= CellOf(int64_t{mouse.y} + reach); ++cy) {
      const auto it = cells_.find(Key(cx, cy));
      if (it == cells_.end()) continue;
      for (uint32_t packed : it->second) {
        // What the element has in this cell lies no nearer than its part;
        // what it has beyond the cells looked at, no nearer than the reach.
        const double least = PartDistance2(cx, cy, PartOfListing(packed), mouse);
        if (least < r2) near.push_back({Unpacked(packed), least});
      }
    }
  // In the order of the walk, each element once with the least of its
  // distances.
  std::sort(near.begin(), near.end(),
            [](const Near& a, const Near& b) { return a.entry < b.entry || (a.entry == b.entry && a.least < b.least); });
  near.erase(std::unique(near.begin(), near.end(), [](const Near& a, const Near& b) { return a.entry == b.entry; }),
             near.end());
  return near;
}

bool HoverIndex::ListedAbout(int64_t x0, int64_t y0, int64_t x1, int64_t y1, double pointR2, double r2, size_t most,
                             std::vector<int32_t>& points, std::vector<Entry>& curves) const {
  points.clear();
  curves.clear();
  if (wide_.size() > most) return false;
  bool whole = true;
  // The squared distance from the box to a box of pixels.
  auto apart2 = [&](double left, double right, double top, double bottom) {
    const double dx = std::max({left - double(x1), 0.0, double(x0) - right});
    const double dy = std::max({top - double(y1), 0.0, double(y0) - bottom});
    return dx * dx + dy * dy;
  };
  // The cells that a look at any place of the box goes through.
  auto cells = [&](double reach2, const auto& each) {
    const int64_t reach = static_cast<int64_t>(std::ceil(std::sqrt(std::max(0.0, reach2)))) + 1;
    for (int64_t cx = CellOf(x0 - reach); cx <= CellOf(x1 + reach); ++cx)
      for (int64_t cy = CellOf(y0 - reach); cy <= CellOf(y1 + reach); ++cy) each(cx, cy);
  };
  cells(pointR2, [&](int64_t cx, int64_t cy) {
    const auto it = pointCells_.find(Key(cx, cy));
    if (it == pointCells_.end()) return;
    for (int32_t slot : it->second) {
      const TPt& p = pointPixel_[static_cast<size_t>(slot)];
      if (apart2(p.x, p.x, p.y, p.y) < pointR2) points.push_back(slot);
    }
    whole = whole && points.size() <= most;
  });
  if (!whole) return false;
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  curves.assign(wide_.begin(), wide_.end());
  constexpr int64_t kQuarter = kCell / 4;
  cells(r2, [&](int64_t cx, int64_t cy) {
    const auto it = cells_.find(Key(cx, cy));
    if (it == cells_.end()) return;
    const int64_t l = cx * kCell, t = cy * kCell;
    for (uint32_t packed : it->second) {
      // The box of the part, as PartDistance2 measures it from a place.
      const uint8_t part = PartOfListing(packed);
      const double left = double(l + kQuarter * (part & 3) - 1),
                   right = double(l + kQuarter * (((part >> 2) & 3) + 1) + 1);
      const double top = double(t + kQuarter * ((part >> 4) & 3) - 1),
                   bottom = double(t + kQuarter * (((part >> 6) & 3) + 1) + 1);
      if (apart2(left, right, top, bottom) < r2) curves.push_back(Unpacked(packed));
    }
    // (An element is listed in each cell it crosses: twice the most.)
    whole = whole && points.size() + curves.size() <= 2 * most;
  });
  if (!whole) return false;
  std::sort(curves.begin(), curves.end());
  curves.erase(std::unique(curves.begin(), curves.end()), curves.end());
  return points.size() + curves.size() <= most;
}
