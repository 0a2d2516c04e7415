// The graph of a layer's constructions: worked out from the tables, and
// asked what reads a point or an element.
#include "model/constructions/ConstructionGraph.h"

#include <bit>
#include <memory>

#include "model/constructions/ConstructionTokens.h"
#include "model/constructions/Dependencies.h"
#include "model/constructions/TFunction.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/elements/TPoint.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"

using namespace CGraphModule;

namespace {
// Sorts the pairs and leaves each once.
void Settle(std::vector<std::pair<int64_t, int32_t>>& links) {
  std::sort(links.begin(), links.end());
  links.erase(std::unique(links.begin(), links.end()), links.end());
}
}  // namespace

ConstructionGraph& ConstructionGraph::Of(const TLayer& L) {
  if (!L.Graph) L.Graph = std::make_shared<ConstructionGraph>();
  return *L.Graph;
}

int64_t ConstructionGraph::ElementKey(uint64_t type, int32_t slot) {
  int64_t code = -1;
  switch (GetKind(type)) {
    case Segment:
      code = 0;
      break;
    case Circle:
      code = 1;
      break;
    case Ellipse:
      code = 2;
      break;
    case Bezier:
      code = 3;
      break;
    default:
      return -1;
  }
  return code << 32 | static_cast<uint32_t>(slot);
}

int32_t ConstructionGraph::First(const Links& links, int64_t key) {
  int32_t first = -1;
  ForEach(links, key, [&](int32_t k) {
    if (first < 0) first = k;
  });
  return first;
}

std::vector<int32_t> ConstructionGraph::All(const Links& links, int64_t key) {
  std::vector<int32_t> all;
  ForEach(links, key, [&](int32_t k) { all.push_back(k); });
  return all;
}

void ConstructionGraph::Build(TLayer& L) {
  std::vector<int32_t> points, constructions;
  Rebuild(L, points, constructions);
}

