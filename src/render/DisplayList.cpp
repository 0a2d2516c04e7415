#include "render/DisplayList.h"

#include "canvas/TCanvas.h"
#include "tools/ToolState.h"
#include "hover/HoverState.h"
#include "geometry/KindWord.h"
#include "geometry/SlotKind.h"
#include "render/DisplayKeys.h"
#include "render/DisplayRecord.h"
#include "render/DragPictures.h"
#include "render/DrawnFrom.h"
#include "render/JournalSupport.h"
#include "render/MarkOverlay.h"
#include "render/PaintContext.h"
#include "elements/TCircle.h"
#include "elements/TEllipse.h"
#include "elements/TPoint.h"
#include "layers/ChangeMarks.h"
#include "layers/IncrementalRedraw.h"
#include "layers/LayerModule.h"
#include "layers/LayerWalks.h"
#include "layers/TDrawingOrder.h"
#include "layers/TLayer.h"
#include "platform/FrameworkErrors.h"
#include "platform/Graphics.h"
#include "platform/GraphicsPieces.h"
#include "platform/PaintOps.h"
#include "platform/ParallelFor.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QtGlobal>
#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstring>
#include <exception>

using namespace CGraphModule;

namespace DisplayList {

namespace {
// From this many numbers on, they are worked out on several threads.
size_t kManyKeys = 8192;

// How far ahead working out the numbers asks for each further step of what
// it reads (the record's walk asks as the layer walks do, LayerWalks::AskFor).
constexpr size_t kStride = 8;

// How many stretches `n` numbers are worked out in: one below kManyKeys,
// then one per quarter of it, at most eight (waking a thread costs about as
// much as a few thousand numbers).
size_t KeyParts(size_t n) {
  if (n < kManyKeys) return 1;
  return std::clamp<size_t>(n / std::max<size_t>(1, kManyKeys / 4), 2, 8);
}

// The numbers of a layer's entries and points worked out before a repair's
// walk, and whether an arc drawn in the walk made them stale.
struct Ahead {
  std::vector<DisplayKeys::Split> entries, points;
  bool stale = false;
};

struct State {
  bool valid = false;
  bool recording = false;
  uint64_t view = 0;
  uint64_t unscrolled = 0;     // the view's number without its scroll
  TPt shift;                   // its scroll
  qint64 backdrop = 0;         // the picture it was drawn on (its cache key)
  std::vector<Record> layers;  // in layer order
  // While a redraw of everything records after a scroll: what the backdrop
  // showed before, and how far its pixels moved.
  std::vector<Record> before;
  bool scrolled = false;
  QPoint moved;
  QRect partner;               // the hovered argument's partner point
  QRegion lastDamage;
  bool repaired = false;
  bool followedScroll = false;
  // The room of the last repair's numbers, kept for the next one: a large
  // drawing's would be fresh memory at every repair.
  std::vector<Ahead> ahead;
  // Hover marks shown over the backdrop (see MarkOverlay).
  std::vector<MarkOverlay> marks;
  // The record holds the numbers of the drawing as the layers' journals
  // were last cleared against, and the picture segments' stand-ins were
  // drawn for this state of the drag: the next repair may find what changed
  // from the journals.
  bool trusted = false;
  bool dragIsOn = false;
  // How many kind words had become free (SlotFreeing::Epoch) when the
  // journals were last read: a deletion anywhere, marked or not, changes
  // the layers' shape.
  uint64_t freed = 0;
  // Which entries each layer (in layer order) draws from which slots.
  std::vector<DrawnFrom> links;
  bool lastTrusted = false;
  size_t lastNumbers = 0;
  int64_t lastFinding = 0;
  bool mayTrust = true;
  // The picture the repair paints on, kept from one repair to the next (a
  // painter is opened on it for each repair only).
  QImage aside;

