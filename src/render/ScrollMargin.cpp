// The painted margin round the view kept in step with the repairs, the
// scrolls and the Undo's reading back: tiles of the paper beyond the
// backdrop's edges copied into the backdrop by a scroll, what it uncovers
// beyond them left owed, and the margin's entry points (see ScrollMargin.h;
// the tiles are painted in ScrollMarginPaint.cpp).
#include "render/ScrollMargin.h"
#include "render/ScrollMarginHeld.h"

#include "render/DisplayList.h"
#include "render/DisplayListState.h"
#include "render/DrawingView.h"
#include "model/layers/LayerModule.h"
#include "platform/OutlineCache.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

using namespace CGraphModule;

namespace DisplayList {
namespace margin {
// Only a set variable whose value reads as 0 turns the margin off; text that is no number reads as
// 0 too. HoldScrollMargin can change the flag later.
bool marginAllowed =
    !(qEnvironmentVariableIsSet("QUILLORA_SCROLL_MARGIN") && qEnvironmentVariableIntValue("QUILLORA_SCROLL_MARGIN") == 0);
// Whether a scroll leaves owed what the tiles do not hold (see
// OweFromMargin); QUILLORA_SCROLL_FILL=0 or 1 in the environment decides
// over what the program asks.
bool fillAfterwards = false;
bool FillsAfterwards() {
  // Read once, at the first call: a later change of the environment has no effect. -1 stands for
  // "not set", so any negative value leaves the choice to fillAfterwards.
  static const int forced = qEnvironmentVariableIsSet("QUILLORA_SCROLL_FILL")
                                ? qEnvironmentVariableIntValue("QUILLORA_SCROLL_FILL")
                                : -1;
  return forced >= 0 ? forced != 0 : fillAfterwards;
}

FILE* MarginLogFile() {
  // Opened at the first call and kept, for appending. Null when no path is set or the file cannot
  // be opened, and MarginLog then writes nothing.
  static FILE* f = [] {
    const QByteArray path = qgetenv("QUILLORA_MARGIN_LOG");
    return path.isEmpty() ? nullptr : std::fopen(path.constData(), "a");
  }();
  return f;
}
double MarginLogMilliseconds() {
  // The clock starts at the first call, so the log's times count from its first line rather than
  // from the program's start.
  static QElapsedTimer since = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return since.nsecsElapsed() / 1e6;
}

MarginHeld& Held() {
  static MarginHeld held;
  return held;
}

void MarginHeld::EndOutlineRound() {
  if (outlineRound == 0) return;
  outlineRound = 0;
  OutlineCache::HoldRound(0);
}
}  // namespace margin

using namespace margin;

namespace detail {
// Takes away the tiles, those kept with a repair's pixels, and the picture underway. What is owed
// stays owed: those parts of the backdrop still show only the paper's colour, whatever happens to
// the tiles.
void DropMargin() {
  MarginHeld& m = Held();
  ++m.repairs;
  if (!m.tiles.empty()) MarginLog("drop %zu", m.tiles.size());
  m.tiles.clear();
  m.kept.Clear();
  m.TryRefusedAgain();
  m.underway.reset();
  m.EndOutlineRound();
}

void DamageMargin(const std::vector<QRect>& damage, uint64_t kept, uint64_t putBack) {
  MarginHeld& m = Held();
  ++m.repairs;
  MarginKept back;
  // Taken out before the numbers are compared below, which would clear them. The view must match
  // as well as the number, since tiles painted for another scale or size would not fit.
  if (putBack != 0 && putBack == m.kept.number && m.kept.unscrolled == m.unscrolled) back = std::move(m.kept);
  // The repair that kept pixels from before it keeps the tiles its damage
  // reaches with them; the repairs after it that let them stand leave the
  // tiles kept standing too.
  const bool keeping = kept != 0 && kept != m.kept.number;
  // With 4 held and `kept` 5, the tiles of 4 go and this repair collects its own under 5. A next
  // repair passing 5 again changes nothing here, and the tiles it reaches are dropped rather than
  // kept. Passing 0 empties the store.
  if (kept != m.kept.number) {
    m.kept.Clear();
    m.kept.number = kept;
    m.kept.unscrolled = m.unscrolled;
  }
  if (damage.empty() && back.tiles.empty()) return;
  const DrawingView* canvas = LiveDrawingViewOrNull();
  if (!canvas) return DropMargin();
  const QPoint shift(canvas->Shift.x, canvas->Shift.y);
  std::vector<QRect> rects;
  // Each tile is tested against every rectangle, so a long list is replaced by its bounding box.
  // That may take away tiles no rectangle touches, but it misses none.
  if (damage.size() > 1024) {
    QRect box;
    for (const QRect& r : damage) box |= r;
    rects.push_back(box);
  } else {
    rects = damage;
  }
  for (QRect& r : rects) r.translate(shift);
  // Noted before the rectangles of the tiles put back are added, so that it holds this repair's
  // own damage alone.
  if (keeping) m.kept.reach = rects;
  // Tiles put back take the places of those painted since where the repair
  // that kept them reached.
  rects.insert(rects.end(), back.reach.begin(), back.reach.end());
  // A tile painted since at the same place is removed by this, so no place is held twice.
  for (const MarginTile& t : back.tiles) rects.push_back(t.Rect());
  m.TryRefusedAgain();
  if (m.tiles.empty() && !m.underway && back.tiles.empty()) return;
  const auto reached = [&](const QRect& tr) {
    return std::any_of(rects.begin(), rects.end(), [&](const QRect& r) { return r.intersects(tr); });
  };
  size_t left = 0;
  // Closes the gaps in place, in order: of four tiles with the second reached, the third and
  // fourth move down one, `left` ends at 3 and the erase cuts the last. The check of `left`
  // against `k` avoids moving a tile onto itself.
  for (size_t k = 0; k < m.tiles.size(); ++k) {
    MarginTile& t = m.tiles[k];
    if (!reached(t.Rect())) {
      if (left != k) m.tiles[left] = std::move(t);
      ++left;
    } else if (keeping) {
      m.kept.tiles.push_back(std::move(t));
    }
  }
  m.tiles.erase(m.tiles.begin() + static_cast<std::ptrdiff_t>(left), m.tiles.end());
  // The tile underway begins anew when the damage reaches it.
  if (m.underway && reached(m.underway->tile.Rect())) {
    MarginLog("damage reaches the tile underway");
    m.underway.reset();
  }
  if (!back.tiles.empty()) MarginLog("%zu tiles put back with the pixels kept", back.tiles.size());
  // Added only after the sweep, since their own rectangles are among `rects` and would have
  // removed them.
  for (MarginTile& t : back.tiles) m.tiles.push_back(std::move(t));
  MarginLog("damage %zu rects: %zu tiles left, %zu kept", damage.size(), m.tiles.size(), m.kept.tiles.size());
}

void FillFromMargin(DrawingView& canvas, State& s, QRegion& exposed) {
  MarginHeld& m = Held();
  m.lastFromMargin = 0;
  m.sinceScroll.start();
  // Its destructor writes the log line on each way out below, when `exposed` and the count have
  // their final values.
  struct FillLogged {
    MarginHeld& m;
    QRegion& exposed;
    ~FillLogged() {
      int64_t left = 0;
      for (const QRect& r : exposed) left += int64_t(r.width()) * r.height();
      MarginLog("scroll: %lld pixels from %zu tiles, %lld left to paint", (long long)m.lastFromMargin,
                m.tiles.size(), (long long)left);
    }
  } logged{m, exposed};
  if (m.tiles.empty() || exposed.isEmpty()) return;
  QImage& backdrop = canvas.Backdrop();
  // The copy below takes a control pixel for one pixel of the image, which holds only at a ratio
  // of 1.
  if (m.unscrolled != s.unscrolled || backdrop.devicePixelRatio() != 1.0) return DropMargin();
  const QPoint shift(canvas.Shift.x, canvas.Shift.y);
  QRegion covered;
  // Written in place, as the painter open on it writes: no copy is made.
  uchar* bits = const_cast<uchar*>(backdrop.constBits());
  const int bytes = backdrop.depth() / 8;
  const QRect shown(QPoint(0, 0), backdrop.size());
  for (const MarginTile& t : m.tiles) {
    if (t.pixels.format() != backdrop.format()) continue;
    // From paper to control: with a shift of 300 down, a tile at y 768 begins at control row 468.
    // If the backdrop has 500 rows, the cut to `shown` leaves rows 468 to 499, and `from` starts
    // at the tile's row 468 + 300 - 768 = 0.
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
  // Subtracted once at the end, so that `exposed` stays as it was while its rectangles are walked.
  exposed -= covered;
}

bool MarginHolds(const DrawingView& canvas, const State& s, const QRegion& region) {
  const MarginHeld& m = Held();
  if (!marginAllowed || m.tiles.empty() || m.unscrolled != s.unscrolled || region.isEmpty()) return false;
  // Tiles are subtracted one after another, so a region lying across several of them counts as
  // held once together they cover it.
  QRegion left = region.translated(canvas.Shift.x, canvas.Shift.y);
  for (const MarginTile& t : m.tiles) {
    left -= QRegion(t.Rect());
    if (left.isEmpty()) return true;
  }
  return false;
}

void ScheduleMargin() {
  if (!marginAllowed) return;
  if (MarginPainter* painter = Painter(true)) painter->Schedule();
}

void OweFromMargin(DrawingView& canvas, State& s, QRegion& exposed) {
  if (exposed.isEmpty() || !marginAllowed || !FillsAfterwards() || !s.valid || canvas.DragIsOn || LayerModule::AnimationIsLaunched ||
      !Painter(true))
    return;
  QImage& backdrop = canvas.Backdrop();
  if (backdrop.devicePixelRatio() != 1.0) return;
  MarginHeld& m = Held();
  QPainter& p = canvas.BackdropGraphics().Painter();
  // The rectangles are control pixels, so the painter's transform and clip are set aside while
  // they are filled; a clip left on could leave old pixels showing in what was uncovered.
  p.save();
  p.resetTransform();
  p.setClipping(false);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  for (const QRect& r : exposed) p.fillRect(r, canvas.BackgroundColor);
  p.restore();
  int64_t pixels = 0;
  for (const QRect& r : exposed) pixels += int64_t(r.width()) * r.height();
  // Held in paper coordinates, so that further scrolls need not move it.
  m.owed += exposed.translated(canvas.Shift.x, canvas.Shift.y);
  MarginLog("scroll: %lld pixels owed, filled afterwards", (long long)pixels);
  exposed = QRegion();
  ScheduleMargin();
}

QRegion TakeOwedForRepair(const DrawingView& canvas, bool all) {
  MarginHeld& m = Held();
  // Taking empties the store at once: a part that now lies off the backdrop is cut away below and
  // is no longer owed.
  QRegion taken = std::exchange(m.owedToRepair, QRegion());
  if (all) taken += std::exchange(m.owed, QRegion());
  if (taken.isEmpty()) return taken;
  const QRect shown(QPoint(0, 0), canvas.ShownBackdrop().size());
  return taken.translated(-canvas.Shift.x, -canvas.Shift.y) & QRegion(shown);
}

void OwedPainted(const DrawingView& canvas, const QRegion& damage) {
  MarginHeld& m = Held();
  if (m.owed.isEmpty() && m.owedToRepair.isEmpty()) return;
  const QRegion painted = damage.translated(canvas.Shift.x, canvas.Shift.y);
  m.owed -= painted;
  m.owedToRepair -= painted;
}

void ForgetOwed() {
  MarginHeld& m = Held();
  m.owed = QRegion();
  m.owedToRepair = QRegion();
}

struct MarginAside {
  std::vector<MarginTile> tiles;
  uint64_t unscrolled = 0;
};

// Defined here, where MarginAside is complete, so that holders of a HeldMargin need only its
// declaration.
void MarginAsideGone::operator()(MarginAside* aside) const { delete aside; }

namespace {
HeldMargin& KeptBeforeDrag() {
  static HeldMargin kept;
  return kept;
}
}  // namespace

HeldMargin TakeMarginAside() {
  MarginHeld& m = Held();
  m.underway.reset();
  // The tiles are moved out before DropMargin, which would clear them. The result is never null,
  // even with no tiles.
  HeldMargin aside(new MarginAside{std::move(m.tiles), m.unscrolled});
  DropMargin();
  return aside;
}

void KeepMarginBeforeDrag() {
  const MarginHeld& m = Held();
  // Replaces whatever an earlier drag left, with null when there are no tiles. Copying a QImage
  // shares its pixels, so this costs little.
  KeptBeforeDrag().reset(m.tiles.empty() ? nullptr : new MarginAside{m.tiles, m.unscrolled});
}

void ForgetMarginBeforeDrag() { KeptBeforeDrag().reset(); }

// Moving out leaves null behind, so a second call before another drag gives none.
HeldMargin TakeMarginBeforeDrag() { return std::move(KeptBeforeDrag()); }

void PutMarginBack(HeldMargin held, uint64_t unscrolled) {
  // The tiles held now go even when `held` is then turned down.
  DropMargin();
  if (!held || held->unscrolled != unscrolled || !marginAllowed) return;
  MarginHeld& m = Held();
  m.tiles = std::move(held->tiles);
  m.unscrolled = unscrolled;
  MarginLog("put back %zu tiles", m.tiles.size());
}
}  // namespace detail

void HoldScrollMargin(bool on) {
  marginAllowed = on;
  if (!on) detail::DropMargin();
}

bool HoldsScrollMargin() { return marginAllowed; }

void FillScrollsAfterwards(bool on) { fillAfterwards = on; }

bool ScrollMarginPending() {
  const MarginPainter* painter = Painter(false);
  const MarginHeld& m = Held();
  // A strip handed to the repair is pending until the control's next paint
  // repairs it.
  return marginAllowed && painter && (painter->Scheduled() || !m.owed.isEmpty() || !m.owedToRepair.isEmpty());
}

// Both owed parts in control pixels, not cut to the backdrop as TakeOwedForRepair does. While this
// is not empty, a repair notes no print and so keeps no pixels from before it.
QRegion OwedFromMargin() {
  const DrawingView* canvas = LiveDrawingViewOrNull();
  if (!canvas) return QRegion();
  const MarginHeld& m = Held();
  return (m.owed + m.owedToRepair).translated(-canvas->Shift.x, -canvas->Shift.y);
}

// Counts the margin's held tiles alone, not the picture underway, those kept with a repair's
// pixels or those set aside.
size_t ScrollMarginBytes() {
  size_t bytes = 0;
  for (const MarginTile& t : Held().tiles) bytes += static_cast<size_t>(t.pixels.sizeInBytes());
  return bytes;
}

int64_t LastPixelsFromMargin() { return Held().lastFromMargin; }
int64_t MarginTilesPainted() { return Held().painted; }
int64_t LongestMarginRound() { return Held().longestRound; }
void LimitMarginRuns(size_t elements) { Held().mostInARun = elements; }
// A negative time restores the default. A round already scheduled is brought forward, so that it
// does not sit out the old wait.
void WaitAfterScrolls(int64_t nanoseconds) {
  Held().afterScroll = nanoseconds < 0 ? kMarginAfterScrollNanoseconds : nanoseconds;
  if (MarginPainter* painter = Painter(false)) painter->Hurry();
}
int64_t MarginRounds() { return Held().rounds; }
int ScrollMarginDepth() { return Held().depth; }
QRect LastMarginTile() {
  const MarginHeld& m = Held();
  const DrawingView* canvas = LiveDrawingViewOrNull();
  if (!m.lastTile || !canvas) return QRect();
  return QRect(*m.lastTile, QSize(kTileSide, kTileSide)).translated(-canvas->Shift.x, -canvas->Shift.y);
}
}  // namespace DisplayList
