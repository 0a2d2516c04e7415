// One picture of the painted margin painted as a redraw of everything
// paints those pixels: a tile, the tiles lacking in a block painted as one
// picture, or the strip of what a scroll left owed, its elements a run at a
// time over the event loop's idle rounds (see ScrollMargin.h).
#include "render/ScrollMarginHeld.h"

#include "render/DisplayListState.h"
#include "render/DisplayKeys.h"
#include "render/DisplayRecord.h"
#include "render/MarkOverlay.h"
#include "render/DrawingView.h"
#include "geometry/KindWord.h"
#include "geometry/SlotKind.h"
#include "model/PaintContext.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/elements/TPoint.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TDrawingOrder.h"
#include "model/layers/TLayer.h"
#include "platform/Graphics.h"

#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>

using namespace CGraphModule;

namespace DisplayList::margin {
namespace {
// Whether what an item painted may reach into `r` (its box `box`): its
// pieces were gathered on the backdrop only, so for an item reaching beyond
// it the frame says.
bool ItemReaches(const Item& item, const QRegion& r, const QRect& box, const QRect& shown) {
  if (item.frame.isNull() || !item.frame.intersects(box) || !r.intersects(item.frame)) return false;
  if (item.pieces.empty() || !shown.contains(item.frame)) return true;
  return item.AnyPiece([&](const QRect& p) { return r.intersects(p); });
}

// Evaluates the curve at `index` of `table` (a circle or an ellipse); false
// when that changed what other entries are drawn from: an arc placed its
// connection point elsewhere, or an ellipse gave way to a circle.
//
// A guard, which no route of the program is known to meet: the curves a
// tile evaluates are those read back by an Undo (their points hold what the
// evaluation written aside with them worked out, bit for bit) or those a
// repair evaluated without their new marks (a mark changes no place), and
// a connection point moved by hand is put back when the change is found,
// before any tile is painted. Should it happen all the same, the tile is
// dropped and the backdrop repaired with every number worked out, so that
// nothing shows what a redraw of everything would not.
template <typename T>
bool MarginEvaluatesInPlace(TLayer& L, const Table<T>& table, int32_t index, const PaintContext& ctx,
                            const TDrawingOrder& entry) {
  if (!LayerWalks::IsLive(table, index)) {
    L.EvaluateEntry(ctx, entry);
    return true;
  }
  const T& curve = *table[static_cast<size_t>(index)];
  const TPoint* connection =
      curve.IsArc() && LayerWalks::IsLive(L.Points, curve.PtConnect) ? &L.PointAt(curve.PtConnect) : nullptr;
  const TPtDbl before = connection ? connection->PP : TPtDbl();
  const size_t circles = L.Circles.size(), entries = L.DrawingOrderList.size();
  L.EvaluateEntry(ctx, entry);
  if (L.Circles.size() != circles || L.DrawingOrderList.size() != entries) return false;
  if (!connection) return true;
  // Compared bit for bit: a point that is not a number has moved.
  return std::memcmp(&before.xx, &connection->PP.xx, sizeof(double)) == 0 &&
         std::memcmp(&before.yy, &connection->PP.yy, sizeof(double)) == 0;
}

// Evaluates entry `entry` for a tile as a redraw of everything does; false
// when that moved points other entries are drawn from (the drawing then
// differs from what the backdrop shows).
bool MarginEvaluates(TLayer& L, const PaintContext& ctx, const TDrawingOrder& entry) {
  if (entry.Type == Circle) return MarginEvaluatesInPlace(L, L.Circles, entry.Index, ctx, entry);
  if (entry.Type == Ellipse) return MarginEvaluatesInPlace(L, L.Ellipses, entry.Index, ctx, entry);
  L.EvaluateEntry(ctx, entry);
  return true;
}

// What the record says meets `area` (control pixels: the part of a picture
// that is painted, not taken from the backdrop) in drawing order. An
// element not evaluated for the view since the record was made (one read
// back by an Undo, or whose mark went) is evaluated as the tile is painted,
// as a redraw of everything does. False when any of it cannot be painted as
// a redraw of everything paints it: a marked element or point, or the
// partner point of a hovered argument is there, or the record no longer
// matches the layers.
bool WhatMeetsTile(detail::State& s, const QRegion& area, const QRect& shown, std::vector<MarginDrawn>& out) {
  out.clear();
  const QRect box = area.boundingRect();
  bool fits = true;
  const auto refuse = [&](const char* why) {
    fits = false;
    MarginLog("refused: %s", why);
  };
  if (!s.partner.isNull() && area.intersects(s.partner)) refuse("the partner point");
  size_t count = 0;
  LayerModule::ForEachLayerInOrder([&](int32_t k, int32_t, TLayer& L) {
    ++count;
    if (!fits || !L.Visible) return;
    if (static_cast<size_t>(k) >= s.layers.size() || s.layers[static_cast<size_t>(k)].serial != L.Serial)
      return refuse("another layer");
    const Record& rec = s.layers[static_cast<size_t>(k)];
    if (rec.entries.size() != L.DrawingOrderList.size()) return refuse("another drawing order");
    for (size_t i = 0; i < rec.entries.size() && fits; ++i) {
      const Entry& e = rec.entries[i];
      if (!ItemReaches(e.item, area, box, shown)) continue;
      const TDrawingOrder& entry = *L.DrawingOrderList[i];
      if (e.type != entry.Type || e.index != entry.Index) refuse("another element");
      // Its evaluation holds for the view with the marks it has (whoever
      // changes its marks evaluates it again or says it is not evaluated);
      // one not evaluated is evaluated unmarked.
      if (!e.evaluated && e.item.marks != 0) refuse("a marked element not evaluated");
      // An element whose mark is shown over the backdrop lies unmarked
      // beneath it: the tile paints it so, as the repair does.
      const bool over = std::any_of(s.marks.begin(), s.marks.end(), [&](const MarkOverlay& o) {
        return o.layer == L.Serial && o.type == e.type && o.slot == e.index;
      });
      out.push_back(MarginDrawn{&L, k, 0, i, !e.evaluated, over});
    }
    for (size_t i = 0; i < rec.points.size() && fits; ++i) {
      const Item& p = rec.points[i];
      if (!ItemReaches(p, area, box, shown)) continue;
      if (i >= L.Points.size() || !L.Points[i]) refuse("a point gone");
      const bool over = std::any_of(s.marks.begin(), s.marks.end(), [&](const MarkOverlay& o) {
        return o.layer == L.Serial && o.type == ~uint64_t{0} && o.slot == static_cast<int32_t>(i);
      });
      if (p.marks != 0 && !over) refuse("a marked point");
      out.push_back(MarginDrawn{&L, k, 1, i, false, over});
    }
    if (fits && ItemReaches(rec.handle, area, box, shown)) {
      if (rec.handle.marks != 0) refuse("a marked handle");
      out.push_back(MarginDrawn{&L, k, 2, 0});
    }
  });
  return fits && count == s.layers.size();
}

// What of `r` (drawing pixels) the backdrop shows as a redraw of
// everything paints it: what lies in the view, but for what a scroll left
// owed (the paper's colour until painted) and the hover marks shown over it.
QRegion BackdropHoldsOf(const DrawingView& canvas, const detail::State& s, const QRect& r) {
  const QPoint shift(canvas.Shift.x, canvas.Shift.y);
  QRegion holds(QRect(shift, canvas.ShownBackdrop().size()) & r);
  if (holds.isEmpty()) return holds;
  const MarginHeld& m = Held();
  holds -= m.owed;
  holds -= m.owedToRepair;
  for (const MarkOverlay& o : s.marks) holds -= o.area.translated(shift);
  return holds;
}

// Copies into `tile` what the backdrop shows of `region` (drawing pixels).
void TakeFromBackdrop(const DrawingView& canvas, MarginTile& tile, const QRegion& region) {
  const QImage& backdrop = canvas.ShownBackdrop();
  const QPoint shift(canvas.Shift.x, canvas.Shift.y);
  const int bytes = backdrop.depth() / 8;
  for (const QRect& r : region) {
    const QPoint from = r.topLeft() - shift, to = r.topLeft() - tile.at;
    for (int y = 0; y < r.height(); ++y)
      std::memcpy(tile.pixels.scanLine(to.y() + y) + qsizetype(to.x()) * bytes,
                  backdrop.constScanLine(from.y() + y) + qsizetype(from.x()) * bytes,
                  static_cast<size_t>(r.width()) * static_cast<size_t>(bytes));
  }
}

// Draws the tile's elements from the `i`th on into `g`, a run at a time while
// the round has time (`clock`), each unmarked and evaluated as the tile needs
// it; the marks come back and the elements are evaluated for the view after.
TilePainting DrawTileElements(DrawingView& canvas, detail::State& s, MarginUnderway& u, Graphics& g,
                              const QElapsedTimer& clock, size_t mostInARun, size_t& i) {
  MarginTile& tile = u.tile;
  const std::vector<MarginDrawn>& drawn = u.drawn;
  TilePainting result = TilePainting::Painted;
  struct ShiftKept {
    DrawingView& canvas;
    TPt was;
    ~ShiftKept() {
      canvas.Shift = was;
      canvas.PaintAside(nullptr);
    }
  };
  // The elements whose hover marks are shown over the backdrop lose their
  // marks while the tile is painted (evaluated and drawn unmarked, then
  // evaluated marked again), and get them back whatever happens.
  struct MarginUnmarked {
    std::vector<std::pair<SlotKind*, uint64_t>> words;
    ~MarginUnmarked() {
      for (auto w = words.rbegin(); w != words.rend(); ++w) *w->first = w->second;
    }
  } unmarked;
  for (const MarginDrawn& d : drawn) {
    if (!d.shownOver) continue;
    const auto keep = [&](SlotKind& word) { unmarked.words.emplace_back(&word, uint64_t{word}); };
    if (d.kind == 1) {
      keep(d.layer->Points[d.index]->Kind);
    } else {
      const TDrawingOrder& entry = *d.layer->DrawingOrderList[d.index];
      DisplayKeys::ForEachMarkWord(*d.layer, entry.Type, entry.Index, keep);
    }
  }
  for (auto& [word, was] : unmarked.words) *word = ResetBit(*word, Selected);
  const bool anyUnmarked = !unmarked.words.empty();
  // The entries evaluated for the tile alone (read back by an Undo): they
  // hold the tile's scroll, and are evaluated again for the view after it.
  std::vector<const MarginDrawn*> forTheView;
  {
    ShiftKept kept{canvas, canvas.Shift};
    canvas.Shift = TPt(tile.at.x(), tile.at.y());
    canvas.PaintAside(&g);
    try {
      QElapsedTimer runClock;
      runClock.start();
      size_t inRun = 0;
      const size_t runLength = mostInARun > 0 ? mostInARun : u.run;
      while (i < drawn.size() && result == TilePainting::Painted) {
        TLayer& L = *drawn[i].layer;
        const int32_t k = drawn[i].order;
        const PaintContext ctx = PaintContext::Of(canvas, g, L);
        for (; i < drawn.size() && drawn[i].order == k && inRun < runLength; ++i, ++inRun) {
          const MarginDrawn& d = drawn[i];
          if (d.kind == 0) {
            const TDrawingOrder& entry = *L.DrawingOrderList[d.index];
            if (d.evaluate || d.shownOver) {
              if (!MarginEvaluates(L, ctx, entry)) {
                result = TilePainting::PointsMoved;
                break;
              }
              // Evaluated for the view, unmarked: a scroll bringing it
              // into view draws it as it is. (While marks are taken off,
              // as the repair does, the evaluation is not trusted to hold
              // after.)
              if (!anyUnmarked) s.layers[static_cast<size_t>(k)].entries[d.index].evaluated = true;
              if (!d.shownOver) forTheView.push_back(&d);
            }
            L.DrawEntry(ctx, entry);
          } else if (d.kind == 1) {
            L.DrawPointAt(ctx, static_cast<int32_t>(d.index));
          } else {
            L.DrawCurveToolHandle(ctx);
          }
        }
        if (result != TilePainting::Painted || inRun < runLength || i >= drawn.size()) continue;
        // A run drawn: the round goes on while it has time, the next run
        // sized to what this one cost.
        if (mostInARun > 0) {
          result = TilePainting::Underway;
          break;
        }
        const int64_t took = std::max<int64_t>(runClock.nsecsElapsed(), 1);
        // (Grown at most twofold: the elements further on may cost more.)
        u.run = std::clamp<size_t>(static_cast<size_t>(double(u.run) * kMarginRunNanoseconds / took), 1,
                                   std::min(2 * u.run, kMarginRunMost));
        if (clock.nsecsElapsed() > kMarginSliceNanoseconds) {
          result = TilePainting::Underway;
          break;
        }
        runClock.restart();
        inRun = 0;
      }
    } catch (const std::exception&) {
      result = TilePainting::Refused;
    }
  }
  // The marks back, and the marked elements evaluated with them for the
  // view as it is, as the mark shown over them was; the entries evaluated
  // for the tile alone are evaluated for the view as it is too, so that
  // what reads their evaluation (the hover, the listing, a drag, a repair)
  // finds them where the view shows them.
  {
    if (anyUnmarked) {
      for (auto w = unmarked.words.rbegin(); w != unmarked.words.rend(); ++w) *w->first = w->second;
      unmarked.words.clear();
    }
    try {
      if (anyUnmarked)
        for (const MarginDrawn& d : drawn)
          if (d.kind == 0 && d.shownOver) {
            const PaintContext ctx = PaintContext::Of(canvas, g, *d.layer);
            d.layer->EvaluateEntry(ctx, *d.layer->DrawingOrderList[d.index]);
          }
      for (const MarginDrawn* d : forTheView) {
        const PaintContext ctx = PaintContext::Of(canvas, g, *d->layer);
        d->layer->EvaluateEntry(ctx, *d->layer->DrawingOrderList[d->index]);
      }
    } catch (const std::exception&) {
      if (result == TilePainting::Painted || result == TilePainting::Underway) result = TilePainting::Refused;
    }
  }
  return result;
}

// Paints on the tile underway, from its next element, as a redraw of
// everything paints those pixels: Painted when its last element is drawn
// and what they kept is painted, Underway when the round's time (`clock`)
// ran out first or the pool still paints it. Refused when it cannot be;
// PointsMoved when an element evaluated for it moved points that others
// are drawn from (the drawing then differs from what the backdrop shows).
//
// The elements are drawn a run at a time over the rounds into one context
// kept with the tile, which paints nothing until the last is drawn: then
// everything they kept is painted at once, on the pool and in the loop's
// later rounds, and a fill drawn late passes over all it hides (painted run
// by run, each run's primitives would be painted whole, whatever the later
// ones cover).
TilePainting PaintTile(DrawingView& canvas, detail::State& s, MarginUnderway& u, const QElapsedTimer& clock,
                       size_t mostInARun) {
  MarginTile& tile = u.tile;
  const std::vector<MarginDrawn>& drawn = u.drawn;
  if (u.next == 0 || tile.pixels.isNull() || !u.painting) {
    u.next = 0;
    u.painting.reset();
    // What is drawn was found for the part the backdrop did not show then:
    // when it shows another now, it is found again first.
    if (BackdropHoldsOf(canvas, s, tile.Rect()) != u.fromBackdrop) {
      u.repairs = -1;
      return TilePainting::Underway;
    }
    tile.pixels = QImage(tile.size, canvas.ShownBackdrop().format());
  }
  if (!u.painting) {
    // The tile is the view scrolled to put its corner at the control's: the
    // drawing takes that scroll off, and the bands are laid on the paper's
    // rows as on the backdrop.
    u.painting = std::make_unique<MarginPainting>(&tile.pixels);
    Graphics& g = u.painting->g;
    g.SetBandOrigin(tile.at.y());
    g.Defer();
    g.HandOverPast(kMarginKeptMostBytes);
    g.ForeColor = canvas.BackgroundColor;
    g.FillRect(0, 0, tile.size.width(), tile.size.height());
    // Only what the backdrop does not show is painted.
    g.SetCull(QRegion(QRect(QPoint(0, 0), tile.size)) - u.fromBackdrop.translated(-tile.at));
  }
  Graphics& g = u.painting->g;
  TilePainting result = TilePainting::Painted;
  size_t i = u.next;
  if (!u.painting->drawnWhole) {
    result = DrawTileElements(canvas, s, u, g, clock, mostInARun, i);
    if (result == TilePainting::Refused || result == TilePainting::PointsMoved) {
      u.painting.reset();
      return result;
    }
    u.next = i;
    if (result == TilePainting::Underway) return result;
    // Every element drawn: what they kept goes to the pool to be painted
    // while the loop goes on (or is painted now where there is no pool).
    u.painting->drawnWhole = true;
    try {
      g.HandOverKept();
    } catch (const std::exception&) {
      u.painting.reset();
      return TilePainting::Refused;
    }
  }
  try {
    // This thread paints its share while the round has time, rather than
    // come back round after round to look; once every stretch is taken,
    // what the pool still paints is waited for.
    while (!g.HandedOverPainted(false)) {
      if (clock.nsecsElapsed() > kMarginSliceNanoseconds) return TilePainting::Underway;
      if (!g.HelpThePool()) {
        g.HandedOverPainted(true);
        break;
      }
    }
    g.Undefer();
  } catch (const std::exception&) {
    u.painting.reset();
    return TilePainting::Refused;
  }
  u.painting.reset();
  // The part the backdrop showed is taken from it now, when it still does
  // (a scroll meanwhile may have taken some of it out of the view, or left
  // some owed): else the tile is begun anew at the next round.
  if (!u.fromBackdrop.isEmpty()) {
    if (!(u.fromBackdrop - BackdropHoldsOf(canvas, s, tile.Rect())).isEmpty()) {
      MarginLog("begun anew: the backdrop no longer shows its part in the view");
      u.next = 0;
      return TilePainting::Underway;
    }
    TakeFromBackdrop(canvas, tile, u.fromBackdrop);
  }
  u.next = drawn.size();
  return result;
}

// Paints on the tile underway for the rest of the round; a tile painted
// whole is held, and one painted whole or given up is no longer underway.
TilePainting GoOnWithTile(DrawingView& canvas, detail::State& s, MarginHeld& m, const QElapsedTimer& clock) {
  MarginUnderway& u = *m.underway;
  const TilePainting result = PaintTile(canvas, s, u, clock, m.mostInARun);
  if (result != TilePainting::Underway) {
    if (result == TilePainting::Painted && !u.strip) {
      // Each tile it was painted for, cut out of it.
      for (const QPoint& at : u.parts) {
        MarginTile t;
        t.at = at;
        t.pixels = at == u.tile.at && u.tile.size == t.size
                       ? u.tile.pixels
                       : u.tile.pixels.copy(QRect(at - u.tile.at, t.size));
        m.tiles.push_back(std::move(t));
      }
    }
    if (result == TilePainting::Painted && u.strip) m.strip = std::make_unique<MarginTile>(std::move(u.tile));
    m.underway.reset();
  }
  return result;
}
}  // namespace

// Paints on the tile at `at` for the rest of the round: goes on with the
// one underway when it is that tile and what meets it is the same, and
// begins it anew otherwise.
TilePainting StepTile(DrawingView& canvas, detail::State& s, MarginHeld& m, QRect where, bool strip,
                      const QElapsedTimer& clock, const std::vector<QPoint>& parts) {
  const QPoint at = where.topLeft();
  const auto same = [&](const MarginUnderway& u) {
    return u.tile.Rect() == where && u.strip == strip && u.parts == parts;
  };
  // Nothing repaired and no mark shown or taken off since the last round:
  // what meets the tile underway is what it was (finding it walks the whole
  // record, which on a large drawing costs a round's time).
  if (MarginUnderway* u = m.underway.get();
      u && same(*u) && u->repairs == m.repairs && u->marks == s.marks.size() && u->partner == s.partner &&
      u->tile.pixels.format() == canvas.ShownBackdrop().format()) {
    return GoOnWithTile(canvas, s, m, clock);
  }
  const QRect shown(QPoint(0, 0), canvas.ShownBackdrop().size());
  // Only what the backdrop does not show is painted, so only what reaches
  // that is drawn: a picture across the view's edge lies mostly in the view
  // (after a zoom out that keeps the paper's edge in view, all but a few
  // rows), and every element meeting the rest would be drawn whole for it.
  const QRegion holds = BackdropHoldsOf(canvas, s, where);
  const QRegion area = (QRegion(where) - holds).translated(-canvas.Shift.x, -canvas.Shift.y);
  std::vector<MarginDrawn> drawn;
  if (!WhatMeetsTile(s, area, shown, drawn)) {
    m.underway.reset();
    return TilePainting::Refused;
  }
  MarginUnderway* u = m.underway.get();
  if (u && (!same(*u) || u->tile.pixels.format() != canvas.ShownBackdrop().format() ||
            !std::equal(drawn.begin(), drawn.end(), u->drawn.begin(), u->drawn.end(),
                        [](const MarginDrawn& a, const MarginDrawn& b) { return a.SameAs(b); }))) {
    if (same(*u)) MarginLog("begun anew: what meets the tile changed");
    u = nullptr;
  }
  // Painted in part for another part of the backdrop: begun anew for this one.
  if (u && u->next > 0 && u->fromBackdrop != holds) {
    MarginLog("begun anew: the backdrop shows another part of it");
    u->next = 0;
  }
  if (!u) {
    m.underway = std::make_unique<MarginUnderway>();
    u = m.underway.get();
    u->tile.at = at;
    u->tile.size = where.size();
    u->strip = strip;
    u->parts = parts;
  }
  u->drawn = std::move(drawn);
  u->fromBackdrop = holds;
  u->repairs = m.repairs;
  u->marks = s.marks.size();
  u->partner = s.partner;
  return GoOnWithTile(canvas, s, m, clock);
}
}  // namespace DisplayList::margin
