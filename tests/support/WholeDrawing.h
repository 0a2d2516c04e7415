#pragma once
// The check, beside LiveOnDeleted's, that no edit leaves a construction or
// an animation half alive, in every layer:
//  - a live point or segment that is calculated by a construction names a
//    live construction of the token it was made by (never one that is gone,
//    nor another one that took its slot since);
//  - a live animation animates a live element that carries the animated
//    mark (never a new element that took a deleted one's slot), and its
//    trajectory, when it has one, is live;
// so that the listing names neither a construction nor an animation of a
// deleted element. An element an animation hides meanwhile counts as live
// (see LiveOnDeleted::detail::Standing). A failure names the layer, the
// element and what it names.
#include "geometry/KindWord.h"
#include "model/animation/TAnim.h"
#include "model/constructions/TFunction.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "support/LiveOnDeleted.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace WholeDrawing {
namespace detail {
// Element (type, index) of L, live or hidden by an animation, has the
// animated mark.
inline bool Animated(const TLayer& L, uint64_t type, int32_t index) {
  using namespace CGraphModule;
  const auto marked = [&](const auto& table) {
    if (!LiveOnDeleted::detail::Standing(table, index)) return false;
    return IsOfKind(table[static_cast<size_t>(index)]->Kind, ObjectAnimated);
  };
  switch (GetKind(type)) {
    case Point: return marked(L.Points);
    case Segment: return marked(L.Segments);
    case Circle: return marked(L.Circles);
    case Ellipse: return marked(L.Ellipses);
    case Bezier: return marked(L.Beziers);
    case Polygone: return marked(L.Polygones);
    case PolyBezier: return marked(L.PolyBeziers);
    case Group: return marked(L.Groups);
    default: return false;
  }
}

// Every live slot of `table` whose element a construction calculates names
// a live construction of its token.
template <typename T>
void CalculatedBy(const TLayer& L, const char* kind, const Table<T>& table, int32_t highest, std::ostringstream& out,
                  int& faults) {
  using namespace CGraphModule;
  for (int32_t k = 0, last = LayerWalks::LastSlot(table, highest); k <= last; ++k) {
    if (!LayerWalks::IsLive(table, k)) continue;
    const T& e = SlotTable::Slot(table, k);
    if (!IsOfKind(e.Kind, Calculated) || e.FromFunction < 0) continue;
    if (!LayerWalks::IsLive(L.Functions, e.FromFunction)) {
      if (faults++ < 6)
        out << "\n  " << kind << " " << k << " is calculated by construction " << e.FromFunction << " (token "
            << e.FunctionToken << "), which is gone";
      continue;
    }
    const TFunction& f = SlotTable::Slot(L.Functions, e.FromFunction);
    if (f.FunctionToken != e.FunctionToken && faults++ < 6)
      out << "\n  " << kind << " " << k << " is calculated by construction " << e.FromFunction << " as token "
          << e.FunctionToken << ", which is now one of token " << f.FunctionToken;
  }
}
}  // namespace detail

// The layer `L` (named `name` in a failure).
inline ::testing::AssertionResult InLayer(const TLayer& L, const std::string& name) {
  using namespace CGraphModule;
  std::ostringstream out;
  int faults = 0;
  detail::CalculatedBy(L, "point", L.Points, L.PointsIndex, out, faults);
  detail::CalculatedBy(L, "segment", L.Segments, L.SegmentsIndex, out, faults);
  for (int32_t k = 0, last = LayerWalks::LastSlot(L.AnimatedObject, L.AnimatedObjectIndex); k <= last; ++k) {
    const TAnim* a = L.AnimatedObject[static_cast<size_t>(k)].get();
    if (!a || a->CanBeErased) continue;
    if (!detail::Animated(L, a->ObjectKind, a->ObjectIndex) && faults++ < 6)
      out << "\n  animation " << k << " animates element " << a->ObjectIndex << " (type " << a->ObjectKind
          << "), which is gone or not animated";
    const uint64_t along = GetKind(a->TrajectoryKind);
    if (a->HasTraj && a->TrajectoryKind != ~uint64_t{0} && along != 0 &&
        !LiveOnDeleted::detail::Live(L, along, a->TrajectoryIndex) && faults++ < 6)
      out << "\n  animation " << k << " runs along element " << a->TrajectoryIndex << " (type " << along
          << "), which is gone";
  }
  if (faults == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << faults << " elements of layer " << name
                                       << " name a construction or an animation half alive:" << out.str();
}

// Every drawing layer.
inline ::testing::AssertionResult Everywhere() {
  for (size_t k = 1; k < LayerModule::Layers.size(); ++k)
    if (LayerModule::Layers[k])
      if (auto ok = InLayer(*LayerModule::Layers[k], "#" + std::to_string(k)); !ok) return ok;
  return ::testing::AssertionSuccess();
}
}  // namespace WholeDrawing
