// The repair's finding of what changed since the backdrop was drawn: every
// visible layer's constructions run, the numbers of every element and point
// (or, in DisplayListMarkChanges.cpp, of what the journals marked) held
// against the record, and what changed measured again into the damage (see
// DisplayListRepair.h).
#include "render/DisplayList.h"
#include "render/BeforeDrag.h"
#include "render/DisplayListMeasure.h"
#include "render/DisplayListRepair.h"

#include "render/DrawingView.h"
#include "geometry/KindWord.h"
#include "geometry/SlotKind.h"
#include "render/DisplayKeys.h"
#include "render/DisplayListState.h"
#include "render/DisplayRecord.h"
#include "render/UniqueSlots.h"
#include "render/DragPictures.h"
#include "render/DrawnFrom.h"
#include "render/JournalSupport.h"
#include "render/ScrollMargin.h"
#include "model/PaintContext.h"
#include "model/elements/SharedArrows.h"
#include "model/elements/TArrow.h"
#include "model/elements/TBezier.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/elements/TPoint.h"
#include "model/elements/TPolyBezier.h"
#include "model/elements/TStroke.h"
#include "model/layers/ChangeMarks.h"
#include "model/layers/IncrementalRedraw.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TDrawingOrder.h"
#include "model/layers/TLayer.h"
#include "model/style/CurrentStyle.h"
#include "platform/Graphics.h"
#include "platform/GraphicsPieces.h"
#include "platform/ParallelFor.h"

#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <exception>
#include <iterator>

using namespace CGraphModule;

