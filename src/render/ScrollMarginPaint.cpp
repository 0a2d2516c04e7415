// The painted margin's tiles painted in the event loop's idle rounds, a
// few milliseconds a round, as a redraw of everything paints those pixels,
// and what a scroll left owed filled from them (see ScrollMargin.h).
#include "render/ScrollMargin.h"
#include "render/ScrollMarginHeld.h"

#include "render/DisplayList.h"
#include "render/DisplayListState.h"
#include "render/DisplayKeys.h"
#include "render/DisplayRecord.h"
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
#include "platform/PaintOps.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>

using namespace CGraphModule;

namespace DisplayList {
using namespace margin;

namespace {
int FloorToBlock(int v, int side) { return v >= 0 ? v / side * side : -((-v + side - 1) / side) * side; }
int FloorToTile(int v) { return FloorToBlock(v, kTileSide); }

// The live canvas, when its record may be painted from now: the backdrop
// up to date, drawn for the view as it is, nothing painted behind, dragged
// or animated, on a picture the bands paint.
DrawingView* PaintableView(detail::State& s) {
  DrawingView* canvas = LiveDrawingViewOrNull();
  if (!canvas || !canvas->CanvasCreated || canvas->PaintsBehind() || canvas->DragIsOn || !canvas->BackdropDrawed) {
    MarginLog("not paintable: canvas %d behind %d drag %d drawed %d", canvas != nullptr,
              canvas && canvas->PaintsBehind(), canvas && canvas->DragIsOn, canvas && canvas->BackdropDrawed);
    return nullptr;
  }
  // While the animations run, every frame would take tiles away again.
  if (!s.valid || s.recording || !s.trusted || s.freed != SlotFreeing::Epoch || DrawingSuspended > 0 ||
      !LayerModule::CurrentLayer || LayerModule::AnimationIsLaunched) {
    MarginLog("not paintable: valid %d recording %d trusted %d freed %d suspended %d", s.valid, s.recording,
              s.trusted, int(s.freed), int(DrawingSuspended));
    return nullptr;
  }
  const QImage& backdrop = canvas->ShownBackdrop();
  if (backdrop.devicePixelRatio() != 1.0 || !PaintOps::PaintsInBands(&backdrop) || backdrop.cacheKey() != s.backdrop) {
    MarginLog("not paintable: backdrop ratio %g bands %d key %d", backdrop.devicePixelRatio(),
              PaintOps::PaintsInBands(&backdrop), backdrop.cacheKey() == s.backdrop);
    return nullptr;
  }
  if (canvas->BackdropGraphics().FrameIsOpen() || DisplayKeys::OfView() != s.view) {
    MarginLog("not paintable: frame open %d view %d", canvas->BackdropGraphics().FrameIsOpen(),
              DisplayKeys::OfView() == s.view);
    return nullptr;
  }
  return canvas;
}

// The part of the paper the margin covers, and the view's, drawing pixels.
QRect ViewOnPaper(const DrawingView& canvas) {
  return QRect(QPoint(canvas.Shift.x, canvas.Shift.y), canvas.ShownBackdrop().size());
}
QRect MarginReach(const DrawingView& canvas, int depth) {
  const QRect paper(0, 0, canvas.CSActualRect.Width(), canvas.CSActualRect.Height());
  return ViewOnPaper(canvas).adjusted(-depth, -depth, depth, depth) & paper;
}

// The size of the view where the paper fills the pane: the view the window
// shows, whatever part of it the paper's edge cuts off now (a scroll back
// brings that part back).
QSize WholeView(const DrawingView& canvas) {
  return QSize(std::min(canvas.GPRect.Width(), canvas.CSActualRect.Width()),
               std::min(canvas.GPRect.Height(), canvas.CSActualRect.Height()));
}

// How deep the margin reaches for a view of `view`'s size: kMarginDepth,
// or 0 when no margin is held for so small a view (the tiles that a margin
// kMarginBoundDepth deep round a view of that size needs, wherever it stands,
// would take more than kMarginTimesTheView times its pixels). Of the view's
// size alone, so that neither a scroll nor the paper's edge changes it.
int DepthForView(QSize view) {
  const qint64 viewBytes = qint64(view.width()) * view.height() * 4;
  // The tiles that reach the margin's box, one more a row and a column than
  // its width and height take, less those that lie in the view, one fewer.
  const qint64 across = (qint64(view.width()) + 2 * kMarginBoundDepth) / kTileSide + 2;
  const qint64 down = (qint64(view.height()) + 2 * kMarginBoundDepth) / kTileSide + 2;
  const qint64 inside =
      std::max<qint64>(0, view.width() / kTileSide - 1) * std::max<qint64>(0, view.height() / kTileSide - 1);
  const qint64 bytes = (across * down - inside) * kTileSide * kTileSide * 4;
  return bytes <= kMarginTimesTheView * viewBytes ? kMarginDepth : 0;
}

// Whether what an item painted may reach into `r`: its pieces were gathered
// on the backdrop only, so for an item reaching beyond it the frame says.
bool ItemReaches(const Item& item, const QRect& r, const QRect& shown) {
  if (item.frame.isNull() || !item.frame.intersects(r)) return false;
  if (item.pieces.empty() || !shown.contains(item.frame)) return true;
  return item.AnyPiece([&](const QRect& p) { return p.intersects(r); });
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

// What the record says meets `area` (control pixels) in drawing order. An
// element not evaluated for the view since the record was made (one read
// back by an Undo, or whose mark went) is evaluated as the tile is painted,
// as a redraw of everything does. False when any of it cannot be painted as
// a redraw of everything paints it: a marked element or point, or the
// partner point of a hovered argument is there, or the record no longer
// matches the layers.
bool WhatMeetsTile(detail::State& s, const QRect& area, const QRect& shown, std::vector<MarginDrawn>& out) {
  out.clear();
  bool fits = true;
  const auto refuse = [&](const char* why) {
    fits = false;
    MarginLog("refused: %s", why);
  };
  if (!s.partner.isNull() && s.partner.intersects(area)) refuse("the partner point");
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
      if (!ItemReaches(e.item, area, shown)) continue;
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
      if (!ItemReaches(p, area, shown)) continue;
      if (i >= L.Points.size() || !L.Points[i]) refuse("a point gone");
      const bool over = std::any_of(s.marks.begin(), s.marks.end(), [&](const MarkOverlay& o) {
        return o.layer == L.Serial && o.type == ~uint64_t{0} && o.slot == static_cast<int32_t>(i);
      });
      if (p.marks != 0 && !over) refuse("a marked point");
      out.push_back(MarginDrawn{&L, k, 1, i, false, over});
    }
    if (fits && ItemReaches(rec.handle, area, shown)) {
      if (rec.handle.marks != 0) refuse("a marked handle");
      out.push_back(MarginDrawn{&L, k, 2, 0});
    }
  });
  return fits && count == s.layers.size();
}

