#include "model/constructions/Dependencies.h"

#include "model/constructions/TFunction.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <queue>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

using namespace CGraphModule;

using Element = Dependencies::Element;

std::unordered_map<int32_t, int32_t> Dependencies::Producers(const TLayer& L) {
  std::unordered_map<int32_t, int32_t> producer;
  for (int32_t k = 0, last = LayerWalks::LastSlot(L.Functions, L.FunctionsIndex); k <= last; ++k) {
    if (!LayerWalks::IsLive(L.Functions, k)) continue;
    const TFunction& f = SlotTable::Slot(L.Functions, k);
    if (!f.IsEvaluated() || f.Creation) continue;
    const size_t n = std::min(f.ResultatsType.size(), f.ResultatsIndex.size());
    for (size_t j = 0; j < n; ++j)
      if (static_cast<uint64_t>(f.ResultatsType[j]) == Point && f.ResultatsIndex[j] >= 0)
        producer.emplace(f.ResultatsIndex[j], k);
  }
  return producer;
}

std::vector<int32_t> Dependencies::PointsOf(TLayer& L, uint64_t type, int32_t index) {
  std::vector<int32_t> points;
  const auto collect = [&](auto& table) {
    if (!LayerWalks::IsLive(table, index)) return;
    LayerWalks::ForEachPointField(SlotTable::Slot(table, index), [&](const int32_t& p) { points.push_back(p); });
  };
  switch (GetKind(type)) {
    case Segment: collect(L.Segments); break;
    case Circle: collect(L.Circles); break;
    case Ellipse: collect(L.Ellipses); break;
    case Bezier: collect(L.Beziers); break;
    default: break;
  }
  return points;
}

std::vector<Element> Dependencies::ArgumentsOf(const TLayer& L, int32_t k) {
  std::vector<Element> arguments;
  const TFunction& f = SlotTable::Slot(L.Functions, k);
  const int32_t n = std::min<int32_t>(f.ArgumentElementsNbr, static_cast<int32_t>(f.ArgumentElementsIndex.size()));
  for (int32_t j = 0; j < n; ++j)
    arguments.emplace_back(GetKind(f.ArgumentType(j)), f.ArgumentElementsIndex[static_cast<size_t>(j)]);
  return arguments;
}

namespace {
using Dependencies::ArgumentsOf;
using Dependencies::PointsOf;
using Dependencies::Producers;

// The arcs whose connection point each point is: drawing an arc puts its
// connection point on the arc's end, so the point is placed from the arc's
// points as a construction's result is from its arguments.
std::unordered_multimap<int32_t, Element> ArcEnds(const TLayer& L) {
  std::unordered_multimap<int32_t, Element> ends;
  const auto collect = [&](const auto& table, int32_t highest, uint64_t kind) {
    for (int32_t i = 0, last = LayerWalks::LastSlot(table, highest); i <= last; ++i)
      if (LayerWalks::IsLive(table, i) && SlotTable::Slot(table, i).IsArc())
        ends.emplace(SlotTable::Slot(table, i).PtConnect, Element{kind, i});
  };
  collect(L.Circles, L.CirclesIndex, Circle);
  collect(L.Ellipses, L.EllipsesIndex, Ellipse);
  return ends;
}

// Every construction that places each point, as Producers reads them,
// lowest slot first.
std::unordered_map<int32_t, std::vector<int32_t>> AllProducers(const TLayer& L) {
  std::unordered_map<int32_t, std::vector<int32_t>> placers;
  for (int32_t k = 0, last = LayerWalks::LastSlot(L.Functions, L.FunctionsIndex); k <= last; ++k) {
    if (!LayerWalks::IsLive(L.Functions, k)) continue;
    const TFunction& f = SlotTable::Slot(L.Functions, k);
    if (!f.IsEvaluated() || f.Creation) continue;
    const size_t m = std::min(f.ResultatsType.size(), f.ResultatsIndex.size());
    for (size_t j = 0; j < m; ++j)
      if (static_cast<uint64_t>(f.ResultatsType[j]) == Point && f.ResultatsIndex[j] >= 0) {
        std::vector<int32_t>& list = placers[f.ResultatsIndex[j]];
        if (list.empty() || list.back() != k) list.push_back(k);
      }
  }
  return placers;
}

// Whether construction k reads point p among its arguments and places it:
// it holds the point rather than computing it.
bool HoldsOwnResult(const TLayer& L, int32_t k, int32_t p) {
  for (const Element& a : ArgumentsOf(L, k))
    if (a.first == Point && a.second == p) return true;
  return false;
}

// Whether every point of `points` is one an arc or ellipse is drawn from
// (its centre or foci, origin, end) or its connection point.
bool OneCurvesOwnPoints(TLayer& L, std::initializer_list<int32_t> points) {
  const auto owns = [&](uint64_t kind, int32_t i) {
    const std::vector<int32_t> own = PointsOf(L, kind, i);
    return std::all_of(points.begin(), points.end(),
                       [&](int32_t q) { return std::find(own.begin(), own.end(), q) != own.end(); });
  };
  for (int32_t i = 0, last = LayerWalks::LastSlot(L.Circles, L.CirclesIndex); i <= last; ++i)
    if (owns(Circle, i)) return true;
  for (int32_t i = 0, last = LayerWalks::LastSlot(L.Ellipses, L.EllipsesIndex); i <= last; ++i)
    if (owns(Ellipse, i)) return true;
  return false;
}

// DependsOnPoint, with the producers of the points worked out by the caller.
bool Reaches(TLayer& L, const std::unordered_map<int32_t, int32_t>& producer, uint64_t type, int32_t index,
             int32_t point) {
  const std::unordered_multimap<int32_t, Element> arcEnds = ArcEnds(L);
  std::set<Element> seen;
  std::vector<Element> todo{{GetKind(type), index}};
  // Each element is looked at once, so that a cycle already in a document
  // read ends the walk like any other.
  while (!todo.empty()) {
    const Element e = todo.back();
    todo.pop_back();
    if (!seen.insert(e).second) continue;
    if (e.first == Point) {
      if (e.second == point) return true;
      const auto [arc, end] = arcEnds.equal_range(e.second);
      for (auto a = arc; a != end; ++a) todo.push_back(a->second);
      const auto it = producer.find(e.second);
      if (it == producer.end()) continue;
      for (const Element& a : ArgumentsOf(L, it->second)) todo.push_back(a);
    } else {
      for (int32_t p : PointsOf(L, e.first, e.second)) todo.emplace_back(Point, p);
    }
  }
  return false;
}
}  // namespace

