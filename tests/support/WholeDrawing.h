#pragma once
// The check, beside LiveOnDeleted's, that no edit leaves a maker or a mover
// half alive, in every layer:
//  - a live point, segment, circle or curve marked calculated by a
//    construction names a live construction of the token it was made by
//    (never one that is gone, nor another one that took its slot since),
//    which lists it among its results (an arc's connection point,
//    calculated by none, names no slot);
//  - a live animation animates a standing element that carries the
//    animated mark (never a new element that took a deleted one's slot),
//    and its trajectory, when it has one, stands;
// and that the listing shows neither: no "Calculated by function(n)" of a
// construction that is not live, no animation line naming a deleted
// element. An element an animation hides meanwhile still stands (see
// LiveOnDeleted::detail::Standing). A failure names the layer, the element
// and what it names.
//
// LiveOnDeleted.h checks the other way round (nothing live stands on a
// deleted element, no live construction on a deleted argument).
#include "geometry/KindWord.h"
#include "listing/ListingWriter.h"
#include "model/animation/TAnim.h"
#include "model/constructions/TFunction.h"
#include "model/elements/TBezier.h"
#include "model/elements/TCircle.h"
#include "model/elements/TPoint.h"
#include "model/elements/TSegment.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "support/LiveOnDeleted.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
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

// Every live slot of `table` (elements of `type`) whose element a
// construction calculates names a live construction of its token that
// lists it.
template <typename T>
void MadeByLive(const TLayer& L, const char* kind, uint64_t type, const Table<T>& table, int32_t highest,
                std::ostringstream& out, int& faults) {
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
    if (f.FunctionToken != e.FunctionToken) {
      if (faults++ < 6)
        out << "\n  " << kind << " " << k << " is calculated by construction " << e.FromFunction << " as token "
            << e.FunctionToken << ", which is now one of token " << f.FunctionToken;
    } else if (!f.HasResult(static_cast<int32_t>(type), k) && faults++ < 6) {
      out << "\n  " << kind << " " << k << " is calculated by construction " << e.FromFunction
          << ", which does not list it";
    }
  }
}
}  // namespace detail

// The layer `L` (named `name` in a failure).
inline ::testing::AssertionResult InLayer(const TLayer& L, const std::string& name) {
  using namespace CGraphModule;
  std::ostringstream out;
  int faults = 0;
  detail::MadeByLive(L, "point", Point, L.Points, L.PointsIndex, out, faults);
  detail::MadeByLive(L, "segment", Segment, L.Segments, L.SegmentsIndex, out, faults);
  detail::MadeByLive(L, "circle", Circle, L.Circles, L.CirclesIndex, out, faults);
  detail::MadeByLive(L, "curve", Bezier, L.Beziers, L.BeziersIndex, out, faults);
  for (int32_t k = 0, last = LayerWalks::LastSlot(L.AnimatedObject, L.AnimatedObjectIndex); k <= last; ++k) {
    const TAnim* a = L.AnimatedObject[static_cast<size_t>(k)].get();
    if (!a || a->CanBeErased) continue;
    if (!LiveOnDeleted::detail::Live(L, a->ObjectKind, a->ObjectIndex)) {
      if (faults++ < 6)
        out << "\n  animation " << k << " animates element " << a->ObjectIndex << " (type " << a->ObjectKind
            << "), which is gone";
    } else if (!detail::Animated(L, a->ObjectKind, a->ObjectIndex) && faults++ < 6) {
      out << "\n  animation " << k << " animates element " << a->ObjectIndex << " (type " << a->ObjectKind
          << "), which does not carry the animated mark";
    }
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

// The English listing: "Calculated by function(n)" names a live construction;
// an animation's line ("Animation(000)  % from point #5. Trajectory:from
// circle #2 ...") names standing elements only.
inline ::testing::AssertionResult ListingNamesNoDeadMaker() {
  using namespace CGraphModule;
  const DrawingListing listing = MakeDrawingListing();
  std::ostringstream out;
  int faults = 0;
  static const QRegularExpression calculated(QStringLiteral(R"(Calculated by function\((\d+)\))"));
  static const QRegularExpression animation(QStringLiteral(R"(^Animation\(\d+\))"));
  static const QRegularExpression named(
      QStringLiteral(R"(from (point|segment|circle|ellipse|curve|polygon|polycurve|group) #(\d+))"));
  auto typeOf = [](const QString& word) -> uint64_t {
    if (word == "point") return Point;
    if (word == "segment") return Segment;
    if (word == "circle") return Circle;
    if (word == "ellipse") return Ellipse;
    if (word == "curve") return Bezier;
    if (word == "polygon") return Polygone;
    if (word == "polycurve") return PolyBezier;
    return Group;
  };
  for (size_t n = 0; n < listing.lines.size(); ++n) {
    const int32_t layer = listing.LayerOfLine(static_cast<int32_t>(n));
    if (layer < 1 || static_cast<size_t>(layer) >= LayerModule::Layers.size() || !LayerModule::Layers[layer]) continue;
    const TLayer& L = *LayerModule::Layers[static_cast<size_t>(layer)];
    const QString& text = listing.lines[n].text;
    auto fault = [&] {
      if (faults++ < 6) out << "\n  layer " << layer << ": \"" << text.toStdString() << "\"";
    };
    if (const auto m = calculated.match(text); m.hasMatch() && !LayerWalks::IsLive(L.Functions, m.captured(1).toLongLong()))
      fault();
    if (!animation.match(text).hasMatch()) continue;
    for (auto it = named.globalMatch(text); it.hasNext();) {
      const auto m = it.next();
      if (!LiveOnDeleted::detail::Live(L, typeOf(m.captured(1)), m.captured(2).toLongLong())) fault();
    }
  }
  if (faults == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << faults << " lines of the listing name a maker or an element that went:"
                                       << out.str();
}

// Every drawing layer, then the listing.
inline ::testing::AssertionResult Everywhere() {
  for (size_t k = 1; k < LayerModule::Layers.size(); ++k)
    if (LayerModule::Layers[k])
      if (auto ok = InLayer(*LayerModule::Layers[k], "#" + std::to_string(k)); !ok) return ok;
  return ListingNamesNoDeadMaker();
}
}  // namespace WholeDrawing
