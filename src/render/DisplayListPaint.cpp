// The repair's painting of what it found changed: the damaged region painted
// anew aside, in the bands of a redraw of everything, and copied into the
// backdrop; a drag's step from its still pictures; or hover marks shown over
// the backdrop and taken off again (see DisplayListRepair.h).
#include "render/DisplayListRepair.h"

#include "render/DrawingView.h"
#include "geometry/KindWord.h"
#include "geometry/SlotKind.h"
#include "render/DisplayKeys.h"
#include "render/DisplayListState.h"
#include "render/DisplayRecord.h"
#include "render/DragPictures.h"
#include "render/MarkOverlay.h"
#include "render/OpaqueCover.h"
#include "model/PaintContext.h"
#include "model/elements/TBezier.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/elements/TPoint.h"
#include "model/elements/TPolyBezier.h"
#include "model/elements/TPolygone.h"
#include "model/elements/TSegment.h"
#include "model/elements/TStroke.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TDrawingOrder.h"
#include "model/layers/TLayer.h"
#include "platform/Graphics.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <exception>
#include <utility>

using namespace CGraphModule;

namespace DisplayList::detail {
// When only hover marks changed, and each mark that goes was shown over
// the backdrop: takes those off and shows the new ones over the backdrop.
// False (nothing done) otherwise.
bool Repair::ShowMarksOnly() {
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
  // The pixels of the last element's mark are kept as it comes off, unless
  // the mark of another element takes their place.
  std::optional<State::ShownMark>& last = s_.shownMark;
  const bool replaced = std::any_of(marked_.begin(), marked_.end(), [](const Marked& m) { return m.now && !m.kind; });
  for (auto overlay = s_.marks.rbegin(); overlay != s_.marks.rend(); ++overlay) {
    if (last && !replaced) last->TakeAsItGoes(*overlay, canvas_.Backdrop());
    overlay->Restore(p);
    damage += overlay->area;
  }
  s_.marks.clear();
  // An element whose mark went was last evaluated with it (its heads take
  // the selection colour): it is evaluated again when next drawn, unless
  // its evaluation reads nothing of the mark.
  for (const Marked& m : marked_)
    if (m.kind == 0 && m.now == 0 && !EvaluationIgnoresMarks(*m.layer, m.type, m.slot))
      next_[static_cast<size_t>(m.order)].entries[m.index].evaluated = false;
  // Nothing was restored: the backdrop is the one the mark drawn ahead
  // was drawn on.
  markAheadShows_ = going.empty();
  for (const Marked& m : marked_)
    if (m.now != 0) damage += ShowOver(m, p);
  markAheadShows_ = false;
  s_.lastDamage = damage;
  s_.partner = partner_;
  // Elements evaluated anew that changed no pixel may have other frames,
  // as may elements read back by an Undo, and elements added or deleted
  // without a pixel (outside the view, or drawing nothing) change what the
  // frames unite.
  if (reshaped_ || framesWritten_ || changedCount_ > 0) UpdateExtrema();
  return true;
}

void Repair::MarkAgain(const std::vector<MarkOverlay>& taken) {
  for (const MarkOverlay& overlay : taken) {
    bool again = false;
    for (size_t k = 0; k < next_.size() && !again; ++k) {
      Record& rec = next_[k];
      if (rec.serial != overlay.layer) continue;
      TLayer* layer = nullptr;
      LayerModule::ForEachLayerInOrder([&](int32_t order, int32_t, TLayer& L) {
        if (static_cast<size_t>(order) == k && L.Serial == rec.serial) layer = &L;
      });
      if (!layer) break;
      const bool point = overlay.type == kPointType;
      size_t index = 0;
      if (point) {
        index = static_cast<size_t>(overlay.slot);
        if (overlay.slot < 0 || index >= rec.points.size()) break;
      } else {
        while (index < rec.entries.size() &&
               !(rec.entries[index].type == overlay.type && rec.entries[index].index == overlay.slot))
          ++index;
        if (index == rec.entries.size()) break;
      }
      const int kind = point ? 1 : 0;
      // Its mark alone changed (the hover was worked out in the new view
      // before this repair): the scroll took the mark off, its pixels are
      // the unmarked ones, moved. The mark that went needs nothing more; a
      // mark that comes instead is shown over the backdrop.
      const auto changed = std::find_if(marked_.begin(), marked_.end(), [&](const Marked& m) {
        return m.order == int32_t(k) && m.kind == kind && m.index == index;
      });
      if (changed != marked_.end()) {
        changed->was = 0;
        if (changed->now == 0) {
          // As for a mark taken off alone (ShowMarksOnly): evaluated again
          // when next drawn, unless its evaluation reads nothing of it.
          if (kind == 0 && !EvaluationIgnoresMarks(*layer, overlay.type, overlay.slot))
            rec.entries[index].evaluated = false;
          marked_.erase(changed);
        }
        again = true;
        break;
      }
      // Drawn anew by this repair: what it paints now is damage already.
      if (std::any_of(touched_.begin(), touched_.end(),
                      [&](const Place& p) { return p.order == int32_t(k) && p.kind == kind && p.index == index; }))
        break;
      const Item& item = point ? rec.points[index] : rec.entries[index].item;
      if (item.marks == 0) break;
      marked_.push_back(Marked{layer, int32_t(k), kind, index, overlay.type, overlay.slot, 0, item.marks, item});
      again = true;
    }
    if (!again)
      for (const QRect& r : overlay.area) Damage(r);
  }
}

// The damaged region is cleared and every element whose pixels may reach
// into it drawn again in drawing order: each pixel gets the very same
// value as in a redraw of everything.
void Repair::Paint() {
  // A mark that stays is painted anew with its element and shown over the
  // backdrop after, as a mark that comes is: painted in the drawing order,
  // a filled figure drawn later would hide it (at a drag's release the
  // element let go is still the one under the mouse).
  staying_ = MarksThatStay();
  s_.stayingOver = false;
  const bool stayingInPlace =
      std::any_of(staying_.begin(), staying_.end(), [&](const Marked& m) { return OverlayOf(m) == nullptr; });
  // Nothing changed, not even a mark: the backdrop, the marks shown over
  // it included, is what the record says; but for a mark that a drag's
  // steps or a redraw of everything painted in its place, to be shown over
  // the backdrop from now on.
  if (damage_.empty() && marked_.empty() && !stayingInPlace) {
    staying_.clear();
    s_.lastDamage = QRegion();
    s_.partner = partner_;
    // Elements evaluated anew that changed no pixel may have other frames.
    if (reshaped_ || framesWritten_ || changedCount_ > 0) UpdateExtrema();
    return;
  }
  // Nothing but hover marks changed: the frames of the elements are those
  // of the last redraw.
  const bool marksOnly = damage_.empty();
  // The marks shown over the backdrop go: taken off as they came when all
  // of them go, else their elements are drawn in their places again.
  TakeOffMarksThatGo();
  for (const MarkOverlay& overlay : s_.marks)
    for (const QRect& r : overlay.area) Damage(r);
  const std::vector<MarkOverlay> shownBefore = std::exchange(s_.marks, {});
  for (const Marked& m : marked_) {
    Damage(m.before);
    Damage(ItemOf(m));
  }
  for (const Marked& m : staying_) Damage(ItemOf(m));
  QRegion region;
  const QRect all = Shown();
  if (damage_.size() > 1024) {
    QRect box;
    for (const QRect& r : damage_) box = box.united(r);
    region = QRegion(box & all);
  } else {
    for (const QRect& r : damage_) region += r & all;
  }
  s_.lastDamage = region + restored_;
  s_.partner = partner_;
  // An element evaluated anew may have another frame although it left no
  // pixel changed (drawn outside the view, or not at all).
  if (!marksOnly || reshaped_ || framesWritten_ || changedCount_ > 0) UpdateExtrema();
  if (region.isEmpty() || PutBackOrKeepPixelsBefore(region, shownBefore)) return;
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
  unmarked_ = showOver;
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
  unmarked_ = false;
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
  for (const Marked& m : staying_) ShowOver(m, p);
}

// A drag's step painted from its still pictures (see DragPictures.h)
// instead of Paint: false when it cannot be.
bool Repair::PaintFromStillPictures() {
  if (!DragIsOn()) return false;
  // The hover marks shown over the backdrop make it plain too, but at the
  // first step on pictures prepared at the press (see DragPictures.h).
  const bool plain = !s_.lastTrusted || reshaped_ || scrolled_ || !marked_.empty() || !partner_.isNull() ||
                     !s_.partner.isNull();
  QRegion painted;
  if (!DragPictures::PaintStep(
          {canvas_, g_, next_, damage_, touched_, left_, plain, dragBegun_, &s_.marks, strayFree_}, painted))
    return false;
  // The step painted over every mark shown (their elements move).
  s_.marks.clear();
  UpdateExtrema();
  s_.lastDamage = painted;
  s_.partner = partner_;
  return true;
}

// The layers' frames and the drawing's, as a redraw of everything leaves
// them: elements not drawn again kept theirs.
void Repair::UpdateExtrema() {
  LayerModule::Extrema.Set(0, 0, 0, 0);
  bool first = true;
  LayerModule::ForEachLayerInOrder([&](int32_t, int32_t, TLayer& L) {
    L.Extrema.Set(0, 0, 0, 0);
    if (!L.Visible) return;
    L.EvaluateGroupFrames();
    LayerModule::UniteExtrema(L, first);
  });
}

bool EntryFills(const TLayer& L, const TDrawingOrder& d) {
  const auto filled = [](const TStroke* s) { return s && IsOfKind(s->StrokeKind, StrokeFillOpacity); };
  bool fills = false;
  L.WithDrawable(d.Type, d.Index, [&](const auto& e) {
    if constexpr (requires { e.Stroke.get(); }) {
      fills = filled(e.Stroke.get());
    } else if constexpr (requires { e.MemberTotal(); }) {
      try {
        fills = e.MemberTotal() > 0 && filled(e.MemberAt(L, 0).Stroke.get());
      } catch (const std::exception&) {
        fills = true;  // its drawing tells what it paints
      }
    }
  });
  return fills;
}

namespace {
size_t itemsDrawnByRepairs = 0, itemsHiddenByRepairs = 0;
size_t hoverMarksDrawnAside = 0, hoverMarksShownAgain = 0, hoverMarksShownAsMeasured = 0;
bool passOverHidden = true;
}  // namespace

void CountItemsDrawn(size_t n) { itemsDrawnByRepairs += n; }
void CountItemsHidden(size_t n) { itemsHiddenByRepairs += n; }
bool PassesOverHidden() { return passOverHidden; }

namespace {
bool SameSavedPixels(const MarkOverlay& a, const MarkOverlay& b) {
  if (a.area != b.area || a.saved.size() != b.saved.size()) return false;
  for (size_t i = 0; i < a.saved.size(); ++i)
    if (a.saved[i].first != b.saved[i].first || !(a.saved[i].second == b.saved[i].second)) return false;
  return true;
}
}  // namespace

// Shows the mark of `m` over the backdrop (see MarkOverlay), with `p` a
// painter on the backdrop; returns the pixels it covers. The mark is drawn
// once, unclipped, on a copy of the backdrop where it lies, as a redraw of
// everything draws it (in its bands, a figure filled by its outlines), and
// only its own pixels are copied back: drawn clipped, straight on the
// backdrop, a figure of thousands of sides took Qt seconds to fill.
QRegion Repair::ShowOver(const Marked& m, QPainter& p) {
  const Record& rec = next_[static_cast<size_t>(m.order)];
  const Item& item = ItemOf(m);
  MarkOverlay overlay{rec.serial, m.type, m.slot, item.Area(Shown()), {}, {}};
  const QImage& backdrop = canvas_.Backdrop();
  overlay.Save(backdrop);
  ++hoverMarksDrawnAside;
  // Evaluated with its mark by this repair, painting what it painted when
  // its mark last showed, over the same pixels: it shows those pixels.
  std::optional<State::ShownMark>& last = s_.shownMark;
  const State::MarkPlace here = MarkPlaceNow(s_, rec.serial, m.type, m.slot);
  if (m.kind == 0 && m.evaluated && last && !last->pending && last->place == here && last->key == item.key &&
      last->marks == item.marks && SameSavedPixels(last->under, overlay)) {
    ++hoverMarksShownAgain;
    markAheadShows_ = false;
    // Its heads took the colour of the evaluation without its mark if that
    // came between (its mark went, and a repair drew it in its place): they
    // take the selection colour again, as a redraw of everything leaves
    // them, with nothing painted.
    const TDrawingOrder& entry = *m.layer->DrawingOrderList[m.index];
    if (EntryShowsAHead(*m.layer, entry)) {
      const PaintContext ctx = PaintContext::Of(canvas_, g_, *m.layer);
      m.layer->EvaluateEntry(ctx, entry);
    }
    last->shown.Restore(p);
    next_[static_cast<size_t>(m.order)].entries[m.index].evaluated = true;
    const QRegion area = overlay.area;
    s_.marks.push_back(std::move(overlay));
    return area;
  }
  const double dpr = backdrop.devicePixelRatio();
  auto device = [dpr](const QRect& r) { return QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr); };
  QImage* drawn = markAhead_.picture;
  if (m.kind == 0 && markAheadShows_ && markAhead_.order == m.order && markAhead_.index == m.index &&
      m.evaluated) {
    // Drawn marked, and evaluated so, when it was measured, on the
    // backdrop as it is now.
    ++hoverMarksShownAsMeasured;
    next_[static_cast<size_t>(m.order)].entries[m.index].evaluated = true;
  } else {
    QImage& aside = s_.Aside(backdrop);
    drawn = &aside;
    // Only the pixels copied back need be the backdrop's: the mark's own
    // (the drawing blends with none other), not those of its whole box.
    bool copied = dpr == 1.0;
    for (auto r = overlay.area.begin(); copied && r != overlay.area.end(); ++r) copied = CopyRows(backdrop, aside, *r);
    const QRect box = overlay.area.boundingRect();
    if (!copied && !box.isEmpty()) {
      QPainter copy(&aside);
      copy.setCompositionMode(QPainter::CompositionMode_Source);
      copy.drawImage(QRectF(box), backdrop, device(box));
    }
    // Drawn (and evaluated) even where none of its pixels shows, as a
    // redraw of everything would; painted only in the bands that meet its
    // box, and within it (a repair's region is painted so), as only its own
    // pixels are copied back.
    Graphics on(&aside);
    on.SetBandOrigin(g_.BandOrigin());
    on.Defer();
    if (!box.isEmpty()) on.SetCull(QRegion(box));
    DrawMark(m, on);
    on.Undefer();
  }
  DrawPointsOverMark(m, *drawn, overlay.area);
  // Whatever shows next is drawn on the backdrop this one changes.
  markAheadShows_ = false;
  QImage* on = p.device() && p.device()->devType() == QInternal::Image ? static_cast<QImage*>(p.device()) : nullptr;
  bool copied = on == &backdrop && dpr == 1.0;
  for (auto r = overlay.area.begin(); copied && r != overlay.area.end(); ++r) copied = CopyRows(*drawn, *on, *r);
  if (!copied) {
    p.save();
    p.setTransform(QTransform());
    p.setClipping(false);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : overlay.area) p.drawImage(QRectF(r), *drawn, device(r));
    p.restore();
  }
  if (m.kind == 0)
    last = State::ShownMark{here, item.key, item.marks, overlay,
                            MarkOverlay{rec.serial, m.type, m.slot, overlay.area, {}, {}}, true};
  const QRegion area = overlay.area;
  s_.marks.push_back(std::move(overlay));
  return area;
}

