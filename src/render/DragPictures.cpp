#include "render/DragPictures.h"

#include "render/DrawingView.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TDrawingOrder.h"
#include "model/layers/TLayer.h"
#include "platform/Graphics.h"
#include "platform/PaintOps.h"
#include "render/DisplayRecord.h"
#include "render/DisplayListState.h"
#include "render/MarkOverlay.h"
#include "render/OpaqueCover.h"
#include "model/PaintContext.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <iterator>
#include <memory>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

namespace DisplayList::DragPictures {
namespace {
// More runs than this and the drag goes the plain way: each run costs a
// picture of the backdrop's size and a pass at every step.
constexpr size_t kMostRuns = 6;
// More moving items than this and the pictures would save little.
constexpr size_t kMostMoving = 512;
// How far beyond what a step needs the pictures are painted, so that the
// next steps find them ready. In a large drawing every painting of the
// pictures draws thousands of still items whole, whatever the width of its
// strip (a third of a second at 100,000 elements): a drag that moves on a
// couple of pixels a step would paint them again every ten steps or so
// with the narrow margin, where the wide one lets it go on a hundred steps
// from what its first steps painted (a first painting that costs about
// half as much again). Drawings of fewer items keep the narrow one: there
// a painting costs little, and a wide one paints more than the drag needs.
constexpr int kMargin = 24;
constexpr int kWideMargin = 128;
constexpr size_t kItemsForTheWideMargin = 50000;
// More still items above the moving ones than this in what a step paints
// and the picture below them is painted all over it.
constexpr size_t kMostAboveToTrace = 64;

// One picture of those prepared at a press, painted a run of items at a
// time on `scratch` (on the backdrop's background, or, for one laid over,
// on nothing) and copied into the picture over `region` once all are; or,
// with `copyWhole`, the picture of every still item copied in (below the
// moving items is every still item there).
struct Job {
  int picture = 0;  // 0 whole, 1 lower, 2 + k the still picture above run k
  std::vector<Place> items;
  QRegion region;
  bool opaque = true;
  bool copyWhole = false;
  size_t next = 0;
  QRegion cover;  // what the opaque fills of its items cover whole
  std::vector<char> hidden;  // its items left out (see StillHidden), or none
  // Its context on `scratch` while under way, deferred.
  std::unique_ptr<Graphics> g;
  Job() = default;
  Job(Job&&) = default;
  Job& operator=(Job&&) = default;
  // A job given up paints nothing more.
  ~Job() {
    if (g) g->DropKept();
  }
};

struct State {
  // First: a job under way paints on `scratch` and goes before it.
  std::vector<Job> jobs;
  bool active = false;
  bool failed = false;  // this drag goes the plain way
  bool shared = false;  // a step was painted from the pictures
  std::vector<Place> moving;  // sorted
  std::vector<Place> starts;  // the first item of each moving run
  QImage lower, whole;
  std::vector<QImage> still;  // above each run
  // Where an opaque fill of the still items above each run covers every
  // pixel whole (see BandCover): there the picture laid over gives the very
  // pixels of those items painted directly, whatever lies below.
  std::vector<QRegion> covered;
  QImage scratch, bare;       // what a step paints on
  QRegion ready;              // where the pictures are painted
  int margin = kMargin;       // how far ahead they are painted
  QSize size;
  size_t stillPainted = 0;
  bool lastShared = false;
  // The pixels of the backdrop that laying the pictures over each other
  // may have left a level or so off: where the moving items are (all other
  // pixels a step painted are those of a redraw of everything).
  QRegion approximate;
  // Pictures prepared at a press, before the first move: what is left to
  // paint into them (see Prepare), and the entries evaluated meanwhile (in
  // drawing order), which the first step only draws.
  bool prepared = false;
  size_t job = 0;
  std::vector<Place> evaluatedAhead;
  size_t wholeItems = 0;  // the still items that meet the moving ones

