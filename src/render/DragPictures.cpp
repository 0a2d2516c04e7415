#include "render/DragPictures.h"
#include "render/DragPicturesShared.h"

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

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <iterator>
#include <memory>
#include <new>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

// The painting of a drag's steps from the still pictures; those prepared
// at a press are DragPicturesPrepared.cpp's, the repair owed at the
// release DragPicturesRelease.cpp's.
namespace DisplayList::DragPictures::PicturesShared {
namespace {
// More runs than this and the drag goes the plain way: each run costs a
// picture and a pass at every step.
constexpr size_t kMostRuns = 6;
// More moving items than this and the pictures would save little.
constexpr size_t kMostMoving = 512;
}  // namespace

State& S() {
  static State s;
  return s;
}

bool paintingAhead = false;
size_t itemsPreparedAhead = 0;

const Item* ItemAt(const std::vector<Record>& records, const Place& p) {
  if (p.order < 0 || static_cast<size_t>(p.order) >= records.size()) return nullptr;
  const Record& r = records[static_cast<size_t>(p.order)];
  if (p.kind == 0) return p.index < r.entries.size() ? &r.entries[p.index].item : nullptr;
  if (p.kind == 1) return p.index < r.points.size() ? &r.points[p.index] : nullptr;
  return &r.handle;
}

std::vector<TLayer*> LayersInOrder() {
  std::vector<TLayer*> layers;
  LayerModule::ForEachLayerInOrder([&](int32_t k, int32_t, TLayer& L) {
    if (static_cast<size_t>(k) >= layers.size()) layers.resize(static_cast<size_t>(k) + 1, nullptr);
    layers[static_cast<size_t>(k)] = &L;
  });
  return layers;
}

namespace {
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

QImage LikeBackdrop(const QSize& size, const QImage& backdrop) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(backdrop.devicePixelRatio());
  return image;
}
}  // namespace

// Copies the pixels of `from` in `region` into `into`, or lays them over
// what is there.
void CopyInto(QImage& into, QPoint intoOrigin, const QImage& from, QPoint fromOrigin, const QRegion& region,
              bool over) {
  QPainter p(&into);
  p.setCompositionMode(over ? QPainter::CompositionMode_SourceOver : QPainter::CompositionMode_Source);
  for (const QRect& r : region) p.drawImage(r.translated(-intoOrigin), from, r.translated(-fromOrigin));
}

// A drag moves its elements over a part of the view: pictures of the whole
// backdrop took as many times its memory as there are pictures (some 5 MB
// each on a large screen, at the peak of a drag at 100,000 elements).
bool Cover(State& s, Graphics& backdrop, const QImage& shown, const QRect& needed) {
  const QRect all(QPoint(0, 0), s.size);
  const QRect want = needed & all;
  if (want.isEmpty() || s.box.contains(want)) return true;
  // Grown by more than asked, so that a drag going on the same way grows
  // them seldom (each time they are copied whole).
  const int slack = 2 * s.margin;
  const QRect box = (s.box.isEmpty() ? want : s.box).united(want.adjusted(-slack, -slack, slack, slack)) & all;
  const QPoint origin = box.topLeft(), was = s.box.topLeft();
  const QRegion kept = s.box.isEmpty() ? QRegion() : QRegion(s.box);
  const auto grown = [&](QImage& picture, bool keep) {
    QImage bigger = LikeBackdrop(box.size(), shown);
    if (bigger.isNull()) return false;
    if (keep && !picture.isNull()) CopyInto(bigger, origin, picture, was, kept, false);
    picture = std::move(bigger);
    return true;
  };
  if (!grown(s.lower, true) || !grown(s.whole, true) || !grown(s.bare, false)) return false;
  for (QImage& picture : s.still)
    if (!grown(picture, true)) return false;
  // Outside the box the steps never painted: the backdrop is there what it
  // was when the pictures began.
  backdrop.Painter();  // what the backdrop keeps is painted first
  CopyInto(s.whole, origin, shown, QPoint(), QRegion(box) - kept, false);
  s.box = box;
  return true;
}

size_t HeldBytes(const State& s) {
  size_t bytes = static_cast<size_t>(s.lower.sizeInBytes() + s.whole.sizeInBytes() + s.scratch.sizeInBytes() +
                                     s.bare.sizeInBytes());
  for (const QImage& picture : s.still) bytes += static_cast<size_t>(picture.sizeInBytes());
  return bytes;
}

