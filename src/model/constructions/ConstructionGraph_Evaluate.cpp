// The evaluation of a layer's constructions on a redraw: all of them after
// a change that reaches too far to list, otherwise only what the journal's
// changes reach, and the marks of what the evaluation itself moved.
#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <optional>
#include <queue>
#include <unordered_set>
#include <utility>

#include "model/LiveView.h"
#include "model/constructions/ConstructionGraph.h"
#include "model/constructions/Dependencies.h"
#include "model/constructions/TFunction.h"
#include "geometry/KindWord.h"
#include "model/layers/IncrementalRedraw.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"

using namespace CGraphModule;

namespace {
// Circles and ellipses keep their radius, axes and angles between draws; a
// point moved since then (a drag, an undo, a construction) would leave the
// constructions reading the old shape. Each is derived anew from its points
// at its first use after this.
template <typename T>
void DeriveAnew(const Table<T>& table, int32_t slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= table.size()) return;
  const std::shared_ptr<T>& e = table[static_cast<size_t>(slot)];
  if (e && !IsOfKind(e->Kind, CanbeDeleted)) e->Updated = false;
}

template <typename T>
void DeriveAllAnew(const Table<T>& table, int32_t highest) {
  for (int32_t i = 0, last = LayerWalks::LastSlot(table, highest); i <= last; ++i) DeriveAnew(table, i);
}

template <typename T>
T* SlotOrNull(const Table<T>& table, int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= table.size()) return nullptr;
  return table[static_cast<size_t>(i)].get();
}

// The connection point of arc (type, slot).
int32_t ConnectionOf(const TLayer& L, const std::pair<uint64_t, int32_t>& arc) {
  if (arc.first == Circle) {
    const TCircle* c = SlotOrNull(L.Circles, arc.second);
    return c ? c->PtConnect : -1;
  }
  const TEllipse* e = SlotOrNull(L.Ellipses, arc.second);
  return e ? e->PtConnect : -1;
}

// Where a result stood before its construction ran.
struct Before {
  int32_t slot;
  double x, y;
  uint64_t kind;
  bool segment;
};

// The user window of the live view, which the lines of the constructions
// that follow the view are clipped to; none without a live view.
std::optional<std::array<double, 4>> LiveWindow() {
  LiveView::View* live = LiveView::Find();
  const TEchelle* scale = live ? live->Scale() : nullptr;
  if (!scale) return std::nullopt;
  const TRectDbl& w = scale->xRect;
  return std::array<double, 4>{w.xMin, w.xMax, w.yMin, w.yMax};
}

// Bit for bit: a window moved by the last bit moves the lines' ends.
bool SameWindow(const std::array<double, 4>& a, const std::array<double, 4>& b) {
  for (size_t k = 0; k < a.size(); ++k)
    if (std::bit_cast<uint64_t>(a[k]) != std::bit_cast<uint64_t>(b[k])) return false;
  return true;
}

// A construction that has not made its results yet runs whatever it reads.
bool StillToMake(const TLayer& L, int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= L.Functions.size() || !L.Functions[static_cast<size_t>(i)]) return false;
  return L.Functions[static_cast<size_t>(i)]->Creation;
}

bool IsSegmentResult(const TFunction& f, size_t j) {
  return j < f.ResultatsType.size() && static_cast<uint64_t>(f.ResultatsType[j]) == Segment;
}

// Calls point(slot) and segment(slot) on each result the construction holds.
template <typename P, typename S>
void ForEachResult(const TFunction& f, P&& point, S&& segment) {
  for (size_t j = 0; j < f.ResultatsIndex.size(); ++j) {
    const int32_t r = f.ResultatsIndex[j];
    if (r < 0) continue;
    if (IsSegmentResult(f, j))
      segment(r);
    else if (j >= f.ResultatsType.size() || static_cast<uint64_t>(f.ResultatsType[j]) == Point)
      point(r);
  }
}
// The user's elements drawn from a point that does not exist for the moment
// (a crossing of lines that no longer meet) are hidden with it, rather
// than drawn from where it was last, and shown again once it exists: a
// circle about the crossing of two bisectors, a segment to a division's
// point. A construction's own segments are shown and hidden by it.
void HideWhatStandsOnMissingPoints(TLayer& L) {
  const auto walk = [&](auto& table, int32_t highest, uint64_t type) {
    for (int32_t i = 0, last = LayerWalks::LastSlot(table, highest); i <= last; ++i) {
      if (!LayerWalks::IsLive(table, i)) continue;
      auto& e = SlotTable::Slot(table, i);
      if (type == Segment && IsOfKind(e.Kind, Calculated)) continue;
      bool missing = false;
      LayerWalks::ForEachPointField(e, [&](const int32_t& p) {
        if (const TPoint* P = SlotOrNull(L.Points, p); P && IsOfKind(P->Kind, Virtual)) missing = true;
      });
      if (missing == IsOfKind(e.Kind, Virtual)) continue;
      e.Kind = missing ? SetBit(e.Kind, Virtual) : ResetBit(e.Kind, Virtual);
      L.Changes.MarkElement(type, i);
    }
  };
  walk(L.Segments, L.SegmentsIndex, Segment);
  walk(L.Circles, L.CirclesIndex, Circle);
  walk(L.Ellipses, L.EllipsesIndex, Ellipse);
  walk(L.Beziers, L.BeziersIndex, Bezier);
}
}  // namespace