  State() = default;
  State(State&&) = default;
  State& operator=(State&&) = default;
  ~State() { jobs.clear(); }
};


State& S() {
  static State s;
  return s;
}

// Painting ahead of the first move: what is painted is no repair's.
bool paintingAhead = false;
size_t itemsPreparedAhead = 0;

const Item* ItemAt(const std::vector<Record>& records, const Place& p) {
  if (p.order < 0 || static_cast<size_t>(p.order) >= records.size()) return nullptr;
  const Record& r = records[static_cast<size_t>(p.order)];
  if (p.kind == 0) return p.index < r.entries.size() ? &r.entries[p.index].item : nullptr;
  if (p.kind == 1) return p.index < r.points.size() ? &r.points[p.index] : nullptr;
  return &r.handle;
}

template <typename F>
void ForEachPlace(const std::vector<Record>& records, F&& f) {
  for (size_t k = 0; k < records.size(); ++k) {
    const Record& r = records[k];
    for (size_t i = 0; i < r.entries.size(); ++i) f(Place{int32_t(k), 0, i}, r.entries[i].item);
    for (size_t i = 0; i < r.points.size(); ++i) f(Place{int32_t(k), 1, i}, r.points[i]);
    f(Place{int32_t(k), 2, 0}, r.handle);
  }
}

std::vector<TLayer*> LayersInOrder() {
  std::vector<TLayer*> layers;
  LayerModule::ForEachLayerInOrder([&](int32_t k, int32_t, TLayer& L) {
    if (static_cast<size_t>(k) >= layers.size()) layers.resize(static_cast<size_t>(k) + 1, nullptr);
    layers[static_cast<size_t>(k)] = &L;
  });
  return layers;
}

// Evaluates and draws one item, as a redraw of everything does; an entry
// evaluated already in this painting (`evaluated`) is only drawn.
void DrawPlace(TLayer& L, const PaintContext& ctx, const Place& p, bool evaluated) {
  if (p.kind == 0) {
    if (p.index >= L.DrawingOrderList.size() || !L.DrawingOrderList[p.index]) return;
    const TDrawingOrder& entry = *L.DrawingOrderList[p.index];
    if (!evaluated) L.EvaluateEntry(ctx, entry);
    L.DrawEntry(ctx, entry);
  } else if (p.kind == 1) {
    L.DrawPointAt(ctx, static_cast<int32_t>(p.index));
  } else {
    L.DrawCurveToolHandle(ctx);
  }
}

QImage LikeBackdrop(const QImage& backdrop) {
  QImage image(backdrop.size(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(backdrop.devicePixelRatio());
  return image;
}

// Copies the pixels of `from` in `region` into `into`, or lays them over
// what is there.
void CopyInto(QImage& into, const QImage& from, const QRegion& region, bool over) {
  QPainter p(&into);
  p.setCompositionMode(over ? QPainter::CompositionMode_SourceOver : QPainter::CompositionMode_Source);
  for (const QRect& r : region) p.drawImage(r, from, r);
}

// Whether the entry at `p` holds what its evaluation would work out now: the
// record says it was evaluated for this view with the marks it holds, none,
// and nothing it reads changed since. Only a still item is asked: a drag's
// step changes nothing but the moving ones, and the view or a mark that
// changes gives the drag back to the plain repair.
bool HoldsItsEvaluation(const std::vector<Record>& records, const Place& p) {
  if (p.kind != 0 || p.order < 0 || static_cast<size_t>(p.order) >= records.size()) return false;
  const Record& r = records[static_cast<size_t>(p.order)];
  if (p.index >= r.entries.size()) return false;
  const Entry& e = r.entries[p.index];
  return e.evaluated && e.item.marks == 0;
}

// Which of the still `items` (in drawing order) need not be painted within
// `region`: those that paint what their items record and that opaque fills
// of such items after them cover there (see OpaqueCover); empty when none
// is looked for. One left out is neither evaluated nor drawn; one that
// covers is evaluated first when it does not hold its evaluation.
std::vector<char> StillHidden(const std::vector<Place>& items, const QRegion& region,
                              const std::vector<Record>& records) {
  if (!detail::PassesOverHidden() || items.size() < detail::kFewestToHide) return {};
  // An entry's item is what its numbers draw, unmarked, whether or not it
  // holds its evaluation for this view (one read back by an Undo, which the
  // repair after it found unchanged, does not).
  return OpaqueCover::Hidden(items.size(), region, [&](size_t i) -> const Item* {
    const Item* item = items[i].kind == 0 ? ItemAt(records, items[i]) : nullptr;
    return item && item->marks == 0 ? item : nullptr;
  });
}

// Paints `items` (in drawing order) on `on`, which `g` draws on, in the
// bands of the backdrop, only their primitives that reach `region`. The
// entries of `evaluated` (in drawing order) were evaluated since they last
// changed, by this very step: they are only drawn. With `still` (the items
// are still ones, `records` the record), so are the entries that hold their
// evaluation (see HoldsItsEvaluation). With `hidden` (a flag for each of
// `items`), those flagged are left out.
void PaintItems(Graphics& g, DrawingView& canvas, const std::vector<TLayer*>& layers, const std::vector<Place>& items,
                const QRegion& region, const std::vector<Place>& evaluated = {},
                const std::vector<Record>* still = nullptr, const char* hidden = nullptr) {
  const size_t passed = hidden ? static_cast<size_t>(std::count(hidden, hidden + items.size(), char{1})) : 0;
  detail::CountItemsHidden(passed);
  if (paintingAhead)
    itemsPreparedAhead += items.size() - passed;
  else
    detail::CountItemsDrawn(items.size() - passed);
  canvas.PaintAside(&g);
  try {
    g.SetCull(region);
    auto done = evaluated.begin();
    for (size_t i = 0; i < items.size();) {
      const int32_t k = items[i].order;
      TLayer& L = *layers.at(static_cast<size_t>(k));
      const PaintContext ctx = PaintContext::Of(canvas, g, L);
      for (; i < items.size() && items[i].order == k; ++i) {
        if (hidden && hidden[i]) continue;
        while (done != evaluated.end() && *done < items[i]) ++done;
        const bool held = (done != evaluated.end() && *done == items[i]) || (still && HoldsItsEvaluation(*still, items[i]));
        DrawPlace(L, ctx, items[i], held);
      }
    }
  } catch (...) {
    canvas.PaintAside(nullptr);
    throw;
  }
  canvas.PaintAside(nullptr);
}

// A picture's drawing begins on the backdrop's bands, deferred, with `box`
// cleared to the background (opaque) or to nothing (a picture laid over
// others).
template <class Backdrop>
void BeginPicture(Graphics& g, const Backdrop& backdrop, const DrawingView& canvas, const QRect& box, bool opaque) {
  g.SetBandOrigin(backdrop.BandOrigin());
  g.Defer();
  if (opaque) {
    g.ForeColor = canvas.BackgroundColor;
    g.FillRect(box.x(), box.y(), box.width(), box.height());
    return;
  }
  QPainter& p = g.Painter();
  p.save();
  p.setTransform(QTransform());
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(box, Qt::transparent);
  p.restore();
}

// Paints `items` anew over `region` of `picture`: on the backdrop's
// background, or, for a picture laid over others, on nothing.
void PaintPicture(State& s, const Findings& f, const std::vector<TLayer*>& layers, QImage& picture,
                  const std::vector<Place>& items, const QRegion& region, bool opaque, QRegion* covered = nullptr,
                  const std::vector<Place>& evaluated = {}) {
  if (region.isEmpty()) return;
  QRegion cover;
  {
    Graphics g(&s.scratch);
    if (covered) g.GatherCover(&cover);
    BeginPicture(g, f.backdrop, f.canvas, region.boundingRect(), opaque);
    const std::vector<char> hidden = StillHidden(items, region, f.records);
    PaintItems(g, f.canvas, layers, items, region, evaluated, &f.records, hidden.empty() ? nullptr : hidden.data());
    g.Undefer();
  }
  CopyInto(picture, s.scratch, region, false);
  if (covered) *covered = (*covered - region) + (cover & region);
}

// The pixels `rects` cover within `within`.
QRegion Covering(const std::vector<QRect>& rects, const QRect& within) {
  QRegion region;
  if (rects.size() > 1024) {
    QRect box;
    for (const QRect& r : rects) box = box.united(r);
    return QRegion(box & within);
  }
  for (const QRect& r : rects) region += r & within;
  return region;
}

// Where the moving items may have painted what the backdrop shows now: where
// they were before this step, and where those unchanged by it are.
QRegion MovingOnBackdrop(const State& s, const Findings& f, const QRect& all) {
  QRegion region = Covering(f.left, all);
  std::vector<Place> changed = f.changed;
  std::sort(changed.begin(), changed.end());
  for (const Place& p : s.moving)
    if (!std::binary_search(changed.begin(), changed.end(), p))
      if (const Item* item = ItemAt(f.records, p)) region += item->Area(all);
  return region;
}

// Once a drag's pictures begin: the picture of every still item is the
// backdrop but where the moving items were, where the still items that
// meet those pixels are painted (the pixels a redraw of everything gives
// there); that of the items below the moving ones starts as the backdrop
// where nothing was over them (see PaintStill).
// Gives the items evaluated, in drawing order.
std::vector<Place> PaintWhole(State& s, const Findings& f, const std::vector<TLayer*>& layers, const QRect& all) {
  f.backdrop.Painter();  // what the backdrop keeps is painted first
  const QImage& backdrop = f.canvas.Backdrop();
  CopyInto(s.whole, backdrop, QRegion(all), false);
  const QRegion under = MovingOnBackdrop(s, f, all);
  const RegionTest test(under);
  std::vector<Place> whole;
  size_t m = 0;
  ForEachPlace(f.records, [&](const Place& p, const Item& item) {
    if (m < s.moving.size() && s.moving[m] == p) {
      ++m;
      return;
    }
    if (item.Meets(test)) whole.push_back(p);
  });
  PaintPicture(s, f, layers, s.whole, whole, under, true);
  s.stillPainted += whole.size();
  return whole;
}

// The still items that meet `test`, sorted by where they lie against the
// moving runs: below the first one, or above run k (in still[k]).
struct StillItems {
  std::vector<Place> lower;
  std::vector<std::vector<Place>> still;
  std::vector<const Item*> aboveItems;
};

StillItems SortStill(const State& s, const std::vector<Record>& records, const RegionTest& test) {
  StillItems out;
  out.still.resize(s.starts.size());
  size_t m = 0, run = 0;
  ForEachPlace(records, [&](const Place& p, const Item& item) {
    if (m < s.moving.size() && s.moving[m] == p) {
      if (run < s.starts.size() && s.starts[run] == p) ++run;
      ++m;
      return;
    }
    if (!item.Meets(test)) return;
    if (run == 0) {
      out.lower.push_back(p);
    } else {
      out.still[run - 1].push_back(p);
      out.aboveItems.push_back(&item);
    }
  });
  return out;
}

// Paints the pictures below and above the moving runs over `area` (the
// picture of every still item is whole already). The one below them is the
// backdrop wherever neither a moving item nor a still item above one may
// have painted: it is painted only where one may have, with the items below
// that meet those pixels. Each picture above a run is painted with its items
// that meet `area`. `evaluated`: the entries this step evaluated already.
void PaintStill(State& s, const Findings& f, const std::vector<TLayer*>& layers, const QRegion& area,
                const std::vector<Place>& evaluated) {
  const QRect all(QPoint(0, 0), s.size);
  const RegionTest test(area);
  const StillItems sorted = SortStill(s, f.records, test);
  const std::vector<Place>& lower = sorted.lower;
  const std::vector<std::vector<Place>>& still = sorted.still;
  const std::vector<const Item*>& aboveItems = sorted.aboveItems;
  // Where the backdrop shows more than the items below: the moving items,
  // and the still items above one of them (when too many to add up, all of
  // the area).
  QRegion over = area;
  if (aboveItems.size() <= kMostAboveToTrace) {
    over = MovingOnBackdrop(s, f, all);
    for (const Item* item : aboveItems) over += item->Area(all);
    over &= area;
  }
  if (aboveItems.empty()) {
    // Nothing above the moving items here: below them is every still item.
    CopyInto(s.lower, s.whole, area, false);
    for (size_t r = 0; r < s.still.size(); ++r) PaintPicture(s, f, layers, s.still[r], {}, area, false, &s.covered[r]);
    return;
  }
  const RegionTest overTest(over);
  std::vector<Place> under;
  for (const Place& p : lower)
    if (const Item* item = ItemAt(f.records, p); item && item->Meets(overTest)) under.push_back(p);
  // The backdrop was taken where nothing was over the items below: that
  // holds for this step's pixels too only where the backdrop shows still
  // items alone, outside what the moving items covered.
  const QRegion taken = area - over;
  if (!taken.isEmpty()) {
    f.backdrop.Painter();
    CopyInto(s.lower, f.canvas.Backdrop(), taken, false);
  }
  // Counted once each, whichever pictures they go to, but for those
  // painted already (evaluated).
  std::vector<Place> counted = under;
  for (const std::vector<Place>& r : still) counted.insert(counted.end(), r.begin(), r.end());
  std::sort(counted.begin(), counted.end());
  counted.erase(std::unique(counted.begin(), counted.end()), counted.end());
  for (const Place& p : counted) s.stillPainted += std::binary_search(evaluated.begin(), evaluated.end(), p) ? 0 : 1;
  PaintPicture(s, f, layers, s.lower, under, over, true, nullptr, evaluated);
  for (size_t r = 0; r < still.size(); ++r)
    PaintPicture(s, f, layers, s.still[r], still[r], area, false, &s.covered[r], evaluated);
}

// Starts the pictures for the items `f` found changed; false when this drag
// is not one they serve.
bool Begin(State& s, const std::vector<Place>& moving, const std::vector<Record>& records, DrawingView& canvas) {
  s = State{};
  s.moving = moving;
  std::sort(s.moving.begin(), s.moving.end());
  s.moving.erase(std::unique(s.moving.begin(), s.moving.end()), s.moving.end());
  if (s.moving.empty() || s.moving.size() > kMostMoving) return false;
  // A run starts at a moving item with a still item that paints something
  // before it (since the last moving one).
  size_t m = 0;
  bool stillSince = true;
  size_t items = 0;
  ForEachPlace(records, [&](const Place& p, const Item& item) {
    ++items;
    if (m < s.moving.size() && s.moving[m] == p) {
      if (stillSince) s.starts.push_back(p);
      stillSince = false;
      ++m;
    } else if (!item.frame.isNull()) {
      stillSince = true;
    }
  });
  if (m != s.moving.size() || s.starts.size() > kMostRuns) return false;
  s.margin = items >= kItemsForTheWideMargin ? kWideMargin : kMargin;
  const QImage& backdrop = canvas.Backdrop();
  s.size = backdrop.size();
  s.lower = LikeBackdrop(backdrop);
  s.whole = LikeBackdrop(backdrop);
  s.scratch = LikeBackdrop(backdrop);
  s.bare = LikeBackdrop(backdrop);
  s.still.assign(s.starts.size(), QImage());
  s.covered.assign(s.starts.size(), QRegion());
  for (QImage& picture : s.still) picture = LikeBackdrop(backdrop);
  s.active = true;
  return true;
}

// The pixels the pictures may have left approximate go to the damage.
bool Fail(State& s, const Findings& f) {
  for (const QRect& r : s.approximate) f.damage.push_back(r);
  s = State{};
  s.failed = true;
  return false;
}

// Whether the drawing is one the pictures can stand for: no frames drawn
// over everything, one pixel of the backdrop for each of the view.
bool Servable(DrawingView& canvas, Graphics& g, const std::vector<Record>& records,
              const std::vector<TLayer*>& layers) {
  const QImage& backdrop = canvas.Backdrop();
  if (backdrop.devicePixelRatio() != 1.0 || !PaintOps::PaintsInBands(&backdrop) ||
      backdrop.format() != QImage::Format_ARGB32_Premultiplied)
    return false;
  for (TLayer* L : layers) {
    if (!L) return false;
    const PaintContext ctx = PaintContext::Of(canvas, g, *L);
    if (ctx.ShowExtrema) return false;
  }
  return layers.size() == records.size();
}
bool Servable(const Findings& f, const std::vector<TLayer*>& layers) {
  return Servable(f.canvas, f.backdrop, f.records, layers);
}

QRegion Damaged(const Findings& f) {
  const QRect all(QPoint(0, 0), f.canvas.Backdrop().size());
  QRegion region;
  if (f.damage.size() > 1024) {
    QRect box;
    for (const QRect& r : f.damage) box = box.united(r);
    return QRegion(box & all);
  }
  for (const QRect& r : f.damage) region += r & all;
  return region;
}

// What the pictures must cover before `region` can be painted from them:
// what is missing of it and a margin round that.
QRegion Missing(const State& s, const QRegion& region, const QRect& all) {
  const int m = s.margin;
  const QRegion missing = region - s.ready;
  if (missing.isEmpty()) return missing;
  QRegion wide;
  if (missing.rectCount() > 256) {
    wide = missing.boundingRect().adjusted(-m, -m, m, m);
  } else {
    for (const QRect& r : missing) wide += r.adjusted(-m, -m, m, m);
  }
  return (wide & all) - s.ready;
}

// The step itself: `lower`, each moving run over it and the still picture
// above the run over that; beside it the same without the moving items,
// and where both agree the moving items left the pixel alone: `whole`'s.
void Compose(State& s, const Findings& f, const std::vector<TLayer*>& layers, const QRegion& region) {
  CopyInto(s.scratch, s.lower, region, false);
  {
    Graphics g(&s.scratch);
    g.SetBandOrigin(f.backdrop.BandOrigin());
    g.Defer();
    for (size_t r = 0; r < s.starts.size(); ++r) {
      std::vector<Place> run;
      for (const Place& p : s.moving)
        if (p >= s.starts[r] && (r + 1 == s.starts.size() || p < s.starts[r + 1])) run.push_back(p);
      PaintItems(g, f.canvas, layers, run, region);
      QPainter& p = g.Painter();
      p.save();
      p.setTransform(QTransform());
      p.setClipping(false);
      p.setCompositionMode(QPainter::CompositionMode_SourceOver);
      for (const QRect& rect : region) p.drawImage(rect, s.still[r], rect);
      p.restore();
    }
    g.Undefer();
  }
  CopyInto(s.bare, s.lower, region, false);
  for (const QImage& picture : s.still) CopyInto(s.bare, picture, region, true);
  f.backdrop.Painter();  // what the backdrop keeps is painted first
  QImage& backdrop = f.canvas.Backdrop();
  // Written in place, as the painter open on it writes: no copy is made.
  uchar* bits = const_cast<uchar*>(backdrop.constBits());
  const qsizetype stride = backdrop.bytesPerLine();
  for (const QRect& r : region) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      const auto* a = reinterpret_cast<const QRgb*>(s.scratch.constScanLine(y));
      const auto* b = reinterpret_cast<const QRgb*>(s.bare.constScanLine(y));
      const auto* w = reinterpret_cast<const QRgb*>(s.whole.constScanLine(y));
      auto* out = reinterpret_cast<QRgb*>(bits + y * stride);
      for (int x = r.left(); x <= r.right(); ++x) out[x] = a[x] == b[x] ? w[x] : a[x];
    }
  }
}

// ---- Pictures prepared at a press ----

// How many items are left to paint into the prepared pictures.
size_t LeftToPrepare(const State& s) {
  size_t left = 0;
  for (size_t k = s.job; k < s.jobs.size(); ++k) left += s.jobs[k].items.size() - s.jobs[k].next;
  return left;
}

QImage& PictureOf(State& s, const Job& j) {
  if (j.picture == 0) return s.whole;
  if (j.picture == 1) return s.lower;
  return s.still[static_cast<size_t>(j.picture - 2)];
}

// Paints the jobs in turn for at most `nanoseconds` (all that is left when
// negative), a few items at a time: the job under way keeps its context on
// `scratch` from one round to the next, deferred, what it kept handed to
// the pool at the end of a round (painted while the loop waits for input);
// once all its items are drawn it is painted whole and copied into its
// picture. False when it failed: the pictures are gone.
constexpr size_t kItemsBetweenLooks = 8;
bool PrepareFor(State& s, DrawingView& canvas, Graphics& backdrop, const std::vector<Record>& records,
                int64_t nanoseconds) {
  const std::vector<TLayer*> layers = LayersInOrder();
  if (layers.size() != records.size() || canvas.Backdrop().size() != s.size) {
    s = State{};
    return false;
  }
  QElapsedTimer clock;
  clock.start();
  const auto timeIsUp = [&] { return nanoseconds >= 0 && clock.nsecsElapsed() >= nanoseconds; };
  paintingAhead = true;
  try {
    while (s.job < s.jobs.size()) {
      Job& j = s.jobs[s.job];
      if (j.copyWhole) {
        CopyInto(s.lower, s.whole, j.region, false);
        ++s.job;
        continue;
      }
      if (!j.g) {
        j.g = std::make_unique<Graphics>(&s.scratch);
        Graphics& g = *j.g;
        if (j.picture >= 2) g.GatherCover(&j.cover);
        BeginPicture(g, backdrop, canvas, j.region.boundingRect(), j.opaque);
        j.hidden = StillHidden(j.items, j.region, records);
      }
      while (j.next < j.items.size()) {
        const size_t n = std::min(kItemsBetweenLooks, j.items.size() - j.next);
        const std::vector<Place> run(j.items.begin() + static_cast<std::ptrdiff_t>(j.next),
                                     j.items.begin() + static_cast<std::ptrdiff_t>(j.next + n));
        PaintItems(*j.g, canvas, layers, run, j.region, s.evaluatedAhead, &records,
                   j.hidden.empty() ? nullptr : j.hidden.data() + j.next);
        j.next += n;
        if (timeIsUp()) break;
      }
      if (j.next < j.items.size()) {
        j.g->HandOverKept();
        break;
      }
      j.g->Undefer();
      j.g.reset();
      CopyInto(PictureOf(s, j), s.scratch, j.region, false);
      if (j.picture >= 2) {
        QRegion& covered = s.covered[static_cast<size_t>(j.picture - 2)];
        covered = (covered - j.region) + (j.cover & j.region);
      }
      // Each entry is evaluated once for all the pictures.
      std::vector<Place> merged;
      merged.reserve(s.evaluatedAhead.size() + j.items.size());
      std::merge(s.evaluatedAhead.begin(), s.evaluatedAhead.end(), j.items.begin(), j.items.end(),
                 std::back_inserter(merged));
      merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
      s.evaluatedAhead = std::move(merged);
      ++s.job;
      if (timeIsUp()) break;
    }
  } catch (const std::exception&) {
    paintingAhead = false;
    LayerModule::ErrorCatched();
    s = State{};
    return false;
  }
  paintingAhead = false;
  return true;
}

// The place of the item whose hover mark `m` shows over the backdrop; false
// when none stands for it.
bool PlaceOfMark(const std::vector<Record>& records, const MarkOverlay& m, Place& out) {
  for (size_t k = 0; k < records.size(); ++k) {
    const Record& r = records[k];
    if (r.serial != m.layer) continue;
    if (m.type == ~uint64_t{0}) {
      if (m.slot < 0 || static_cast<size_t>(m.slot) >= r.points.size()) return false;
      out = Place{int32_t(k), 1, static_cast<size_t>(m.slot)};
      return true;
    }
    for (size_t i = 0; i < r.entries.size(); ++i) {
      if (r.entries[i].type == m.type && r.entries[i].index == m.slot) {
        out = Place{int32_t(k), 0, i};
        return true;
      }
    }
    return false;
  }
  return false;
}

// A step painted from the pictures over `region`: what they lack of it is
// painted first (`evaluated`: the entries evaluated already), then the
// moving items between them.
bool PaintFromPictures(State& s, const Findings& f, const std::vector<TLayer*>& layers, const QRegion& region,
                       const std::vector<Place>& evaluated, QRegion& painted) {
  const QRect all(QPoint(0, 0), s.size);
  try {
    const QRegion missing = Missing(s, region, all);
    if (!missing.isEmpty()) {
      PaintStill(s, f, layers, missing, evaluated);
      s.ready += missing;
    }
    if (!region.isEmpty()) Compose(s, f, layers, region);
    // Where a moving item's faintest edge left both sides alike after
    // rounding, the pixel may still be a level off: the moving items'
    // whole pixels count, not only those they visibly changed.
    s.approximate = QRegion();
    for (const Place& p : s.moving)
      if (const Item* item = ItemAt(f.records, p)) s.approximate += item->Area(all);
  } catch (const std::exception&) {
    LayerModule::ErrorCatched();
    return Fail(s, f);
  }
  s.shared = true;
  s.lastShared = true;
  painted = region;
  return true;
}

// The first step of a drag whose pictures were prepared at the press: what
// is left of them is painted now, unless that would cost more than the
// plain repair (the still items that meet the moving ones); the moving
// items are drawn between them. The pictures stand for the drawing only if
// nothing but the moving items changed since the press (no other repair
// came between: any drops them), and each hover mark shown over the
// backdrop is a moving item's (the step paints over where they lie).
bool FirstStep(State& s, const Findings& f, QRegion& painted) {
  const auto plain = [&] {
    s = State{};
    return false;
  };
  if (f.plain || !f.strayFree || f.canvas.Backdrop().size() != s.size) return plain();
  const std::vector<TLayer*> layers = LayersInOrder();
  if (!Servable(f, layers)) return plain();
  for (const Place& p : f.changed)
    if (!std::binary_search(s.moving.begin(), s.moving.end(), p)) return plain();
  const QRect all(QPoint(0, 0), s.size);
  QRegion region = Damaged(f);
  if (f.marks) {
    for (const MarkOverlay& m : *f.marks) {
      Place p;
      if (!PlaceOfMark(f.records, m, p) || !std::binary_search(s.moving.begin(), s.moving.end(), p)) return plain();
      region += m.area & all;
    }
  }
  if (LeftToPrepare(s) > s.wholeItems + s.moving.size()) return plain();
  if (!PrepareFor(s, f.canvas, f.backdrop, f.records, -1)) return false;
  s.prepared = false;
  s.jobs.clear();
  s.active = true;
  return PaintFromPictures(s, f, layers, region, s.evaluatedAhead, painted);
}
}  // namespace

bool Prepare(const Press& press) {
  State& s = S();
  s = State{};
  const std::vector<TLayer*> layers = LayersInOrder();
  std::vector<Place> moving = press.moving;
  std::sort(moving.begin(), moving.end());
  moving.erase(std::unique(moving.begin(), moving.end()), moving.end());
  for (const Place& p : moving)
    if (!ItemAt(press.records, p)) moving.clear();
  if (!Servable(press.canvas, press.backdrop, press.records, layers) ||
      !Begin(s, moving, press.records, press.canvas)) {
    s = State{};
    return false;
  }
  s.active = false;
  s.prepared = true;
  const QRect all(QPoint(0, 0), s.size);
  // The picture of every still item: the backdrop but where the moving
  // items are, where the still items that meet them are painted.
  press.backdrop.Painter();  // what the backdrop keeps is painted first
  CopyInto(s.whole, press.canvas.Backdrop(), QRegion(all), false);
  QRegion under;
  for (const Place& p : s.moving) under += ItemAt(press.records, p)->Area(all);
  Job whole;
  whole.picture = 0;
  whole.region = under;
  {
    const RegionTest test(under);
    size_t m = 0;
    ForEachPlace(press.records, [&](const Place& p, const Item& item) {
      if (m < s.moving.size() && s.moving[m] == p) {
        ++m;
        return;
      }
      if (item.Meets(test)) whole.items.push_back(p);
    });
  }
  s.wholeItems = whole.items.size();
  s.jobs.push_back(std::move(whole));
  // The pictures below and above the moving runs, a narrow margin round
  // them (a wide one would paint much that a first step does not reach).
  const int margin = s.margin;
  s.margin = kMargin;
  const QRegion area = Missing(s, under, all);
  s.margin = margin;
  const RegionTest test(area);
  const StillItems sorted = SortStill(s, press.records, test);
  const std::vector<Place>& lower = sorted.lower;
  const std::vector<std::vector<Place>>& still = sorted.still;
  const std::vector<const Item*>& aboveItems = sorted.aboveItems;
  if (aboveItems.empty()) {
    Job copy;
    copy.picture = 1;
    copy.copyWhole = true;
    copy.region = area;
    s.jobs.push_back(std::move(copy));
    for (size_t r = 0; r < s.still.size(); ++r) {
      Job clear;
      clear.picture = int(2 + r);
      clear.region = area;
      clear.opaque = false;
      s.jobs.push_back(std::move(clear));
    }
  } else {
    QRegion over = area;
    if (aboveItems.size() <= kMostAboveToTrace) {
      over = under;
      for (const Item* item : aboveItems) over += item->Area(all);
      over &= area;
    }
    const RegionTest overTest(over);
    Job below;
    below.picture = 1;
    below.region = over;
    for (const Place& p : lower)
      if (const Item* item = ItemAt(press.records, p); item && item->Meets(overTest)) below.items.push_back(p);
    const QRegion taken = area - over;
    if (!taken.isEmpty()) CopyInto(s.lower, press.canvas.Backdrop(), taken, false);
    s.jobs.push_back(std::move(below));
    for (size_t r = 0; r < still.size(); ++r) {
      Job above;
      above.picture = int(2 + r);
      above.region = area;
      above.opaque = false;
      above.items = std::move(still[r]);
      s.jobs.push_back(std::move(above));
    }
  }
  s.ready = area;
  return true;
}

bool PrepareSome(DrawingView& canvas, Graphics& backdrop, const std::vector<Record>& records, int64_t nanoseconds) {
  State& s = S();
  if (!s.prepared) return false;
  if (!PrepareFor(s, canvas, backdrop, records, std::max<int64_t>(nanoseconds, 0))) return false;
  return s.prepared && s.job < s.jobs.size();
}

bool Preparing() { return S().prepared; }

bool PreparedWhole() { return S().prepared && S().job >= S().jobs.size(); }

void DropPrepared() {
  if (S().prepared) S() = State{};
}

size_t ItemsPreparedAhead() { return itemsPreparedAhead; }

bool PaintStep(const Findings& f, QRegion& painted) {
  State& s = S();
  s.lastShared = false;
  // The first step of a drag also changes what the drag alone shows (the
  // stand-ins of pictures): the moving set is taken from the next one.
  if (f.begun) {
    // Unless its pictures were prepared at the press.
    if (!s.prepared) {
      s = State{};
      return false;
    }
    return FirstStep(s, f, painted);
  }
  if (s.prepared) s = State{};
  if (s.failed) return false;
  if (f.plain || (f.marks && !f.marks->empty())) return s.active ? Fail(s, f) : false;
  const std::vector<TLayer*> layers = LayersInOrder();
  if (!Servable(f, layers)) return s.active ? Fail(s, f) : false;
  const bool beginning = !s.active;
  if (beginning) {
    // A step that changed nothing tells nothing of what moves.
    if (f.changed.empty()) return false;
    if (!Begin(s, f.changed, f.records, f.canvas)) return Fail(s, f);
  } else {
    if (f.canvas.Backdrop().size() != s.size) return Fail(s, f);
    for (const Place& p : f.changed)
      if (!std::binary_search(s.moving.begin(), s.moving.end(), p)) return Fail(s, f);
  }
  const QRegion region = Damaged(f);
  std::vector<Place> evaluated;
  try {
    if (beginning) evaluated = PaintWhole(s, f, layers, QRect(QPoint(0, 0), s.size));
  } catch (const std::exception&) {
    LayerModule::ErrorCatched();
    return Fail(s, f);
  }
  return PaintFromPictures(s, f, layers, region, evaluated, painted);
}

namespace {
// The side of the squares the pixels owed are gathered in: the repair paints
// a region of few rectangles.
constexpr int kTile = 8;

// How many pixels of the moving items' area the last release found exact.
int64_t& Settled() {
  static int64_t n = 0;
  return n;
}

// Of `area` (where the moving items are), the pixels the steps may have
// left a level or so off, in squares of kTile. From the top picture laid
// over down, a pixel is exact at the first picture whose opaque fills cover
// it whole (from there on each picture laid over gives what its items
// painted directly give, whatever lay below), and owed at the first one
// that holds anything there; a pixel every picture leaves empty shows the
// still items below and the moving ones painted directly.
QRegion Unsettled(const State& s, const QRegion& area) {
  const QRegion inside = area & s.ready;
  const QRegion outside = area - inside;
  const QRect box = inside.boundingRect();
  if (box.isEmpty()) return outside;
  const size_t width = static_cast<size_t>(box.width());
  const size_t height = static_cast<size_t>(box.height());
  std::vector<std::vector<uint8_t>> covers(s.still.size());
  for (size_t r = 0; r < s.still.size() && r < s.covered.size(); ++r) {
    const QRegion cover = s.covered[r] & box;
    if (cover.isEmpty()) continue;
    covers[r].assign(width * height, 0);
    for (const QRect& c : cover)
      for (int y = c.top(); y <= c.bottom(); ++y)
        std::fill_n(covers[r].begin() + static_cast<std::ptrdiff_t>(size_t(y - box.y()) * width + size_t(c.x() - box.x())),
                    c.width(), uint8_t{1});
  }
  const int across = (box.width() + kTile - 1) / kTile, down = (box.height() + kTile - 1) / kTile;
  std::vector<uint8_t> owed(static_cast<size_t>(across) * static_cast<size_t>(down), 0);
  int64_t exact = 0;
  for (const QRect& rect : inside) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      const size_t row = size_t(y - box.y()) * width;
      uint8_t* tiles = owed.data() + static_cast<size_t>((y - box.y()) / kTile) * static_cast<size_t>(across);
      for (int x = rect.left(); x <= rect.right(); ++x) {
        const size_t at = row + size_t(x - box.x());
        bool owe = false;
        for (size_t r = s.still.size(); r-- > 0;) {
          if (!covers[r].empty() && covers[r][at]) break;
          if (qAlpha(reinterpret_cast<const QRgb*>(s.still[r].constScanLine(y))[x]) != 0) {
            owe = true;
            break;
          }
        }
        if (owe)
          tiles[(x - box.x()) / kTile] = 1;
        else
          ++exact;
      }
    }
  }
  Settled() = exact;
  // Each row of squares, its runs from the left: the bands QRegion keeps.
  std::vector<QRect> rects;
  for (int ty = 0; ty < down; ++ty) {
    const uint8_t* tiles = owed.data() + static_cast<size_t>(ty) * static_cast<size_t>(across);
    for (int tx = 0; tx < across;) {
      if (!tiles[tx]) {
        ++tx;
        continue;
      }
      int end = tx;
      while (end < across && tiles[end]) ++end;
      rects.push_back(QRect(box.x() + tx * kTile, box.y() + ty * kTile, (end - tx) * kTile, kTile) & box);
      tx = end;
    }
  }
  QRegion region;
  if (!rects.empty()) region.setRects(rects.data(), static_cast<int>(rects.size()));
  return outside + region;
}
}  // namespace

QRegion TakeOwed(bool dragging, const QRect& shown) {
  State& s = S();
  if (dragging) return QRegion();
  Settled() = 0;
  const QRegion owed = s.active ? Unsettled(s, s.approximate & shown) : s.approximate & shown;
  if (s.active || s.failed) s = State{};
  return owed;
}

int64_t SettledAtRelease() { return Settled(); }

void Forget() {
  State& s = S();
  const bool failed = s.failed;
  s = State{};
  // A drag that went the plain way stays so.
  s.failed = failed;
}

bool LastStepShared() { return S().lastShared; }

QRegion Approximate() { return S().lastShared ? S().approximate : QRegion(); }

size_t StillItemsPainted() { return S().stillPainted; }
}  // namespace DisplayList::DragPictures