// The kind words of the marks that come with this repair, when every mark
// that shows after it is one of them; none otherwise. Their hover marks
// are then left out of the backdrop and shown over it, so that the next
// change of marks alone needs no repair.
std::vector<std::pair<SlotKind*, uint64_t>> Repair::WordsOfNewMarks() const {
  std::vector<std::pair<SlotKind*, uint64_t>> words;
  size_t fresh = staying_.size();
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
    const auto marks = [&](const Marked& m) {
      if (m.kind == 0) {
        DisplayKeys::ForEachMarkWord(*m.layer, m.type, m.slot, keep);
      } else if (m.slot >= 0 && static_cast<size_t>(m.slot) < m.layer->Points.size()) {
        if (TPoint* point = m.layer->Points[static_cast<size_t>(m.slot)].get()) keep(point->Kind);
      }
    };
    for (const Marked& m : marked_)
      if (m.now != 0) marks(m);
    for (const Marked& m : staying_) marks(m);
  } catch (const std::exception&) {
    words.clear();
  }
  return words;
}

// The marks on the record that this repair neither brings nor takes off,
// when all of them can be shown over the backdrop with the marks that come
// (a few elements' and points', none on a tool handle) and one of them lies
// under a figure filled after it, which would hide it in its place; none
// during a drag, whose steps paint the moving elements' marks in their
// places.
std::vector<Repair::Marked> Repair::MarksThatStay() const {
  constexpr size_t kMost = 16;
  std::vector<Marked> out;
  if (!s_.stayingOver || DragIsOn()) return out;
  const auto changes = [&](int32_t order, int kind, size_t index) {
    return std::any_of(marked_.begin(), marked_.end(),
                       [&](const Marked& m) { return m.order == order && m.kind == kind && m.index == index; });
  };
  bool fits = true;
  LayerModule::ForEachLayerInOrder([&](int32_t k, int32_t, TLayer& L) {
    if (!fits || static_cast<size_t>(k) >= next_.size()) return;
    const Record& rec = next_[static_cast<size_t>(k)];
    if (rec.serial != L.Serial || rec.handle.marks != 0) {
      fits = false;
      return;
    }
    const auto stays = [&](int kind, size_t index, uint64_t type, int32_t slot, const Item& item) {
      if (item.marks == 0 || changes(k, kind, index)) return;
      if (out.size() == kMost) {
        fits = false;
        return;
      }
      out.push_back(Marked{&L, k, kind, index, type, slot, item.marks, item.marks, item});
    };
    for (size_t i = 0; i < rec.entries.size() && fits; ++i)
      stays(0, i, rec.entries[i].type, rec.entries[i].index, rec.entries[i].item);
    for (size_t i = 0; i < rec.points.size() && fits; ++i)
      stays(1, i, kPointType, static_cast<int32_t>(i), rec.points[i]);
  });
  if (!fits) out.clear();
  // Painted in its place, a mark shows but where a fill drawn after it
  // covers it: only then is it worth painting its element anew.
  const auto covered = [&](const Marked& m) {
    const RegionTest area(ItemOf(m).Area(Shown()));
    bool hidden = false;
    LayerModule::ForEachLayerInOrder([&](int32_t k, int32_t, TLayer& L) {
      if (hidden || k < m.order || static_cast<size_t>(k) >= next_.size()) return;
      const Record& rec = next_[static_cast<size_t>(k)];
      // A point is drawn after every element of its layer.
      const size_t from = k > m.order ? 0 : m.kind == 0 ? m.index + 1 : rec.entries.size();
      for (size_t i = from; i < rec.entries.size() && i < L.DrawingOrderList.size() && !hidden; ++i)
        hidden = rec.entries[i].item.Meets(area) && EntryFills(L, *L.DrawingOrderList[i]);
    });
    return hidden;
  };
  if (std::none_of(out.begin(), out.end(), covered)) out.clear();
  return out;
}