  QImage& Aside(const QImage& like) {
    if (aside.size() != like.size() || aside.devicePixelRatio() != like.devicePixelRatio() ||
        aside.format() != like.format()) {
      aside = QImage(like.size(), like.format());
      aside.setDevicePixelRatio(like.devicePixelRatio());
    }
    return aside;
  }
};

State& S() {
  static State s;
  return s;
}

bool DragIsOn() { return !CurCanvas.empty() && CurCanvas.front() && CurCanvas.front()->DragIsOn; }

Graphics* LiveGraphics() {
  if (CurCanvas.empty() || !CurCanvas.front()) return nullptr;
  return &CurCanvas.front()->BackdropGraphics();
}

Record* RecordOf(const TLayer& L) {
  State& s = S();
  if (!s.recording) return nullptr;
  for (Record& r : s.layers)
    if (r.serial == L.Serial) return &r;
  return nullptr;
}


uint64_t HandleKey(const TLayer& L) {
  DisplayKeys::Hasher h;
  h.Add(static_cast<int32_t>(QorCanvasMode));
  h.Add(BezierState);
  h.Add(L.Name == BezierLayerName);
  for (int32_t i : {Origine, Tendeur1}) {
    if (!LayerWalks::IsLive(L.Points, i)) continue;
    h.Add(i);
    h.Add(L.PointAt(i).PP.xx);
    h.Add(L.PointAt(i).PP.yy);
  }
  return h.Value();
}

DisplayKeys::Split HandleKeys(const TLayer& L) { return {HandleKey(L), 0}; }

// Evaluates and draws an element again, as `draw` does; true when that may
// have changed points, which the elements after it and the points themselves
// may be drawn from: an arc places its connection point (true when it moved), and
// an ellipse that gives way to a circle gives its points that circle's
// roles.
template <typename T, typename F>
bool MovesPoints(const TLayer& L, const Table<T>& table, int32_t index, F&& draw) {
  if (!LayerWalks::IsLive(table, index)) {
    draw();
    return true;
  }
  const T& curve = *table[static_cast<size_t>(index)];
  TPoint* connection = nullptr;
  if (curve.IsArc() && LayerWalks::IsLive(L.Points, curve.PtConnect)) connection = &L.PointAt(curve.PtConnect);
  const TPtDbl before = connection ? connection->PP : TPtDbl();
  const size_t circles = L.Circles.size();
  draw();
  if (IsOfKind(curve.Kind, CanbeDeleted) || L.Circles.size() != circles) return true;
  if (!connection) return false;
  const TPtDbl& now = connection->PP;
  // Compared bit for bit: a point that is not a number has moved.
  return std::memcmp(&before.xx, &now.xx, sizeof(double)) != 0 ||
         std::memcmp(&before.yy, &now.yy, sizeof(double)) != 0;
}

template <typename F>
bool MovesPoints(const TLayer& L, uint64_t type, int32_t index, F&& draw) {
  if (type == Circle) return MovesPoints(L, L.Circles, index, draw);
  if (type == Ellipse) return MovesPoints(L, L.Ellipses, index, draw);
  draw();
  return false;
}

// The type a point is known by among the marks shown over the backdrop.
constexpr uint64_t kPointType = ~uint64_t{0};

// Measures what `draw` would paint, painting nothing: its frame and pieces.
template <typename F>
Item Measure(Graphics& g, const DisplayKeys::Split& keys, F&& draw) {
  GraphicsPieces::Keep(g, true);
  g.OpenFrame(true);
  try {
    draw();
  } catch (...) {
    GraphicsPieces::Take(g, g.CloseFrame());
    throw;
  }
  return Closed(g, keys);
}

// Moves the pixels of `image` by `by` device pixels; what comes into view
// keeps what was there.
void MovePixels(QImage& image, QPoint by) {
  // Written in place, as the painter open on it writes: no copy is made.
  uchar* bits = const_cast<uchar*>(image.constBits());
  const qsizetype stride = image.bytesPerLine();
  const int w = image.width(), h = image.height(), bytes = image.depth() / 8;
  const int width = w - std::abs(by.x());
  if (width <= 0 || std::abs(by.y()) >= h) return;
  const int fromX = std::max(0, -by.x()), toX = std::max(0, by.x());
  auto row = [&](int y) {
    std::memmove(bits + (y + by.y()) * stride + qsizetype(toX) * bytes, bits + y * stride + qsizetype(fromX) * bytes,
                 static_cast<size_t>(width) * static_cast<size_t>(bytes));
  };
  if (by.y() > 0)
    for (int y = h - 1 - by.y(); y >= 0; --y) row(y);
  else
    for (int y = -by.y(); y < h; ++y) row(y);
}

// An item moved with the backdrop's pixels. Its pieces were gathered on the
// backdrop only: an item that reached beyond `shown` keeps its frame alone.
void MoveItem(Item& item, QPoint by, const QRect& shown) {
  if (item.frame.isNull()) return;
  if (!shown.contains(item.frame)) item.pieces.clear();
  item.frame.translate(by);
  for (QRect& r : item.pieces) r.translate(by);
}

// After an up or down scroll alone (the view the same but for its scroll,
// on the same picture), the backdrop's pixels move with the paper and so
// does what the records say of them; the bands being laid on the paper's
// rows, they are the pixels a redraw of everything would give there. (Not
// so sideways: the rasterizer cuts what crosses the picture's left and
// right edges, and the pixels the cut touched would move inside.) What the
// scroll brings into view, and where marks were shown over the backdrop, is
// left in `exposed` to be drawn. False (nothing done) when the view changed
// otherwise or nothing would stay in view.
bool FollowScroll(TCanvas& canvas, State& s, QRegion& exposed) {
  if (s.unscrolled == 0 || DisplayKeys::OfView(false) != s.unscrolled) return false;
  QImage& backdrop = canvas.Backdrop();
  // On a screen of higher pixel density the moved pixels came out a few
  // levels off near the top of the backdrop: those scrolls are drawn anew.
  if (backdrop.cacheKey() != s.backdrop || !PaintOps::PaintsInBands(&backdrop) || backdrop.devicePixelRatio() != 1.0)
    return false;
  const QPoint moved(s.shift.x - canvas.Shift.x, s.shift.y - canvas.Shift.y);
  const QRect shown(QPoint(0, 0), backdrop.deviceIndependentSize().toSize());
  if (moved.x() != 0 || moved.y() == 0 || std::abs(moved.y()) >= shown.height()) return false;
  canvas.BackdropGraphics().Painter();  // what is kept is painted first
  MovePixels(backdrop, moved);
  for (Record& r : s.layers) {
    for (Entry& e : r.entries) MoveItem(e.item, moved, shown);
    for (Item& i : r.points) MoveItem(i, moved, shown);
    MoveItem(r.handle, moved, shown);
  }
  if (!s.partner.isNull()) s.partner.translate(moved);
  exposed = QRegion(shown) - QRegion(shown.translated(moved));
  // A mark shown over the backdrop moved with it: the element is drawn
  // there again in its place.
  for (const MarkOverlay& overlay : s.marks) exposed += overlay.area.translated(moved);
  s.marks.clear();
  s.shift = canvas.Shift;
  s.view = DisplayKeys::OfView();
  return true;
}

// The redraw of what changed, once the view is known to be the recorded one.
class Repair {
public:
  Repair(TCanvas& canvas, State& s) : canvas_(canvas), g_(canvas.BackdropGraphics()), s_(s) {
    ahead_ = std::move(s_.ahead);
  }
  ~Repair() { s_.ahead = std::move(ahead_); }
  Repair(const Repair&) = delete;
  Repair& operator=(const Repair&) = delete;

  // What must be drawn anew whatever changed.
  void Expose(const QRegion& region) {
    for (const QRect& r : region) Damage(r);
  }

