// The painted margin's tiles painted in the event loop's idle rounds, a
// few milliseconds a round (each picture painted in ScrollMarginTile.cpp),
// and what a scroll left owed filled from them (see ScrollMargin.h).
#include "render/ScrollMargin.h"
#include "render/ScrollMarginHeld.h"

#include "render/DisplayList.h"
#include "render/DisplayListState.h"
#include "render/DisplayKeys.h"
#include "render/DrawingView.h"
#include "geometry/SlotKind.h"
#include "model/layers/LayerModule.h"
#include "platform/OutlineCache.h"
#include "platform/PaintOps.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cstring>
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
  if (m.owed.isEmpty() && m.sinceScroll.isValid() && m.sinceScroll.nsecsElapsed() < m.afterScroll) {
    timer_ = startTimer(int((m.afterScroll - m.sinceScroll.nsecsElapsed()) / 1'000'000) + 1, Qt::PreciseTimer);
    return;
  }
  DrawingView* canvas = PaintableView(s);
  if (!canvas) {
    // What paints meanwhile (a drag, a painting behind, the animations)
    // keeps its figures' outlines as it always does.
    m.EndOutlineRound();
    // A record no longer valid is painted whole at the next paint.
    DrawingView* live = LiveDrawingViewOrNull();
    if (live && !m.owed.isEmpty() && !s.valid && !s.recording && !live->PaintsBehind()) OweToRepair(m, m.owed);
    return Wait();
  }
  // A round of its own, before the tiles.
  if (m.owed.isEmpty() && detail::BuildLinksWhileIdle(s)) {
    timer_ = startTimer(0, Qt::CoarseTimer);
    return;
  }
  if (m.unscrolled != s.unscrolled) {
    if (!m.tiles.empty()) MarginLog("view changed: %zu tiles go", m.tiles.size());
    m.tiles.clear();
    m.TryRefusedAgain();
    m.underway.reset();
    m.unscrolled = s.unscrolled;
    m.EndOutlineRound();
  }
  std::vector<QPoint> lacking;
  if (!TilesLacking(*canvas, m, lacking)) {
    MarginLog("margin too dear for the view");
    m.EndOutlineRound();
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
  // The pictures of the round each ask for the figures they meet in
  // drawing order, those across several of them again and again: their
  // outlines, once worked out, stay until the round ends.
  if (!lacking.empty() && m.outlineRound == 0) {
    m.outlineRound = OutlineCache::NewRound();
    OutlineCache::HoldRound(m.outlineRound);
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
  if (outOfTime || paintedNow.size() < lacking.size() || !m.owed.isEmpty())
    timer_ = startTimer(0, Qt::CoarseTimer);
  else
    m.EndOutlineRound();
}

MarginPainter* Painter(bool make) {
  // The application owns it: it goes with it.
  static QPointer<MarginPainter> painter;
  if (!painter && make && QCoreApplication::instance()) painter = new MarginPainter();
  return painter.data();
}
}  // namespace margin
}  // namespace DisplayList
