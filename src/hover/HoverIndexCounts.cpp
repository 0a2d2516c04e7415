// What the hover index keeps up besides the places: the hover marks it
// clears, the layer's counts it shows on the view, and its check against
// the layer it indexes.
#include "hover/HoverIndex.h"
#include "hover/HoverIndexCells.h"
#include "model/ShownElements.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "render/DrawingView.h"

#include <algorithm>
#include <string>

using namespace CGraphModule;
using namespace HoverIndexCells;

namespace {
// The status of an element's slot as counted_ records it: 1 when live, 0 when the slot is out of
// range, empty or holds a deleted element, all of which LiveSlot answers with null.
template <typename T>
uint8_t Counted(const Table<T>& table, int32_t highest, int32_t slot) {
  return LiveSlot(table, highest, slot) ? 1 : 0;
}
// Does not go through LiveSlot because a deleted point keeps its calculated bit: a live calculated
// point gives 3, a deleted one 2, an empty slot 0.
uint8_t CountedPoint(const TLayer& L, int32_t slot) {
  if (slot < 0 || slot > LayerWalks::LastSlot(L.Points, L.PointsIndex)) return 0;
  const TPoint* p = L.Points[static_cast<size_t>(slot)].get();
  if (!p) return 0;
  return static_cast<uint8_t>((IsOfKind(p->Kind, CanbeDeleted) ? 0 : 1) | (IsOfKind(p->Kind, Calculated) ? 2 : 0));
}
}  // namespace

// What ResetTag(Selected) does to the slots marked: any hover mark set
// since the last move came with a mark of its slot (the marking, the band,
// the listing), and so did any copy number (the copy walk marks the points
// it copies).
void HoverIndex::ClearMarks(TLayer& L, const std::vector<int32_t>& points,
                            const std::vector<std::pair<uint64_t, int32_t>>& elements) {
  // Slots outside the table are skipped, so the lists may still name a slot that the layer no
  // longer has.
  for (int32_t i : points) {
    if (i < 0 || i > LayerWalks::LastSlot(L.Points, L.PointsIndex)) continue;
    TPoint& p = *L.Points[static_cast<size_t>(i)];
    // The copy number is reset without a journal mark; only a change of Kind below makes one.
    p.CopiedAsPoint = -1;
    const uint64_t was = p.Kind;
    p.Kind = ResetBit(p.Kind, Selected);
    // Marked only when the bit was really set: clearing a slot that is already clear adds nothing
    // to the journal.
    if (was != uint64_t{p.Kind}) L.Changes.MarkPoint(i);
  }
  // Generic because each table holds its own element type; `type` is passed along only to name the
  // element in the journal.
  auto clear = [&](auto& table, int32_t highest, uint64_t type, int32_t i) {
    if (i < 0 || i > LayerWalks::LastSlot(table, highest)) return;
    auto& e = *table[static_cast<size_t>(i)];
    const uint64_t was = e.Kind;
    e.Kind = ResetBit(e.Kind, Selected);
    if (was != uint64_t{e.Kind}) L.Changes.MarkElement(type, i);
  };
  for (const auto& [type, i] : elements) {
    switch (GetKind(type)) {
      case Point: {
        // A point may also come in the list of elements. It takes the points' path, so that its
        // copy number is reset too; the empty second list ends the recursion after one level.
        const std::vector<int32_t> one{i};
        ClearMarks(L, one, {});
        break;
      }
      case Segment: clear(L.Segments, L.SegmentsIndex, Segment, i); break;
      case Circle: clear(L.Circles, L.CirclesIndex, Circle, i); break;
      case Ellipse: clear(L.Ellipses, L.EllipsesIndex, Ellipse, i); break;
      case Bezier: clear(L.Beziers, L.BeziersIndex, Bezier, i); break;
      case Polygone: clear(L.Polygones, L.PolygonesIndex, Polygone, i); break;
      case PolyBezier: clear(L.PolyBeziers, L.PolyBeziersIndex, PolyBezier, i); break;
      case Group: clear(L.Groups, L.GroupsIndex, Group, i); break;
      default: break;
    }
  }
}

