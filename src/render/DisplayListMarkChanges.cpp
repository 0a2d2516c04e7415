// The repair's finding of what changed for the entries and points a layer's
// journal marked: measured again in drawing order, a hover mark that comes
// back to what it was shown from what it painted then (see
// DisplayListRepair.h).
#include "render/DisplayListRepair.h"

#include "render/BeforeDrag.h"
#include "render/DisplayKeys.h"
#include "render/DisplayListMeasure.h"
#include "render/DisplayListState.h"
#include "render/DisplayRecord.h"
#include "render/DrawingView.h"
#include "render/DrawnFrom.h"
#include "render/UniqueSlots.h"
#include "model/PaintContext.h"
#include "model/layers/ChangeMarks.h"
#include "model/layers/TDrawingOrder.h"
#include "model/layers/TLayer.h"
#include "platform/Graphics.h"
#include "platform/GraphicsPieces.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace DisplayList {
namespace detail {
namespace {
size_t journalRepairMeasures = 0;
size_t markEvaluationsPassedOver = 0;

// What entry `d` of the layer of serial `layer` paints with the numbers
// `keys`, when it was kept as its hover marks alone changed in this view;
// null otherwise.
const Item* KeptMarkItem(const State& s, uint64_t layer, const TDrawingOrder& d, const DisplayKeys::Split& keys) {
  const State::MarkPlace here = MarkPlaceNow(s, layer, d.Type, d.Index);
  for (const State::KeptItem& k : s.keptItems)
    if (k.place == here && k.item.SameDrawing(keys)) return &k.item;
  return nullptr;
}

void KeepMarkItem(State& s, uint64_t layer, const TDrawingOrder& d, const Item& item) {
  const State::MarkPlace here = MarkPlaceNow(s, layer, d.Type, d.Index);
  std::vector<State::KeptItem>& kept = s.keptItems;
  kept.erase(std::remove_if(kept.begin(), kept.end(),
                            [&](const State::KeptItem& k) { return k.place == here && k.item.marks == item.marks; }),
             kept.end());
  if (kept.size() >= 4) kept.erase(kept.begin());
  kept.push_back(State::KeptItem{here, item});
}
}  // namespace

// Whether the mark that comes onto entry `d` (painting `was` unmarked) is
// drawn for its measure on a copy of the backdrop, to be shown from there:
// no mark shows over the backdrop, nothing scrolled or is dragged (the
// backdrop stays what it is until the mark is shown), and none was drawn
// so yet in this repair. One with a connection point to place is measured,
// and so is a filled figure: its measure paints its fill, which its mark
// shown over the picture leaves out.
bool Repair::MayDrawMarkAhead(const TLayer& L, const TDrawingOrder& d, const Item& was,
                              const DisplayKeys::Split& keys) const {
  return markAhead_.order < 0 && keys.marks != 0 && was.marks == 0 && s_.marks.empty() && !scrolled_ &&
         !DragIsOn() && DrawnFrom::ConnectionOf(L, d) < 0 && !canvas_.Backdrop().isNull() && !EntryFills(L, d);
}

// Measures entry `d` (place `at` of the layer of order `order`) with its
// mark, as Measure does, drawing it on a copy of the backdrop in the bands
// of a redraw of everything: the pixels ShowOver would draw.
Item Repair::MeasureMarkAhead(TLayer& L, int32_t order, size_t at, const TDrawingOrder& d,
                              const DisplayKeys::Split& keys, bool& moved) {
  markAhead_ = MarkDrawnAhead{order, at, &s_.MarkAheadCopy(canvas_.Backdrop())};
  Item item;
  {
    Graphics on(markAhead_.picture);
    on.SetBandOrigin(g_.BandOrigin());
    on.Defer();
    const PaintContext ctx = PaintContext::Of(canvas_, on, L);
    // A frame that paints: it gathers what a measuring one would.
    GraphicsPieces::Keep(on, true);
    on.OpenFrame(false);
    try {
      moved = MovesPoints(L, d.Type, d.Index, [&] {
        L.EvaluateEntry(ctx, d);
        L.DrawEntry(ctx, d);
      });
    } catch (...) {
      GraphicsPieces::Take(on, on.CloseFrame());
      markAhead_ = MarkDrawnAhead{};
      throw;
    }
    item = Closed(on, keys);
    on.Undefer();
  }
  if (moved) markAhead_ = MarkDrawnAhead{};
  return item;
}

// The entries and points of `L` that its journal marked, and the entries
// drawn from marked points, worked out and measured again in drawing
// order; an arc measured again places its connection point, which adds
// that point and what is drawn from it. False as FindEntryChanges.
bool Repair::FindMarkedChanges(const PaintContext& ctx, TLayer& L, int32_t order, Record& rec) {
  const DrawnFrom& links = s_.links[static_cast<size_t>(order)];
  ChangeJournal& j = L.Changes;
  std::vector<size_t> entries, placing;
  std::vector<int32_t> points;
  auto fromPoint = [&](int32_t slot) {
    points.push_back(slot);
    links.UsersOfPoint(slot, [&](size_t place) { entries.push_back(place); });
    links.PlacersOf(slot, [&](size_t place) { placing.push_back(place); });
  };
  for (int32_t p : j.Points()) fromPoint(p);
  for (const ChangeJournal::Element& e : j.Elements())
    links.UsersOf(e.type, e.slot, [&](size_t place) { entries.push_back(place); });
  // An entry that came back painted nothing in the record: measured.
  const std::vector<size_t>& back = j.EntriesCameBack().places;
  entries.insert(entries.end(), back.begin(), back.end());
  // The figures a deleted member left.
  if (static_cast<size_t>(order) < reread_.size())
    entries.insert(entries.end(), reread_[static_cast<size_t>(order)].begin(), reread_[static_cast<size_t>(order)].end());
  // The outlines of the heads highlighted or no more: no journal lists them.
  if (outlinesTurned_)
    for (size_t at = 0; at < L.DrawingOrderList.size(); ++at)
      if (const TDrawingOrder* d = L.DrawingOrderList[at].get(); d && EntryShowsAnOutlinedHead(L, *d))
        entries.push_back(at);
  std::vector<bool> seen(rec.entries.size(), false), placed(rec.entries.size(), false);
  while (!entries.empty() || !placing.empty()) {
    // A marked connection point goes back to its arc's end before it, or
    // anything drawn from it, is measured.
    for (size_t at : placing) {
      if (at >= rec.entries.size() || placed[at]) continue;
      placed[at] = true;
      if (!L.DrawingOrderList[at]) return false;
      const TDrawingOrder& d = *L.DrawingOrderList[at];
      // The point and its users are already on the lists.
      bool moved = false;
      if (rec.entries[at].type != d.Type || rec.entries[at].index != d.Index || !PutBack(ctx, L, d, moved))
        return false;
    }
    placing.clear();
    SortUniqueSlots(entries, rec.entries.size());
    std::vector<size_t> now;
    now.swap(entries);
    for (size_t n = 0; n < now.size(); ++n) {
      const size_t at = now[n];
      if (at >= rec.entries.size() || seen[at]) continue;
      seen[at] = true;
      if (!L.DrawingOrderList[at]) return false;
      const TDrawingOrder& d = *L.DrawingOrderList[at];
      Entry& was = rec.entries[at];
      if (was.type != d.Type || was.index != d.Index) return false;
      ++numbers_;
      const DisplayKeys::Split keys = DisplayKeys::OfElementSplit(L, d.Type, d.Index);
      if (was.item.SameDrawing(keys)) continue;
      if (++changedCount_ > mostChanged_) return false;
      // Measuring evaluates it: it places its connection point itself.
      placed[at] = true;
      const size_t circles = L.Circles.size();
      bool moved = false;
      // Only its marks changed, back to what they were when it was last
      // measured here: it paints what it painted then. It is evaluated as
      // when measured (its evaluation is what a redraw of everything leaves
      // behind), only not drawn. One with a connection point to place, or
      // with a head its evaluation has yet to place, is measured.
      const bool marksAlone = keys.key == was.item.key && keys.key != 0;
      const Item* kept = marksAlone ? KeptMarkItem(s_, rec.serial, d, keys) : nullptr;
      if (kept && (DrawnFrom::ConnectionOf(L, d) >= 0 || ShowsAnUnplacedHead(L, d))) kept = nullptr;
      Item item;
      if (kept && was.evaluated && EvaluationIgnoresMarks(L, d.Type, d.Index)) {
        // Evaluated for this view since nothing it reads changed, and its
        // evaluation does not follow the mark: evaluated again, it would
        // leave what it holds.
        item = *kept;
        ++markEvaluationsPassedOver;
      } else if (kept) {
        item = *kept;
        // Evaluated inside a measuring frame, as it is when measured, and
        // what that frame gathers left unread.
        (void)Measure(g_, keys, [&] {
          moved = MovesPoints(L, d.Type, d.Index, [&] { L.EvaluateEntry(ctx, d); });
        });
        // Its evaluation moved a point after all: what it paints is not
        // known without drawing it.
        if (moved) return false;
        // Evaluated for this view: with a mark its evaluation ignores, that
        // holds whatever mark it shows next.
        if (EvaluationIgnoresMarks(L, d.Type, d.Index)) was.evaluated = true;
      } else if (MayDrawMarkAhead(L, d, was.item, keys)) {
        ++journalRepairMeasures;
        item = MeasureMarkAhead(L, order, at, d, keys, moved);
      } else {
        ++journalRepairMeasures;
        item = Measure(g_, keys, [&] {
          moved = MovesPoints(L, d.Type, d.Index, [&] {
            L.EvaluateEntry(ctx, d);
            L.DrawEntry(ctx, d);
          });
        });
      }
      // An ellipse that gave way to a circle changed the layer's shape:
      // everything is drawn anew.
      if (L.Circles.size() != circles) return false;
      if (marksAlone && item.key == was.item.key) KeepMarkItem(s_, rec.serial, d, was.item);
      Changed(was.item, std::move(item), L, order, 0, at, d.Type, d.Index);
      if (moved) {
        const int32_t connection = DrawnFrom::ConnectionOf(L, d);
        if (connection < 0) return false;
        // What was measured already from that point (drawn from the
        // dragged point too, or reached before the arc) stood on where it
        // was: it is measured again, as another arc the point is part of.
        links.UsersOfPoint(connection, [&](size_t place) {
          if (place != at) seen[place] = false;
        });
        fromPoint(connection);
        // The rest waits for the point: measured with what it reaches,
        // in drawing order, the entries after the arc read it once.
        entries.insert(entries.end(), now.begin() + static_cast<std::ptrdiff_t>(n + 1), now.end());
        break;
      }
    }
  }
  SortUniqueSlots(points, rec.points.size());
  for (int32_t slot : points) {
    if (slot < 0 || static_cast<size_t>(slot) >= rec.points.size()) continue;
    const size_t i = static_cast<size_t>(slot);
    ++numbers_;
    const DisplayKeys::Split keys = DisplayKeys::OfPointSplit(*L.Points[i]);
    Item& item = rec.points[i];
    if (item.SameDrawing(keys)) continue;
    Changed(item, Measure(g_, keys, [&] { L.DrawPointAt(ctx, slot); }), L, order, 1, i, kPointType, slot);
  }
  return true;
}
}  // namespace detail

size_t MarkedEntriesMeasured() { return detail::journalRepairMeasures; }
size_t MarkEvaluationsPassedOver() { return detail::markEvaluationsPassedOver; }
}  // namespace DisplayList
