// The drawing-order list: the check that reports entries whose element does
// not carry their place, and the update that drops the entries of deleted
// elements and renumbers the rest.
#include "geometry/KindWord.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "platform/Shell.h"
#include "strings/ParlanCanvasContainer.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

using namespace CGraphModule;

namespace {
// The start of a report line for an element of type t.
QString LineStart(uint64_t t) {
  namespace P = ParlanCanvasContainer;
  switch (t) {
    case Segment: return P::StrTheSegNumber;
    case Polygone: return P::StrThePolygoneNumber;
    case Circle: return P::StrTheCircleNumber;
    case Ellipse: return P::StrTheEllipseNumber;
    case Bezier: return P::StrTheCurveNumber;
    default: return P::StrThePolycurveNumber;
  }
}
}  // namespace

bool TLayer::NamesAMissingSlot(const TDrawingOrder& entry) const {
  try {
    WithDrawable(entry.Type, entry.Index, [](const auto&) {});
    return false;
  } catch (const OutOfBoundsException&) {
    return true;
  } catch (const NilObjectException&) {
    return true;
  }
}

void TLayer::CheckDrawingOrderList() const {
  QString report;
  for (size_t p = 0; p < DrawingOrderList.size(); ++p) {
    const TDrawingOrder& entry = *DrawingOrderList[p];
    const uint64_t t = GetKind(entry.Type);
    // An entry of a damaged document may name a slot its table does not
    // have: it is reported here and dropped by the update.
    if (NamesAMissingSlot(entry)) {
      report += LineStart(t) + QString::number(entry.Index) + ParlanCanvasContainer::StrBadDrawingOrder + "\n";
      Framework::YieldToFramework();
      continue;
    }
    WithDrawable(t, entry.Index, [&](const auto& e) {
      // Segments and curves built into a polygon or path have no entry of
      // their own, and carry -1.
      const bool mayBeMember = t == Segment || t == Bezier;
      if (e.DrawingOrder != static_cast<int32_t>(p) && !IsOfKind(e.Kind, CanbeDeleted) &&
          !(mayBeMember && e.DrawingOrder == -1))
        report += LineStart(t) + QString::number(entry.Index) + ParlanCanvasContainer::StrBadDrawingOrder + "\n";
    });
    Framework::YieldToFramework();
  }
  if (!report.isEmpty()) ShellModule::Get().ShowLog(report);
}

void TLayer::UpdateDrawingOrder() {
  RenumberDrawingOrder();
  Changes.MarkStructure();
}

bool TLayer::RenumberDrawingOrder() {
  // A slot freed and taken again by a new element keeps the old element's
  // entry beside the new one, and a damaged document may name one element
  // thousands of times: an element is drawn once, at its last place (where
  // it ends up on top, and the place it is given below). Which slots of each
  // type have an entry further on is a flag per slot: a tree of pairs made a
  // node for every entry of a large drawing.
  std::vector<std::pair<uint64_t, std::vector<bool>>> later;
  // Entries of no drawable type name no slot: any number, kept apart.
  std::set<std::pair<uint64_t, int32_t>> others;
  auto firstFromTheEnd = [&](uint64_t type, int32_t index, bool drawable) {
    if (!drawable) return others.emplace(type, index).second;
    auto table = std::find_if(later.begin(), later.end(), [&](const auto& t) { return t.first == type; });
    if (table == later.end()) table = later.insert(later.end(), {type, {}});
    std::vector<bool>& seen = table->second;
    const size_t at = static_cast<size_t>(index);
    if (at >= seen.size()) seen.resize(std::max(at + 1, seen.size() * 2));
    if (seen[at]) return false;
    seen[at] = true;
    return true;
  };
  const size_t entries = DrawingOrderList.size();
  std::vector<std::unique_ptr<TDrawingOrder>> kept;
  kept.reserve(entries);
  for (size_t k = DrawingOrderList.size(); k-- > 0;) {
    std::unique_ptr<TDrawingOrder>& entry = DrawingOrderList[k];
    bool deleted = NamesAMissingSlot(*entry);
    // An element an animation hides keeps its place.
    const bool drawable = !deleted && WithDrawable(entry->Type, entry->Index, [&](const auto& e) {
      deleted = IsOfKind(e.Kind, CanbeDeleted) && !IsOfKind(e.Kind, HiddenByAnimation);
    });
    if (!deleted && firstFromTheEnd(GetKind(entry->Type), entry->Index, drawable)) kept.push_back(std::move(entry));
    Framework::YieldToFramework();
  }
  std::reverse(kept.begin(), kept.end());
  DrawingOrderList = std::move(kept);
  // Only entries are dropped, never moved: the list is as it was when none
  // was.
  bool changed = DrawingOrderList.size() != entries || OrdreDaffichage != static_cast<int32_t>(entries);
  for (size_t k = 0; k < DrawingOrderList.size(); ++k) {
    const TDrawingOrder& entry = *DrawingOrderList[k];
    WithDrawable(entry.Type, entry.Index, [&](auto& e) {
      changed = changed || e.DrawingOrder != static_cast<int32_t>(k);
      e.DrawingOrder = static_cast<int32_t>(k);
    });
    Framework::YieldToFramework();
  }
  OrdreDaffichage = static_cast<int32_t>(DrawingOrderList.size());
  return changed;
}