// Tells whether the kept totals still stand, by comparing the status of the marked slots alone
// with the one recorded at the last Recount. One slot that differs is enough for false, even if
// another change would balance it in the totals.
bool HoverIndex::CountsHold(const TLayer& L, const std::vector<int32_t>& points,
                            const std::vector<std::pair<uint64_t, int32_t>>& elements) const {
  auto same = [&](int table, int32_t i, uint8_t now) {
    const std::vector<uint8_t>& was = counted_[table];
    // A slot past the recorded ones was counted as nothing, so it holds only while it still counts
    // for nothing: with 10 slots recorded, a live segment in slot 12 gives 1 and the counts no
    // longer hold.
    return i < 0 || static_cast<size_t>(i) >= was.size() ? now == 0 : was[static_cast<size_t>(i)] == now;
  };
  for (int32_t i : points)
    if (!same(0, i, CountedPoint(L, i))) return false;
  for (const auto& [type, i] : elements) {
    bool holds = true;
    switch (GetKind(type)) {
      case Point: holds = same(0, i, CountedPoint(L, i)); break;
      // counted_ keeps the points at 0, so each curve table sits one higher than its Table number:
      // kSegments is 0, its statuses are in counted_[1].
      case Segment: holds = same(1, i, Counted(L.Segments, L.SegmentsIndex, i)); break;
      case Circle: holds = same(2, i, Counted(L.Circles, L.CirclesIndex, i)); break;
      case Ellipse: holds = same(3, i, Counted(L.Ellipses, L.EllipsesIndex, i)); break;
      case Bezier: holds = same(4, i, Counted(L.Beziers, L.BeziersIndex, i)); break;
      case Group: holds = same(5, i, Counted(L.Groups, L.GroupsIndex, i)); break;
      // Kinds with no recorded status, polygons among them, leave the counts standing.
      default: break;
    }
    if (!holds) return false;
  }
  return true;
}

// Takes the totals from the view and records the status of every slot beside them, the two being
// what CountsHold and ShowCounts rely on later. `L` has to be the layer that the view counts, or
// totals and statuses would describe different layers.
void HoverIndex::Recount(const TLayer& L, DrawingView& canvas) {
  canvas.CurLayerStatistics();
  // Filled by position: the order here must follow the fields of Counts.
  counts_ = Counts{canvas.NbrPoints, canvas.NbrCalculatedPoints, canvas.NbrSegments, canvas.NbrCircles,
                   canvas.NbrEllipses, canvas.NbrBeziers, canvas.NbrFunctions, canvas.NbrGroups};
  // One status for each slot of the table, those above the highest used slot included, which come
  // out as 0.
  auto record = [](std::vector<uint8_t>& out, size_t n, auto status) {
    out.assign(n, 0);
    for (size_t i = 0; i < n; ++i) out[i] = status(static_cast<int32_t>(i));
  };
  record(counted_[0], L.Points.size(), [&](int32_t i) { return CountedPoint(L, i); });
  record(counted_[1], L.Segments.size(), [&](int32_t i) { return Counted(L.Segments, L.SegmentsIndex, i); });
  record(counted_[2], L.Circles.size(), [&](int32_t i) { return Counted(L.Circles, L.CirclesIndex, i); });
  record(counted_[3], L.Ellipses.size(), [&](int32_t i) { return Counted(L.Ellipses, L.EllipsesIndex, i); });
  record(counted_[4], L.Beziers.size(), [&](int32_t i) { return Counted(L.Beziers, L.BeziersIndex, i); });
  record(counted_[5], L.Groups.size(), [&](int32_t i) { return Counted(L.Groups, L.GroupsIndex, i); });
}

