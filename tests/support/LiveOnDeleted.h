#pragma once
// The check that nothing live stands on what was deleted, in every layer:
//  - a live segment, circle, ellipse or curve names live points only;
//  - a live polygon or path lists live members only, a live group too;
//  - a live construction takes live arguments (it is not left, hidden, with
//    its results frozen on what went), and one that is evaluated has its
//    results live;
// and that the listing of the drawing names live elements only. An element
// an animation hides meanwhile is not deleted (see detail::Standing).
// A failure names the layer, the element and what it stands on.
#include "geometry/KindWord.h"
#include "listing/ListingWriter.h"
#include "model/constructions/TFunction.h"
#include "model/elements/TPolyBezier.h"
#include "model/elements/TPolygone.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <sstream>
#include <string>

namespace LiveOnDeleted {
namespace detail {
// An element an animation hides for a while carries the mark of a deleted
// one with HiddenByAnimation beside it: it still stands, and shows again
// when the animation ends.
template <typename T>
bool Standing(const Table<T>& table, int64_t i) {
  if (LayerWalks::IsLive(table, i)) return true;
  if (i < 0 || i >= static_cast<int64_t>(table.size()) || !table[static_cast<size_t>(i)]) return false;
  return CGraphModule::IsOfKind(table[static_cast<size_t>(i)]->Kind, CGraphModule::HiddenByAnimation);
}

inline bool Live(const TLayer& L, uint64_t type, int64_t index) {
  using namespace CGraphModule;
  switch (GetKind(type)) {
    case Segment: return Standing(L.Segments, index);
    case Circle: return Standing(L.Circles, index);
    case Ellipse: return Standing(L.Ellipses, index);
    case Bezier: return Standing(L.Beziers, index);
    case Polygone: return Standing(L.Polygones, index);
    case PolyBezier: return Standing(L.PolyBeziers, index);
    default: return L.IsLiveElement(GetKind(type), index);
  }
}

template <typename T>
void PointsOf(const TLayer& L, const char* kind, const Table<T>& table, int32_t highest, std::ostringstream& out,
              int& faults) {
  for (int32_t k = 0; k <= highest && static_cast<size_t>(k) < table.size(); ++k) {
    if (!LayerWalks::IsLive(table, k)) continue;
    LayerWalks::ForEachPointField(SlotTable::Slot(table, k), [&](const int32_t& p) {
      if (!LayerWalks::IsLive(L.Points, p) && faults++ < 6) out << "\n  " << kind << " " << k << " on point " << p;
    });
  }
}

}  // namespace detail

// The layer `L` (named `name` in a failure).
inline ::testing::AssertionResult InLayer(const TLayer& L, const std::string& name) {
  using namespace CGraphModule;
  std::ostringstream out;
  int faults = 0;
  auto fault = [&](const std::string& what) {
    if (faults++ < 6) out << "\n  " << what;
  };
  detail::PointsOf(L, "segment", L.Segments, L.SegmentsIndex, out, faults);
  detail::PointsOf(L, "circle", L.Circles, L.CirclesIndex, out, faults);
  detail::PointsOf(L, "ellipse", L.Ellipses, L.EllipsesIndex, out, faults);
  detail::PointsOf(L, "curve", L.Beziers, L.BeziersIndex, out, faults);
  for (int32_t k = 0; k <= L.PolygonesIndex && static_cast<size_t>(k) < L.Polygones.size(); ++k) {
    if (!LayerWalks::IsLive(L.Polygones, k)) continue;
    const TPolygone& g = SlotTable::Slot(L.Polygones, k);
    for (int32_t m = 0; m < g.MemberTotal(); ++m)
      if (!detail::Standing(L.Segments, g.Segments[static_cast<size_t>(m)]))
        fault("polygon " + std::to_string(k) + " lists deleted segment " + std::to_string(g.Segments[static_cast<size_t>(m)]));
  }
  for (int32_t k = 0; k <= L.PolyBeziersIndex && static_cast<size_t>(k) < L.PolyBeziers.size(); ++k) {
    if (!LayerWalks::IsLive(L.PolyBeziers, k)) continue;
    const TPolyBezier& g = SlotTable::Slot(L.PolyBeziers, k);
    for (int32_t m = 0; m < g.MemberTotal(); ++m)
      if (!detail::Standing(L.Beziers, g.Beziers[static_cast<size_t>(m)]))
        fault("path " + std::to_string(k) + " lists deleted curve " + std::to_string(g.Beziers[static_cast<size_t>(m)]));
  }
  for (int32_t k = 0; k <= L.GroupsIndex && static_cast<size_t>(k) < L.Groups.size(); ++k) {
    if (!LayerWalks::IsLive(L.Groups, k)) continue;
    const TGroup& g = SlotTable::Slot(L.Groups, k);
    const size_t n = std::min({static_cast<size_t>(std::max(g.NbrElementsInGroup, 0)), g.ElementIndex.size(),
                               g.ElementKind.size()});
    for (size_t m = 0; m < n; ++m)
      if (!detail::Live(L, g.ElementKind[m], g.ElementIndex[m]))
        fault("group " + std::to_string(k) + " lists a deleted element (type " + std::to_string(g.ElementKind[m]) +
              ", slot " + std::to_string(g.ElementIndex[m]) + ")");
  }
  for (int32_t k = 0; k <= L.FunctionsIndex && static_cast<size_t>(k) < L.Functions.size(); ++k) {
    const TFunction& f = SlotTable::Slot(L.Functions, k);
    // One still picking its arguments holds placeholders. One that is no
    // longer evaluated but not deleted (hidden) would leave its results
    // frozen: it is held to its arguments all the same.
    if (f.Wait || IsOfKind(f.Kind, CanbeDeleted)) continue;
    for (int32_t j = 0; j < f.ArgumentElementsNbr && static_cast<size_t>(j) < f.ArgumentElementsIndex.size(); ++j)
      if (!detail::Live(L, f.ArgumentType(j), f.ArgumentElementsIndex[static_cast<size_t>(j)]))
        fault("construction " + std::to_string(k) + " (token " + std::to_string(f.FunctionToken) +
              ") takes a deleted argument (type " + std::to_string(f.ArgumentType(j)) + ", slot " +
              std::to_string(f.ArgumentElementsIndex[static_cast<size_t>(j)]) + ")");
    if (f.Creation || !f.IsEvaluated()) continue;
    const size_t n = std::min({static_cast<size_t>(std::max(f.ResultatsNbr, 0)), f.ResultatsType.size(),
                               f.ResultatsIndex.size()});
    for (size_t j = 0; j < n; ++j) {
      const uint64_t type = static_cast<uint64_t>(static_cast<int64_t>(f.ResultatsType[j]));
      if (!detail::Live(L, type, f.ResultatsIndex[j]))
        fault("construction " + std::to_string(k) + " (token " + std::to_string(f.FunctionToken) +
              ") places a deleted result (type " + std::to_string(type) + ", slot " +
              std::to_string(f.ResultatsIndex[j]) + ")");
    }
  }
  if (faults == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << faults << " live elements of layer " << name
                                       << " stand on deleted ones:" << out.str();
}

// Every element the listing names, by its number, in the English listing:
// "Point(012)", "Segment(004) = (1,8)" (its points), "S(3)", "P(5)" in a
// construction's line, "Segment #3" in the drawing order; each must be live
// in the layer whose block it is in.
inline ::testing::AssertionResult ListingNamesLiveOnly() {
  using namespace CGraphModule;
  const DrawingListing listing = MakeDrawingListing();
  std::ostringstream out;
  int faults = 0;
  static const QRegularExpression element(
      QStringLiteral(R"(\b(Point|Segment|Circle|Ellipse|Curve|Polycurve|Polygon|Group|P|S)\((\d+)\))"));
  static const QRegularExpression function(QStringLiteral(R"(^Function\((\d+)\))"));
  static const QRegularExpression points(QStringLiteral(R"(^[A-Za-z]+\(\d+\) = \(([\d,]+)\))"));
  static const QRegularExpression order(QStringLiteral(R"(^Drawing order list\(\d+(\)|\s)(.*)#(\d+))"));
  auto typeOf = [](const QString& word) -> uint64_t {
    if (word == "Point" || word == "P") return Point;
    if (word == "Segment" || word == "S") return Segment;
    if (word == "Circle" || word == "C") return Circle;
    if (word == "Ellipse") return Ellipse;
    if (word == "Curve") return Bezier;
    if (word == "Polygon") return Polygone;
    if (word == "Polycurve") return PolyBezier;
    if (word == "Group") return Group;
    return 0;
  };
  for (size_t n = 0; n < listing.lines.size(); ++n) {
    // The drawing layer (from 1) whose block holds the line.
    const int32_t layer = listing.LayerOfLine(static_cast<int32_t>(n));
    if (layer < 1 || static_cast<size_t>(layer) >= LayerModule::Layers.size() || !LayerModule::Layers[layer]) continue;
    const TLayer& L = *LayerModule::Layers[static_cast<size_t>(layer)];
    const QString& text = listing.lines[n].text;
    auto check = [&](uint64_t type, int64_t index) {
      if (type != 0 && !detail::Live(L, type, index) && faults++ < 6)
        out << "\n  layer " << layer << ": \"" << text.toStdString() << "\"";
    };
    for (auto it = element.globalMatch(text); it.hasNext();) {
      const auto m = it.next();
      check(typeOf(m.captured(1)), m.captured(2).toLongLong());
    }
    if (const auto m = points.match(text); m.hasMatch()) {
      QStringList named = m.captured(1).split(',', Qt::SkipEmptyParts);
      // A whole ellipse's connection point (its fifth number) names none.
      if (text.startsWith("Ellipse(") && named.size() == 5 && named[0] == named[1]) named.removeLast();
      for (const QString& p : named) check(Point, p.toLongLong());
    }
    if (const auto m = function.match(text); m.hasMatch()) {
      const int64_t k = m.captured(1).toLongLong();
      if (!LayerWalks::IsLive(L.Functions, k) && faults++ < 6)
        out << "\n  layer " << layer << ": \"" << text.toStdString() << "\"";
    }
    if (const auto m = order.match(text); m.hasMatch()) {
      const QString what = m.captured(2);
      const uint64_t type = what.contains("Segment")   ? Segment
                            : what.contains("Circle")  ? Circle
                            : what.contains("Ellipse") ? Ellipse
                            : what.contains("Polygon") ? Polygone
                            : what.contains("Polycurve") ? PolyBezier
                            : what.contains("Curve")   ? Bezier
                                                       : ~uint64_t{0};
      if (type == ~uint64_t{0}) {
        if (faults++ < 6) out << "\n  layer " << layer << ": \"" << text.toStdString() << "\"";
      } else {
        check(type, m.captured(3).toLongLong());
      }
    }
  }
  if (faults == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << faults << " lines of the listing name deleted elements:" << out.str();
}

// Every drawing layer, then the listing.
inline ::testing::AssertionResult Everywhere() {
  for (size_t k = 1; k < LayerModule::Layers.size(); ++k)
    if (LayerModule::Layers[k])
      if (auto ok = InLayer(*LayerModule::Layers[k], "#" + std::to_string(k)); !ok) return ok;
  return ListingNamesLiveOnly();
}
}  // namespace LiveOnDeleted
