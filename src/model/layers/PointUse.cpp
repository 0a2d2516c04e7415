/*
 * Finds out whether a point slot of a layer is still referred to, in three ways that apply the
 * same rules. A single question walks the tables and stops at the first live reference. A batch
 * walks each table once and marks which of the wanted points it meets. PointUses turns the
 * references round into one list per point, then reads only the liveness of the listers when
 * asked. In the last two, and in the single question when it is given own points, a construction
 * that touches only those points is passed over.
 */
#include "model/layers/PointUse.h"

#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"

#include <algorithm>
#include <unordered_set>

using namespace CGraphModule;

namespace {
// True when a live element of the table names point i in one of its point fields. The fields come
// from ForEachPointField, so an arc's connection point counts and that of a full circle or ellipse
// does not.
template <typename T>
bool NamedByElements(const Table<T>& table, int32_t highest, int32_t i) {
  for (int32_t k = 0, last = LayerWalks::LastSlot(table, highest); k <= last; ++k) {
    if (!LayerWalks::IsLive(table, k)) continue;
    bool uses = false;
    // ForEachPointField cannot be stopped early, so the answer is gathered over all the fields and
    // tested after the call.
    LayerWalks::ForEachPointField(SlotTable::Slot(table, k), [&](const int32_t& p) { uses = uses || p == i; });
    if (uses) return true;
  }
  return false;
}

// Every argument and result of f is a point that `mine` says is one of the
// caller's own.
template <typename Mine>
bool NamesOnly(const TFunction& f, Mine&& mine) {
  // The stored count may differ from the length of the index list, and the smaller one bounds the
  // loop: a count of 3 with two indices checks two arguments.
  const int32_t n = std::min<int32_t>(f.ArgumentElementsNbr, static_cast<int32_t>(f.ArgumentElementsIndex.size()));
  for (int32_t j = 0; j < n; ++j)
    if (f.ArgumentType(j) != Point || !mine(f.ArgumentElementsIndex[static_cast<size_t>(j)])) return false;
  // A result that is not a point fails the test, so a construction that makes a circle out of the
  // caller's own points still counts as a use of them. One with neither arguments nor results
  // passes, and names no point anyway.
  const size_t results = std::min(f.ResultatsType.size(), f.ResultatsIndex.size());
  for (size_t j = 0; j < results; ++j)
    if (static_cast<uint64_t>(f.ResultatsType[j]) != Point || !mine(f.ResultatsIndex[j])) return false;
  return true;
}

// Searches the list linearly for each point named; the batched walks use the overload that takes a
// hash set instead.
bool NamesOnly(const TFunction& f, const std::vector<int32_t>& own) {
  return NamesOnly(f, [&](int32_t p) { return std::find(own.begin(), own.end(), p) != own.end(); });
}

// Calls `name` on each point that a live group names as a member, or that a
// live animation animates or follows, until it answers true; whether it did.
template <typename F>
bool AnyGroupPoint(const TLayer& L, F&& name) {
  for (int32_t k = 0, last = LayerWalks::LastSlot(L.Groups, L.GroupsIndex); k <= last; ++k) {
    if (!LayerWalks::IsLive(L.Groups, k)) continue;
    const TGroup& g = SlotTable::Slot(L.Groups, k);
    // The count is raised to at least 0 before the cast, because a negative one would turn into a
    // huge size_t and no longer limit anything.
    const size_t n = std::min({static_cast<size_t>(std::max(g.NbrElementsInGroup, 0)), g.ElementIndex.size(),
                               g.ElementKind.size()});
    for (size_t m = 0; m < n; ++m)
      if (GetKind(g.ElementKind[m]) == Point && name(g.ElementIndex[m])) return true;
  }
  return false;
}

// Offers `name` both the animated object and the trajectory when they are points, and stops at the
// first true answer. Animations carry their own CanBeErased flag in place of a deleted bit in a
// kind word, so IsLive does not serve here.
template <typename F>
bool AnyAnimationPoint(const TLayer& L, F&& name) {
  for (int32_t k = 0, last = LayerWalks::LastSlot(L.AnimatedObject, L.AnimatedObjectIndex); k <= last; ++k) {
    const std::shared_ptr<TAnim>& a = L.AnimatedObject[static_cast<size_t>(k)];
    if (!a || a->CanBeErased) continue;
    if (GetKind(a->ObjectKind) == Point && name(a->ObjectIndex)) return true;
    if (GetKind(a->TrajectoryKind) == Point && name(a->TrajectoryIndex)) return true;
  }
  return false;
}

// A null `own` makes every live construction count. With own = {4, 7}, a construction tying 4 to 7
// is skipped, while one tying 4 to 9 still makes 4 a used point.
bool NamedByConstructions(const TLayer& L, int32_t i, const std::vector<int32_t>* own) {
  for (int32_t k = 0, last = LayerWalks::LastSlot(L.Functions, L.FunctionsIndex); k <= last; ++k) {
    if (!LayerWalks::IsLive(L.Functions, k)) continue;
    const TFunction& f = SlotTable::Slot(L.Functions, k);
    if (own && NamesOnly(f, *own)) continue;
    if (f.HasResult(static_cast<int32_t>(Point), i)) return true;
    const int32_t n = std::min<int32_t>(f.ArgumentElementsNbr, static_cast<int32_t>(f.ArgumentElementsIndex.size()));
    for (int32_t j = 0; j < n; ++j)
      if (f.ArgumentType(j) == Point && f.ArgumentElementsIndex[static_cast<size_t>(j)] == i) return true;
  }
  return false;
}

bool NamedByGroups(const TLayer& L, int32_t i) {
  return AnyGroupPoint(L, [i](int32_t p) { return p == i; });
}

bool NamedByAnimations(const TLayer& L, int32_t i) {
  return AnyAnimationPoint(L, [i](int32_t p) { return p == i; });
}

// The batched walks: each source is walked once, marking the candidates it
// names in `used` (by slot, as `wanted` says which slots are asked about).
struct Batch {
  // `wanted` has to be filled before the walks start, since Name drops a point that is not in it.
  // `used` therefore stays a subset of `wanted`.
  std::unordered_set<int32_t> wanted, used;
  void Name(int32_t p) {
    if (wanted.count(p)) used.insert(p);
  }
};

template <typename T>
void MarkNamedByElements(const Table<T>& table, int32_t highest, Batch& b) {
  for (int32_t k = 0, last = LayerWalks::LastSlot(table, highest); k <= last; ++k) {
    if (!LayerWalks::IsLive(table, k)) continue;
    LayerWalks::ForEachPointField(SlotTable::Slot(table, k), [&](const int32_t& p) { b.Name(p); });
  }
}

bool NamesOnly(const TFunction& f, const std::unordered_set<int32_t>& own) {
  return NamesOnly(f, [&](int32_t p) { return own.count(p) > 0; });
}

// Passing over is decided for the construction as a whole: once it names a single point outside
// `own`, all its points are offered to the batch, those of `own` included.
void MarkNamedByConstructions(const TLayer& L, const std::unordered_set<int32_t>& own, Batch& b) {
  for (int32_t k = 0, last = LayerWalks::LastSlot(L.Functions, L.FunctionsIndex); k <= last; ++k) {
    if (!LayerWalks::IsLive(L.Functions, k)) continue;
    const TFunction& f = SlotTable::Slot(L.Functions, k);
    if (NamesOnly(f, own)) continue;
    const size_t results = std::min(f.ResultatsType.size(), f.ResultatsIndex.size());
    for (size_t j = 0; j < results; ++j)
      if (static_cast<uint64_t>(f.ResultatsType[j]) == Point) b.Name(f.ResultatsIndex[j]);
    const int32_t n = std::min<int32_t>(f.ArgumentElementsNbr, static_cast<int32_t>(f.ArgumentElementsIndex.size()));
    for (int32_t j = 0; j < n; ++j)
      if (f.ArgumentType(j) == Point) b.Name(f.ArgumentElementsIndex[static_cast<size_t>(j)]);
  }
}

// The tables are tried one after the other and the first hit ends the search, so an unused point
// is the costliest answer: it takes a full walk of all seven tables.
bool UsedBeyond(const TLayer& L, int32_t i, const std::vector<int32_t>* own) {
  return NamedByElements(L.Segments, L.SegmentsIndex, i) || NamedByElements(L.Circles, L.CirclesIndex, i) ||
         NamedByElements(L.Ellipses, L.EllipsesIndex, i) || NamedByElements(L.Beziers, L.BeziersIndex, i) ||
         NamedByConstructions(L, i, own) || NamedByGroups(L, i) || NamedByAnimations(L, i);
}
}  // namespace