// Puts the kept totals back on the view without walking the layer, which is right only while
// CountsHold is true for what changed since Recount.
void HoverIndex::ShowCounts(DrawingView& canvas) const {
  canvas.NbrPoints = counts_.points;
  canvas.NbrCalculatedPoints = counts_.calculated;
  canvas.NbrSegments = counts_.segments;
  canvas.NbrCircles = counts_.circles;
  canvas.NbrEllipses = counts_.ellipses;
  canvas.NbrBeziers = counts_.beziers;
  canvas.NbrFunctions = counts_.functions;
  canvas.NbrGroups = counts_.groups;
  // Points and groups alone do not make an image: a layer with 5 points and no curve gives false.
  CurLayerImageExist = counts_.segments + counts_.circles + counts_.ellipses + counts_.beziers > 0;
}

// Works out every place afresh from the layer and compares it with what is kept, points first,
// stopping at the first difference. It changes neither the layer nor the index.
std::string HoverIndex::Stale(const TLayer& L) const {
  for (int32_t i = 0; i <= LayerWalks::LastSlot(L.Points, L.PointsIndex); ++i) {
    if (static_cast<size_t>(i) >= pointCell_.size()) return "point " + std::to_string(i) + " beyond the index";
    const TPoint* p = LiveSlot(L.Points, L.PointsIndex, i);
    // A point not shown is listed nowhere.
    if (p && !KindShown(Point, p->Kind)) p = nullptr;
    // Scaled as at the build, since the kept cells belong to that scale. A pixel at (70, -5) falls
    // in cell (2, -1), cells rounding down below zero as well.
    const uint64_t now = p ? CellOfPixel(p->PP.Scale(builtScale_)) : kNoCell;
    if (now != pointCell_[static_cast<size_t>(i)])
      return "point " + std::to_string(i) + (p ? " listed in another cell" : " listed though deleted") +
             (built_ ? "" : " (not built)");
  }
  // Every element listed where it lies and nowhere else: each of its cells
  // lists it, and the cells list no more than the elements' places add up to.
  size_t listings = 0, listed = 0;
  for (const auto& [cell, list] : cells_) listed += list.size();
  for (uint32_t t = 0; t < kTables; ++t)
    for (size_t i = 0; i < placed_[t].size(); ++i) {
      const std::string element = "element " + std::to_string(i) + " of table " + std::to_string(t);
      Placed now;
      std::vector<Listing> cellsNow, cellsWas;
      const bool live = CellsOf(L, Table(t), static_cast<int32_t>(i), now);
      // An element can turn out wide in CellsOf or only here, when its cells are too many; either
      // way it must be in no cell, so what was gathered is dropped.
      if (!now.wide && !CellsOfShape(now.shape, cellsNow)) now.wide = true;
      if (now.wide) cellsNow.clear();
      const Placed& was = placed_[t][i];
      // Only the shape is kept, so the cells it was listed in are worked out again from it.
      if (!was.wide) CellsOfShape(was.shape, cellsWas);
      // Both lists come sorted, so they compare directly, parts included: an element that moved to
      // another quarter of the same cell is stale too.
      if (live != was.live || cellsNow != cellsWas || now.wide != was.wide) return element;
      for (const Listing& cell : cellsWas) {
        const auto it = cells_.find(cell.cell);
        // The part belongs to the packed value: a circle in slot 3 filling its cell (part 0xCC) is
        // 0x400003CC, and the same circle under another part is not found.
        const uint32_t me = Packed(Table(t), static_cast<int32_t>(i), cell.part);
        if (it == cells_.end() || std::find(it->second.begin(), it->second.end(), me) == it->second.end())
          return element + " missing from a cell, or listed there with another part";
      }
      listings += cellsWas.size();
    }
  // Every expected listing was found above, so a surplus means leftovers or duplicates: a segment
  // in 3 cells and a circle in 4 make 7, and an eighth listing belongs to no place.
  if (listed != listings) return "the cells list " + std::to_string(listed) + " elements, the places " + std::to_string(listings);
  return {};
}
