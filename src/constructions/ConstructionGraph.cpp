// The graph of a layer's constructions: worked out from the tables, and
// asked what reads a point or an element.
#include "constructions/ConstructionGraph.h"

#include "constructions/Dependencies.h"
#include "constructions/TFunction.h"
#include "geometry/KindWord.h"
#include "layers/LayerWalks.h"
#include "layers/SlotTable.h"
#include "layers/TLayer.h"

#include <algorithm>
#include <memory>

using namespace CGraphModule;

namespace {
// Lookups that find nothing return a reference to this list, so it has to outlive the call.
const std::vector<int32_t> kNone;

// Elements are kept under their kind and slot in one number; -1 for a kind
// that no construction reads.
int64_t ElementKey(uint64_t type, int32_t slot) {
  int64_t code = -1;
  switch (GetKind(type)) {
    case Segment: code = 0; break;
    case Circle: code = 1; break;
    case Ellipse: code = 2; break;
    case Bezier: code = 3; break;
    default: return -1;
  }
  // The kind code fills the high 32 bits and the slot the low ones: a circle in slot 5 gives 1 *
  // 4294967296 + 5 = 4294967301. The cast to uint32_t keeps a negative slot from spreading its
  // sign bits over the code.
  return code << 32 | static_cast<uint32_t>(slot);
}

// Adds k once to a list that receives the constructions in slot order.
void AddReader(std::vector<int32_t>& readers, int32_t k) {
  // Comparing with the last entry is enough because Rebuild visits the slots in ascending order.
  // Two arguments that share a point offer the same k twice in a row.
  if (readers.empty() || readers.back() != k) readers.push_back(k);
}
}  // namespace

ConstructionGraph& ConstructionGraph::Of(const TLayer& L) {
  if (!L.Graph) L.Graph = std::make_shared<ConstructionGraph>();
  return *L.Graph;
}

// For callers that do not need to know what must be evaluated again: both lists are dropped.
void ConstructionGraph::Build(TLayer& L) {
  std::vector<int32_t> points, constructions;
  Rebuild(L, points, constructions);
}

