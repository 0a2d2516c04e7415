#include "render/DisplayList.h"

#include "canvas/TCanvas.h"
#include "tools/ToolState.h"
#include "hover/HoverState.h"
#include "geometry/KindWord.h"
#include "render/DisplayKeys.h"
#include "render/PaintContext.h"
#include "layers/LayerModule.h"
#include "layers/LayerWalks.h"
#include "layers/TDrawingOrder.h"
#include "layers/TLayer.h"
#include "platform/FrameworkErrors.h"
#include "platform/Graphics.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <exception>

using namespace CGraphModule;

namespace DisplayList {

struct Item {
  uint64_t key = 0;  // 0: draws nothing
  QRect frame;       // null: painted nothing
};

struct Entry {
  uint64_t type = 0;
  int32_t index = -1;
  Item item;
};

struct Record {
  uint64_t serial = 0;
  bool complete = false;
  std::vector<Entry> entries;
  std::vector<Item> points;
  Item handle;
};

namespace {
struct State {
  bool valid = false;
  bool recording = false;
  uint64_t view = 0;
  uint64_t unscrolled = 0;     // the view's number without its scroll
  TPt shift;                   // its scroll
  std::vector<Record> layers;  // in layer order
  // While a redraw of everything records after a scroll: what the backdrop
  // showed before, and how far its pixels moved.
  std::vector<Record> before;
  bool scrolled = false;
  QPoint moved;
  QRect partner;               // the hovered argument's partner point
  QRegion lastDamage;
  bool repaired = false;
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

// Measures what `draw` would paint, painting nothing.
template <typename F>
QRect Measure(Graphics& g, F&& draw) {
  g.OpenFrame(true);
  try {
    draw();
  } catch (...) {
    g.CloseFrame();
    throw;
  }
  return g.CloseFrame();
}

// The redraw of what changed, once the view is known to be the recorded one.
class Repair {
public:
  Repair(TCanvas& canvas, State& s) : canvas_(canvas), g_(canvas.BackdropGraphics()), s_(s) {}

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
    bool ok = true;
    LayerModule::ForEachLayerInOrder([&](int32_t k, int32_t, TLayer& L) {
      if (!ok || !L.Visible) return;
      const PaintContext ctx = PaintContext::Of(canvas_, g_, L);
      L.RunConstructions();
      L.RunAnimations();
      ok = FindEntryChanges(ctx, L, next_[static_cast<size_t>(k)]);
      if (!ok) return;
      FindPointChanges(ctx, L, next_[static_cast<size_t>(k)]);
      Item& handle = next_[static_cast<size_t>(k)].handle;
      const uint64_t key = HandleKey(L);
      const QRect frame = Measure(g_, [&] { L.DrawCurveToolHandle(ctx); });
      if (key != handle.key || frame != handle.frame) {
        Damage(handle.frame);
        Damage(frame);
        handle = Item{key, frame};
      }
    });
    // The partner point of a hovered argument is painted last, in the
    // current layer.
    partner_ = Measure(g_, [] { LayerModule::DrawPartnerPoint(); });
    if (partner_ != s_.partner) {
      Damage(s_.partner);
      Damage(partner_);
    }
    return ok;
  }

