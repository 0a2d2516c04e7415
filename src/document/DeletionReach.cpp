#include "document/DeletionReach.h"

#include "geometry/KindWord.h"
#include "model/GraphModuleDefaults.h"
#include "model/constructions/TFunction.h"
#include "model/editing/TGroup.h"
#include "model/elements/TPolyBezier.h"
#include "model/elements/TPolygone.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"

#include <algorithm>
#include <array>
#include <vector>

using namespace CGraphModule;

namespace DeletionReach {
namespace {
// Past this many records the deletion reaches too far to be held: the step's
// file is read.
constexpr size_t kRecordsHeld = 20000;
// Past this many animations in the layer, likewise.
constexpr size_t kAnimationsHeld = 4096;

// What a slot may become: it may go (and what stands on it with it), or
// it only changes (a figure or a group that loses a member, a result the
// user keeps).
enum Reach : char { kNone = 0, kChanged = 1, kGone = 2 };

struct Marks {
  std::array<std::vector<char>, SlotPlaces::kTables> of;
  size_t count = 0;
  bool grew = false;

  char At(SlotPlaces::Table t, int64_t s) const {
    if (t < 0 || t >= SlotPlaces::kTables) return kNone;
    const auto& v = of[size_t(t)];
    return s >= 0 && size_t(s) < v.size() ? v[size_t(s)] : kNone;
  }
  void Mark(SlotPlaces::Table t, int64_t s, Reach r) {
    if (t < 0 || t >= SlotPlaces::kTables) return;
    auto& v = of[size_t(t)];
    if (s < 0 || size_t(s) >= v.size() || v[size_t(s)] >= r) return;
    if (v[size_t(s)] == kNone) ++count;
    v[size_t(s)] = r;
    grew = true;
  }
};

SlotPlaces::Table TableOf(uint64_t type) {
  return GetKind(type) == Point ? SlotPlaces::kPoints : SlotRecords::TableOfType(type);
}

template <typename T>
void Size(Marks& m, SlotPlaces::Table t, const Table<T>& table) {
  m.of[size_t(t)].assign(table.size(), kNone);
}

// What stands on a point that may go may go (every slot whose fields name
// it, as the deletion marks them); an arc that may go takes its connection
// point.
template <typename T>
void PointUsers(const Table<T>& table, SlotPlaces::Table t, Marks& m) {
  for (size_t k = 0; k < table.size(); ++k) {
    if (!table[k]) continue;
    T& e = *table[k];
    if (m.At(t, int64_t(k)) != kGone) {
      bool uses = false;
      LayerWalks::ForEachPointField(e, [&](const int32_t& p) { uses = uses || m.At(SlotPlaces::kPoints, p) == kGone; });
      if (uses) m.Mark(t, int64_t(k), kGone);
    }
    if constexpr (requires { e.PtConnect; })
      if (m.At(t, int64_t(k)) == kGone && e.IsArc()) m.Mark(SlotPlaces::kPoints, e.PtConnect, kGone);
  }
}

// A figure that loses a member changes, every member with it (the last one
// left becomes a segment of its own); one that loses them all goes.
template <typename C>
void Figures(const Table<C>& table, SlotPlaces::Table t, SlotPlaces::Table of, std::vector<int32_t> C::*list,
             Marks& m) {
  for (size_t k = 0; k < table.size(); ++k) {
    if (!table[k]) continue;
    const C& c = *table[k];
    const std::vector<int32_t>& ids = c.*list;
    const size_t n = std::min(ids.size(), size_t(std::max(c.MemberTotal(), 0)));
    if (m.At(t, int64_t(k)) == kGone) {
      for (size_t j = 0; j < n; ++j) m.Mark(of, ids[j], kGone);
      continue;
    }
    size_t gone = 0;
    for (size_t j = 0; j < n; ++j) gone += m.At(of, ids[j]) == kGone;
    if (gone == 0) continue;
    m.Mark(t, int64_t(k), gone == n ? kGone : kChanged);
    for (size_t j = 0; j < n; ++j) m.Mark(of, ids[j], kChanged);
  }
}

bool IsArgumentOf(const TFunction& f, uint64_t type, int32_t index) {
  for (int32_t j = 0; j < f.ArgumentElementsNbr && size_t(j) < f.ArgumentElementsIndex.size(); ++j)
    if (GetKind(f.ArgumentType(j)) == GetKind(type) && f.ArgumentElementsIndex[size_t(j)] == index) return true;
  return false;
}

// A point that may go takes the construction that made it; a construction
// that may lose an argument or a result goes with its results, but for a
// result that is also an argument, which stays, freed.
void Constructions(const TLayer& L, Marks& m) {
  for (size_t p = 0; p < L.Points.size(); ++p) {
    if (m.At(SlotPlaces::kPoints, int64_t(p)) != kGone || !L.Points[p]) continue;
    const TPoint& point = *L.Points[p];
    if (IsOfKind(point.Kind, Calculated) && point.FromFunction >= 0) m.Mark(SlotPlaces::kFunctions, point.FromFunction, kGone);
  }
  for (size_t k = 0; k < L.Functions.size(); ++k) {
    if (!L.Functions[k]) continue;
    const TFunction& f = *L.Functions[k];
    const size_t results =
        std::min({size_t(std::max(f.ResultatsNbr, 0)), f.ResultatsType.size(), f.ResultatsIndex.size()});
    const auto resultType = [&](size_t j) { return uint64_t(int64_t(f.ResultatsType[j])); };
    if (m.At(SlotPlaces::kFunctions, int64_t(k)) != kGone) {
      bool loses = false;
      for (int32_t j = 0; !loses && j < f.ArgumentElementsNbr && size_t(j) < f.ArgumentElementsIndex.size(); ++j)
        loses = m.At(TableOf(f.ArgumentType(j)), f.ArgumentElementsIndex[size_t(j)]) == kGone;
      for (size_t j = 0; !loses && j < results; ++j)
        loses = m.At(TableOf(resultType(j)), f.ResultatsIndex[j]) == kGone;
      if (!loses) continue;
      m.Mark(SlotPlaces::kFunctions, int64_t(k), kGone);
    }
    for (size_t j = 0; j < results; ++j) {
      const uint64_t type = resultType(j);
      m.Mark(TableOf(type), f.ResultatsIndex[j], IsArgumentOf(f, type, f.ResultatsIndex[j]) ? kChanged : kGone);
    }
  }
}

// A group that lists what may go or change changes; one whose members may
// all go may go (a construction drawn on it with it).
void Groups(const TLayer& L, Marks& m) {
  for (size_t g = 0; g < L.Groups.size(); ++g) {
    if (!L.Groups[g]) continue;
    const TGroup& group = *L.Groups[g];
    const size_t n = std::min(group.ElementIndex.size(), group.ElementKind.size());
    size_t reached = 0, gone = 0;
    for (size_t k = 0; k < n; ++k) {
      const char r = m.At(TableOf(group.ElementKind[k]), group.ElementIndex[k]);
      reached += r != kNone;
      gone += r == kGone;
    }
    if (reached > 0) m.Mark(SlotPlaces::kGroups, int64_t(g), gone == n ? kGone : kChanged);
  }
}

void OwnPoints(const TLayer& L, uint64_t type, int32_t index, Marks& m) {
  const auto mark = [&](std::initializer_list<int32_t> points) {
    for (int32_t p : points) m.Mark(SlotPlaces::kPoints, p, kGone);
  };
  L.WithDrawable(type, index, [&](const auto& e) {
    if constexpr (requires { e.Foyer1; }) mark({e.Org, e.Ext, e.Foyer1, e.Foyer2});
    else if constexpr (requires { e.Center; }) mark({e.Org, e.Ext, e.Center});
    else if constexpr (requires { e.Tend1; }) mark({e.Org, e.Ext, e.Tend1, e.Tend2});
    else if constexpr (requires { e.Org; }) mark({e.Org, e.Ext});
  });
}
}  // namespace

std::vector<SlotRecords::KeptRecord> Reached(const TLayer& L, size_t layer, uint64_t type, int32_t index,
                                             bool withPoints) {
  std::vector<SlotRecords::KeptRecord> out;
  if (L.AnimatedObject.size() > kAnimationsHeld) return out;
  Marks m;
  Size(m, SlotPlaces::kPoints, L.Points);
  Size(m, SlotPlaces::kSegments, L.Segments);
  Size(m, SlotPlaces::kCircles, L.Circles);
  Size(m, SlotPlaces::kEllipses, L.Ellipses);
  Size(m, SlotPlaces::kBeziers, L.Beziers);
  Size(m, SlotPlaces::kPolygones, L.Polygones);
  Size(m, SlotPlaces::kPolyBeziers, L.PolyBeziers);
  Size(m, SlotPlaces::kGroups, L.Groups);
  Size(m, SlotPlaces::kFunctions, L.Functions);
  const SlotPlaces::Table table = TableOf(type);
  if (table == SlotPlaces::kTables || table == SlotPlaces::kGroups || index < 0 ||
      size_t(index) >= m.of[size_t(table)].size())
    return out;
  m.Mark(table, index, kGone);
  if (withPoints && table != SlotPlaces::kPoints) {
    // The figure's members go first: their points are the figure's.
    Figures(L.Polygones, SlotPlaces::kPolygones, SlotPlaces::kSegments, &TPolygone::Segments, m);
    Figures(L.PolyBeziers, SlotPlaces::kPolyBeziers, SlotPlaces::kBeziers, &TPolyBezier::Beziers, m);
    for (const SlotPlaces::Table t : {SlotPlaces::kSegments, SlotPlaces::kCircles, SlotPlaces::kEllipses, SlotPlaces::kBeziers})
      for (size_t s = 0; s < m.of[size_t(t)].size(); ++s)
        if (m.of[size_t(t)][s] == kGone) {
          static constexpr uint64_t kTypes[] = {0, Segment, Circle, Ellipse, Bezier};
          OwnPoints(L, kTypes[size_t(t) - size_t(SlotPlaces::kSegments) + 1], int32_t(s), m);
        }
  }
  do {
    m.grew = false;
    PointUsers(L.Segments, SlotPlaces::kSegments, m);
    PointUsers(L.Circles, SlotPlaces::kCircles, m);
    PointUsers(L.Ellipses, SlotPlaces::kEllipses, m);
    PointUsers(L.Beziers, SlotPlaces::kBeziers, m);
    Figures(L.Polygones, SlotPlaces::kPolygones, SlotPlaces::kSegments, &TPolygone::Segments, m);
    Figures(L.PolyBeziers, SlotPlaces::kPolyBeziers, SlotPlaces::kBeziers, &TPolyBezier::Beziers, m);
    Groups(L, m);
    Constructions(L, m);
    if (m.count > kRecordsHeld) return out;
  } while (m.grew);
  out.reserve(m.count + L.AnimatedObject.size());
  for (size_t t = 0; t < m.of.size(); ++t)
    for (size_t s = 0; s < m.of[t].size(); ++s)
      if (m.of[t][s] != kNone) out.push_back({layer, SlotPlaces::Table(t), int32_t(s), {}});
  // An animation keeps, besides its kind word, whether what it moves may
  // go: the layer's animations, a few as a rule, are held whole.
  for (size_t a = 0; a < L.AnimatedObject.size(); ++a)
    if (L.AnimatedObject[a]) out.push_back({layer, SlotPlaces::kAnimations, int32_t(a), {}});
  return out;
}
}  // namespace DeletionReach
