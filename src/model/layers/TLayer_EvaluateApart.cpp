// A large layer's evaluation shared over threads: a run of drawing-order
// entries is cut into parts, each worked out on a thread of its own, then
// taken in in drawing order on the walk's thread. An entry is worked out
// apart only when it writes nothing but its own fields and reads nothing
// that another entry of the run writes: a full circle or ellipse whose
// points all stand, a segment without label or picture, a curve, a polygon
// or a path of such members, none drawn from a point an arc places. The
// others (arcs, which move their connection points and mark them in the
// journal; labels, measured on the drawing's context; an ellipse that might
// give way to a circle, which adds to the tables) are evaluated by the walk
// in their place, as on one thread. What the walk's evaluation writes
// besides the elements (the frames' marks, the conics' vertices in the
// layer's store) is written in the take-in, in drawing order, so that the
// drawing that follows reads the values one thread leaves, in its order.
#include "model/layers/EvaluationApart.h"

#include "geometry/KindWord.h"
#include "model/PaintContext.h"
#include "model/layers/ChangeMarks.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "platform/ParallelFor.h"

#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <limits>
#include <type_traits>
#include <utility>

using namespace CGraphModule;

namespace {
// A layer of this many entries or more is evaluated apart: below it the
// threads' setting going costs more than they save.
constexpr size_t kEvaluateApartFrom = 2048;
// The entries of one run, each run one step of the walk (a few
// milliseconds at most), and the fewest entries of a part.
constexpr size_t kRunEntries = 4096;
constexpr size_t kLeastPartEntries = 64;
// How many parts a run is cut into for each thread that takes them.
constexpr size_t kPartsPerThread = 3;

enum EntryState : uint8_t { kInOrder = 0, kFailed = 1, kApart = 2 };

size_t& EvaluateApartFrom() {
  static size_t from = [] {
    if (!qEnvironmentVariableIsSet("QUILLORA_EVALUATE_APART")) return kEvaluateApartFrom;
    const int asked = qEnvironmentVariableIntValue("QUILLORA_EVALUATE_APART");
    return asked <= 0 ? std::numeric_limits<size_t>::max() : static_cast<size_t>(asked);
  }();
  return from;
}

std::atomic<int64_t> entriesApart{0};

bool PointStands(const TLayer& L, int32_t p) { return LayerWalks::IsLive(L.Points, p); }

// A segment laid out on its own: no label to measure on the drawing's
// context, no picture (shared between segments until one is placed).
bool SegmentOnItsOwn(const TSegment& s) {
  if (IsOfKind(s.Kind, Texte) && s.theString) return false;
  return !std::as_const(s).PictureRef().Pix;
}

// Whether the entry may be evaluated apart (see the head of this file).
bool OnItsOwn(const TLayer& L, const EvaluationApart& apart, const TDrawingOrder& entry) {
  bool own = true;
  switch (GetKind(entry.Type)) {
    // A member of a polygon or a path listed on its own as well is
    // evaluated with its figure too: the walk keeps the two in order.
    case Segment: {
      const TSegment& s = SlotTable::Slot(L.Segments, entry.Index);
      own = !IsOfKind(s.Kind, Polygone) && SegmentOnItsOwn(s);
      break;
    }
    case Circle: {
      const TCircle& c = SlotTable::Slot(L.Circles, entry.Index);
      own = !c.IsArc();
      break;
    }
    case Ellipse: {
      // Its derivation fails (and the ellipse gives way to a circle) only
      // for a point that does not stand.
      const TEllipse& e = SlotTable::Slot(L.Ellipses, entry.Index);
      own = !e.IsArc() && PointStands(L, e.Foyer1) && PointStands(L, e.Foyer2) && PointStands(L, e.Org) &&
            PointStands(L, e.Ext);
      break;
    }
    case Bezier: own = !IsOfKind(SlotTable::Slot(L.Beziers, entry.Index).Kind, PolyBezier); break;
    case PolyBezier: break;
    case Polygone: {
      const TPolygone& p = SlotTable::Slot(L.Polygones, entry.Index);
      for (int32_t k = 0; own && k < p.MemberTotal(); ++k) {
        const TSegment& s = p.MemberAt(L, k);
        own = SegmentOnItsOwn(s);
      }
      break;
    }
    default: return false;
  }
  if (!own) return false;
  ChangeMarks::ForEachPart(L, entry.Type, entry.Index, [&](int32_t p) { own = own && !apart.PlacedByAnArc(p); });
  return own;
}
}  // namespace

