#include "model/layers/DeletionBatch.h"

#include "geometry/KindWord.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"

#include <algorithm>

using namespace CGraphModule;

namespace LayerWalks {
namespace {
thread_local DeletionBatch* innermost = nullptr;

template <typename T>
void AddUsers(const Table<T>& table, int32_t highest, uint64_t type,
              std::vector<std::vector<std::pair<uint64_t, int32_t>>>& users) {
  for (int32_t k = 0, last = LastSlot(table, highest); k <= last; ++k)
    ForEachPointField(SlotTable::Slot(table, k), [&](const int32_t& p) {
      if (p >= 0 && static_cast<size_t>(p) < users.size()) users[static_cast<size_t>(p)].emplace_back(type, k);
    });
}
}  // namespace

DeletionBatch::DeletionBatch(TLayer& L) : layer_(L), outer_(innermost), active_(Batching && Of(L) == nullptr) {
  innermost = this;
}

DeletionBatch::~DeletionBatch() {
  if (active_) Close();
  innermost = outer_;
}

DeletionBatch* DeletionBatch::Of(const TLayer& L) {
  for (DeletionBatch* b = innermost; b; b = b->outer_)
    if (b->active_ && &b->layer_ == &L) return b;
  return nullptr;
}

void DeletionBatch::Marked(uint64_t type, int32_t index) {
  if (renewed_) marked_.emplace_back(GetKind(type), index);
}

int32_t DeletionBatch::TakenOutBefore(size_t p) const {
  int32_t n = 0;
  for (size_t i = p; i > 0; i -= i & (~i + 1)) n += outCount_[i - 1];
  return n;
}

void DeletionBatch::TakeOut(size_t p) {
  out_[p] = 1;
  anyOut_ = true;
  for (size_t i = p + 1; i <= outCount_.size(); i += i & (~i + 1)) ++outCount_[i - 1];
}

void DeletionBatch::RenewDrawingOrder() {
  TLayer& L = layer_;
  if (!renewed_) {
    L.UpdateDrawingOrder();
    renewed_ = true;
    entries_ = L.DrawingOrderList.size();
    out_.assign(entries_, 0);
    outCount_.assign(entries_, 0);
    marked_.clear();
    return;
  }
  L.Changes.MarkStructure();
  // The entries a renewal now would drop: those of the elements marked since
  // the last one that are deleted and not kept by an animation. Their
  // elements are live in the list as the last renewal left it, at the place
  // their DrawingOrder still gives (the later renewals did not renumber).
  std::vector<size_t> drops;
  for (const auto& mark : marked_) {
    // Named apart: clang before 16 refuses a lambda that captures a
    // structured binding (the fuzzers' build).
    const auto type = mark.first;
    const auto index = mark.second;
    L.WithDrawable(type, index, [&](const auto& e) {
      if (!IsOfKind(e.Kind, CanbeDeleted) || IsOfKind(e.Kind, HiddenByAnimation)) return;
      const int32_t p = e.DrawingOrder;
      if (p < 0 || static_cast<size_t>(p) >= entries_ || out_[static_cast<size_t>(p)]) return;
      const TDrawingOrder& entry = *L.DrawingOrderList[static_cast<size_t>(p)];
      if (GetKind(entry.Type) == type && entry.Index == index) drops.push_back(static_cast<size_t>(p));
    });
  }
  marked_.clear();
  std::sort(drops.begin(), drops.end());
  drops.erase(std::unique(drops.begin(), drops.end()), drops.end());
  // Each keeps the place the last renewal gave it, counted before any of
  // this renewal's drops is taken out.
  std::vector<int32_t> places;
  places.reserve(drops.size());
  for (const size_t p : drops) places.push_back(static_cast<int32_t>(p) - TakenOutBefore(p));
  for (size_t k = 0; k < drops.size(); ++k) {
    const TDrawingOrder& entry = *L.DrawingOrderList[drops[k]];
    L.WithDrawable(entry.Type, entry.Index, [&](auto& e) { e.DrawingOrder = places[k]; });
    TakeOut(drops[k]);
  }
}

void DeletionBatch::Close() {
  if (!renewed_ || !anyOut_) return;
  TLayer& L = layer_;
  // What the last renewal leaves: the entries taken out gone, the others
  // numbered in order (those marked after it included, as it numbered them
  // while they were live).
  std::vector<std::unique_ptr<TDrawingOrder>> kept;
  kept.reserve(entries_);
  // An entry appended since the first renewal (the side a polygon left
  // behind, when the polygon had no entry) stays after the others.
  for (size_t p = 0; p < L.DrawingOrderList.size(); ++p)
    if (p >= entries_ || !out_[p]) kept.push_back(std::move(L.DrawingOrderList[p]));
  L.DrawingOrderList = std::move(kept);
  for (size_t k = 0; k < L.DrawingOrderList.size(); ++k) {
    const TDrawingOrder& entry = *L.DrawingOrderList[k];
    L.WithDrawable(entry.Type, entry.Index, [&](auto& e) { e.DrawingOrder = static_cast<int32_t>(k); });
  }
  L.OrdreDaffichage = static_cast<int32_t>(L.DrawingOrderList.size());
}

const std::vector<std::pair<uint64_t, int32_t>>& DeletionBatch::UsersOf(int32_t i) {
  TLayer& L = layer_;
  if (!usersMade_) {
    usersMade_ = true;
    users_.assign(L.Points.size(), {});
    AddUsers(L.Segments, L.SegmentsIndex, Segment, users_);
    AddUsers(L.Circles, L.CirclesIndex, Circle, users_);
    AddUsers(L.Ellipses, L.EllipsesIndex, Ellipse, users_);
    AddUsers(L.Beziers, L.BeziersIndex, Bezier, users_);
  }
  static const std::vector<std::pair<uint64_t, int32_t>> none;
  return i >= 0 && static_cast<size_t>(i) < users_.size() ? users_[static_cast<size_t>(i)] : none;
}
}  // namespace LayerWalks