void Dependencies::EvaluateConstructions(TLayer& L) { ConstructionGraph::Of(L).Evaluate(L); }

void ConstructionGraph::Evaluate(TLayer& L) {
  const ChangeJournal& j = L.Changes;
  // A graph never worked out knows nothing of what the layer held before:
  // everything is evaluated, as when everything is marked.
  const bool fresh = !built_;
  std::vector<int32_t> points, constructions;
  if (Stale(L) || Rewired(L)) Rebuild(L, points, constructions);
  // The constructions caught in a cycle ran last where the tables were
  // written from: a graph worked out for the first time (an open, an undo)
  // takes what the tables hold as the state their last run left. Should the
  // constructions before them place what they read anew elsewhere (a
  // tangent's point that an alignment in the cycle holds), they run, as
  // they would have in the drawing the tables were written from.
  if (!cycleKnown_) {
    cycleState_ = CycleState(L);
    cycleKnown_ = true;
  }
  // The lines clipped to the view follow it, as a full evaluation would
  // have them, when the view shows another window than at the last pass.
  const std::optional<std::array<double, 4>> window = LiveWindow();
  if (window && (!viewKnown_ || !SameWindow(*window, view_)))
    constructions.insert(constructions.end(), viewReaders_.begin(), viewReaders_.end());
  // A point that two constructions place (an alignment of another's result)
  // stands where the later one leaves it, after the earlier one placed it
  // anew: only the whole order in turn gives that.
  const bool full = j.Everything() || fresh || contested_ || !IncrementalRedraw::On();
  // What may stand on a point that does not exist, or no longer stands on
  // one: the elements' points or the points' state changed outside the pass.
  const bool reshaped = j.StructureChanged() || !j.EntriesCameBack().places.empty() || j.MembersCameBack().on ||
                        j.EntriesWentOut().on;
  bool standing = full || reshaped;
  for (const int32_t p : j.Points())
    if (const TPoint* P = SlotOrNull(L.Points, p); P && IsOfKind(P->Kind, Virtual)) standing = true;
  shownOrHidden_ = false;
  ran_.clear();
  lastFull_ = full;
  if (full) {
    RunWholeOrder(L);
  } else {
    PlaceConnections(L, false);
    EvaluateDownstream(L, points, constructions);
  }
  // A construction that made its results places points that others may
  // read, which the order did not know: what the pass reached is run again
  // in the new order. A union hands every element drawn on the point that
  // goes to the one kept, after the constructions placed earlier in the
  // order read it: the whole order is run again. Either way as the next
  // redraw would leave the layer.
  for (int pass = 0; (united_ || reordered_) && pass < 4; ++pass) {
    const bool whole = full || united_;
    standing = true;
    united_ = reordered_ = false;
    std::vector<int32_t> unusedPoints, unusedConstructions;
    Rebuild(L, unusedPoints, unusedConstructions);
    if (whole) {
      RunWholeOrder(L);
    } else {
      EvaluateDownstream(L, {}, {});
    }
  }
  united_ = reordered_ = false;
  if (standing || shownOrHidden_) HideWhatStandsOnMissingPoints(L);
  shownOrHidden_ = false;
  if (window) {
    view_ = *window;
    viewKnown_ = true;
  }
  cycleState_ = CycleState(L);
  cycleKnown_ = true;
  // Elements added or deleted by the evaluation (an ellipse that gave way
  // to a circle, a union) or by the change itself: the graph is worked out
  // again at the next evaluation even if the journal is cleared meanwhile.
  if (reshaped || j.StructureChanged()) dirty_ = true;
}