// Works everything out afresh and compares it with the previous build. Both lists are appended to,
// not cleared: `constructions` receives those to evaluate, `points` the results left behind by
// constructions that dropped out. A point can appear there more than once.
void ConstructionGraph::Rebuild(TLayer& L, std::vector<int32_t>& points, std::vector<int32_t>& constructions) {
  const bool had = built_;
  // The old tables are moved out before being refilled, since the comparisons below need them.
  const std::vector<int32_t> oldPosition = std::move(position_);
  const std::vector<Results> oldResults = std::move(results_);

  order_ = Dependencies::EvaluationOrder(L);
  const size_t n = L.Functions.size();
  position_.assign(n, -1);
  results_.assign(n, {});
  waiting_.clear();
  pointReaders_.clear();
  elementReaders_.clear();
  pointProducer_.clear();
  segmentProducer_.clear();
  // The inverse of order_: with order_ = {4, 1}, position_[4] is 0 and position_[1] is 1. Slots
  // outside the order keep -1.
  for (size_t k = 0; k < order_.size(); ++k) position_[static_cast<size_t>(order_[k])] = static_cast<int32_t>(k);

  for (int32_t k = 0, last = LayerWalks::LastSlot(L.Functions, L.FunctionsIndex); k <= last; ++k) {
    if (!LayerWalks::IsLive(L.Functions, k)) continue;
    const TFunction& f = SlotTable::Slot(L.Functions, k);
    if (position_[static_cast<size_t>(k)] < 0) {
      // Remembered so that Stale notices when one of them stops waiting or its slot is emptied.
      if (f.Wait && !IsOfKind(f.Kind, Virtual)) waiting_.push_back(k);
      continue;
    }
    for (const Dependencies::Element& a : Dependencies::ArgumentsOf(L, k)) {
      if (a.first == Point) {
        AddReader(pointReaders_[a.second], k);
        continue;
      }
      const int64_t key = ElementKey(a.first, a.second);
      if (key < 0) continue;
      AddReader(elementReaders_[static_cast<uint64_t>(key)], k);
      // Whoever reads an element also depends on the points that define it, so a change to one of
      // those points must lead to this construction too.
      for (const int32_t p : Dependencies::PointsOf(L, a.first, a.second)) AddReader(pointReaders_[p], k);
    }
    // A construction still to make its results has none yet, and goes next.
    const bool joined = had && (static_cast<size_t>(k) >= oldPosition.size() || oldPosition[static_cast<size_t>(k)] < 0);
    // On a first build only constructions with Creation set are listed; later builds add those
    // that had no place in the previous order.
    if (f.Creation || joined) constructions.push_back(k);
    // Its result indexes may still be the 0 that FunctionShapes fills in, which would wrongly make
    // it the producer of slot 0.
    if (f.Creation) continue;
    Results& r = results_[static_cast<size_t>(k)];
    // The two arrays can differ in length; only complete pairs are read.
    const size_t m = std::min(f.ResultatsType.size(), f.ResultatsIndex.size());
    for (size_t j = 0; j < m; ++j) {
      const int32_t slot = f.ResultatsIndex[j];
      if (slot < 0) continue;
      if (static_cast<uint64_t>(f.ResultatsType[j]) == Point) {
        r.points.push_back(slot);
        // emplace keeps an existing entry, so if two constructions claim one point, the lower slot
        // stays its producer.
        pointProducer_.emplace(slot, k);
      } else if (static_cast<uint64_t>(f.ResultatsType[j]) == Segment) {
        r.segments.push_back(slot);
        segmentProducer_.emplace(slot, k);
      }
    }
  }
  // The results of a construction that left the order (deleted, or an
  // argument lost) were placed by it: what reads them is evaluated again.
  if (had)
    for (size_t k = 0; k < oldPosition.size(); ++k)
      if (oldPosition[k] >= 0 && (k >= n || position_[k] < 0))
        points.insert(points.end(), oldResults[k].points.begin(), oldResults[k].points.end());

  built_ = true;
  dirty_ = false;
  tableSize_ = n;
  highest_ = L.FunctionsIndex;
}

// True when the tables may no longer match the layer. The size test must come before the loop over
// waiting_, because it guarantees that the remembered slots still lie inside L.Functions.
bool ConstructionGraph::Stale(const TLayer& L) const {
  const ChangeJournal& j = L.Changes;
  if (!built_ || dirty_ || j.Everything() || j.StructureChanged() || !j.Constructions().empty()) return true;
  if (L.Functions.size() != tableSize_ || L.FunctionsIndex != highest_) return true;
  for (const int32_t k : waiting_) {
    const std::shared_ptr<TFunction>& f = L.Functions[static_cast<size_t>(k)];
    if (!f || !f->Wait) return true;
  }
  return false;
}

// The reference points into the graph's own table, so it must not be kept across a rebuild.
const std::vector<int32_t>& ConstructionGraph::ReadersOfPoint(int32_t p) const {
  const auto it = pointReaders_.find(p);
  return it == pointReaders_.end() ? kNone : it->second;
}

const std::vector<int32_t>& ConstructionGraph::ReadersOfElement(uint64_t type, int32_t slot) const {
  const int64_t key = ElementKey(type, slot);
  if (key < 0) return kNone;
  const auto it = elementReaders_.find(static_cast<uint64_t>(key));
  return it == elementReaders_.end() ? kNone : it->second;
}

// Gives -1 for a point that no construction in the order has recorded as a result, such as one
// whose maker still has Creation set.
int32_t ConstructionGraph::ProducerOfPoint(int32_t p) const {
  const auto it = pointProducer_.find(p);
  return it == pointProducer_.end() ? -1 : it->second;
}

int32_t ConstructionGraph::ProducerOfSegment(int32_t s) const {
  const auto it = segmentProducer_.find(s);
  return it == segmentProducer_.end() ? -1 : it->second;
}