enum class TilePainting { Painted, Underway, Refused, PointsMoved };

// Paints on the tile underway, from its next element, as a redraw of
// everything paints those pixels: Painted when its last element is drawn,
// Underway when the round's time (`clock`) ran out first. Refused when it
// cannot be; PointsMoved when an element evaluated for it moved points
// that others are drawn from (the drawing then differs from what the
// backdrop shows).
TilePainting PaintTile(DrawingView& canvas, detail::State& s, MarginUnderway& u, const QElapsedTimer& clock,
                       size_t mostInARun) {
  MarginTile& tile = u.tile;
  const std::vector<MarginDrawn>& drawn = u.drawn;
  if (u.next == 0 || tile.pixels.isNull()) {
    u.next = 0;
    tile.pixels = QImage(tile.size, canvas.ShownBackdrop().format());
  }
  // The tile is the view scrolled to put its corner at the control's: the
  // drawing takes that scroll off, and the bands are laid on the paper's
  // rows as on the backdrop.
  struct ShiftKept {
    DrawingView& canvas;
    TPt was;
    ~ShiftKept() {
      canvas.Shift = was;
      canvas.PaintAside(nullptr);
    }
  };
  Graphics g(&tile.pixels);
  g.SetBandOrigin(tile.at.y());
  g.Defer();
  if (u.next == 0) {
    g.ForeColor = canvas.BackgroundColor;
    g.FillRect(0, 0, tile.size.width(), tile.size.height());
  }
  TilePainting result = TilePainting::Painted;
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
  size_t i = u.next;
  {
    ShiftKept kept{canvas, canvas.Shift};
    canvas.Shift = TPt(tile.at.x(), tile.at.y());
    canvas.PaintAside(&g);
    g.SetCull(QRegion(QRect(QPoint(0, 0), tile.size)));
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
              // Evaluated for the view, unmarked: a scroll bringing it into
              // view draws it as it is. (While marks are taken off, as the
              // repair does, the evaluation is not trusted to hold after.)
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
        // A run drawn: its pixels are painted now, and the round goes on
        // while it has time, the next run sized to what this one cost.
        g.Undefer();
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
        g.Defer();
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
  g.ClearCull();
  if (result == TilePainting::Refused || result == TilePainting::PointsMoved) {
    g.DropKept();
    return result;
  }
  if (result == TilePainting::Underway) {
    u.next = i;
    return result;
  }
  g.Undefer();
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

// Paints on the tile at `at` for the rest of the round: goes on with the
// one underway when it is that tile and what meets it is the same, and
// begins it anew otherwise.
TilePainting StepTile(DrawingView& canvas, detail::State& s, MarginHeld& m, QRect where, bool strip,
                      const QElapsedTimer& clock, const std::vector<QPoint>& parts = {}) {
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
  const QRect area = where.translated(-canvas.Shift.x, -canvas.Shift.y);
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
  if (!u) {
    m.underway = std::make_unique<MarginUnderway>();
    u = m.underway.get();
    u->tile.at = at;
    u->tile.size = where.size();
    u->strip = strip;
    u->parts = parts;
  }
  u->drawn = std::move(drawn);
  u->repairs = m.repairs;
  u->marks = s.marks.size();
  u->partner = s.partner;
  return GoOnWithTile(canvas, s, m, clock);
}

// Brings the tiles in step with the view: those it no longer keeps go, and
// those it lacks are listed, the ones a scroll left owed first, then
// nearest first. False when the margin is not to be held for this view
// (its tiles would cost more than the bound).
bool TilesLacking(const DrawingView& canvas, MarginHeld& m, std::vector<QPoint>& lacking) {
  lacking.clear();
  const QRect view = ViewOnPaper(canvas);
  const QSize whole = WholeView(canvas);
  m.depth = DepthForView(whole);
  if (m.depth == 0) return false;
  const QRect reach = MarginReach(canvas, m.depth);
  // What scrolled out of view is no longer owed.
  m.owed &= QRegion(view);
  m.owedToRepair &= QRegion(view);
  const QRect kept = view.adjusted(-kKeptDepth, -kKeptDepth, kKeptDepth, kKeptDepth);
  auto owed = [&](const QRect& r) { return m.owed.intersects(r); };
  auto needed = [&](const QRect& r) { return (r.intersects(reach) && !view.contains(r)) || owed(r); };
  m.tiles.erase(std::remove_if(m.tiles.begin(), m.tiles.end(),
                               [&](const MarginTile& t) { return !t.Rect().intersects(kept) && !needed(t.Rect()); }),
                m.tiles.end());
  if (reach.isEmpty()) return true;
  size_t count = 0;
  for (int y = FloorToTile(reach.top()); y <= reach.bottom(); y += kTileSide)
    for (int x = FloorToTile(reach.left()); x <= reach.right(); x += kTileSide) {
      const QPoint at(x, y);
      if (!needed(QRect(at, QSize(kTileSide, kTileSide)))) continue;
      ++count;
      if (std::none_of(m.tiles.begin(), m.tiles.end(), [&](const MarginTile& t) { return t.at == at; }) &&
          std::find(m.refused.begin(), m.refused.end(), at) == m.refused.end())
        lacking.push_back(at);
    }
  // The bound was taken for the view's size (DepthForView); 64 MB at most
  // whatever the tiles' places (a view so large is painted anew quickly
  // enough, a notch at a time).
  const qint64 tileBytes = qint64(kTileSide) * kTileSide * 4;
  const qint64 bytes = qint64(count) * tileBytes;
  const qint64 viewBytes = qint64(whole.width()) * whole.height() * 4;
  if (bytes > kMarginMostBytes) return false;
  const auto distance = [&](const QPoint& at) {
    const QRect r(at, QSize(kTileSide, kTileSide));
    if (owed(r)) return -1;
    const int dy = std::max({0, view.top() - r.bottom(), r.top() - view.bottom()});
    const int dx = std::max({0, view.left() - r.right(), r.left() - view.right()});
    return std::max(dx, dy);
  };
  // The tiles kept beyond those needed go, farthest first, past twice the
  // bound of those needed.
  const qint64 mostKept = std::min(2 * std::max(bytes, kMarginTimesTheView * viewBytes), kMarginMostBytes);
  if (qint64(m.tiles.size()) * tileBytes > mostKept) {
    std::stable_sort(m.tiles.begin(), m.tiles.end(), [&](const MarginTile& a, const MarginTile& b) {
      return std::pair(!needed(a.Rect()), distance(a.at)) < std::pair(!needed(b.Rect()), distance(b.at));
    });
    m.tiles.resize(static_cast<size_t>(mostKept / tileBytes));
  }
  std::stable_sort(lacking.begin(), lacking.end(),
                   [&](const QPoint& a, const QPoint& b) { return distance(a) < distance(b); });
  return true;
}

// Copies what tile `t` holds of `r` (control pixels) into `to`, whose pixel
// (0, 0) is control pixel `origin`.
void CopyFromTile(const MarginTile& t, QImage& to, const QRect& r, QPoint origin, QPoint shift, bool inPlace) {
  // The backdrop is written in place, as the painter open on it writes: no
  // copy is made.
  uchar* bits = inPlace ? const_cast<uchar*>(to.constBits()) : to.bits();
  const int bytes = to.depth() / 8;
  const QPoint from = r.topLeft() + shift - t.at;
  for (int y = 0; y < r.height(); ++y)
    std::memcpy(bits + qsizetype(r.top() - origin.y() + y) * to.bytesPerLine() + qsizetype(r.left() - origin.x()) * bytes,
                t.pixels.constScanLine(from.y() + y) + qsizetype(from.x()) * bytes,
                static_cast<size_t>(r.width()) * static_cast<size_t>(bytes));
}

// The owed part `region` (drawing pixels) goes to the repair, which the
// control's next paint makes.
void OweToRepair(MarginHeld& m, const QRegion& region) {
  const QRegion moved = m.owed & region;
  if (moved.isEmpty()) return;
  m.owed -= moved;
  m.owedToRepair += moved;
  MarginLog("owed: %d rects left to the repair", int(moved.rectCount()));
  if (DrawingView* canvas = LiveDrawingViewOrNull()) {
    canvas->BackdropDrawed = false;
    canvas->Repaint();
  }
}

// Tile `t`, just painted, fills what it holds of the owed part: copied into
// the backdrop and shown; under a hover mark shown over the backdrop, into
// the pixels the mark saved (the mark stays shown, and taking it off shows
// what lies beneath).
// Points moved under the margin: what the drawing now holds is found as
// after a read, every number worked out, by the repair the control's next
// paint makes; the margin is painted on after it.
void RepairAfterPointsMoved(DrawingView& canvas, detail::State& s) {
  MarginLog("points moved: the backdrop is repaired");
  s.trusted = false;
  canvas.BackdropDrawed = false;
  canvas.Repaint();
}

void FillOwed(DrawingView& canvas, detail::State& s, MarginHeld& m, const MarginTile& t) {
  const QRegion here = m.owed & QRegion(t.Rect());
  if (here.isEmpty()) return;
  QImage& backdrop = canvas.Backdrop();
  if (t.pixels.format() != backdrop.format() || backdrop.devicePixelRatio() != 1.0) return OweToRepair(m, here);
  m.owed -= here;
  const QPoint shift(canvas.Shift.x, canvas.Shift.y);
  QRegion onBackdrop = here.translated(-shift) & QRegion(QRect(QPoint(0, 0), backdrop.size()));
  const QRegion shown = onBackdrop;
  for (MarkOverlay& o : s.marks) {
    const QRegion under = onBackdrop & o.area;
    if (under.isEmpty()) continue;
    for (auto& [rect, image] : o.saved)
      if (image.format() == t.pixels.format())
        for (const QRect& r : under & rect) CopyFromTile(t, image, r, rect.topLeft(), shift, false);
    onBackdrop -= o.area;
  }
  for (const QRect& r : onBackdrop) CopyFromTile(t, backdrop, r, QPoint(0, 0), shift, true);
  MarginLog("owed: filled from the tile at %d,%d, %d rects owed still", t.at.x(), t.at.y(), int(m.owed.rectCount()));
  canvas.Repaint(shown);
}

}  // namespace

namespace margin {
void MarginPainter::GiveOwedToRepair() {
  MarginHeld& m = Held();
  OweToRepair(m, m.owed);
}

void MarginPainter::Tick() {
  MarginHeld& m = Held();
  detail::State& s = detail::S();
  if (!marginAllowed) return;
  // A scroll a moment ago, nothing owed: the tiles wait for the run of
  // notches to end.
  if (m.owed.isEmpty() && m.sinceScroll.isValid() && m.sinceScroll.nsecsElapsed() < kMarginAfterScrollNanoseconds) {
    timer_ = startTimer(int((kMarginAfterScrollNanoseconds - m.sinceScroll.nsecsElapsed()) / 1'000'000) + 1,
                        Qt::PreciseTimer);
    return;
  }
  DrawingView* canvas = PaintableView(s);
  if (!canvas) {
    // A record no longer valid is painted whole at the next paint.
    DrawingView* live = LiveDrawingViewOrNull();
    if (live && !m.owed.isEmpty() && !s.valid && !s.recording && !live->PaintsBehind()) OweToRepair(m, m.owed);
    return Wait();
  }
  if (m.unscrolled != s.unscrolled) {
    if (!m.tiles.empty()) MarginLog("view changed: %zu tiles go", m.tiles.size());
    m.tiles.clear();
    m.TryRefusedAgain();
    m.underway.reset();
    m.unscrolled = s.unscrolled;
  }
  std::vector<QPoint> lacking;
  if (!TilesLacking(*canvas, m, lacking)) {
    MarginLog("margin too dear for the view");
    m.tiles.clear();
    m.underway.reset();
    OweToRepair(m, m.owed);
    return;
  }
  // What is owed where a tile is held already is filled from it.
  for (size_t k = 0; k < m.tiles.size() && !m.owed.isEmpty(); ++k) FillOwed(*canvas, s, m, m.tiles[k]);
  // What is owed where a tile was refused goes to the repair.
  for (const QPoint& at : m.refused) OweToRepair(m, QRegion(QRect(at, QSize(kTileSide, kTileSide))));
  // The rest is painted first, in rounds that yield to input, on a strip of
  // its own as large as its box: each element meeting it drawn once, where
  // the tiles it lies in would draw each element meeting any of them whole,
  // over three times the rows (seconds of rounds after a quick run of notches
  // on a large drawing, the paper's colour on the screen meanwhile). The
  // tiles are painted afterwards, off the screen.
  if (!m.owed.isEmpty()) {
    QElapsedTimer clock;
    clock.start();
    if (m.strip) m.strip.reset();
    const QRect where = m.underway && m.underway->strip ? m.underway->tile.Rect() : m.owed.boundingRect();
    const TilePainting painted = StepTile(*canvas, s, m, where, true, clock);
    if (painted == TilePainting::PointsMoved) return RepairAfterPointsMoved(*canvas, s);
    if (painted == TilePainting::Painted && m.strip) {
      FillOwed(*canvas, s, m, *m.strip);
      // Held as a tile is: a scroll back finds it.
      m.tiles.push_back(std::move(*m.strip));
      m.strip.reset();
    } else if (painted == TilePainting::Refused) {
      OweToRepair(m, QRegion(where));
    }
    const int64_t took = clock.nsecsElapsed();
    ++m.rounds;
    m.longestRound = std::max(m.longestRound, took);
    MarginLog("strip %d,%d %dx%d: %s in %.2f ms", where.x(), where.y(), where.width(), where.height(),
              painted == TilePainting::Painted ? "painted" : painted == TilePainting::Underway ? "underway" : "refused",
              took / 1e6);
    timer_ = startTimer(0, Qt::CoarseTimer);
    return;
  }
  // The tiles underway first, when they are still lacking.
  if (m.underway) {
    const std::vector<QPoint>& parts = m.underway->parts;
    const auto it = std::find_if(lacking.begin(), lacking.end(),
                                 [&](const QPoint& at) { return std::find(parts.begin(), parts.end(), at) != parts.end(); });
    if (it == lacking.end())
      m.underway.reset();
    else
      std::rotate(lacking.begin(), it, it + 1);
  }
  QElapsedTimer clock;
  clock.start();
  size_t done = 0;
  bool outOfTime = false;
  // The tiles painted this round, in a group or not.
  std::vector<QPoint> paintedNow;
  const auto isPaintedNow = [&](const QPoint& at) {
    return std::find(paintedNow.begin(), paintedNow.end(), at) != paintedNow.end();
  };
  for (const QPoint& at : lacking) {
    if (isPaintedNow(at)) continue;
    if (done > 0 && (m.mostInARun > 0 || clock.nsecsElapsed() > kMarginSliceNanoseconds)) break;
    // The tiles lacking in its block, painted as one picture over their box;
    // a tile of a block that could not be painted so, alone.
    const int block = kGroupTiles * kTileSide;
    const QRect blockRect(FloorToBlock(at.x(), block), FloorToBlock(at.y(), block), block, block);
    const auto alone = [&](const QPoint& p) { return std::find(m.alone.begin(), m.alone.end(), p) != m.alone.end(); };
    const bool single = alone(at);
    std::vector<QPoint> parts;
    QRect where;
    for (const QPoint& other : lacking)
      if (other == at || (!single && blockRect.contains(other) && !alone(other) && !isPaintedNow(other))) {
        parts.push_back(other);
        where |= QRect(other, QSize(kTileSide, kTileSide));
      }
    std::sort(parts.begin(), parts.end(), [](const QPoint& a, const QPoint& b) {
      return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x());
    });
    const size_t heldBefore = m.tiles.size();
    const TilePainting painted = StepTile(*canvas, s, m, where, false, clock, parts);
    m.lastTile = at;
    if (painted == TilePainting::Underway) {
      outOfTime = true;
      break;
    }
    if (painted == TilePainting::PointsMoved) return RepairAfterPointsMoved(*canvas, s);
    // Tiles that cannot be painted now are left to the repair.
    if (painted == TilePainting::Painted) {
      for (size_t k = heldBefore; k < m.tiles.size(); ++k) {
        ++m.painted;
        FillOwed(*canvas, s, m, m.tiles[k]);
      }
    } else if (parts.size() > 1) {
      // What refused it lies in one of its tiles, most likely: each is tried
      // alone from the next round.
      m.alone.insert(m.alone.end(), parts.begin(), parts.end());
      MarginLog("group of %zu tiles refused: each tried alone", parts.size());
    } else {
      m.refused.push_back(at);
      OweToRepair(m, QRegion(QRect(at, QSize(kTileSide, kTileSide))));
    }
    paintedNow.insert(paintedNow.end(), parts.begin(), parts.end());
    ++done;
  }
  const int64_t took = clock.nsecsElapsed();
  if (done > 0 || outOfTime) ++m.rounds;
  m.longestRound = std::max(m.longestRound, took);
  MarginLog("tick: lacking %zu done %zu underway %zu held %zu refused %zu in %.2f ms, depth %d", lacking.size(), done,
            m.underway ? m.underway->next : size_t{0}, m.tiles.size(), m.refused.size(), took / 1e6, m.depth);
  if (outOfTime || paintedNow.size() < lacking.size() || !m.owed.isEmpty()) timer_ = startTimer(0, Qt::CoarseTimer);
}

MarginPainter* Painter(bool make) {
  // The application owns it: it goes with it.
  static QPointer<MarginPainter> painter;
  if (!painter && make && QCoreApplication::instance()) painter = new MarginPainter();
  return painter.data();
}
}  // namespace margin
}  // namespace DisplayList