void ConstructionGraph::Rebuild(TLayer& L, std::vector<int32_t>& points, std::vector<int32_t>& constructions) {
  const bool had = built_;
  const std::vector<int32_t> oldPosition = std::move(position_);
  const Links oldResults = std::move(results_);

  order_ = Dependencies::EvaluationOrder(L, caught_);
  const size_t n = L.Functions.size();
  position_.assign(n, -1);
  for (Links* links :
       {&results_, &pointReaders_, &elementReaders_, &elementPoints_, &pointProducer_, &segmentProducer_})
    links->clear();
  waiting_.clear();
  viewReaders_.clear();
  for (size_t k = 0; k < order_.size(); ++k) position_[static_cast<size_t>(order_[k])] = static_cast<int32_t>(k);

  for (int32_t k = 0, last = LayerWalks::LastSlot(L.Functions, L.FunctionsIndex); k <= last; ++k) {
    if (!LayerWalks::IsLive(L.Functions, k)) continue;
    const TFunction& f = SlotTable::Slot(L.Functions, k);
    if (position_[static_cast<size_t>(k)] < 0) {
      if (f.Wait && !IsOfKind(f.Kind, Virtual)) waiting_.push_back(k);
      continue;
    }
    if (const ConstructionTokens::Row* row = ConstructionTokens::Find(f.FunctionToken); row && (row->followsView || row->boundByView))
      viewReaders_.push_back(k);
    for (const Dependencies::Element& a : Dependencies::ArgumentsOf(L, k)) {
      if (a.first == Point) {
        pointReaders_.emplace_back(a.second, k);
        continue;
      }
      const int64_t key = ElementKey(a.first, a.second);
      if (key < 0) continue;
      elementReaders_.emplace_back(key, k);
      for (const int32_t p : Dependencies::PointsOf(L, a.first, a.second)) {
        pointReaders_.emplace_back(p, k);
        elementPoints_.emplace_back(key, p);
      }
    }
    // A construction still to make its results has none yet, and goes next.
    const bool joined =
        had && (static_cast<size_t>(k) >= oldPosition.size() || oldPosition[static_cast<size_t>(k)] < 0);
    if (f.Creation || joined) constructions.push_back(k);
    if (f.Creation) continue;
    const size_t m = std::min(f.ResultatsType.size(), f.ResultatsIndex.size());
    for (size_t j = 0; j < m; ++j) {
      const int32_t slot = f.ResultatsIndex[j];
      if (slot < 0) continue;
      if (static_cast<uint64_t>(f.ResultatsType[j]) == Point) {
        results_.emplace_back(k, slot);
        pointProducer_.emplace_back(slot, k);
      } else if (static_cast<uint64_t>(f.ResultatsType[j]) == Segment) {
        segmentProducer_.emplace_back(slot, k);
      }
    }
  }
  for (Links* links :
       {&results_, &pointReaders_, &elementReaders_, &elementPoints_, &pointProducer_, &segmentProducer_})
    Settle(*links);
  contested_ = false;
  for (const Links* links : {&pointProducer_, &segmentProducer_})
    for (size_t k = 1; k < links->size() && !contested_; ++k)
      contested_ = (*links)[k].first == (*links)[k - 1].first;
  connected_.clear();
  const auto read = [&](int32_t p) { return p >= 0 && First(pointReaders_, p) >= 0; };
  // An arc the animation hides for a while comes back without a change of
  // structure: it stays listed, and is placed again once shown.
  const auto listed = [](const auto& table, int32_t i) {
    if (i < 0 || static_cast<size_t>(i) >= table.size() || !table[static_cast<size_t>(i)]) return false;
    const auto& e = *table[static_cast<size_t>(i)];
    return (!IsOfKind(e.Kind, CanbeDeleted) || IsOfKind(e.Kind, HiddenByAnimation)) && e.IsArc();
  };
  for (int32_t i = 0, last = LayerWalks::LastSlot(L.Circles, L.CirclesIndex); i <= last; ++i)
    if (listed(L.Circles, i) && read(SlotTable::Slot(L.Circles, i).PtConnect)) connected_.emplace_back(Circle, i);
  for (int32_t i = 0, last = LayerWalks::LastSlot(L.Ellipses, L.EllipsesIndex); i <= last; ++i)
    if (listed(L.Ellipses, i) && read(SlotTable::Slot(L.Ellipses, i).PtConnect)) connected_.emplace_back(Ellipse, i);
  // An arc stands between what places its points and what reads its end:
  // a construction that moves its centre moves its connection point too.
  arcReaders_.clear();
  arcPoints_.clear();
  for (size_t a = 0; a < connected_.size(); ++a) {
    const auto [type, slot] = connected_[a];
    const int32_t at = static_cast<int32_t>(a);
    const auto link = [&](int32_t connection, std::initializer_list<int32_t> from) {
      ForEach(pointReaders_, connection, [&](int32_t k) { arcReaders_.emplace_back(k, at); });
      for (const int32_t p : from)
        if (p >= 0 && p != connection) arcPoints_.emplace_back(p, at);
    };
    if (type == Circle) {
      const TCircle& c = SlotTable::Slot(L.Circles, slot);
      link(c.PtConnect, {c.Org, c.Center, c.Ext});
    } else {
      const TEllipse& e = SlotTable::Slot(L.Ellipses, slot);
      link(e.PtConnect, {e.Foyer1, e.Foyer2, e.Org, e.Ext});
    }
  }
  Settle(arcReaders_);
  Settle(arcPoints_);
  // The results of a construction that left the order (deleted, or an
  // argument lost) were placed by it: what reads them is evaluated again.
  if (had)
    for (const auto& [k, p] : oldResults)
      if (static_cast<size_t>(k) >= n || position_[static_cast<size_t>(k)] < 0) points.push_back(p);

  built_ = true;
  dirty_ = false;
  tableSize_ = n;
  highest_ = L.FunctionsIndex;
}