bool LayerWalks::PointIsUsed(const TLayer& L, int32_t i) { return UsedBeyond(L, i, nullptr); }

bool LayerWalks::PointIsUsed(const TLayer& L, int32_t i, const std::vector<int32_t>& own) {
  return UsedBeyond(L, i, &own);
}

std::vector<bool> LayerWalks::PointsAreUsed(const TLayer& L, const std::vector<int32_t>& points,
                                            const std::vector<int32_t>& own) {
  Batch b;
  b.wanted.insert(points.begin(), points.end());
  const std::unordered_set<int32_t> mine(own.begin(), own.end());
  MarkNamedByElements(L.Segments, L.SegmentsIndex, b);
  MarkNamedByElements(L.Circles, L.CirclesIndex, b);
  MarkNamedByElements(L.Ellipses, L.EllipsesIndex, b);
  MarkNamedByElements(L.Beziers, L.BeziersIndex, b);
  MarkNamedByConstructions(L, mine, b);
  const auto name = [&b](int32_t p) {
    b.Name(p);
    // Answering false keeps AnyGroupPoint and AnyAnimationPoint walking to the end, so that every
    // reference is marked; their own results are of no use here.
    return false;
  };
  AnyGroupPoint(L, name);
  AnyAnimationPoint(L, name);
  // The answers follow the positions in `points`, duplicates included: for {5, 9, 5} with only 5
  // in use they are {true, false, true}.
  std::vector<bool> used(points.size());
  for (size_t k = 0; k < points.size(); ++k) used[k] = b.used.count(points[k]) > 0;
  return used;
}