  // False when the drawing order cannot be followed: redraw everything.
  bool FindChanges() {
    Damage(g_.TakeStray());
    // Taken, not copied: a redraw that cannot repair forgets the list anyway.
    next_ = std::move(s_.layers);
    size_t entries = 0, layers = 0;
    bool same = true;
    LayerModule::ForEachLayerInOrder([&](int32_t k, int32_t, TLayer& L) {
      entries += L.DrawingOrderList.size();
      same = same && static_cast<size_t>(k) < next_.size() && next_[static_cast<size_t>(k)].serial == L.Serial;
      ++layers;
    });
    if (!same || layers != next_.size()) return false;
    mostChanged_ = std::max<size_t>(64, entries / 4);
    // Every layer's constructions first: a layer's points
    // depend on its own elements alone. A layer that marked nothing since
    // the backdrop showed it has nothing to evaluate.
    bool trust = s_.mayTrust && IncrementalRedraw::On() && s_.trusted && !scrolled_ && SlotFreeing::Epoch == s_.freed;
    // A drag that starts or ends changes how the selected segments with a
    // picture are drawn, and nothing else.
    const bool dragTurned = DragIsOn() != s_.dragIsOn;
    dragBegun_ = dragTurned && DragIsOn();
    s_.dragIsOn = DragIsOn();
    LayerModule::ForEachLayerInOrder([&](int32_t, int32_t, TLayer& L) {
      if (!L.Visible) return;
      if (dragTurned) MarkDragStandIns(L);
      if (!trust || !L.Changes.Empty() || ConstructionPending(L)) RunConstructionsMarked(L);
    });
    // An element added or deleted may change the frames without a pixel
    // (a hidden one): the frames are worked out again whatever is damaged.
    reshaped_ = SlotFreeing::Epoch != s_.freed;
    LayerModule::ForEachLayerInOrder([&](int32_t, int32_t, TLayer& L) {
      reshaped_ = reshaped_ || (L.Visible && (L.Changes.Everything() || L.Changes.StructureChanged()));
    });
    trust = trust && TrustsJournals();
    s_.lastTrusted = trust;
    // Otherwise the numbers of all layers are worked out together, side by
    // side when there are many.
    if (!trust) {
      for (DrawnFrom& links : s_.links) links.Forget();
      WorkOutNumbersAhead();
    }
    bool ok = true;
    LayerModule::ForEachLayerInOrder([&](int32_t k, int32_t, TLayer& L) {
      if (!ok || !L.Visible) return;
      const PaintContext ctx = PaintContext::Of(canvas_, g_, L);
      Record& rec = next_[static_cast<size_t>(k)];
      if (trust) {
        ok = FindMarkedChanges(ctx, L, k, rec);
      } else {
        ok = FindEntryChanges(ctx, L, k, rec);
        if (ok) FindPointChanges(ctx, L, k, rec);
      }
      if (!ok) return;
      Item& handle = next_[static_cast<size_t>(k)].handle;
      Item now = Measure(g_, HandleKeys(L), [&] { L.DrawCurveToolHandle(ctx); });
      if (now.key != handle.key || now.frame != handle.frame) {
        Damage(handle);
        Damage(now);
        handle = std::move(now);
        touched_.push_back(Place{k, 2, 0});
      }
    });
    // The partner point of a hovered argument is painted last, in the
    // current layer.
    partner_ = Measure(g_, {}, [] { LayerModule::DrawPartnerPoint(); }).frame;
    if (partner_ != s_.partner) {
      Damage(s_.partner);
      Damage(partner_);
    }
    s_.lastNumbers = numbers_;
    if (ok && trust && ChecksJournals()) CheckJournals();
    return ok;
  }

  // The repair follows a scroll: the record was moved, not worked out.
  void FollowsScroll() { scrolled_ = true; }

  // When only hover marks changed, and each mark that goes was shown over
  // the backdrop: takes those off and shows the new ones over the backdrop.
  // False (nothing done) otherwise.
  bool ShowMarksOnly() {
    if (!damage_.empty() || marked_.empty()) return false;
    std::vector<const MarkOverlay*> going;
    for (const Marked& m : marked_) {
      if (m.was != 0 && m.now != 0) return false;
      if (m.was == 0) continue;
      const MarkOverlay* overlay = OverlayOf(m);
      if (!overlay) return false;
      going.push_back(overlay);
    }
    // Marks shown one over the other come off together, the last one shown
    // first: each saved what the ones before it left.
    if (going.size() != s_.marks.size()) return false;
    QPainter& p = g_.Painter();
    QRegion damage;
    for (auto overlay = s_.marks.rbegin(); overlay != s_.marks.rend(); ++overlay) {
      overlay->Restore(p);
      damage += overlay->area;
    }
    s_.marks.clear();
    for (const Marked& m : marked_)
      if (m.now != 0) damage += ShowOver(m, p);
    s_.lastDamage = damage;
    s_.partner = partner_;
    return true;
  }

  // The damaged region is cleared and every element whose pixels may reach
  // into it drawn again in drawing order: each pixel gets the very same
  // value as in a redraw of everything.
  void Paint() {
    // Nothing but hover marks changed: the frames of the elements are those
    // of the last redraw.
    const bool marksOnly = damage_.empty();
    // The marks shown over the backdrop go: the elements are drawn in their
    // places again.
    for (const MarkOverlay& overlay : s_.marks)
      for (const QRect& r : overlay.area) Damage(r);
    s_.marks.clear();
    for (const Marked& m : marked_) {
      Damage(m.before);
      Damage(ItemOf(m));
    }
    QRegion region;
    const QRect all = Shown();
    if (damage_.size() > 1024) {
      QRect box;
      for (const QRect& r : damage_) box = box.united(r);
      region = QRegion(box & all);
    } else {
      for (const QRect& r : damage_) region += r & all;
    }
    s_.lastDamage = region;
    s_.partner = partner_;
    if (!marksOnly || reshaped_) UpdateExtrema();
    if (region.isEmpty()) return;
    // The region is painted anew on a picture of the backdrop's size,
    // without a clip (a clipped drawing is rasterized a little differently,
    // a few levels here and there), and then copied into the backdrop. Only
    // the primitives that reach it are painted.
    const std::vector<Drawn> drawn = WhatMeets(region);
    // The new marks are left out while the region is painted: their kind
    // words lose the mark, and get it back whatever happens.
    struct Unmarked {
      std::vector<std::pair<SlotKind*, uint64_t>> words;
      ~Unmarked() { Restore(); }
      void Restore() {
        for (auto w = words.rbegin(); w != words.rend(); ++w) *w->first = w->second;
        words.clear();
      }
    } unmarked{WordsOfNewMarks()};
    const bool showOver = !unmarked.words.empty();
    for (auto& [word, was] : unmarked.words) *word = ResetBit(*word, Selected);
    {
      Graphics aside(&s_.Aside(canvas_.Backdrop()));
      // Painted in the bands of a redraw of everything, for its pixels.
      aside.SetBandOrigin(g_.BandOrigin());
      aside.Defer();
      const QRect box = region.boundingRect();
      aside.ForeColor = canvas_.BackgroundColor;
      aside.FillRect(box.x(), box.y(), box.width(), box.height());
      canvas_.PaintAside(&aside);
      aside.SetCull(region);
      try {
        PaintAll(aside, drawn, region);
      } catch (...) {
        canvas_.PaintAside(nullptr);
        throw;
      }
      canvas_.PaintAside(nullptr);
      aside.Undefer();
    }
    QPainter& p = g_.Painter();
    p.save();
    p.setTransform(QTransform());
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const double dpr = canvas_.Backdrop().devicePixelRatio();
    for (const QRect& r : region) {
      const QRectF source(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr);
      p.drawImage(QRectF(r), s_.aside, source);
    }
    p.restore();
    if (!showOver) return;
    unmarked.Restore();
    for (const Marked& m : marked_)
      if (m.now != 0) ShowOver(m, p);
  }

