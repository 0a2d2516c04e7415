// The painted margin round the view: tiles of the paper beyond the
// backdrop's edges, painted in the event loop's idle rounds, a few
// milliseconds a round, and copied into the backdrop by a scroll (see
// ScrollMargin.h).
#include "render/ScrollMargin.h"

#include "render/DisplayList.h"
#include "render/DisplayListState.h"
#include "render/DisplayKeys.h"
#include "render/DisplayRecord.h"
#include "render/DrawingView.h"
#include "geometry/SlotKind.h"
#include "model/PaintContext.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TDrawingOrder.h"
#include "model/layers/TLayer.h"
#include "platform/Graphics.h"
#include "platform/PaintOps.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTimerEvent>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

using namespace CGraphModule;

namespace DisplayList {

namespace {
// Tiles of 128 pixels a side, as deep beyond each edge as four wheel notches
// go (a notch is three arrow steps of 16 pixels).
constexpr int kTileSide = 128;
constexpr int kMarginDepth = 192;
// A round of the loop paints for about this long, at least one tile.
constexpr int64_t kMarginSliceNanoseconds = 4'000'000;
constexpr qint64 kMarginMostBytes = qint64(64) << 20;
constexpr int kMarginWaits = 100;
constexpr int kMarginWaitMilliseconds = 50;

struct MarginTile {
  QPoint at;  // its top-left corner, drawing pixels
  QImage pixels;
  QRect Rect() const { return QRect(at, QSize(kTileSide, kTileSide)); }
};

bool marginAllowed =
    !(qEnvironmentVariableIsSet("QUILLORA_SCROLL_MARGIN") && qEnvironmentVariableIntValue("QUILLORA_SCROLL_MARGIN") == 0);

struct MarginHeld {
  std::vector<MarginTile> tiles;
  uint64_t unscrolled = 0;  // the view, but for its scroll, they were painted for
  // The tiles found unpaintable (a mark there, say), tried again after the
  // next repair that painted anything.
  std::vector<QPoint> refused;
  // Tiles that a hover mark shown over the backdrop reaches: they hold the
  // drawing beneath the marks, which marks coming and going alone leave as
  // it is, so they are set aside rather than painted again, and come back
  // once no mark reaches them (any other change takes them away).
  std::vector<MarginTile> aside;
  int64_t lastFromMargin = 0;
  int64_t painted = 0;  // tiles painted since the start
};

MarginHeld& Held() {
  static MarginHeld held;
  return held;
}

// Runs the painting from a timer of no delay, one slice a round of the loop,
// while anything is lacking. The application owns it, and its timer events
// come to it: idle work of the program's, which a painting behind the
// picture shown lets by.
class MarginPainter : public QObject {
public:
  MarginPainter() : QObject(QCoreApplication::instance()) {}
  void Schedule() {
    waits_ = 0;
    if (timer_ == 0) timer_ = startTimer(0, Qt::CoarseTimer);
  }
  // The view cannot be painted from now (a painting behind it, a drag, a
  // redraw owed): looked at again in a while, for some seconds, then left
  // to the next repair or redraw.
  void Wait() {
    if (timer_ != 0 || ++waits_ > kMarginWaits) return;
    timer_ = startTimer(kMarginWaitMilliseconds, Qt::CoarseTimer);
  }
  bool Scheduled() const { return timer_ != 0; }

protected:
  void timerEvent(QTimerEvent* event) override {
    if (event->timerId() != timer_) return QObject::timerEvent(event);
    killTimer(timer_);
    timer_ = 0;
    Tick();
  }

private:
  void Tick();
  int timer_ = 0;
  int waits_ = 0;
};

MarginPainter* Painter(bool make) {
  // The application owns it: it goes with it.
  static QPointer<MarginPainter> painter;
  if (!painter && make && QCoreApplication::instance()) painter = new MarginPainter();
  return painter.data();
}

int FloorToTile(int v) { return v >= 0 ? v / kTileSide * kTileSide : -((-v + kTileSide - 1) / kTileSide) * kTileSide; }

// The live canvas, when its record may be painted from now: the backdrop
// up to date, drawn for the view as it is, nothing painted behind, dragged
// or animated, on a picture the bands paint.
DrawingView* PaintableView(detail::State& s) {
  DrawingView* canvas = LiveDrawingViewOrNull();
  if (!canvas || !canvas->CanvasCreated || canvas->PaintsBehind() || canvas->DragIsOn || !canvas->BackdropDrawed)
    return nullptr;
  // While the animations run, every frame would take tiles away again.
  if (!s.valid || s.recording || !s.trusted || s.freed != SlotFreeing::Epoch || DrawingSuspended > 0 ||
      !LayerModule::CurrentLayer || LayerModule::AnimationIsLaunched)
    return nullptr;
  const QImage& backdrop = canvas->ShownBackdrop();
  if (backdrop.devicePixelRatio() != 1.0 || !PaintOps::PaintsInBands(&backdrop) || backdrop.cacheKey() != s.backdrop)
    return nullptr;
  if (canvas->BackdropGraphics().FrameIsOpen() || DisplayKeys::OfView() != s.view) return nullptr;
  return canvas;
}

// The part of the paper the margin covers, and the view's, drawing pixels.
QRect ViewOnPaper(const DrawingView& canvas) {
  return QRect(QPoint(canvas.Shift.x, canvas.Shift.y), canvas.ShownBackdrop().size());
}
QRect MarginReach(const DrawingView& canvas) {
  const QRect paper(0, 0, canvas.CSActualRect.Width(), canvas.CSActualRect.Height());
  return ViewOnPaper(canvas).adjusted(-kMarginDepth, -kMarginDepth, kMarginDepth, kMarginDepth) & paper;
}

// Whether what an item painted may reach into `r`: its pieces were gathered
// on the backdrop only, so for an item reaching beyond it the frame says.
bool ItemReaches(const Item& item, const QRect& r, const QRect& shown) {
  if (item.frame.isNull() || !item.frame.intersects(r)) return false;
  if (item.pieces.empty() || !shown.contains(item.frame)) return true;
  return std::any_of(item.pieces.begin(), item.pieces.end(), [&](const QRect& p) { return p.intersects(r); });
}

struct MarginDrawn {
  TLayer* layer = nullptr;
  int32_t order = 0;
  int kind = 0;  // 0 entry, 1 point, 2 tool handle
  size_t index = 0;
};

// What the record says meets `area` (control pixels) in drawing order;
// false when any of it cannot be painted as a redraw of everything paints it
// without being evaluated first (an element not evaluated for the view
// since it changed or lost a mark), a marked point or the partner point of
// a hovered argument is there, or the record no longer matches the layers.
bool WhatMeetsTile(detail::State& s, const QRect& area, const QRect& shown, std::vector<MarginDrawn>& out) {
  out.clear();
  if (!s.partner.isNull() && s.partner.intersects(area)) return false;
  bool fits = true;
  size_t count = 0;
  LayerModule::ForEachLayerInOrder([&](int32_t k, int32_t, TLayer& L) {
    ++count;
    if (!fits || !L.Visible) return;
    if (static_cast<size_t>(k) >= s.layers.size() || s.layers[static_cast<size_t>(k)].serial != L.Serial) {
      fits = false;
      return;
    }
    const Record& rec = s.layers[static_cast<size_t>(k)];
    if (rec.entries.size() != L.DrawingOrderList.size()) {
      fits = false;
      return;
    }
    for (size_t i = 0; i < rec.entries.size() && fits; ++i) {
      const Entry& e = rec.entries[i];
      if (!ItemReaches(e.item, area, shown)) continue;
      const TDrawingOrder& entry = *L.DrawingOrderList[i];
      // Its evaluation holds for the view with the marks it has (whoever
      // changes its marks evaluates it again or says it is not evaluated).
      if (!e.evaluated || e.type != entry.Type || e.index != entry.Index) fits = false;
      // An element whose mark is shown over the backdrop lies unmarked
      // beneath it, and a tile would hold it marked: left to the repair.
      if (std::any_of(s.marks.begin(), s.marks.end(), [&](const MarkOverlay& o) {
            return o.layer == L.Serial && o.type == e.type && o.slot == e.index;
          }))
        fits = false;
      out.push_back(MarginDrawn{&L, k, 0, i});
    }
    for (size_t i = 0; i < rec.points.size() && fits; ++i) {
      const Item& p = rec.points[i];
      if (!ItemReaches(p, area, shown)) continue;
      if (p.marks != 0 || i >= L.Points.size() || !L.Points[i]) fits = false;
      out.push_back(MarginDrawn{&L, k, 1, i});
    }
    if (fits && ItemReaches(rec.handle, area, shown)) {
      if (rec.handle.marks != 0) fits = false;
      out.push_back(MarginDrawn{&L, k, 2, 0});
    }
  });
  return fits && count == s.layers.size();
}

// Paints the tile at `at` (drawing pixels) as a redraw of everything
// paints those pixels; false when it cannot be.
bool PaintTile(DrawingView& canvas, detail::State& s, MarginTile& tile) {
  const QRect shown(QPoint(0, 0), canvas.ShownBackdrop().size());
  const QRect area = tile.Rect().translated(-canvas.Shift.x, -canvas.Shift.y);
  std::vector<MarginDrawn> drawn;
  if (!WhatMeetsTile(s, area, shown, drawn)) return false;
  tile.pixels = QImage(kTileSide, kTileSide, canvas.ShownBackdrop().format());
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
  g.ForeColor = canvas.BackgroundColor;
  g.FillRect(0, 0, kTileSide, kTileSide);
  bool painted = true;
  {
    ShiftKept kept{canvas, canvas.Shift};
    canvas.Shift = TPt(tile.at.x(), tile.at.y());
    canvas.PaintAside(&g);
    g.SetCull(QRegion(QRect(0, 0, kTileSide, kTileSide)));
    try {
      for (size_t i = 0; i < drawn.size();) {
        TLayer& L = *drawn[i].layer;
        const int32_t k = drawn[i].order;
        const PaintContext ctx = PaintContext::Of(canvas, g, L);
        for (; i < drawn.size() && drawn[i].order == k; ++i) {
          const MarginDrawn& d = drawn[i];
          if (d.kind == 0)
            L.DrawEntry(ctx, *L.DrawingOrderList[d.index]);
          else if (d.kind == 1)
            L.DrawPointAt(ctx, static_cast<int32_t>(d.index));
          else
            L.DrawCurveToolHandle(ctx);
        }
      }
    } catch (const std::exception&) {
      painted = false;
    }
  }
  g.ClearCull();
  if (!painted) {
    g.DropKept();
    return false;
  }
  g.Undefer();
  return true;
}

// Brings the tiles in step with the view: those it no longer needs go, and
// those it lacks are listed nearest first. False when the margin is not to
// be held for this view (its tiles would cost more than the bound).
bool TilesLacking(const DrawingView& canvas, MarginHeld& m, std::vector<QPoint>& lacking) {
  lacking.clear();
  const QRect view = ViewOnPaper(canvas), reach = MarginReach(canvas);
  auto needed = [&](const QRect& r) { return r.intersects(reach) && !view.contains(r); };
  for (std::vector<MarginTile>* held : {&m.tiles, &m.aside})
    held->erase(std::remove_if(held->begin(), held->end(), [&](const MarginTile& t) { return !needed(t.Rect()); }),
                held->end());
  if (reach.isEmpty()) return true;
  size_t count = 0;
  for (int y = FloorToTile(reach.top()); y <= reach.bottom(); y += kTileSide)
    for (int x = FloorToTile(reach.left()); x <= reach.right(); x += kTileSide) {
      const QPoint at(x, y);
      if (!needed(QRect(at, QSize(kTileSide, kTileSide)))) continue;
      ++count;
      const auto here = [&](const MarginTile& t) { return t.at == at; };
      if (std::none_of(m.tiles.begin(), m.tiles.end(), here) && std::none_of(m.aside.begin(), m.aside.end(), here) &&
          std::find(m.refused.begin(), m.refused.end(), at) == m.refused.end())
        lacking.push_back(at);
    }
  // Held only while the tiles take no more than three times the backdrop,
  // and 64 MB at most: a view much smaller than its margin paints what a
  // scroll brings in quickly enough.
  const qint64 tileBytes = qint64(kTileSide) * kTileSide * 4;
  const qint64 bytes = qint64(count) * tileBytes;
  if (bytes > 3 * qint64(view.width()) * view.height() * 4 || bytes > kMarginMostBytes) return false;
  const auto distance = [&](const QPoint& at) {
    const QRect r(at, QSize(kTileSide, kTileSide));
    const int dy = std::max({0, view.top() - r.bottom(), r.top() - view.bottom()});
    const int dx = std::max({0, view.left() - r.right(), r.left() - view.right()});
    return std::max(dx, dy);
  };
  std::stable_sort(lacking.begin(), lacking.end(),
                   [&](const QPoint& a, const QPoint& b) { return distance(a) < distance(b); });
  return true;
}

void MarginPainter::Tick() {
  MarginHeld& m = Held();
  detail::State& s = detail::S();
  if (!marginAllowed) return;
  DrawingView* canvas = PaintableView(s);
  if (!canvas) return Wait();
  if (m.unscrolled != s.unscrolled) {
    m.tiles.clear();
    m.aside.clear();
    m.refused.clear();
    m.unscrolled = s.unscrolled;
  }
  std::vector<QPoint> lacking;
  if (!TilesLacking(*canvas, m, lacking)) {
    m.tiles.clear();
    m.aside.clear();
    return;
  }
  QElapsedTimer clock;
  clock.start();
  size_t done = 0;
  for (const QPoint& at : lacking) {
    if (done > 0 && clock.nsecsElapsed() > kMarginSliceNanoseconds) break;
    MarginTile tile{at, {}};
    // A tile that cannot be painted now is left to the repair.
    if (PaintTile(*canvas, s, tile)) {
      m.tiles.push_back(std::move(tile));
      ++m.painted;
    }
    else
      m.refused.push_back(at);
    ++done;
  }
  if (done < lacking.size()) timer_ = startTimer(0, Qt::CoarseTimer);
}
}  // namespace

namespace detail {
void DropMargin() {
  MarginHeld& m = Held();
  m.tiles.clear();
  m.aside.clear();
  m.refused.clear();
}

namespace {
// `rects` (control pixels) on the paper, as the tiles are placed; a great
// many of them as the box round them.
std::vector<QRect> MarginRectsOnThePaper(const DrawingView& canvas, const std::vector<QRect>& rects) {
  std::vector<QRect> out;
  if (rects.size() > 1024) {
    QRect box;
    for (const QRect& r : rects) box |= r;
    out.push_back(box);
  } else {
    out = rects;
  }
  for (QRect& r : out) r.translate(canvas.Shift.x, canvas.Shift.y);
  return out;
}

bool TileMeetsAnyOf(const QRect& tile, const std::vector<QRect>& rects) {
  return std::any_of(rects.begin(), rects.end(), [&](const QRect& r) { return r.intersects(tile); });
}
}  // namespace

void DamageMargin(const std::vector<QRect>& damage) {
  MarginHeld& m = Held();
  if (damage.empty()) return;
  m.refused.clear();
  // Set aside for marks over a drawing that has now changed.
  m.aside.clear();
  if (m.tiles.empty()) return;
  const DrawingView* canvas = LiveDrawingViewOrNull();
  if (!canvas) return DropMargin();
  const std::vector<QRect> rects = MarginRectsOnThePaper(*canvas, damage);
  m.tiles.erase(std::remove_if(m.tiles.begin(), m.tiles.end(),
                               [&](const MarginTile& t) { return TileMeetsAnyOf(t.Rect(), rects); }),
                m.tiles.end());
}

void MarksOverMargin(const std::vector<QRect>& marked, const std::vector<QRect>& unmarked) {
  MarginHeld& m = Held();
  const DrawingView* canvas = LiveDrawingViewOrNull();
  if (!canvas) return DropMargin();
  // What was refused for the marks that went may be painted now.
  const std::vector<QRect> gone = MarginRectsOnThePaper(*canvas, unmarked);
  m.refused.erase(std::remove_if(m.refused.begin(), m.refused.end(),
                                 [&](const QPoint& at) {
                                   return TileMeetsAnyOf(QRect(at, QSize(kTileSide, kTileSide)), gone);
                                 }),
                  m.refused.end());
  if (m.tiles.empty() && m.aside.empty()) return;
  const std::vector<QRect> shown = MarginRectsOnThePaper(*canvas, marked);
  std::vector<MarginTile> all = std::move(m.tiles);
  all.insert(all.end(), std::make_move_iterator(m.aside.begin()), std::make_move_iterator(m.aside.end()));
  m.tiles.clear();
  m.aside.clear();
  for (MarginTile& t : all) (TileMeetsAnyOf(t.Rect(), shown) ? m.aside : m.tiles).push_back(std::move(t));
}

void FillFromMargin(DrawingView& canvas, State& s, QRegion& exposed) {
  MarginHeld& m = Held();
  m.lastFromMargin = 0;
  if (m.tiles.empty() || exposed.isEmpty()) return;
  QImage& backdrop = canvas.Backdrop();
  if (m.unscrolled != s.unscrolled || backdrop.devicePixelRatio() != 1.0) return DropMargin();
  const QPoint shift(canvas.Shift.x, canvas.Shift.y);
  QRegion covered;
  // Written in place, as the painter open on it writes: no copy is made.
  uchar* bits = const_cast<uchar*>(backdrop.constBits());
  const int bytes = backdrop.depth() / 8;
  const QRect shown(QPoint(0, 0), backdrop.size());
  for (const MarginTile& t : m.tiles) {
    if (t.pixels.format() != backdrop.format()) continue;
    const QRect on = t.Rect().translated(-shift) & shown;
    if (!exposed.intersects(on)) continue;
    for (const QRect& r : exposed & on) {
      const QPoint from = r.topLeft() + shift - t.at;
      for (int y = 0; y < r.height(); ++y)
        std::memcpy(bits + qsizetype(r.top() + y) * backdrop.bytesPerLine() + qsizetype(r.left()) * bytes,
                    t.pixels.constScanLine(from.y() + y) + qsizetype(from.x()) * bytes,
                    static_cast<size_t>(r.width()) * static_cast<size_t>(bytes));
      covered += r;
      m.lastFromMargin += int64_t(r.width()) * r.height();
    }
  }
  exposed -= covered;
}

void ScheduleMargin() {
  if (!marginAllowed) return;
  if (MarginPainter* painter = Painter(true)) painter->Schedule();
}
}  // namespace detail

void HoldScrollMargin(bool on) {
  marginAllowed = on;
  if (!on) detail::DropMargin();
}

bool HoldsScrollMargin() { return marginAllowed; }

bool ScrollMarginPending() {
  const MarginPainter* painter = Painter(false);
  return marginAllowed && painter && painter->Scheduled();
}

size_t ScrollMarginBytes() {
  size_t bytes = 0;
  for (const std::vector<MarginTile>* held : {&Held().tiles, &Held().aside})
    for (const MarginTile& t : *held) bytes += static_cast<size_t>(t.pixels.sizeInBytes());
  return bytes;
}

int64_t MarginTilesPainted() { return Held().painted; }

int64_t LastPixelsFromMargin() { return Held().lastFromMargin; }
}  // namespace DisplayList