namespace LayerWalks {
// Keeps a reference to L, which must outlive this object. The lists are sized by the point table
// as it is now.
PointUses::PointUses(const TLayer& L, const std::vector<int32_t>& own) : layer_(L), byPoint_(L.Points.size()) {
  auto list = [&](int32_t p, Lister who, int32_t k) {
    // An index outside the point table, such as a negative one for no point, is dropped. A lister
    // that names a point twice is entered twice, which does no harm because Used only looks for
    // one that is live.
    if (p >= 0 && static_cast<size_t>(p) < byPoint_.size()) byPoint_[static_cast<size_t>(p)].emplace_back(who, k);
  };
  // No liveness test is made here: deleted elements are listed as well, and Used sorts them out
  // when it is asked.
  auto elements = [&](const auto& table, int32_t highest, Lister who) {
    for (int32_t k = 0, last = LastSlot(table, highest); k <= last; ++k)
      ForEachPointField(SlotTable::Slot(table, k), [&](const int32_t& p) { list(p, who, k); });
  };
  elements(L.Segments, L.SegmentsIndex, Lister::Segment);
  elements(L.Circles, L.CirclesIndex, Lister::Circle);
  elements(L.Ellipses, L.EllipsesIndex, Lister::Ellipse);
  elements(L.Beziers, L.BeziersIndex, Lister::Bezier);
  // A construction naming nothing but points of `own` never counts.
  const std::unordered_set<int32_t> mine(own.begin(), own.end());
  // Whether a construction touches only points of `own` is settled once, here, so `own` is not
  // kept for the questions.
  for (int32_t k = 0, last = LastSlot(L.Functions, L.FunctionsIndex); k <= last; ++k) {
    if (!L.Functions[static_cast<size_t>(k)]) continue;
    const TFunction& f = SlotTable::Slot(L.Functions, k);
    if (NamesOnly(f, mine)) continue;
    // The results as HasResult reads them, missing entries as zeros.
    for (int32_t j = 0; j < f.ResultatsNbr; ++j) {
      const size_t at = static_cast<size_t>(j);
      const int32_t type = at < f.ResultatsType.size() ? f.ResultatsType[at] : 0;
      if (type == static_cast<int32_t>(Point)) list(at < f.ResultatsIndex.size() ? f.ResultatsIndex[at] : 0, Lister::Construction, k);
    }
    const int32_t n = std::min<int32_t>(f.ArgumentElementsNbr, static_cast<int32_t>(f.ArgumentElementsIndex.size()));
    for (int32_t j = 0; j < n; ++j)
      if (f.ArgumentType(j) == Point) list(f.ArgumentElementsIndex[static_cast<size_t>(j)], Lister::Construction, k);
  }
  for (int32_t k = 0, last = LastSlot(L.Groups, L.GroupsIndex); k <= last; ++k) {
    if (!L.Groups[static_cast<size_t>(k)]) continue;
    const TGroup& g = SlotTable::Slot(L.Groups, k);
    const size_t n = std::min({static_cast<size_t>(std::max(g.NbrElementsInGroup, 0)), g.ElementIndex.size(),
                               g.ElementKind.size()});
    for (size_t m = 0; m < n; ++m)
      if (GetKind(g.ElementKind[m]) == Point) list(g.ElementIndex[m], Lister::Group, k);
  }
  for (int32_t k = 0, last = LastSlot(L.AnimatedObject, L.AnimatedObjectIndex); k <= last; ++k) {
    const std::shared_ptr<TAnim>& a = L.AnimatedObject[static_cast<size_t>(k)];
    // Only an empty slot is passed over; the CanBeErased flag is left for Used to read.
    if (!a) continue;
    if (GetKind(a->ObjectKind) == Point) list(a->ObjectIndex, Lister::Animation, k);
    if (GetKind(a->TrajectoryKind) == Point) list(a->TrajectoryIndex, Lister::Animation, k);
  }
}

// Suppose point 3 is listed by segment 2 and circle 5. It stays used after the segment is deleted
// and becomes unused once the circle is deleted too, without the lists being rebuilt. An index
// outside the lists answers false.
bool PointUses::Used(int32_t i) const {
  if (i < 0 || static_cast<size_t>(i) >= byPoint_.size()) return false;
  const TLayer& L = layer_;
  for (const auto& [who, k] : byPoint_[static_cast<size_t>(i)]) {
    bool live = false;
    switch (who) {
      case Lister::Segment: live = IsLive(L.Segments, k); break;
      case Lister::Circle: live = IsLive(L.Circles, k); break;
      case Lister::Ellipse: live = IsLive(L.Ellipses, k); break;
      case Lister::Bezier: live = IsLive(L.Beziers, k); break;
      case Lister::Construction: live = IsLive(L.Functions, k); break;
      case Lister::Group: live = IsLive(L.Groups, k); break;
      case Lister::Animation: {
        // Indexed without the bounds check that IsLive makes for the other kinds, so the animation
        // table must not shrink while this object is in use.
        const std::shared_ptr<TAnim>& a = L.AnimatedObject[static_cast<size_t>(k)];
        live = a && !a->CanBeErased;
        break;
      }
    }
    if (live) return true;
  }
  return false;
}
}  // namespace LayerWalks