namespace DisplayList {

using detail::Measure;
using detail::MovesPoints;
using detail::ShowsAnUnplacedHead;

namespace {
// From this many numbers on, they are worked out on several threads.
size_t kManyKeys = 8192;

size_t measuringEverything = 0;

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

// Whether `s` shows an arrow head that no evaluation placed: one read with
// the drawing (an Undo's), held in common. A head keeps the colour of the
// drawing that placed it, which the undo step may have taken before the
// redraw that followed a change of the selection, and has no figure to draw.
bool HasAnUnplacedHead(const TStroke* s) {
  if (!s) return false;
  const uint64_t shown[2] = {StrokeHasLeftArrow, StrokeHasRightArrow};
  for (size_t i = 0; i < s->AnArrow.size(); ++i)
    if (IsOfKind(s->StrokeKind, shown[i]) && s->AnArrow[i] && SharedArrows::IsShared(*s->AnArrow[i])) return true;
  return false;
}

// A stroke that shows an arrow head, placed or not.
bool ShowsAHead(const TStroke* s) {
  return s && (IsOfKind(s->StrokeKind, StrokeHasLeftArrow) || IsOfKind(s->StrokeKind, StrokeHasRightArrow));
}
}  // namespace

bool detail::ShowsAnUnplacedHead(const TLayer& L, const TDrawingOrder& d) {
  bool unplaced = false;
  L.WithDrawable(d.Type, d.Index, [&](const auto& e) {
    if (IsOfKind(e.Kind, CanbeDeleted)) return;
    if constexpr (requires { e.Stroke.get(); }) {
      unplaced = HasAnUnplacedHead(e.Stroke.get());
    } else if constexpr (requires { e.MemberTotal(); }) {
      // A member that cannot be found fails the evaluation too, which
      // tells what to do.
      try {
        for (int32_t k = 0, total = e.MemberTotal(); k < total && !unplaced; ++k) {
          const auto& m = e.MemberAt(L, k);
          unplaced = IsVisible(m.Kind) && HasAnUnplacedHead(m.Stroke.get());
        }
      } catch (const std::exception&) {
        unplaced = true;
      }
    }
  });
  return unplaced;
}

namespace {
// Whether `shows` holds for the stroke of entry `d` of `L` or, for a polygon
// or a path, for a member's; an element deleted counts when `deletedToo`.
template <typename Shows>
bool SomeStrokeShows(const TLayer& L, const TDrawingOrder& d, bool deletedToo, Shows shows) {
  bool found = false;
  L.WithDrawable(d.Type, d.Index, [&](const auto& e) {
    if (!deletedToo && IsOfKind(e.Kind, CanbeDeleted)) return;
    if constexpr (requires { e.Stroke.get(); }) {
      found = shows(e.Stroke.get());
    } else if constexpr (requires { e.MemberTotal(); }) {
      try {
        for (int32_t k = 0, total = e.MemberTotal(); k < total && !found; ++k)
          found = shows(e.MemberAt(L, k).Stroke.get());
      } catch (const std::exception&) {
        found = true;  // its evaluation tells what to do
      }
    }
  });
  return found;
}
}  // namespace

bool detail::EntryShowsAHead(const TLayer& L, const TDrawingOrder& d) {
  return SomeStrokeShows(L, d, true, ShowsAHead);
}

bool detail::EntryShowsAnOutlinedHead(const TLayer& L, const TDrawingOrder& d) {
  return SomeStrokeShows(L, d, false, DisplayKeys::ShowsAnOutlinedHead);
}

bool detail::EvaluationIgnoresMarks(const TLayer& L, uint64_t type, int32_t slot) {
  if (GetKind(type) == Bezier) {
    if (!LayerWalks::IsLive(L.Beziers, slot)) return false;
    return !ShowsAHead(SlotTable::Slot(L.Beziers, slot).Stroke.get());
  }
  if (GetKind(type) != PolyBezier || !LayerWalks::IsLive(L.PolyBeziers, slot)) return false;
  const TPolyBezier& path = SlotTable::Slot(L.PolyBeziers, slot);
  const int32_t total = path.MemberTotal();
  for (int32_t k = 0; k < total; ++k) {
    if (static_cast<size_t>(k) >= path.Beziers.size()) return false;
    const int32_t curve = path.Beziers[static_cast<size_t>(k)];
    // A member that cannot be found: the evaluation tells what to do.
    if (!LayerWalks::IsLive(L.Beziers, curve) || ShowsAHead(SlotTable::Slot(L.Beziers, curve).Stroke.get()))
      return false;
  }
  return true;
}

namespace {
// An entry whose numbers are those the record was drawn from paints the same
// pixels, but one read back may not hold what its evaluation works out (its
// arrow heads): it is evaluated, as a redraw of everything does, with
// nothing to paint. True when that may have moved points (see MovesPoints).
bool EvaluateUnchanged(const PaintContext& ctx, TLayer& L, const TDrawingOrder& d) {
  if (!ShowsAnUnplacedHead(L, d)) return false;
  return MovesPoints(L, d.Type, d.Index, [&] { L.EvaluateEntry(ctx, d); });
}
}  // namespace

size_t RepairsMeasuringEverything() { return measuringEverything; }

void WorkOutNumbersSideBySideFrom(size_t count) { kManyKeys = std::max<size_t>(1, count); }

namespace detail {
// False when the drawing order cannot be followed: redraw everything.
bool Repair::FindChanges() {
  const QRect stray = g_.TakeStray();
  Damage(stray);
  // A drag begins: what the backdrop shows is kept for its Undo.
  strayFree_ = stray.isNull() && !owedExposed_;
  if (DragIsOn() && !s_.dragIsOn) KeepBeforeDrag(canvas_, s_, strayFree_);
  NotePrintBefore();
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
  // the backdrop showed it has nothing to evaluate. A scroll changes no
  // number (they leave it out) and, every element placed on the paper's
  // pixels, nothing an element works out: the record moved with the
  // pixels, and the journals still say what changed.
  bool trust = s_.mayTrust && IncrementalRedraw::On() && s_.trusted && FreeingsFollowed();
  // The style dialog's highlight of the heads' outlines came or went: the
  // elements that show one are changed (their numbers hold it), and the
  // margin's tiles hold them as they were.
  if (CGraphModule::ArrowTest != s_.outlinesHighlighted) {
    outlinesTurned_ = DisplayKeys::AnyOutlinedHead();
    if (outlinesTurned_) DropMargin();
    s_.outlinesHighlighted = CGraphModule::ArrowTest;
  }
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
    reshaped_ = reshaped_ || (L.Visible && (L.Changes.Everything() || L.Changes.StructureChanged() ||
                                            !L.Changes.EntriesCameBack().places.empty() ||
                                            L.Changes.MembersCameBack().on || L.Changes.EntriesWentOut().on));
    framesWritten_ = framesWritten_ || (L.Visible && L.FramesWritten());
  });
  trust = trust && TrustsJournals();
  s_.lastTrusted = trust;
  // Otherwise the numbers of all layers are worked out together, side by
  // side when there are many.
  if (!trust) {
    ++measuringEverything;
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
      ReplacedItem(Place{k, 2, 0}, handle, 0, -1);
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

// An item drawn anew: a change of its marks alone is kept aside, any
// other change is damage.
void Repair::Changed(Item& was, Item now, TLayer& L, int32_t order, int kind, size_t index, uint64_t type,
                     int32_t slot) {
  ReplacedItem(Place{order, kind, index}, was, type, slot);
  touched_.push_back(Place{order, kind, index});
  if (now.key == was.key && now.marks != was.marks) {
    // An entry is evaluated with its marks whenever it is measured or
    // known to paint what it painted before.
    marked_.push_back(Marked{&L, order, kind, index, type, slot, was.marks, now.marks, std::move(was), kind == 0});
  } else {
    Damage(was);
    Damage(now);
    if (was.pieces.empty()) {
      if (!was.frame.isNull()) left_.push_back(was.frame);
    } else {
      was.ForEachPiece([&](const QRect& p) { left_.push_back(p); });
    }
  }
  was = std::move(now);
}

// The numbers of every entry and point of every visible layer, worked out
// side by side when there are many (they only read the model).
void Repair::WorkOutNumbersAhead() {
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
bool Repair::PutBack(const PaintContext& ctx, TLayer& L, const TDrawingOrder& entry, bool& moved) {
  const size_t circles = L.Circles.size();
  moved = MovesPoints(L, entry.Type, entry.Index, [&] { L.EvaluateEntry(ctx, entry); });
  return L.Circles.size() == circles;
}

// Before the walk that works out every number: each arc whose connection
// point is not where the record has it puts it back (see PutBack), before
// the point and what is drawn from it are measured, whatever comes first
// in the drawing order. So does an arc one of whose own points moved: its
// end moves with them, and an element drawn from that end may come before
// the arc in the drawing order (a curve a union handed the arc's end to),
// which measured from where the end stood would lag one redraw behind.
// Only the points' numbers worked out ahead are read unless one of them
// changed.
Repair::Placing Repair::PutBackConnectionPoints(const PaintContext& ctx, TLayer& L, const Ahead& worked,
                                                const Record& rec) {
  const size_t count = static_cast<size_t>(LayerWalks::LastSlot(L.Points, L.PointsIndex) + 1);
  const bool fresh = !worked.stale && worked.points.size() == count;
  auto changed = [&](size_t i) {
    const uint64_t key = fresh ? worked.points[i].key : DisplayKeys::OfPointSplit(*L.Points[i]).key;
    return i >= rec.points.size() || rec.points[i].key != key;
  };
  // Any point that changed: an arc's connection point need not carry the
  // connection bit in its kind (a curve drawn from it replaces the word), so
  // the arcs themselves say which points they place.
  std::vector<int32_t> moved;
  for (size_t i = 0; i < count; ++i)
    if (changed(i) && L.Points[i]) moved.push_back(static_cast<int32_t>(i));
  if (moved.empty()) return Placing::Still;
  Placing result = Placing::Still;
  for (const auto& d : L.DrawingOrderList) {
    if (!d) return Placing::Failed;
    const int32_t connection = DrawnFrom::ConnectionOf(L, *d);
    if (connection < 0) continue;
    const auto isMoved = [&](int32_t p) { return std::binary_search(moved.begin(), moved.end(), p); };
    bool reached = isMoved(connection);
    if (!reached) ChangeMarks::ForEachPart(L, d->Type, d->Index, [&](int32_t p) { reached = reached || isMoved(p); });
    if (!reached) continue;
    bool went = false;
    if (!PutBack(ctx, L, *d, went)) return Placing::Failed;
    if (went) result = Placing::Moved;
  }
  return result;
}

// Follows the recorded drawing order into the layer's: an entry no longer
// found is gone, one not recorded is new; both are damage, as is a
// recorded entry whose number changed.
bool Repair::FindEntryChanges(const PaintContext& ctx, TLayer& L, int32_t order, Record& rec) {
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
    if (was.item.SameDrawing(keys)) {
      if (EvaluateUnchanged(ctx, L, d)) stale = true;
      continue;
    }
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
  rebuilt_ = true;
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
        if (EvaluateUnchanged(ctx, L, *d)) stale = true;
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
    out.push_back(Entry{d->Type, d->Index, false, {}});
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

void Repair::FindPointChanges(const PaintContext& ctx, TLayer& L, int32_t order, Record& rec) {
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
bool Repair::TrustsJournals() {
  bool trust = true;
  s_.links.resize(next_.size());
  LayerModule::ForEachLayerInOrder([&](int32_t k, int32_t, TLayer& L) {
    if (!trust || !L.Visible) return;
    const ChangeJournal& j = L.Changes;
    Record& rec = next_[static_cast<size_t>(k)];
    const std::vector<size_t>& back = j.EntriesCameBack().places;
    const ChangeJournal::EntriesOut& out = j.EntriesWentOut();
    if (j.Everything() || j.StructureChanged() ||
        rec.entries.size() + back.size() != L.DrawingOrderList.size() + out.places.size() ||
        rec.points.size() != static_cast<size_t>(LayerWalks::LastSlot(L.Points, L.PointsIndex) + 1)) {
      trust = false;
      return;
    }
    DrawnFrom& links = s_.links[static_cast<size_t>(k)];
    if (out.on) {
      // The entries drawn from what the deletion changed are known only
      // by the links as they stood before it.
      reread_.resize(next_.size());
      if (!links.TakeOut(L, out.places, out.shapeBefore, reread_[static_cast<size_t>(k)]) ||
          !TakeOutOfRecord(L, rec)) {
        trust = false;
        return;
      }
    } else if (!back.empty()) {
      if (!MakeRoomForEntriesBack(L, rec)) {
        trust = false;
        return;
      }
      links.MakeRoom(L, back, j.EntriesCameBack().shapeBefore);
    } else if (j.MembersCameBack().on) {
      links.FollowMembersBack(L, j.MembersCameBack().shapeBefore);
    }
    // A layer whose journal lists nothing reads no links: they are built
    // once something in it changes.
    if (j.Empty()) return;
    if ((!links.Valid(L) && !links.Build(L)) || !links.HoldsThrough(L)) trust = false;
  });
  return trust;
}

// Every number worked out again and held against the record, which the
// repair brought up to date for all it found: an entry or point whose
// number differs changed without a mark.
void Repair::CheckJournals() const {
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
}  // namespace detail

}  // namespace DisplayList