std::vector<uint64_t> ConstructionGraph::CycleState(TLayer& L) const {
  std::vector<uint64_t> state;
  if (caught_ == 0) return state;
  const auto point = [&](int32_t p) {
    state.push_back(static_cast<uint64_t>(static_cast<uint32_t>(p)));
    if (!LayerWalks::IsLive(L.Points, p)) return;
    const TPoint& at = SlotTable::Slot(L.Points, p);
    state.push_back(std::bit_cast<uint64_t>(at.PP.xx));
    state.push_back(std::bit_cast<uint64_t>(at.PP.yy));
    state.push_back(static_cast<uint64_t>(at.Kind));
  };
  for (size_t n = order_.size() - std::min(caught_, order_.size()); n < order_.size(); ++n) {
    const int32_t k = order_[n];
    // A construction that went since the order was worked out (one
    // abandoned while it waited on the cycle, as the animation command's
    // when no aspect is chosen) changes nothing the others read or place:
    // it leaves no trace, so that the cycle does not run again for it.
    if (!LayerWalks::IsLive(L.Functions, k)) continue;
    state.push_back(static_cast<uint64_t>(static_cast<uint32_t>(k)));
    for (const Dependencies::Element& a : Dependencies::ArgumentsOf(L, k)) {
      if (a.first == Point) {
        point(a.second);
        continue;
      }
      state.push_back(a.first);
      for (const int32_t p : Dependencies::PointsOf(L, a.first, a.second)) point(p);
    }
    const TFunction& f = SlotTable::Slot(L.Functions, k);
    const size_t m = std::min(f.ResultatsType.size(), f.ResultatsIndex.size());
    for (size_t j = 0; j < m; ++j) {
      const int32_t r = f.ResultatsIndex[j];
      if (static_cast<uint64_t>(f.ResultatsType[j]) == Point) {
        point(r);
      } else if (static_cast<uint64_t>(f.ResultatsType[j]) == Segment && LayerWalks::IsLive(L.Segments, r)) {
        state.push_back(static_cast<uint64_t>(static_cast<uint32_t>(r)));
        state.push_back(static_cast<uint64_t>(SlotTable::Slot(L.Segments, r).Kind));
      }
    }
  }
  return state;
}

bool ConstructionGraph::Stale(const TLayer& L) const {
  const ChangeJournal& j = L.Changes;
  // Entries or members that came back (an Undo of a deletion), or went (a
  // Delete), are a change of structure here as any other.
  if (!built_ || dirty_ || j.Everything() || j.StructureChanged() || !j.EntriesCameBack().places.empty() ||
      j.MembersCameBack().on || j.EntriesWentOut().on || !j.Constructions().empty())
    return true;
  if (L.Functions.size() != tableSize_ || L.FunctionsIndex != highest_) return true;
  for (const int32_t k : waiting_) {
    const std::shared_ptr<TFunction>& f = L.Functions[static_cast<size_t>(k)];
    if (!f || !f->Wait) return true;
  }
  return false;
}

bool ConstructionGraph::Rewired(TLayer& L) const {
  for (const ChangeJournal::Element& e : L.Changes.Elements()) {
    const int64_t key = ElementKey(e.type, e.slot);
    if (key < 0) continue;
    std::vector<int32_t> was = All(elementPoints_, key);
    // Read by no construction. An element an animation hid while the
    // graph was worked out was read without its points: shown again, what
    // reads it waits for what places them.
    if (was.empty() && First(elementReaders_, key) < 0) continue;
    std::vector<int32_t> now = Dependencies::PointsOf(L, e.type, e.slot);
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    if (now != was) return true;
  }
  return false;
}

std::vector<int32_t> ConstructionGraph::ReadersOfPoint(int32_t p) const { return All(pointReaders_, p); }

std::vector<int32_t> ConstructionGraph::ReadersOfElement(uint64_t type, int32_t slot) const {
  const int64_t key = ElementKey(type, slot);
  return key < 0 ? std::vector<int32_t>() : All(elementReaders_, key);
}

int32_t ConstructionGraph::ProducerOfPoint(int32_t p) const { return First(pointProducer_, p); }

int32_t ConstructionGraph::ProducerOfSegment(int32_t s) const { return First(segmentProducer_, s); }
