/*
 * Reaches an element of a layer from a type word and an index, and reads or changes what ties it
 * to its animation. WithElement picks the table by type and Visit checks the slot before running
 * the caller's lambda, so a missing element gives false instead of an error. The mark and the slot
 * search work on the current layer; the functions of AnimatedElements take theirs from the caller.
 */
#include "model/animation/AnimatedElements.h"

#include <memory>

#include "model/animation/TAnim.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"

using namespace CGraphModule;

namespace {
template <typename T, typename F>
bool Visit(const std::vector<std::shared_ptr<T>>& table, int32_t index, F&& f) {
  // An empty table entry counts as absent, just like an index out of range.
  if (index < 0 || static_cast<size_t>(index) >= table.size() || !table[static_cast<size_t>(index)]) return false;
  f(*table[static_cast<size_t>(index)]);
  return true;
}

// Calls f on the element of (type, index) of L, by its type bit; false when
// there is none.
template <typename F>
bool WithElement(const TLayer& L, uint64_t type, int32_t index, F&& f) {
  switch (GetKind(type)) {
    case Point: return Visit(L.Points, index, f);
    case Segment: return Visit(L.Segments, index, f);
    case Circle: return Visit(L.Circles, index, f);
    case Ellipse: return Visit(L.Ellipses, index, f);
    case Bezier: return Visit(L.Beziers, index, f);
    case Polygone: return Visit(L.Polygones, index, f);
    case PolyBezier: return Visit(L.PolyBeziers, index, f);
    case Group: return Visit(L.Groups, index, f);
    default: return false;
  }
}
}  // namespace

int32_t CGraphModule::GetAnimatedIndex(uint64_t kind, int32_t index) {
  const TLayer* L = LayerModule::CurrentLayer;
  if (!L) return -1;
  for (int32_t i = 0, last = LayerWalks::LastSlot(L->AnimatedObject, L->AnimatedObjectIndex); i <= last; ++i) {
    const TAnim& a = SlotTable::Slot(L->AnimatedObject, i);
    // The whole kind word is compared, not its type bit alone: a word with further bits set finds
    // only an animation stored with those same bits.
    if (!a.CanBeErased && a.ObjectKind == kind && a.ObjectIndex == index) return i;
  }
  return -1;
}

void CGraphModule::SetResetAnimation(bool set, uint64_t kind, int32_t index) {
  // -1 stands for no element: its type bit would read as a point.
  if (kind == ~uint64_t{0} || !LayerModule::CurrentLayer) return;
  WithElement(*LayerModule::CurrentLayer, kind, index, [set](auto& e) {
    // A free slot shares its placeholder with others: it is never marked.
    if (IsOfKind(e.Kind, CanbeDeleted)) return;
    e.Kind = set ? SetBit(e.Kind, ObjectAnimated) : ResetBit(e.Kind, ObjectAnimated);
  });
}

namespace AnimatedElements {
bool Exists(const TLayer& L, uint64_t type, int32_t index) {
  if (type == ~uint64_t{0}) return false;
  return WithElement(L, type, index, [](const auto&) {});
}

std::optional<double> ZoomOf(const TLayer& L, uint64_t type, int32_t index) {
  std::optional<double> zoom;
  WithElement(L, type, index, [&zoom](const auto& e) {
    // The lambda is compiled for every element type, so the assignment must drop out where there
    // is no Zoom_; the result then stays empty, as it does for a missing element.
    if constexpr (requires { e.Zoom_; }) zoom = e.Zoom_;
  });
  return zoom;
}

void Link(TLayer& L, uint64_t type, int32_t index, int32_t slot) {
  WithElement(L, type, index, [slot](auto& e) {
    if (!IsOfKind(e.Kind, CanbeDeleted)) e.AnimatedBy = slot;
  });
}

}  // namespace AnimatedElements