  // The damaged region is painted anew on a picture of the backdrop's size,
  // without a clip (clipped text is rendered a little differently), and then
  // copied into the backdrop.
  void Paint() {
    QRegion region;
    const QRect all(QPoint(0, 0), canvas_.Backdrop().deviceIndependentSize().toSize());
    if (damage_.size() > 64) {
      QRect box;
      for (const QRect& r : damage_) box = box.united(r);
      region = QRegion(box & all);
    } else {
      for (const QRect& r : damage_) region += r & all;
    }
    s_.lastDamage = region;
    s_.partner = partner_;
    UpdateExtrema();
    if (region.isEmpty()) return;
    {
      Graphics aside(&s_.Aside(canvas_.Backdrop()));
      const QRect box = region.boundingRect();
      aside.ForeColor = canvas_.BackgroundColor;
      aside.FillRect(box.x(), box.y(), box.width(), box.height());
      PaintAside(aside, region);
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
  }

  // Every element that meets the region, in drawing order, on `aside`.
  void PaintAside(Graphics& aside, const QRegion& region) {
    canvas_.PaintAside(&aside);
    try {
      LayerModule::ForEachLayerInOrder([&](int32_t k, int32_t, TLayer& L) {
        if (!L.Visible) return;
        try {
          PaintLayer(PaintContext::Of(canvas_, aside, L), L, next_[static_cast<size_t>(k)], region);
        } catch (const std::exception&) {
          LayerModule::ErrorCatched();
          next_[static_cast<size_t>(k)].complete = false;
        }
      });
      if (region.intersects(partner_)) LayerModule::DrawPartnerPoint();
    } catch (...) {
      canvas_.PaintAside(nullptr);
      throw;
    }
    canvas_.PaintAside(nullptr);
  }

  void Commit() { s_.layers = std::move(next_); }

  // The layers' frames and the drawing's, as a redraw of everything leaves
  // them: elements not drawn again kept theirs.
  void UpdateExtrema() {
    LayerModule::Extrema.Set(0, 0, 0, 0);
    bool first = true;
    LayerModule::ForEachLayerInOrder([&](int32_t, int32_t, TLayer& L) {
      L.Extrema.Set(0, 0, 0, 0);
      if (!L.Visible) return;
      L.DrawGroupFrames(PaintContext::Of(canvas_, g_, L));
      LayerModule::UniteExtrema(L, first);
    });
  }

private:
  void Damage(const QRect& r) {
    if (!r.isNull()) damage_.push_back(r);
  }

  // Follows the recorded drawing order into the layer's: an entry no longer
  // found is gone, one not recorded is new; both are damage, as is a
  // recorded entry whose number changed.
  bool FindEntryChanges(const PaintContext& ctx, TLayer& L, Record& rec) {
    std::vector<Entry> out;
    out.reserve(L.DrawingOrderList.size());
    const std::vector<Entry>& old = rec.entries;
    size_t i = 0;
    for (const auto& d : L.DrawingOrderList) {
      if (!d) return false;
      size_t found = i;
      while (found < old.size() && !(old[found].type == d->Type && old[found].index == d->Index)) ++found;
      Entry e{d->Type, d->Index, {}};
      e.item.key = DisplayKeys::OfElement(L, d->Type, d->Index);
      if (found < old.size()) {
        for (size_t gone = i; gone < found; ++gone) Damage(old[gone].item.frame);
        i = found + 1;
        e.item.frame = old[found].item.frame;
        if (e.item.key == old[found].item.key) {
          out.push_back(e);
          continue;
        }
        Damage(e.item.frame);
      }
      // When much of the drawing changed (everything selected, say),
      // measuring it first would only add to a redraw of everything.
      if (++changedCount_ > mostChanged_) return false;
      // Measured in drawing order: drawing an arc places its connection
      // point, which the entries after it are drawn from.
      e.item.frame = Measure(g_, [&] { L.DrawEntry(ctx, *d); });
      Damage(e.item.frame);
      out.push_back(e);
    }
    for (; i < old.size(); ++i) Damage(old[i].item.frame);
    rec.entries = std::move(out);
    return true;
  }

  void FindPointChanges(const PaintContext& ctx, TLayer& L, Record& rec) {
    const int32_t last = LayerWalks::LastSlot(L.Points, L.PointsIndex);
    const size_t count = static_cast<size_t>(last + 1);
    for (size_t i = count; i < rec.points.size(); ++i) Damage(rec.points[i].frame);
    rec.points.resize(count);
    for (size_t i = 0; i < count; ++i) {
      const uint64_t key = DisplayKeys::OfPoint(*L.Points[i]);
      Item& item = rec.points[i];
      if (key == item.key) continue;
      Damage(item.frame);
      item.key = key;
      item.frame = Measure(g_, [&] { L.DrawPointAt(ctx, static_cast<int32_t>(i)); });
      Damage(item.frame);
    }
  }

  void PaintLayer(const PaintContext& ctx, TLayer& L, const Record& rec, const QRegion& region) {
    for (size_t k = 0; k < L.DrawingOrderList.size() && k < rec.entries.size(); ++k)
      if (region.intersects(rec.entries[k].item.frame)) L.DrawEntry(ctx, *L.DrawingOrderList[k]);
    for (size_t i = 0; i < rec.points.size(); ++i)
      if (region.intersects(rec.points[i].frame)) L.DrawPointAt(ctx, static_cast<int32_t>(i));
    if (region.intersects(rec.handle.frame)) L.DrawCurveToolHandle(ctx);
  }

  TCanvas& canvas_;
  Graphics& g_;
  State& s_;
  std::vector<Record> next_;
  std::vector<QRect> damage_;
  QRect partner_;
  size_t changedCount_ = 0;
  size_t mostChanged_ = 0;
};
}  // namespace

void Invalidate() {
  State& s = S();
  s.valid = false;
  s.recording = false;
  s.layers.clear();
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
  if (!CurCanvas.empty() && CurCanvas.front()) s.shift = CurCanvas.front()->Shift;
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
  if (!s.recording) return;
  s.recording = false;
  bool all = complete;
  for (const Record& r : s.layers) all = all && r.complete;
  Graphics* g = LiveGraphics();
  // What the redraw itself painted outside the elements (the partner point)
  // is whatever is left over.
  s.partner = g ? g->TakeStray() : QRect();
  s.valid = all && g && DisplayKeys::OfView() == s.view;
  if (!s.valid) s.layers.clear();
}

bool RedrawChanged() {
  State& s = S();
  if (!s.valid || s.recording || !LayerModule::CurrentLayer || DrawingSuspended > 0) return false;
  if (DisplayKeys::OfView() != s.view) return false;
  TCanvas& canvas = LiveCanvas();
  if (canvas.BackdropGraphics().FrameIsOpen()) return false;
  Repair repair(canvas, s);
  try {
    if (!repair.FindChanges()) {
      Invalidate();
      return false;
    }
  } catch (const std::exception&) {
    Invalidate();
    return false;
  }
  try {
    repair.Paint();
  } catch (...) {
    Invalidate();
    throw;
  }
  repair.Commit();
  s.repaired = true;
  canvas.BackdropGraphics().TakeStray();
  for (const Record& r : s.layers)
    if (!r.complete) s.valid = false;
  return true;
}

QRegion LastDamage() { return S().lastDamage; }

bool LastRedrawRepaired() { return S().repaired; }

LayerRecorder::LayerRecorder(const TLayer& layer, const PaintContext& ctx) : layer_(layer) {
  // Only a drawing into the live backdrop describes it.
  if (!ctx.Records || &ctx.G != LiveGraphics()) return;
  record_ = RecordOf(layer);
  if (!record_) return;
  graphics_ = &ctx.G;
  if (!graphics_) {
    record_ = nullptr;
    return;
  }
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
  const uint64_t key = DisplayKeys::OfElement(layer_, entry.Type, entry.Index);
  if (key != was.item.key) return false;
  record_->entries.push_back(Entry{entry.Type, entry.Index, {key, frame}});
  return true;
}

bool LayerRecorder::SkipPoint(int32_t slot) {
  if (!before_ || static_cast<size_t>(slot) >= before_->points.size()) return false;
  const Item& was = before_->points[static_cast<size_t>(slot)];
  const QRect frame = was.frame.translated(S().moved);
  if (frame.intersects(shown_)) return false;
  const uint64_t key = DisplayKeys::OfPoint(*layer_.Points[static_cast<size_t>(slot)]);
  if (key != was.key) return false;
  record_->points.push_back(Item{key, frame});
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
  const QRect frame = graphics_->CloseFrame();
  record_->entries.push_back(Entry{entry.Type, entry.Index, {DisplayKeys::OfElement(layer_, entry.Type, entry.Index), frame}});
}

void LayerRecorder::EndPoint(int32_t slot) {
  if (!record_) return;
  const QRect frame = graphics_->CloseFrame();
  record_->points.push_back(Item{DisplayKeys::OfPoint(*layer_.Points[static_cast<size_t>(slot)]), frame});
}

void LayerRecorder::EndToolHandle() {
  if (!record_) return;
  const QRect frame = graphics_->CloseFrame();
  record_->handle = Item{HandleKey(layer_), frame};
  record_->complete = true;
}

PaintingSuspended::PaintingSuspended() : graphics_(LiveGraphics()) {
  if (graphics_) graphics_->Suspend();
}

PaintingSuspended::~PaintingSuspended() {
  if (graphics_) graphics_->Resume();
}
}  // namespace DisplayList