void ConstructionGraph::RunWholeOrder(TLayer& L) {
  // Every circle and ellipse from its points as they stand (a union may have
  // handed one another point).
  DeriveAllAnew(L.Circles, L.CirclesIndex);
  DeriveAllAnew(L.Ellipses, L.EllipsesIndex);
  // The arcs' connection points first, as they stand now: a union may have
  // handed an arc another point after they were placed.
  PlaceConnections(L, true);
  // Marks are no use when everything is marked. A copy of the order: an
  // evaluation that redraws (a union ending its tool) works the graph out
  // again within this loop.
  const std::vector<int32_t> order = order_;
  const size_t cycleFrom = order.size() - std::min(caught_, order.size());
  bool cycleStill = false;
  for (size_t n = 0; n < order.size(); ++n) {
    const int32_t i = order[n];
    // What the constructions before it placed is known by now.
    if (n == cycleFrom) cycleStill = CycleState(L) == cycleState_;
    if (cycleStill && n >= cycleFrom && !StillToMake(L, i)) continue;
    // Its circles and ellipses from their points as the constructions before
    // it left them: an arc placed with the connection points above was
    // derived before a construction moved one of its points (a division's
    // point it starts from).
    if (LayerWalks::IsLive(L.Functions, i))
      for (const Dependencies::Element& a : Dependencies::ArgumentsOf(L, i)) {
        if (a.first == Circle) DeriveAnew(L.Circles, a.second);
        if (a.first == Ellipse) DeriveAnew(L.Ellipses, a.second);
      }
    // The connection points it reads on the arcs' ends as the constructions
    // before it left the arcs' points (an aligned centre): placed above
    // before any of them ran.
    ForEach(arcReaders_, i, [&](int32_t a) {
      if (PlaceArc(L, a) && !L.Changes.Everything()) L.Changes.MarkPoint(ConnectionOf(L, connected_[size_t(a)]));
    });
    RunOne(L, i, !L.Changes.Everything(), nullptr);
  }
}

bool ConstructionGraph::PlaceArc(TLayer& L, int32_t a) {
  if (a < 0 || static_cast<size_t>(a) >= connected_.size()) return false;
  const auto place = [&](auto* arc) {
    if (!arc || IsOfKind(arc->Kind, CanbeDeleted) || !arc->IsArc() || !LayerWalks::IsLive(L.Points, arc->PtConnect))
      return false;
    const TPtDbl was = L.PointAt(arc->PtConnect).PP;
    arc->Updated = false;
    arc->Evaluate(L, 0.0);
    return !(was == L.PointAt(arc->PtConnect).PP);
  };
  const auto [type, slot] = connected_[static_cast<size_t>(a)];
  return type == Circle ? place(SlotOrNull(L.Circles, slot)) : place(SlotOrNull(L.Ellipses, slot));
}

void ConstructionGraph::PlaceConnections(TLayer& L, bool full) {
  if (connected_.empty()) return;
  const ChangeJournal& j = L.Changes;
  // What the journal marks, looked up once per arc rather than walked.
  std::unordered_set<int32_t> points;
  std::unordered_set<int64_t> elements;
  if (!full) {
    points.insert(j.Points().begin(), j.Points().end());
    for (const ChangeJournal::Element& e : j.Elements()) elements.insert(ElementKey(GetKind(e.type), e.slot));
  }
  const auto changed = [&](uint64_t type, int32_t slot, std::initializer_list<int32_t> from) {
    if (full || elements.count(ElementKey(type, slot))) return true;
    for (const int32_t p : from)
      if (points.count(p)) return true;
    return false;
  };
  // An arc may be drawn from another's connection point (its centre, say):
  // derived before that point went back to the other's end, it would keep
  // the shape it has from where the point stood. Each arc drawn from a
  // connection point that moved is derived again, until none moves (at
  // most once per arc and pass, so a ring of arcs ends too).
  std::unordered_set<int32_t> moved, movedBefore;
  const auto place = [&](auto& arc) {
    const TPtDbl was = L.PointAt(arc.PtConnect).PP;
    arc.Updated = false;
    arc.Evaluate(L, 0.0);
    if (!(was == L.PointAt(arc.PtConnect).PP)) moved.insert(arc.PtConnect);
  };
  const auto readsMoved = [&](std::initializer_list<int32_t> from) {
    for (const int32_t p : from)
      if (movedBefore.count(p)) return true;
    return false;
  };
  for (size_t pass = 0; pass <= connected_.size(); ++pass) {
    for (const auto& [type, slot] : connected_) {
      // Derived from its points as drawing derives it, which moves the
      // connection point and marks it when it moved. A connection point
      // dragged by hand goes back to the arc's end too, before what reads it
      // follows it.
      if (type == Circle) {
        TCircle* c = SlotOrNull(L.Circles, slot);
        if (!c || IsOfKind(c->Kind, CanbeDeleted) || !c->IsArc()) continue;
        if (pass == 0 ? !changed(Circle, slot, {c->Org, c->Center, c->Ext, c->PtConnect})
                      : !readsMoved({c->Org, c->Center, c->Ext}))
          continue;
        place(*c);
      } else {
        TEllipse* e = SlotOrNull(L.Ellipses, slot);
        if (!e || IsOfKind(e->Kind, CanbeDeleted) || !e->IsArc()) continue;
        if (pass == 0 ? !changed(Ellipse, slot, {e->Foyer1, e->Foyer2, e->Org, e->Ext, e->PtConnect})
                      : !readsMoved({e->Foyer1, e->Foyer2, e->Org, e->Ext}))
          continue;
        place(*e);
      }
    }
    if (moved.empty()) break;
    movedBefore.swap(moved);
    moved.clear();
  }
}

