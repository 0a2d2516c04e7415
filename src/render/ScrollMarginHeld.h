#pragma once
// What the parts of the painted margin share (used by ScrollMargin.cpp,
// which keeps the tiles in step with the repairs and the scrolls,
// ScrollMarginPaint.cpp, which paints them in the event loop's rounds and
// fills what a scroll left owed, and ScrollMarginTile.cpp, which paints one
// picture, only): the tiles held, the log, and the painter that runs in the
// event loop's rounds.
#include "render/DisplayListState.h"
#include "platform/Graphics.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QTimerEvent>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

class DrawingView;
class TLayer;

namespace DisplayList::margin {
// Tiles of 128 pixels a side, as deep beyond each edge as a quick run of ten
// wheel notches goes and more (a notch is three arrow steps of 16 pixels,
// 48): what such a run uncovers beyond the margin is owed, and at 100,000
// elements it takes seconds to paint.
constexpr int kTileSide = 128;
constexpr int kMarginDepth = 512;
// The tiles lacking in one block of the paper, kGroupTiles tiles a side,
// are painted as one picture and then cut into tiles: an element meeting
// several of them is drawn once, not once for each (at 100,000 elements
// the margin round a zoomed view took some 5 s of the loop's idle rounds
// tile by tile, most elements reaching a few tiles).
constexpr int kGroupTiles = 4;
// The margin is held while the tiles of one four notches deep (192 pixels)
// would take no more than three times the pixels of the view (the view the
// window shows where the paper fills it, whatever part of it the paper's
// edge cuts off), and its tiles no more than kMarginMostBytes: a view much
// smaller than its margin paints what a scroll brings in quickly enough.
constexpr int kMarginBoundDepth = 192;
constexpr int kMarginTimesTheView = 3;
// A tile painted is kept while it lies this deep beyond an edge, or within
// the view: a scroll back, or a notch after a notch, finds it again.
constexpr int kKeptDepth = 2 * kMarginDepth;
// A round of the loop paints for about this long: a tile whose elements
// take longer is painted over several rounds, its elements in drawing order
// a run at a time, so that an input arriving meanwhile waits for one run.
// The rounds that fill what a scroll left owed follow it at once (those
// of the tiles a moment after, see below): an input that comes meanwhile
// (the next notch, a move) waits for what is left of one, on top of its own
// frame.
constexpr int64_t kMarginSliceNanoseconds = 4'000'000;
// A run of a tile's elements is sized to take about this long.
constexpr int64_t kMarginRunNanoseconds = 2'000'000;
constexpr size_t kMarginRunMost = 256;
constexpr qint64 kMarginMostBytes = qint64(64) << 20;
// What the elements drawn for one picture keep is painted once they are all
// drawn, while it takes less than this (more goes to the pool in parts as
// it grows): the opaque fills drawn late then pass over what they hide of
// everything drawn before them, as in a redraw of everything.
constexpr size_t kMarginKeptMostBytes = size_t{48} << 20;
constexpr int kMarginWaits = 100;
constexpr int kMarginWaitMilliseconds = 50;
// While nothing is owed, the tiles wait this long after a scroll: the next
// notch of a quick run (16 ms apart) is served at once, not after a round.
constexpr int64_t kMarginAfterScrollNanoseconds = 40'000'000;

struct MarginTile {
  QPoint at;  // its top-left corner, drawing pixels
  QImage pixels;
  // A tile is kTileSide a side; a strip painted for what a scroll left owed
  // is as large as that (see MarginUnderway::strip).
  QSize size = QSize(kTileSide, kTileSide);
  QRect Rect() const { return QRect(at, size); }
};

// Whether the margin is held (QUILLORA_SCROLL_MARGIN=0 holds none).
extern bool marginAllowed;
// Whether a scroll leaves owed what the tiles do not hold (see
// OweFromMargin in ScrollMargin.h).
bool FillsAfterwards();

struct MarginDrawn {
  TLayer* layer = nullptr;
  int32_t order = 0;
  int kind = 0;  // 0 entry, 1 point, 2 tool handle
  size_t index = 0;
  bool evaluate = false;  // an entry evaluated before it is drawn
  bool shownOver = false;  // its hover mark is shown over the backdrop
  // The same thing drawn (whatever its evaluation or mark).
  bool SameAs(const MarginDrawn& o) const {
    return layer == o.layer && order == o.order && kind == o.kind && index == o.index;
  }
};

// The drawing context of a picture underway, kept from one round to the
// next with what its elements kept, unpainted; what it kept is forgotten
// when the picture is given up.
struct MarginPainting {
  explicit MarginPainting(QImage* pixels) : g(pixels) {}
  ~MarginPainting() {
    try {
      g.DropKept();
    } catch (...) {
      // What the pool painted meanwhile is no longer looked at.
    }
  }
  Graphics g;
  // Every element is drawn: what they kept is being painted.
  bool drawnWhole = false;
};

// A tile painted in part: the elements before `next` of what met it when
// it was begun are in its pixels. It goes on only while what meets it is
// the same and nothing repaired reaches it.
struct MarginUnderway {
  MarginTile tile;
  // Painted for what scrolls left owed, its box (rather than a tile of the
  // margin): filled in when whole, then held as the tiles are.
  bool strip = false;
  // The tiles of the margin it is painted for (its box holds them all,
  // and the paper between them): cut out of it once it is whole.
  std::vector<QPoint> parts;
  std::vector<MarginDrawn> drawn;
  // The part of it (drawing pixels) the backdrop showed when it was begun,
  // as a redraw of everything paints it: not painted, but taken from the
  // backdrop once the rest is (a tile across the view's edge lies partly
  // in the view, which after a zoom is some third of the margin's pixels).
  QRegion fromBackdrop;
  size_t next = 0;
  size_t run = 8;  // how many elements the next run draws
  // The repairs counted and the hover marks shown over the backdrop when
  // what meets it was last found: while they stay, it is the same.
  int64_t repairs = 0;
  size_t marks = 0;
  QRect partner;
  // Its context (which paints on tile.pixels, so it goes first).
  std::unique_ptr<MarginPainting> painting;
};

// The tiles a repair's damage reached, kept beside the margin with the
// pixels that repair kept from before it (see DamageMargin).
struct MarginKept {
  uint64_t number = 0;  // of the pixels kept with them; 0: none
  uint64_t unscrolled = 0;
  std::vector<MarginTile> tiles;
  std::vector<QRect> reach;  // the repair's damage, drawing pixels
  void Clear() { *this = MarginKept{}; }
};

struct MarginHeld {
  std::vector<MarginTile> tiles;
  MarginKept kept;
  uint64_t unscrolled = 0;  // the view, but for its scroll, they were painted for
  // The tiles found unpaintable (a mark there, say), tried again after the
  // next repair that painted anything.
  std::vector<QPoint> refused;
  // The tiles of a group that was refused, painted one by one until the
  // refused are tried again.
  std::vector<QPoint> alone;
  // The refused tiles are tried again, and the tiles of refused groups in
  // groups again.
  void TryRefusedAgain() {
    refused.clear();
    alone.clear();
  }
  int64_t lastFromMargin = 0;
  int64_t painted = 0;  // tiles painted since the start
  std::unique_ptr<MarginUnderway> underway;
  // A strip just painted for what is owed, until it is filled in.
  std::unique_ptr<MarginTile> strip;
  std::optional<QPoint> lastTile;  // the tile the last round painted on
  int64_t rounds = 0;  // rounds that painted, since the start
  int64_t repairs = 0;  // repairs and drops seen, since the start
  int64_t longestRound = 0;  // nanoseconds, the longest round of painting
  int depth = kMarginDepth;  // how deep the margin reaches beyond the view
  QElapsedTimer sinceScroll;  // since the last scroll the margin served
  // How long the tiles wait after a scroll while nothing is owed (tests
  // set another: kMarginAfterScrollNanoseconds).
  int64_t afterScroll = kMarginAfterScrollNanoseconds;
  size_t mostInARun = 0;  // the most elements a run may draw (0: by time)
  // What scrolls uncovered that no tile held (drawing pixels): the paper's
  // colour on the backdrop until a tile painted for it is copied in; and
  // what of it the repair is to paint (its tiles could not be painted).
  QRegion owed;
  QRegion owedToRepair;
  // The round of the figures' outlines its pictures share (see
  // OutlineCache::HoldRound), while tiles are lacking; 0 between rounds.
  uint64_t outlineRound = 0;
  void EndOutlineRound();
};
// QUILLORA_MARGIN_LOG=<file>: each round of the margin's painter and each
// scroll's use of it written there, to see why a scroll missed it.
FILE* MarginLogFile();
double MarginLogMilliseconds();
template <typename... A>
void MarginLog(const char* format, A... a) {
  FILE* f = MarginLogFile();
  if (!f) return;
  std::fprintf(f, "%9.3f ", MarginLogMilliseconds());
  std::fprintf(f, format, a...);
  std::fputc('\n', f);
  std::fflush(f);
}

MarginHeld& Held();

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
    if (timer_ != 0) return;
    if (++waits_ > kMarginWaits) {
      if (waits_ == kMarginWaits + 1) MarginLog("gave up waiting");
      GiveOwedToRepair();
      return;
    }
    timer_ = startTimer(kMarginWaitMilliseconds, Qt::CoarseTimer);
  }
  bool Scheduled() const { return timer_ != 0; }
  // The round waited for comes at once (the wait after a scroll changed).
  void Hurry() {
    if (timer_ == 0) return;
    killTimer(timer_);
    timer_ = startTimer(0, Qt::CoarseTimer);
  }

protected:
  void timerEvent(QTimerEvent* event) override {
    if (event->timerId() != timer_) return QObject::timerEvent(event);
    killTimer(timer_);
    timer_ = 0;
    Tick();
  }

private:
  void Tick();
  static void GiveOwedToRepair();
  int timer_ = 0;
  int waits_ = 0;
};

// The painter, made when `make` and there is an application to own it.
MarginPainter* Painter(bool make);

// What painting on a picture of the margin for a round came to.
enum class TilePainting { Painted, Underway, Refused, PointsMoved };

// Paints on the picture at `where` (drawing pixels) for the rest of the
// round (`clock`): the strip of what a scroll left owed (`strip`), or the
// tiles `parts` of the margin painted as one picture and then cut out of
// it. Goes on with the one underway when it is that picture and what meets
// it is the same, and begins it anew otherwise (ScrollMarginTile.cpp).
TilePainting StepTile(DrawingView& canvas, detail::State& s, MarginHeld& m, QRect where, bool strip,
                      const QElapsedTimer& clock, const std::vector<QPoint>& parts = {});
}  // namespace DisplayList::margin