bool Dependencies::DependsOnPoint(TLayer& L, uint64_t type, int32_t index, int32_t point) {
  return Reaches(L, Producers(L), type, index, point);
}

bool Dependencies::WouldCloseACycle(TLayer& L, const TFunction& f) {
  const auto arg = [&](size_t j) { return j < f.ArgumentElementsIndex.size() ? f.ArgumentElementsIndex[j] : -1; };
  const auto livePoint = [&](int32_t p) { return LayerWalks::IsLive(L.Points, p); };
  switch (f.FunctionToken) {
    case 0: {
      // The point aligned is computed from the two others.
      const int32_t p = arg(0);
      if (!livePoint(p)) return false;
      const std::unordered_map<int32_t, int32_t> producer = Producers(L);
      // A point another alignment holds already: each would move it from
      // where the other left it, at every evaluation, without end. Every
      // alignment is looked at, not only the construction that places the
      // point first (a crossing's point aligned in a later slot), and one
      // not yet evaluated too.
      for (int32_t k = 0, last = LayerWalks::LastSlot(L.Functions, L.FunctionsIndex); k <= last; ++k) {
        if (!LayerWalks::IsLive(L.Functions, k)) continue;
        const TFunction& other = SlotTable::Slot(L.Functions, k);
        if (&other == &f || other.Wait || other.FunctionToken != 0 || IsOfKind(other.Kind, Virtual)) continue;
        if (!other.ArgumentElementsIndex.empty() && other.ArgumentElementsIndex[0] == p) return true;
      }
      // An arc's connection point: drawing the arc puts it back on the arc's
      // end at every redraw, after the alignment moved it, and what reads
      // it would see either place.
      if (ArcEnds(L).count(p) > 0) return true;
      // Three points of one arc (or ellipse): the point would be put on a
      // line that the curve it draws is itself drawn from, and the curve
      // folds onto that line: an origin on the line of the centre and the
      // arc's end leaves an arc of no sweep, or falls onto the centre.
      if (OneCurvesOwnPoints(L, {p, arg(1), arg(2)})) return true;
      for (size_t j : {size_t{1}, size_t{2}})
        if (livePoint(arg(j)) && Reaches(L, producer, Point, arg(j), p)) return true;
      return false;
    }
    case 1: {
      // The union keeps a computed point in place of a free one, whichever
      // was picked first; every element drawn on the one that goes is then
      // drawn on the one kept.
      const int32_t a = arg(0), b = arg(1);
      if (!livePoint(a) || !livePoint(b) || a == b) return false;
      const bool first = IsOfKind(L.PointAt(a).Kind, Calculated);
      const bool second = IsOfKind(L.PointAt(b).Kind, Calculated);
      if (first && second) return false;  // left alone
      const bool keepSecond = second && !first;
      const int32_t gone = keepSecond ? a : b, kept = keepSecond ? b : a;
      // The point that goes may be placed by a construction without being
      // marked computed (the start of a perpendicular segment, placed on
      // its point at every run): that construction places the kept point
      // from then on, which must not be one it reads.
      const std::unordered_map<int32_t, int32_t> producer = Producers(L);
      return Reaches(L, producer, Point, kept, gone) || (producer.count(gone) > 0 && Reaches(L, producer, Point, gone, kept));
    }
    default: return false;
  }
}