void ConstructionGraph::EvaluateDownstream(TLayer& L, const std::vector<int32_t>& points,
                                           const std::vector<int32_t>& constructions) {
  const ChangeJournal& j = L.Changes;
  if (seen_.size() < L.Functions.size()) seen_.resize(L.Functions.size(), 0);
  if (++walk_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    walk_ = 1;
  }
  // Lowest place in the order of a full evaluation first: each construction
  // after those it reads, whatever reached it; each once, so that a cycle of
  // an old document ends like any other walk.
  using Entry = std::pair<int32_t, int32_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> ready;
  const auto reach = [&](int32_t k) {
    if (k < 0 || static_cast<size_t>(k) >= position_.size() || position_[static_cast<size_t>(k)] < 0) return;
    if (static_cast<size_t>(k) >= seen_.size() || seen_[static_cast<size_t>(k)] == walk_) return;
    seen_[static_cast<size_t>(k)] = walk_;
    ready.emplace(position_[static_cast<size_t>(k)], k);
    if (static_cast<size_t>(k) >= L.Functions.size() || !L.Functions[static_cast<size_t>(k)]) return;
    for (const Dependencies::Element& a : Dependencies::ArgumentsOf(L, k)) {
      if (a.first == Circle) DeriveAnew(L.Circles, a.second);
      if (a.first == Ellipse) DeriveAnew(L.Ellipses, a.second);
    }
  };
  const auto pointMoved = [&](int32_t p) {
    ForEach(pointReaders_, p, reach);
    // A result moved by something else is put back where its construction
    // places it.
    reach(ProducerOfPoint(p));
  };
  for (const int32_t p : j.Points()) pointMoved(p);
  for (const int32_t p : points) pointMoved(p);
  for (const ChangeJournal::Element& e : j.Elements()) {
    if (const int64_t key = ElementKey(e.type, e.slot); key >= 0) ForEach(elementReaders_, key, reach);
    if (GetKind(e.type) == Segment) reach(ProducerOfSegment(e.slot));
  }
  for (const int32_t k : j.Constructions()) reach(k);
  for (const int32_t k : constructions) reach(k);

  std::vector<int32_t> moved, placedArcs;
  while (!ready.empty()) {
    const int32_t at = ready.top().first;
    const int32_t i = ready.top().second;
    ready.pop();
    moved.clear();
    RunOne(L, i, true, &moved);
    // What it moved reaches what comes after it in the order only: a full
    // evaluation never goes back to a construction it already ran (the one
    // that placed a point this one moves again, as an alignment of a
    // construction's result does, or one caught in a cycle).
    const auto later = [&](int32_t k) {
      if (k >= 0 && static_cast<size_t>(k) < position_.size() && position_[static_cast<size_t>(k)] > at) reach(k);
    };
    // An arc drawn from a point it moved puts its connection point on its
    // end, as drawing it would, before what reads that point runs; each arc
    // once for each construction run (a ring of arcs ends too).
    placedArcs.clear();
    std::function<void(int32_t)> movedHere = [&](int32_t p) {
      ForEach(pointReaders_, p, later);
      ForEach(arcPoints_, p, [&](int32_t a) {
        if (std::find(placedArcs.begin(), placedArcs.end(), a) != placedArcs.end()) return;
        placedArcs.push_back(a);
        if (!PlaceArc(L, a)) return;
        const int32_t end = ConnectionOf(L, connected_[static_cast<size_t>(a)]);
        L.Changes.MarkPoint(end);
        movedHere(end);
      });
    };
    // Besides its results, the connection points of the arcs it read and
    // derived anew.
    for (const int32_t p : moved) movedHere(p);
    if (static_cast<size_t>(i) >= L.Functions.size() || !L.Functions[static_cast<size_t>(i)]) continue;
    // Its results as it holds them now: those its first run just made too.
    ForEachResult(*L.Functions[static_cast<size_t>(i)], movedHere,
                  [&](int32_t s) { ForEach(elementReaders_, ElementKey(Segment, s), later); });
  }
}