  void Commit() { s_.layers = std::move(next_); }

  // A drag's step painted from its still pictures (see DragPictures.h)
  // instead of Paint: false when it cannot be.
  bool PaintFromStillPictures() {
    if (!DragIsOn()) return false;
    const bool plain = !s_.lastTrusted || reshaped_ || scrolled_ || !marked_.empty() || !s_.marks.empty() ||
                       !partner_.isNull() || !s_.partner.isNull();
    QRegion painted;
    if (!DragPictures::PaintStep({canvas_, g_, next_, damage_, touched_, plain, dragBegun_}, painted)) return false;
    UpdateExtrema();
    s_.lastDamage = painted;
    s_.partner = partner_;
    return true;
  }

  // The layers' frames and the drawing's, as a redraw of everything leaves
  // them: elements not drawn again kept theirs.
  void UpdateExtrema() {
    LayerModule::Extrema.Set(0, 0, 0, 0);
    bool first = true;
    LayerModule::ForEachLayerInOrder([&](int32_t, int32_t, TLayer& L) {
      L.Extrema.Set(0, 0, 0, 0);
      if (!L.Visible) return;
      L.EvaluateGroupFrames();
      LayerModule::UniteExtrema(L, first);
    });
  }

private:
  // An entry or point whose hover marks alone changed: its pixels are not
  // yet counted as damage.
  struct Marked {
    TLayer* layer = nullptr;
    int32_t order = 0;
    int kind = 0;  // 0 entry, 1 point
    size_t index = 0;
    uint64_t type = 0;  // its drawing-order type; kPointType for a point
    int32_t slot = -1;
    uint64_t was = 0, now = 0;  // its marks before and now
    Item before;                // what it painted before
  };

  // What a repair draws: an element, point or tool handle that meets the
  // damaged region, in drawing order.
  struct Drawn {
    TLayer* layer = nullptr;
    int32_t order = 0;  // the layer's place in layer order
    int kind = 0;       // 0 entry, 1 point, 2 tool handle
    size_t index = 0;
    const Item* item = nullptr;
  };

  QRect Shown() const { return QRect(QPoint(0, 0), canvas_.Backdrop().deviceIndependentSize().toSize()); }

  // Shows the mark of `m` over the backdrop (see MarkOverlay), with `p` a
  // painter on the backdrop; returns the pixels it covers.
  QRegion ShowOver(const Marked& m, QPainter& p) {
    const Record& rec = next_[static_cast<size_t>(m.order)];
    MarkOverlay overlay{rec.serial, m.type, m.slot, ItemOf(m).Area(Shown()), {}};
    overlay.Save(canvas_.Backdrop());
    p.save();
    p.setTransform(QTransform());
    p.setClipRegion(overlay.area);
    try {
      const PaintContext ctx = PaintContext::Of(canvas_, g_, *m.layer);
      if (m.kind == 0) {
        // Evaluated with its mark (a selected element's heads take the
        // selection colour), as a redraw of everything evaluates it.
        const TDrawingOrder& entry = *m.layer->DrawingOrderList[m.index];
        m.layer->EvaluateEntry(ctx, entry);
        m.layer->DrawEntry(ctx, entry);
      } else
        m.layer->DrawPointAt(ctx, static_cast<int32_t>(m.index));
    } catch (...) {
      p.restore();
      throw;
    }
    p.restore();
    const QRegion area = overlay.area;
    s_.marks.push_back(std::move(overlay));
    return area;
  }

  // The kind words of the marks that come with this repair, when every mark
  // that shows after it is one of them; none otherwise. Their hover marks
  // are then left out of the backdrop and shown over it, so that the next
  // change of marks alone needs no repair.
  std::vector<std::pair<SlotKind*, uint64_t>> WordsOfNewMarks() const {
    std::vector<std::pair<SlotKind*, uint64_t>> words;
    size_t fresh = 0;
    for (const Marked& m : marked_)
      if (m.now != 0) ++fresh;
    if (fresh == 0) return words;
    size_t shown = 0;
    for (const Record& r : next_) {
      for (const Entry& e : r.entries) shown += e.item.marks != 0;
      for (const Item& i : r.points) shown += i.marks != 0;
      shown += r.handle.marks != 0;
    }
    if (shown != fresh) return words;
    try {
      const auto keep = [&](SlotKind& k) { words.emplace_back(&k, uint64_t{k}); };
      for (const Marked& m : marked_) {
        if (m.now == 0) continue;
        if (m.kind == 0) {
          DisplayKeys::ForEachMarkWord(*m.layer, m.type, m.slot, keep);
        } else if (m.slot >= 0 && static_cast<size_t>(m.slot) < m.layer->Points.size()) {
          if (TPoint* point = m.layer->Points[static_cast<size_t>(m.slot)].get()) keep(point->Kind);
        }
      }
    } catch (const std::exception&) {
      words.clear();
    }
    return words;
  }

  const Item& ItemOf(const Marked& m) const {
    const Record& rec = next_[static_cast<size_t>(m.order)];
    return m.kind == 0 ? rec.entries[m.index].item : rec.points[m.index];
  }

  const MarkOverlay* OverlayOf(const Marked& m) const {
    const uint64_t serial = next_[static_cast<size_t>(m.order)].serial;
    for (const MarkOverlay& o : s_.marks)
      if (o.layer == serial && o.type == m.type && o.slot == m.slot) return &o;
    return nullptr;
  }

  void Damage(const QRect& r) {
    if (!r.isNull()) damage_.push_back(r);
  }
  void Damage(const Item& item) {
    if (item.pieces.empty()) return Damage(item.frame);
    damage_.insert(damage_.end(), item.pieces.begin(), item.pieces.end());
  }
  // An item drawn anew: a change of its marks alone is kept aside, any
  // other change is damage.
  void Changed(Item& was, Item now, TLayer& L, int32_t order, int kind, size_t index, uint64_t type, int32_t slot) {
    touched_.push_back(Place{order, kind, index});
    if (now.key == was.key && now.marks != was.marks) {
      marked_.push_back(Marked{&L, order, kind, index, type, slot, was.marks, now.marks, std::move(was)});
    } else {
      Damage(was);
      Damage(now);
    }
    was = std::move(now);
  }