namespace {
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
}  // namespace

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
                const QRegion& region, const std::vector<Place>& evaluated, const std::vector<Record>* still,
                const char* hidden) {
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
void BeginPicture(Graphics& g, const Graphics& backdrop, const DrawingView& canvas, const QRect& box, bool opaque) {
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

namespace {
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
  CopyInto(picture, s.box.topLeft(), s.scratch, QPoint(), region, false);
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
  const QRegion under = MovingOnBackdrop(s, f, all);
  if (!Cover(s, f.backdrop, f.canvas.Backdrop(), under.boundingRect())) throw std::bad_alloc();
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
}  // namespace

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

namespace {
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
    CopyInto(s.lower, s.box.topLeft(), s.whole, s.box.topLeft(), area, false);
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
    CopyInto(s.lower, s.box.topLeft(), f.canvas.Backdrop(), QPoint(), taken, false);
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
}  // namespace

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
  // The still pictures are made where the moving items reach (Cover).
  s.scratch = LikeBackdrop(backdrop.size(), backdrop);
  if (s.scratch.isNull()) return false;
  s.still.assign(s.starts.size(), QImage());
  s.covered.assign(s.starts.size(), QRegion());
  s.active = true;
  return true;
}

namespace {
// The pixels the pictures may have left approximate go to the damage.
bool Fail(State& s, const Findings& f) {
  for (const QRect& r : s.approximate) f.damage.push_back(r);
  s = State{};
  s.failed = true;
  return false;
}
}  // namespace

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

namespace {
// The step itself: `lower`, each moving run over it and the still picture
// above the run over that; beside it the same without the moving items,
// and where both agree the moving items left the pixel alone: `whole`'s.
void Compose(State& s, const Findings& f, const std::vector<TLayer*>& layers, const QRegion& region) {
  const QPoint origin = s.box.topLeft();
  CopyInto(s.scratch, QPoint(), s.lower, origin, region, false);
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
      for (const QRect& rect : region) p.drawImage(rect, s.still[r], rect.translated(-origin));
      p.restore();
    }
    g.Undefer();
  }
  CopyInto(s.bare, origin, s.lower, origin, region, false);
  for (const QImage& picture : s.still) CopyInto(s.bare, origin, picture, origin, region, true);
  f.backdrop.Painter();  // what the backdrop keeps is painted first
  QImage& backdrop = f.canvas.Backdrop();
  // Written in place, as the painter open on it writes: no copy is made.
  uchar* bits = const_cast<uchar*>(backdrop.constBits());
  const qsizetype stride = backdrop.bytesPerLine();
  for (const QRect& r : region) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      const auto* a = reinterpret_cast<const QRgb*>(s.scratch.constScanLine(y)) + r.left();
      const auto* b = reinterpret_cast<const QRgb*>(s.bare.constScanLine(y - origin.y())) + (r.left() - origin.x());
      const auto* w = reinterpret_cast<const QRgb*>(s.whole.constScanLine(y - origin.y())) + (r.left() - origin.x());
      auto* out = reinterpret_cast<QRgb*>(bits + y * stride) + r.left();
      for (int i = 0; i < r.width(); ++i) out[i] = a[i] == b[i] ? w[i] : a[i];
    }
  }
}
}  // namespace

// A step painted from the pictures over `region`: what they lack of it is
// painted first (`evaluated`: the entries evaluated already), then the
// moving items between them.
bool PaintFromPictures(State& s, const Findings& f, const std::vector<TLayer*>& layers, const QRegion& region,
                       const std::vector<Place>& evaluated, QRegion& painted) {
  const QRect all(QPoint(0, 0), s.size);
  try {
    const QRegion missing = Missing(s, region, all);
    if (!missing.isEmpty()) {
      if (!Cover(s, f.backdrop, f.canvas.Backdrop(), missing.boundingRect())) return Fail(s, f);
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
}  // namespace DisplayList::DragPictures::PicturesShared

namespace DisplayList::DragPictures {
bool PaintStep(const Findings& f, QRegion& painted) {
  using namespace PicturesShared;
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

void Forget() {
  using namespace PicturesShared;
  State& s = S();
  const bool failed = s.failed;
  s = State{};
  // A drag that went the plain way stays so.
  s.failed = failed;
}

bool LastStepShared() { return PicturesShared::S().lastShared; }

QRegion Approximate() { return PicturesShared::S().lastShared ? PicturesShared::S().approximate : QRegion(); }

size_t StillItemsPainted() { return PicturesShared::S().stillPainted; }

size_t HeldBytes() { return PicturesShared::HeldBytes(PicturesShared::S()); }
}  // namespace DisplayList::DragPictures