void ConstructionGraph::RunOne(TLayer& L, int32_t i, bool marking, std::vector<int32_t>* moved) {
  // Held while it runs: an evaluation may change the table. It acts on this
  // layer, whatever layer is current.
  if (i < 0 || static_cast<size_t>(i) >= L.Functions.size()) return;
  const std::shared_ptr<TFunction> f = L.Functions[static_cast<size_t>(i)];
  if (!f || !f->IsEvaluated()) return;
  ran_.push_back(i);
  const bool creation = f->Creation;
  // Kept here, not in the graph: an evaluation that redraws (a union ending
  // the tool) evaluates again within this one.
  std::vector<Before> before;
  const auto point = [&](int32_t r) {
    if (const TPoint* p = SlotOrNull(L.Points, r)) before.push_back({r, p->PP.xx, p->PP.yy, p->Kind, false});
  };
  if (marking) {
    if (!creation)
      ForEachResult(*f, point, [&](int32_t r) {
        if (const TSegment* s = SlotOrNull(L.Segments, r)) before.push_back({r, 0, 0, s->Kind, true});
      });
    // An arc read is derived anew from its points, and its connection point
    // moves with it.
    for (const Dependencies::Element& a : Dependencies::ArgumentsOf(L, i)) point(L.ArcConnection(a.first, a.second));
  }
  f->Execute(L, i);
  Framework::YieldToFramework();

  // A first run made the results; a run that failed or a union retired the
  // construction: what it reads and places is to be worked out again.
  const bool reshaped = creation || !f->IsEvaluated() || f->FunctionToken == 1;
  if (reshaped) dirty_ = true;
  if (f->FunctionToken == 1) united_ = true;
  // Its results just made, and read by a construction placed before it in
  // the order, which did not know them: the order changed under the pass.
  const auto place = [&](int32_t k) {
    return k >= 0 && static_cast<size_t>(k) < position_.size() ? position_[static_cast<size_t>(k)] : -1;
  };
  // So too for what reads the end of an arc drawn from one of them.
  if (creation && !f->Creation && f->IsEvaluated() && !reordered_)
    ForEachResult(
        *f,
        [&](int32_t r) {
          const auto before = [&](int32_t k) {
            if (k != i && place(k) >= 0 && place(k) < place(i)) reordered_ = true;
          };
          ForEach(pointReaders_, r, before);
          ForEach(arcPoints_, r,
                  [&](int32_t a) { ForEach(pointReaders_, ConnectionOf(L, connected_[size_t(a)]), before); });
        },
        [](int32_t) {});
  if (!marking) return;
  ChangeJournal& j = L.Changes;
  if (reshaped) {
    j.MarkStructure();
    j.MarkConstruction(i);
    ForEachResult(
        *f, [&](int32_t r) { j.MarkPoint(r); }, [&](int32_t r) { j.MarkElement(Segment, r); });
    for (const Dependencies::Element& a : Dependencies::ArgumentsOf(L, i))
      if (a.first == Point) j.MarkPoint(a.second);
  }
  // Bit for bit: a move by the last bit is a move.
  const auto same = [](double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); };
  for (const Before& b : before) {
    if (b.segment) {
      const TSegment* s = SlotOrNull(L.Segments, b.slot);
      if (!s || static_cast<uint64_t>(s->Kind) != b.kind) j.MarkElement(Segment, b.slot);
      continue;
    }
    const TPoint* p = SlotOrNull(L.Points, b.slot);
    if (p && ((static_cast<uint64_t>(p->Kind) ^ b.kind) & Virtual) != 0) shownOrHidden_ = true;
    if (p && static_cast<uint64_t>(p->Kind) == b.kind && same(p->PP.xx, b.x) && same(p->PP.yy, b.y)) continue;
    j.MarkPoint(b.slot);
    if (moved) moved->push_back(b.slot);
  }
}