  // The numbers of every entry and point of every visible layer, worked out
  // side by side when there are many (they only read the model).
  void WorkOutNumbersAhead() {
    struct Span {
      const TLayer* layer;
      Ahead* out;
      size_t entries, points, start;
    };
    std::vector<Span> spans;
    size_t total = 0;
    ahead_.resize(next_.size());
    for (Ahead& a : ahead_) {
      a.entries.clear();
      a.points.clear();
      a.stale = false;
    }
    LayerModule::ForEachLayerInOrder([&](int32_t k, int32_t, TLayer& L) {
      if (!L.Visible || static_cast<size_t>(k) >= ahead_.size()) return;
      Ahead& a = ahead_[static_cast<size_t>(k)];
      a.entries.assign(L.DrawingOrderList.size(), {});
      a.points.assign(static_cast<size_t>(LayerWalks::LastSlot(L.Points, L.PointsIndex) + 1), {});
      spans.push_back(Span{&L, &a, a.entries.size(), a.points.size(), total});
      total += a.entries.size() + a.points.size();
    });
    numbers_ += total;
    if (spans.empty()) return;
    Parallel::For(total, KeyParts(total), [&](size_t begin, size_t end) {
      auto s = std::upper_bound(spans.begin(), spans.end(), begin,
                                [](size_t at, const Span& span) { return at < span.start; }) -
               1;
      // Asks for what the numbers a few steps on will read: the entry or
      // point itself, then the element, then its style and points.
      auto ask = [&](size_t q, int stage) {
        if (q >= end || q >= s->start + s->entries + s->points) return;
        size_t j = q - s->start;
        if (j < s->entries) {
          const auto& d = s->layer->DrawingOrderList[j];
          if (stage == 0)
            __builtin_prefetch(d.get());
          else if (d)
            DisplayKeys::Prefetch(*s->layer, d->Type, d->Index, stage - 1);
        } else if (stage == 0) {
          __builtin_prefetch(s->layer->Points[j - s->entries].get());
        }
      };
      for (size_t i = begin; i < end; ++i) {
        while (i >= s->start + s->entries + s->points) ++s;
        ask(i + 3 * kStride, 0);
        ask(i + 2 * kStride, 1);
        ask(i + kStride, 2);
        size_t j = i - s->start;
        if (j < s->entries) {
          // A missing entry makes the walk give up; it has no number.
          if (const auto& d = s->layer->DrawingOrderList[j])
            s->out->entries[j] = DisplayKeys::OfElementSplit(*s->layer, d->Type, d->Index);
        } else {
          j -= s->entries;
          s->out->points[j] = DisplayKeys::OfPointSplit(*s->layer->Points[j]);
        }
      }
    });
  }

  // An arc places its connection point at its end whenever it is evaluated,
  // so a redraw of everything shows that point there, wherever it was moved
  // to by other means (a drag, a nudge, a write of a command): the arc's own
  // evaluation puts it back before it is drawn. Measured where it stood
  // instead, the point would be painted outside what the record says it
  // painted (its hover ring stayed behind in part once the mouse left).
  // Evaluates the arc `entry` as a redraw of everything does; false when
  // that gave way to a circle, which changes the layer's shape.
  // `moved` says whether the point moved.
  bool PutBack(const PaintContext& ctx, TLayer& L, const TDrawingOrder& entry, bool& moved) {
    const size_t circles = L.Circles.size();
    moved = MovesPoints(L, entry.Type, entry.Index, [&] { L.EvaluateEntry(ctx, entry); });
    return L.Circles.size() == circles;
  }

  enum class Placing { Still, Moved, Failed };
  // Before the walk that works out every number: each arc whose connection
  // point is not where the record has it puts it back (see PutBack), before
  // the point and what is drawn from it are measured, whatever comes first
  // in the drawing order. Only the points' numbers worked out ahead are read
  // unless one of them changed.
  Placing PutBackConnectionPoints(const PaintContext& ctx, TLayer& L, const Ahead& worked, const Record& rec) {
    const size_t count = static_cast<size_t>(LayerWalks::LastSlot(L.Points, L.PointsIndex) + 1);
    const bool fresh = !worked.stale && worked.points.size() == count;
    auto changed = [&](size_t i) {
      const uint64_t key = fresh ? worked.points[i].key : DisplayKeys::OfPointSplit(*L.Points[i]).key;
      return i >= rec.points.size() || rec.points[i].key != key;
    };
    std::vector<int32_t> moved;
    for (size_t i = 0; i < count; ++i)
      if (changed(i) && L.Points[i] &&
          (IsOfKind(L.Points[i]->Kind, CircleConnexion) || IsOfKind(L.Points[i]->Kind, EllipseConnexion)))
        moved.push_back(static_cast<int32_t>(i));
    if (moved.empty()) return Placing::Still;
    Placing result = Placing::Still;
    for (const auto& d : L.DrawingOrderList) {
      if (!d) return Placing::Failed;
      const int32_t connection = DrawnFrom::ConnectionOf(L, *d);
      if (connection < 0 || !std::binary_search(moved.begin(), moved.end(), connection)) continue;
      bool went = false;
      if (!PutBack(ctx, L, *d, went)) return Placing::Failed;
      if (went) result = Placing::Moved;
    }
    return result;
  }