std::vector<int32_t> Dependencies::EvaluationOrder(TLayer& L) {
  size_t caught = 0;
  return EvaluationOrder(L, caught);
}

std::vector<int32_t> Dependencies::EvaluationOrder(TLayer& L, size_t& caught) {
  const int32_t last = LayerWalks::LastSlot(L.Functions, L.FunctionsIndex);
  std::vector<int32_t> order;
  caught = 0;
  if (last < 0) return order;
  const auto evaluated = [&](int32_t k) {
    const std::shared_ptr<TFunction>& f = L.Functions[static_cast<size_t>(k)];
    return f && f->IsEvaluated();
  };
  // Every construction that places each point, lowest slot first: a point
  // may be placed by one construction and held by another (an alignment of
  // a division's point), which may sit in a lower slot.
  const std::unordered_map<int32_t, std::vector<int32_t>> placers = AllProducers(L);
  // Drawing an arc puts its connection point on the arc's end: what reads
  // that point reads the arc's points, as placed before.
  const std::unordered_multimap<int32_t, Element> arcEnds = ArcEnds(L);
  const size_t n = static_cast<size_t>(last) + 1;
  std::vector<std::vector<int32_t>> children(n);
  std::vector<int32_t> waiting(n, 0);
  for (int32_t k = 0; k <= last; ++k) {
    if (!evaluated(k)) continue;
    const TFunction& f = SlotTable::Slot(L.Functions, k);
    std::vector<int32_t> parents;
    std::vector<int32_t> ends;  // the connection points walked, each once
    std::function<void(int32_t)> from = [&](int32_t p) {
      const auto [arc, arcsEnd] = arcEnds.equal_range(p);
      if (arc != arcsEnd && std::find(ends.begin(), ends.end(), p) == ends.end()) {
        ends.push_back(p);
        for (auto a = arc; a != arcsEnd; ++a)
          for (const int32_t q : PointsOf(L, a->second.first, a->second.second))
            if (q != p) from(q);
      }
      const auto it = placers.find(p);
      if (it == placers.end()) return;
      // A construction that holds its own argument (the point an alignment
      // moves) does not wait for itself; it moves the point from where the
      // constructions that compute it put it, and from where any other one
      // holding it in a lower slot left it. What reads the point waits for
      // all of them.
      const bool holds = f.HasResult(static_cast<int32_t>(Point), p);
      for (const int32_t q : it->second) {
        if (q == k || !evaluated(q)) continue;
        if (holds && q > k && HoldsOwnResult(L, q, p)) continue;
        parents.push_back(q);
      }
    };
    for (const Element& a : ArgumentsOf(L, k)) {
      if (a.first == Point)
        from(a.second);
      else
        for (int32_t p : PointsOf(L, a.first, a.second)) from(p);
    }
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (int32_t parent : parents) children[static_cast<size_t>(parent)].push_back(k);
    waiting[static_cast<size_t>(k)] = static_cast<int32_t>(parents.size());
  }
  std::priority_queue<int32_t, std::vector<int32_t>, std::greater<>> ready;
  for (int32_t k = 0; k <= last; ++k)
    if (evaluated(k) && waiting[static_cast<size_t>(k)] == 0) ready.push(k);
  std::vector<bool> placed(n, false);
  while (!ready.empty()) {
    const int32_t k = ready.top();
    ready.pop();
    placed[static_cast<size_t>(k)] = true;
    order.push_back(k);
    for (int32_t c : children[static_cast<size_t>(k)])
      if (--waiting[static_cast<size_t>(c)] == 0) ready.push(c);
  }
  const size_t free = order.size();
  for (int32_t k = 0; k <= last; ++k)
    if (evaluated(k) && !placed[static_cast<size_t>(k)]) order.push_back(k);
  caught = order.size() - free;
  return order;
}