void EvaluationApart::ApartFrom(size_t entries) { EvaluateApartFrom() = entries == 0 ? kEvaluateApartFrom : entries; }

int64_t EvaluationApart::EntriesEvaluatedApart() { return entriesApart.load(); }

bool EvaluationApart::Allowed() { return !Framework::StepProbe && !Framework::WorkStep; }

std::shared_ptr<EvaluationApart> EvaluationApart::For(const TLayer& L) {
  if (L.DrawingOrderList.size() < EvaluateApartFrom() || !Allowed()) return nullptr;
  return std::make_shared<EvaluationApart>();
}

void EvaluationApart::FindArcEnds(const TLayer& L) {
  placed_.assign(L.Points.size(), 0);
  for (int32_t i = 0; static_cast<size_t>(i) < L.Circles.size(); ++i) {
    const int32_t end = L.ArcConnection(Circle, i);
    if (end >= 0 && static_cast<size_t>(end) < placed_.size()) placed_[static_cast<size_t>(end)] = 1;
  }
  for (int32_t i = 0; static_cast<size_t>(i) < L.Ellipses.size(); ++i) {
    const int32_t end = L.ArcConnection(Ellipse, i);
    if (end >= 0 && static_cast<size_t>(end) < placed_.size()) placed_[static_cast<size_t>(end)] = 1;
  }
  found_ = true;
}

void TLayer::EvaluateRunApart(const PaintContext& ctx, EvaluateCursor& at, const std::function<void(size_t)>& inOrder) {
  EvaluationApart& apart = *at.apart;
  if (!apart.ArcEndsFound()) apart.FindArcEnds(*this);
  const size_t from = at.next;
  const size_t n = std::min(kRunEntries, DrawingOrderList.size() - from);
  const size_t threads = Parallel::PoolThreads() + 1;
  const size_t parts = std::clamp<size_t>(n / kLeastPartEntries, 1, threads * kPartsPerThread);
  if (apart.stores.size() < parts) apart.stores.resize(parts);
  apart.state.assign(n, kInOrder);
  // Each part on a context of its own, keeping its conics' vertices in a
  // store of its own; it reads the tables and writes only its entries'
  // elements.
  const auto part = [&](size_t k, size_t) {
    PaintContext own = ctx;
    KeptVertices& store = apart.stores[k];
    store.Clear();
    own.Vertices = ctx.Vertices ? &store : nullptr;
    int64_t evaluated = 0;
    for (size_t i = n * k / parts, end = n * (k + 1) / parts; i < end; ++i) {
      const TDrawingOrder& entry = *DrawingOrderList[from + i];
      try {
        if (!OnItsOwn(*this, apart, entry)) continue;
        WithDrawable(entry.Type, entry.Index, [&](auto& e) {
          if (!IsOfKind(e.Kind, CanbeDeleted)) e.Evaluate(own, *this);
        });
        apart.state[i] = static_cast<uint8_t>(kApart + k);
        ++evaluated;
      } catch (...) {
        // Evaluated again by the walk, which reports it as one thread does.
        apart.state[i] = kFailed;
      }
    }
    entriesApart.fetch_add(evaluated, std::memory_order_relaxed);
  };
  {
    Parallel::Later later(parts, parts, part, std::numeric_limits<size_t>::max(), Parallel::Later::Threads::Drawing);
    while (later.TakeOne()) {
    }
    later.Wait();
  }
  // The take-in, in drawing order: the entries left to the walk are
  // evaluated in their place, and each entry evaluated apart has its frame
  // marked and its vertices kept in the layer's store, as the walk's own
  // evaluation does it.
  for (size_t i = 0; i < n; ++i) {
    const size_t k = from + i;
    at.next = k + 1;
    const uint8_t state = apart.state[i];
    if (state < kApart) {
      inOrder(k);
      continue;
    }
    const TDrawingOrder& entry = *DrawingOrderList[k];
    KeptVertices& store = apart.stores[state - kApart];
    WithDrawable(entry.Type, entry.Index, [&](auto& e) {
      if (IsOfKind(e.Kind, CanbeDeleted)) return;
      using E = std::decay_t<decltype(e)>;
      if constexpr (std::is_same_v<E, TCircle> || std::is_same_v<E, TEllipse>)
        if (ctx.Vertices) e.KeptRun = ctx.Vertices->Adopt(store, e.KeptRun);
      MarkFrameChanged(entry.Type, entry.Index);
    });
  }
}