  // Follows the recorded drawing order into the layer's: an entry no longer
  // found is gone, one not recorded is new; both are damage, as is a
  // recorded entry whose number changed.
  bool FindEntryChanges(const PaintContext& ctx, TLayer& L, int32_t order, Record& rec) {
    std::vector<Entry>& old = rec.entries;
    // The numbers were worked out first. Evaluating an arc again places its
    // connection point, which the entries after it, and the points, may be
    // drawn from: when that may have moved a point (MovesPoints), theirs are
    // worked out again as the walk reaches them.
    Ahead& worked = ahead_[static_cast<size_t>(order)];
    const std::vector<DisplayKeys::Split>& ahead = worked.entries;
    bool& stale = worked.stale;
    switch (PutBackConnectionPoints(ctx, L, worked, rec)) {
      case Placing::Failed: return false;
      case Placing::Moved: stale = true; break;
      case Placing::Still: break;
    }
    // While the entries follow the recorded order one for one (nearly
    // always), the record is brought up to date where it lies: copying a
    // large drawing's record would cost more than the rest of the walk.
    const size_t count = L.DrawingOrderList.size();
    size_t at = 0;
    for (; at < count && at < old.size(); ++at) {
      // Each entry lies on its own in memory: asking for the ones ahead
      // early lets their loads overlap.
      LayerWalks::AskFor(L.DrawingOrderList, at + LayerWalks::kAskAhead);
      if (!L.DrawingOrderList[at]) return false;
      const TDrawingOrder& d = *L.DrawingOrderList[at];
      Entry& was = old[at];
      if (was.type != d.Type || was.index != d.Index) break;
      const DisplayKeys::Split keys =
          stale || at >= ahead.size() ? DisplayKeys::OfElementSplit(L, d.Type, d.Index) : ahead[at];
      if (was.item.SameDrawing(keys)) continue;
      if (++changedCount_ > mostChanged_) return false;
      Item now = Measure(g_, keys, [&] {
        if (MovesPoints(L, d.Type, d.Index, [&] {
          L.EvaluateEntry(ctx, d);
          L.DrawEntry(ctx, d);
        })) stale = true;
      });
      Changed(was.item, std::move(now), L, order, 0, at, d.Type, d.Index);
    }
    if (at == count) {
      for (size_t gone = count; gone < old.size(); ++gone) Damage(old[gone].item);
      old.resize(count);
      return true;
    }
    // From the first entry out of step on, the record is built anew.
    std::vector<Entry> out;
    out.reserve(count);
    std::move(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(at), std::back_inserter(out));
    size_t i = at;
    for (size_t pos = at; pos < count; ++pos) {
      const auto& d = L.DrawingOrderList[pos];
      if (!d) return false;
      size_t found = i;
      while (found < old.size() && !(old[found].type == d->Type && old[found].index == d->Index)) ++found;
      const DisplayKeys::Split keys =
          stale || pos >= ahead.size() ? DisplayKeys::OfElementSplit(L, d->Type, d->Index) : ahead[pos];
      if (found < old.size()) {
        for (size_t gone = i; gone < found; ++gone) Damage(old[gone].item);
        i = found + 1;
        if (old[found].item.SameDrawing(keys)) {
          out.push_back(std::move(old[found]));
          continue;
        }
      }
      // When much of the drawing changed (everything selected, say),
      // measuring it first would only add to a redraw of everything.
      if (++changedCount_ > mostChanged_) return false;
      // Measured in drawing order: evaluating an arc places its connection
      // point, which the entries after it are drawn from.
      Item now = Measure(g_, keys, [&] {
        if (MovesPoints(L, d->Type, d->Index, [&] {
          L.EvaluateEntry(ctx, *d);
          L.DrawEntry(ctx, *d);
        })) stale = true;
      });
      out.push_back(Entry{d->Type, d->Index, {}});
      if (found < old.size()) {
        Changed(old[found].item, std::move(now), L, order, 0, out.size() - 1, d->Type, d->Index);
        out.back().item = std::move(old[found].item);
      } else {
        Damage(now);
        out.back().item = std::move(now);
      }
    }
    for (; i < old.size(); ++i) Damage(old[i].item);
    rec.entries = std::move(out);
    return true;
  }

  void FindPointChanges(const PaintContext& ctx, TLayer& L, int32_t order, Record& rec) {
    const int32_t last = LayerWalks::LastSlot(L.Points, L.PointsIndex);
    const size_t count = static_cast<size_t>(last + 1);
    for (size_t i = count; i < rec.points.size(); ++i) Damage(rec.points[i]);
    rec.points.resize(count);
    // Drawing a point moves no other: the numbers worked out first hold,
    // unless an arc drawn again placed its connection point.
    const Ahead& worked = ahead_[static_cast<size_t>(order)];
    const bool fresh = !worked.stale && worked.points.size() == count;
    for (size_t i = 0; i < count; ++i) {
      const DisplayKeys::Split keys = fresh ? worked.points[i] : DisplayKeys::OfPointSplit(*L.Points[i]);
      Item& item = rec.points[i];
      if (item.SameDrawing(keys)) continue;
      Changed(item, Measure(g_, keys, [&] { L.DrawPointAt(ctx, static_cast<int32_t>(i)); }), L, order, 1, i,
              kPointType, static_cast<int32_t>(i));
    }
  }

  // Whether the journals say all that changed: no layer was changed too
  // widely to list or in its shape, the record has the layer's entries and
  // points, and every marked element is still drawn from the slots it was.
  bool TrustsJournals() {
    bool trust = true;
    s_.links.resize(next_.size());
    LayerModule::ForEachLayerInOrder([&](int32_t k, int32_t, TLayer& L) {
      if (!trust || !L.Visible) return;
      const ChangeJournal& j = L.Changes;
      const Record& rec = next_[static_cast<size_t>(k)];
      if (j.Everything() || j.StructureChanged() || rec.entries.size() != L.DrawingOrderList.size() ||
          rec.points.size() != static_cast<size_t>(LayerWalks::LastSlot(L.Points, L.PointsIndex) + 1)) {
        trust = false;
        return;
      }
      DrawnFrom& links = s_.links[static_cast<size_t>(k)];
      if (!links.Valid(L) && !links.Build(L)) {
        trust = false;
        return;
      }
      for (const ChangeJournal::Element& e : j.Elements()) {
        links.UsersOf(e.type, e.slot, [&](size_t place) {
          if (!links.SameParts(L, place)) trust = false;
        });
        if (!trust) {
          links.Forget();
          return;
        }
      }
    });
    return trust;
  }