std::vector<QRect> Repair::Reach(bool marks) const {
  std::vector<QRect> all = damage_;
  const QRect shown = Shown();
  for (const QRect& r : reach_)
    if (!shown.contains(r)) all.push_back(r);
  if (!marks) return all;
  for (const Marked& m : marked_) {
    if (!m.before.frame.isNull()) all.push_back(m.before.frame);
    if (!ItemOf(m).frame.isNull()) all.push_back(ItemOf(m).frame);
  }
  return all;
}

const Item& Repair::ItemOf(const Marked& m) const {
  const Record& rec = next_[static_cast<size_t>(m.order)];
  return m.kind == 0 ? rec.entries[m.index].item : rec.points[m.index];
}

const MarkOverlay* Repair::OverlayOf(const Marked& m) const {
  const uint64_t serial = next_[static_cast<size_t>(m.order)].serial;
  for (const MarkOverlay& o : s_.marks)
    if (o.layer == serial && o.type == m.type && o.slot == m.slot) return &o;
  return nullptr;
}

std::vector<Repair::Drawn> Repair::WhatMeets(const QRegion& region) const {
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

// The elements of `drawn` that a repair need not draw: each one this repair
// did not find changed and unmarked (it draws what its item records), whose
// every pixel in `region` the opaque cores of such elements drawn after it
// cover (see Graphics::NoteCore): whatever it painted there, they paint over
// it whole. Its item stays as it was. An element need not hold its
// evaluation for this view to be left out, nor to cover (one read back by
// an Undo, found unchanged, does not): the one left out is neither
// evaluated nor drawn, as one outside the damage, and the one that covers
// is evaluated before it is drawn, its numbers those its item was drawn
// from.
std::vector<char> Repair::Hidden(const std::vector<Drawn>& drawn, const QRegion& region,
                                 const std::vector<Place>& touched) const {
  if (!passOverHidden || drawn.size() < kFewestToHide) return std::vector<char>(drawn.size(), 0);
  return OpaqueCover::Hidden(drawn.size(), region, [&](size_t i) -> const Item* {
    const Drawn& d = drawn[i];
    if (d.kind != 0) return nullptr;
    const Entry& kept = next_[static_cast<size_t>(d.order)].entries[d.index];
    const bool still = scrolled_ || !std::binary_search(touched.begin(), touched.end(), Place{d.order, 0, d.index});
    return still && kept.item.marks == 0 ? &kept.item : nullptr;
  });
}

// Everything of `drawn`, in order; then the partner point of a hovered
// argument, which is painted last.
void Repair::PaintAll(Graphics& on, const std::vector<Drawn>& drawn, const QRegion& region) {
  // An element this repair did not find changed (its numbers are those it
  // was drawn from), evaluated for this view and unmarked, holds what its
  // evaluation would work out again, as after a scroll alone: the elements
  // round a deleted figure are drawn again without being evaluated again.
  std::vector<Place> touched = touched_;
  std::sort(touched.begin(), touched.end());
  const std::vector<char> hidden = Hidden(drawn, region, touched);
  const size_t passed = static_cast<size_t>(std::count(hidden.begin(), hidden.end(), char{1}));
  CountItemsHidden(passed);
  CountItemsDrawn(drawn.size() - passed);
  for (size_t i = 0; i < drawn.size();) {
    TLayer& L = *drawn[i].layer;
    const int32_t k = drawn[i].order;
    size_t end = i;
    while (end < drawn.size() && drawn[end].order == k) ++end;
    try {
      const PaintContext ctx = PaintContext::Of(canvas_, on, L);
      for (; i < end; ++i) {
        const Drawn& d = drawn[i];
        if (hidden[i]) continue;
        if (d.kind == 0) {
          // Evaluated again as it is painted, as a redraw of everything
          // does. (An arc whose connection point was moved by hand put it
          // back when the changes were found: see PutBack.) After a scroll
          // alone, an element evaluated for this view and unmarked holds
          // what that evaluation would work out again: a scroll moves no
          // user coordinate, and what the evaluation keeps in pixels the
          // drawing takes the scroll off.
          const TDrawingOrder& entry = *L.DrawingOrderList[d.index];
          Entry& kept = next_[static_cast<size_t>(k)].entries[d.index];
          const bool still = scrolled_ || !std::binary_search(touched.begin(), touched.end(), Place{k, 0, d.index});
          if (still && kept.evaluated && kept.item.marks == 0) {
            ++passedOver_;
          } else {
            L.EvaluateEntry(ctx, entry);
            // Evaluated without its new mark, the mark shown over after.
            kept.evaluated = !unmarked_;
          }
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
}  // namespace DisplayList::detail

namespace DisplayList {
size_t ItemsDrawnByRepairs() { return detail::itemsDrawnByRepairs; }
size_t ItemsHiddenByRepairs() { return detail::itemsHiddenByRepairs; }
void PassOverHidden(bool on) { detail::passOverHidden = on; }
size_t MarksDrawn() { return detail::hoverMarksDrawnAside; }
size_t MarksShownAgain() { return detail::hoverMarksShownAgain; }
size_t MarksShownAsMeasured() { return detail::hoverMarksShownAsMeasured; }
}  // namespace DisplayList