  // The entries and points of `L` that its journal marked, and the entries
  // drawn from marked points, worked out and measured again in drawing
  // order; an arc measured again places its connection point, which adds
  // that point and what is drawn from it. False as FindEntryChanges.
  bool FindMarkedChanges(const PaintContext& ctx, TLayer& L, int32_t order, Record& rec) {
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
      std::sort(entries.begin(), entries.end());
      entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
      std::vector<size_t> now;
      now.swap(entries);
      for (size_t at : now) {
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
        Item item = Measure(g_, keys, [&] {
          moved = MovesPoints(L, d.Type, d.Index, [&] {
            L.EvaluateEntry(ctx, d);
            L.DrawEntry(ctx, d);
          });
        });
        // An ellipse that gave way to a circle changed the layer's shape:
        // everything is drawn anew.
        if (L.Circles.size() != circles) return false;
        if (moved) {
          const int32_t connection = DrawnFrom::ConnectionOf(L, d);
          if (connection < 0) return false;
          fromPoint(connection);
        }
        Changed(was.item, std::move(item), L, order, 0, at, d.Type, d.Index);
      }
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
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

  // Every number worked out again and held against the record, which the
  // repair brought up to date for all it found: an entry or point whose
  // number differs changed without a mark.
  void CheckJournals() const {
    LayerModule::ForEachLayerInOrder([&](int32_t k, int32_t, TLayer& L) {
      if (!L.Visible) return;
      const Record& rec = next_[static_cast<size_t>(k)];
      for (size_t i = 0; i < rec.entries.size() && i < L.DrawingOrderList.size(); ++i) {
        const TDrawingOrder& d = *L.DrawingOrderList[i];
        if (rec.entries[i].item.SameDrawing(DisplayKeys::OfElementSplit(L, d.Type, d.Index))) continue;
        Report(QStringLiteral("layer \"%1\": %2 %3 (drawing order %4) changed without a mark")
                   .arg(L.Name, TypeName(d.Type))
                   .arg(d.Index)
                   .arg(i));
      }
      for (size_t i = 0; i < rec.points.size(); ++i) {
        if (rec.points[i].SameDrawing(DisplayKeys::OfPointSplit(*L.Points[i]))) continue;
        Report(QStringLiteral("layer \"%1\": point %2 changed without a mark").arg(L.Name).arg(i));
      }
    });
  }

  std::vector<Drawn> WhatMeets(const QRegion& region) const {
    std::vector<Drawn> out;
    const RegionTest test(region);
    LayerModule::ForEachLayerInOrder([&](int32_t k, int32_t, TLayer& L) {
      if (!L.Visible) return;
      const Record& rec = next_[static_cast<size_t>(k)];
      for (size_t i = 0; i < L.DrawingOrderList.size() && i < rec.entries.size(); ++i)
        if (rec.entries[i].item.Meets(test)) out.push_back(Drawn{&L, k, 0, i, &rec.entries[i].item});
      for (size_t i = 0; i < rec.points.size(); ++i)
        if (rec.points[i].Meets(test)) out.push_back(Drawn{&L, k, 1, i, &rec.points[i]});
      if (rec.handle.Meets(test)) out.push_back(Drawn{&L, k, 2, 0, &rec.handle});
    });
    return out;
  }

  // Everything of `drawn`, in order; then the partner point of a hovered
  // argument, which is painted last.
  void PaintAll(Graphics& on, const std::vector<Drawn>& drawn, const QRegion& region) {
    for (size_t i = 0; i < drawn.size();) {
      TLayer& L = *drawn[i].layer;
      const int32_t k = drawn[i].order;
      size_t end = i;
      while (end < drawn.size() && drawn[end].order == k) ++end;
      try {
        const PaintContext ctx = PaintContext::Of(canvas_, on, L);
        for (; i < end; ++i) {
          const Drawn& d = drawn[i];
          if (d.kind == 0) {
            // Evaluated again as it is painted, as a redraw of everything
            // does. (An arc whose connection point was moved by hand put it
            // back when the changes were found: see PutBack.)
            const TDrawingOrder& entry = *L.DrawingOrderList[d.index];
            L.EvaluateEntry(ctx, entry);
            L.DrawEntry(ctx, entry);
          } else if (d.kind == 1)
            L.DrawPointAt(ctx, static_cast<int32_t>(d.index));
          else
            L.DrawCurveToolHandle(ctx);
        }
      } catch (const std::exception&) {
        LayerModule::ErrorCatched();
        next_[static_cast<size_t>(k)].complete = false;
      }
      i = end;
    }
    if (region.intersects(partner_)) LayerModule::DrawPartnerPoint();
  }

  TCanvas& canvas_;
  Graphics& g_;
  State& s_;
  std::vector<Record> next_;
  std::vector<Ahead> ahead_;
  std::vector<QRect> damage_;
  std::vector<Marked> marked_;
  std::vector<Place> touched_;  // the items drawn anew
  bool dragBegun_ = false;      // a drag began since the last repair
  QRect partner_;
  size_t changedCount_ = 0;
  size_t mostChanged_ = 0;
  size_t numbers_ = 0;  // worked out to find what changed
  bool scrolled_ = false;
  bool reshaped_ = false;  // some visible layer gained or lost elements
};
}  // namespace

void WorkOutNumbersSideBySideFrom(size_t count) { kManyKeys = std::max<size_t>(1, count); }

void Invalidate() {
  State& s = S();
  s.valid = false;
  s.trusted = false;
  s.recording = false;
  s.layers.clear();
  s.marks.clear();
  DragPictures::Forget();
}

void BeginFullRedraw() {
  State& s = S();
  // After a scroll alone every element is drawn where it was, moved by the
  // scroll: the ones that then lie outside the backdrop need not be drawn.
  const uint64_t unscrolled = DisplayKeys::OfView(false);
  s.scrolled = s.valid && unscrolled != 0 && unscrolled == s.unscrolled;
  s.before.clear();
  if (s.scrolled) {
    const TPt shift = LiveCanvas().Shift;
    s.moved = QPoint(s.shift.x - shift.x, s.shift.y - shift.y);
    s.before = std::move(s.layers);
  }
  Invalidate();
  s.unscrolled = unscrolled;
  if (!CurCanvas.empty() && CurCanvas.front()) {
    s.shift = CurCanvas.front()->Shift;
    s.backdrop = CurCanvas.front()->Backdrop().cacheKey();
  }
  // The backdrop is painted anew from here on.
  if (Graphics* g = LiveGraphics()) g->TakeStray();
  s.view = DisplayKeys::OfView();
  s.lastDamage = QRegion();
  s.repaired = false;
  if (s.view == 0) return;
  s.recording = true;
  LayerModule::ForEachLayerInOrder([&](int32_t, int32_t, TLayer& L) {
    Record r;
    r.serial = L.Serial;
    // A hidden layer draws nothing and so is complete as it is.
    r.complete = !L.Visible;
    s.layers.push_back(std::move(r));
  });
}

void EndFullRedraw(bool complete) {
  State& s = S();
  s.before.clear();
  s.scrolled = false;
  // The backdrop shows every layer as it is now.
  ClearJournals();
  for (DrawnFrom& links : s.links) links.Forget();
  s.dragIsOn = DragIsOn();
  s.freed = SlotFreeing::Epoch;
  if (!s.recording) return;
  s.recording = false;
  bool all = complete;
  for (const Record& r : s.layers) all = all && r.complete;
  Graphics* g = LiveGraphics();
  // What the redraw itself painted outside the elements (the partner point)
  // is whatever is left over.
  s.partner = g ? g->TakeStray() : QRect();
  s.valid = all && g && DisplayKeys::OfView() == s.view;
  s.trusted = s.valid;
  if (!s.valid) s.layers.clear();
}

bool RedrawChanged() {
  State& s = S();
  if (!s.valid || s.recording || !LayerModule::CurrentLayer || DrawingSuspended > 0) return false;
  TCanvas& canvas = LiveCanvas();
  if (canvas.BackdropGraphics().FrameIsOpen()) return false;
  QRegion exposed;
  if (DisplayKeys::OfView() != s.view && !FollowScroll(canvas, s, exposed)) return false;
  Repair repair(canvas, s);
  repair.Expose(exposed);
  if (!exposed.isEmpty()) repair.FollowsScroll();
  // After a drag painted from its still pictures, the moving items' pixels.
  const QRect shown(QPoint(0, 0), canvas.Backdrop().deviceIndependentSize().toSize());
  repair.Expose(DragPictures::TakeOwed(DragIsOn(), shown));
  QElapsedTimer finding;
  finding.start();
  try {
    if (!repair.FindChanges()) {
      Invalidate();
      return false;
    }
  } catch (const std::exception&) {
    Invalidate();
    return false;
  }
  s.lastFinding = finding.nsecsElapsed();
  // What the journals said is known now. Painting may still move a point
  // (an arc drawn again places its connection point): that mark is kept
  // for the next redraw.
  ClearJournals();
  s.freed = SlotFreeing::Epoch;
  try {
    if (!repair.ShowMarksOnly() && !repair.PaintFromStillPictures()) repair.Paint();
  } catch (...) {
    Invalidate();
    throw;
  }
  repair.Commit();
  s.trusted = true;
  s.repaired = true;
  // Every pixel moved with a scroll; the damage is what was painted anew.
  s.followedScroll = !exposed.isEmpty();
  canvas.BackdropGraphics().TakeStray();
  for (const Record& r : s.layers)
    if (!r.complete) s.valid = false;
  return true;
}

QRegion LastDamage() { return S().lastDamage; }

bool LastRepairTrustedJournals() { return S().repaired && S().lastTrusted; }

size_t LastNumbersWorkedOut() { return S().lastNumbers; }

int64_t LastFindingNanoseconds() { return S().lastFinding; }

void TrustJournals(bool on) { S().mayTrust = on; }

bool LastRedrawRepaired() { return S().repaired; }

bool LastRepairFollowedAScroll() { return S().repaired && S().followedScroll; }

QRegion MarksShownOver() {
  QRegion area;
  for (const MarkOverlay& overlay : S().marks) area += overlay.area;
  return area;
}

LayerRecorder::LayerRecorder(const TLayer& layer, const PaintContext& ctx) : layer_(layer) {
  // Only a drawing into the live backdrop describes it.
  if (!ctx.Records || &ctx.G != LiveGraphics()) return;
  record_ = RecordOf(layer);
  if (!record_) return;
  graphics_ = &ctx.G;
  GraphicsPieces::Keep(*graphics_, true);
  record_->entries.clear();
  record_->points.clear();
  State& s = S();
  if (!s.scrolled) return;
  for (const Record& r : s.before)
    if (r.serial == layer.Serial && r.complete) before_ = &r;
  const QSizeF size = LiveCanvas().Backdrop().deviceIndependentSize();
  shown_ = QRect(0, 0, int(std::ceil(size.width())), int(std::ceil(size.height())));
}

bool LayerRecorder::SkipEntry(size_t k, const TDrawingOrder& entry) {
  if (!before_ || k >= before_->entries.size()) return false;
  const Entry& was = before_->entries[k];
  if (was.type != entry.Type || was.index != entry.Index) return false;
  // What will be drawn anyway needs no key here: EndEntry takes it.
  const QRect frame = was.item.frame.translated(S().moved);
  if (frame.intersects(shown_)) return false;
  const DisplayKeys::Split keys = DisplayKeys::OfElementSplit(layer_, entry.Type, entry.Index);
  if (!was.item.SameDrawing(keys)) return false;
  record_->entries.push_back(Entry{entry.Type, entry.Index, {keys.key, keys.marks, frame, {}}});
  return true;
}

bool LayerRecorder::SkipPoint(int32_t slot) {
  if (!before_ || static_cast<size_t>(slot) >= before_->points.size()) return false;
  const Item& was = before_->points[static_cast<size_t>(slot)];
  const QRect frame = was.frame.translated(S().moved);
  if (frame.intersects(shown_)) return false;
  const DisplayKeys::Split keys = DisplayKeys::OfPointSplit(*layer_.Points[static_cast<size_t>(slot)]);
  if (!was.SameDrawing(keys)) return false;
  record_->points.push_back(Item{keys.key, keys.marks, frame, {}});
  return true;
}

LayerRecorder::~LayerRecorder() {
  if (graphics_ && graphics_->FrameIsOpen()) graphics_->CloseFrame();
}

void LayerRecorder::BeginItem() {
  if (record_) graphics_->OpenFrame(false);
}

void LayerRecorder::EndEntry(const TDrawingOrder& entry) {
  if (!record_) return;
  record_->entries.push_back(
      Entry{entry.Type, entry.Index, Closed(*graphics_, DisplayKeys::OfElementSplit(layer_, entry.Type, entry.Index))});
}

void LayerRecorder::EndPoint(int32_t slot) {
  if (!record_) return;
  record_->points.push_back(
      Closed(*graphics_, DisplayKeys::OfPointSplit(*layer_.Points[static_cast<size_t>(slot)])));
}

void LayerRecorder::EndToolHandle() {
  if (!record_) return;
  record_->handle = Closed(*graphics_, HandleKeys(layer_));
  record_->complete = true;
}

PaintingSuspended::PaintingSuspended() : graphics_(LiveGraphics()) {
  if (graphics_) graphics_->Suspend();
}

PaintingSuspended::~PaintingSuspended() {
  if (graphics_) graphics_->Resume();
}
}  // namespace DisplayList
