// The animation table of a layer: handing out and resetting slots, putting an
// animated element back, and removing every animation of the drawing.
#include "model/animation/AnimationTable.h"

#include "model/animation/StopAnimations.h"
#include "geometry/KindWord.h"
#include "model/layers/ChangeMarks.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerRetirement.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "platform/FrameworkErrors.h"

#include <new>
#include <stdexcept>

using namespace CGraphModule;

namespace {
std::shared_ptr<TAnim> FreshAnimation() {
  auto a = std::make_shared<TAnim>();
  a->Kind = SetBit(ObjectAnimatedDef, CanbeDeleted);
  return a;
}

// Shown again and given `zoom`. Only the animations' own hiding is undone:
// an element deleted while it was shown stays deleted.
template <typename T>
void PutBack(T& e, double zoom) {
  if (IsOfKind(e.Kind, HiddenByAnimation)) e.Kind = e.Kind & ~(CanbeDeleted | HiddenByAnimation);
  e.Zoom_ = zoom;
}

void PutBackPolygone(TLayer& L, int32_t index, double zoom) {
  PutBack(SlotTable::Slot(L.Polygones, index), zoom);
  for (int32_t j = 0; j < SlotTable::Slot(L.Polygones, index).NbrSegsInPolygone; ++j) {
    PutBack(SlotTable::Slot(L.Segments, At(SlotTable::Slot(L.Polygones, index).Segments, j)), zoom);
    Framework::YieldToFramework();
  }
}

void PutBackPolyBezier(TLayer& L, int32_t index, double zoom) {
  PutBack(SlotTable::Slot(L.PolyBeziers, index), zoom);
  for (int32_t j = 0; j < SlotTable::Slot(L.PolyBeziers, index).NbrBeziersInPolygone; ++j) {
    PutBack(SlotTable::Slot(L.Beziers, At(SlotTable::Slot(L.PolyBeziers, index).Beziers, j)), zoom);
    Framework::YieldToFramework();
  }
}

void PutBackSingle(TLayer& L, uint64_t type, int32_t index, double zoom) {
  if (type == Segment) PutBack(SlotTable::Slot(L.Segments, index), zoom);
  else if (type == Circle) PutBack(SlotTable::Slot(L.Circles, index), zoom);
  else if (type == Ellipse) PutBack(SlotTable::Slot(L.Ellipses, index), zoom);
  else if (type == Bezier) PutBack(SlotTable::Slot(L.Beziers, index), zoom);
  else if (type == Polygone) PutBackPolygone(L, index, zoom);
  else if (type == PolyBezier) PutBackPolyBezier(L, index, zoom);
}

// Clears the animated mark of the element (type, index) of L.
void ClearAnimatedMark(TLayer& L, uint64_t type, int32_t index) {
  auto clear = [](auto& e) { e.Kind = e.Kind & ~ObjectAnimated; };
  ChangeMarks::MarkMoved(L, type, index);
  if (type == Point) clear(SlotTable::Slot(L.Points, index));
  else if (type == Group) clear(SlotTable::Slot(L.Groups, index));
  else L.WithDrawable(type, index, clear);
}

// Whether element (type, index) of L is there for its animations: live, or
// hidden for a while by a running animation (it shows again when the
// animation ends). A type that names no element (a trajectory of none) is
// not asked about.
template <typename T>
bool Stands(const Table<T>& table, int32_t index) {
  if (LayerWalks::IsLive(table, index)) return true;
  if (index < 0 || static_cast<size_t>(index) >= table.size() || !table[static_cast<size_t>(index)]) return false;
  return IsOfKind(table[static_cast<size_t>(index)]->Kind, HiddenByAnimation);
}

bool Stands(const TLayer& L, uint64_t type, int32_t index) {
  switch (type) {
    case Point: return Stands(L.Points, index);
    case Segment: return Stands(L.Segments, index);
    case Circle: return Stands(L.Circles, index);
    case Ellipse: return Stands(L.Ellipses, index);
    case Bezier: return Stands(L.Beziers, index);
    case Polygone: return Stands(L.Polygones, index);
    case PolyBezier: return Stands(L.PolyBeziers, index);
    case Group: return Stands(L.Groups, index);
    default: return false;
  }
}
}  // namespace

bool LayerRetirement::NamesOnlyStanding(const TLayer& L, const TAnim& a) {
  if (a.CanBeErased) return true;
  if (!Stands(L, GetKind(a.ObjectKind), a.ObjectIndex)) return false;
  return !a.HasTraj || a.TrajectoryKind == ~uint64_t{0} || Stands(L, GetKind(a.TrajectoryKind), a.TrajectoryIndex);
}

void LayerRetirement::RetireAnimationsOfDeleted(TLayer& L) {
  for (int32_t n = 0, last = LayerWalks::LastSlot(L.AnimatedObject, L.AnimatedObjectIndex); n <= last; ++n) {
    if (!L.AnimatedObject[static_cast<size_t>(n)]) continue;
    TAnim& a = *L.AnimatedObject[static_cast<size_t>(n)];
    if (NamesOnlyStanding(L, a)) continue;
    a.CanBeErased = true;
    // A run under way: what is left of the element goes back where the run
    // found it, as the stop of the run would have put it back.
    if (a.Running) {
      a.Running = false;
      try {
        L.ResetInitialZoom(n);
        if (a.DictionnaireDePoints) a.DictionnaireDePoints->RestoreDico(L);
      } catch (const FrameworkException&) {
      }
    }
    // Only its trajectory went: the element loses its mark, as when its
    // last aspect is switched off.
    if (Stands(L, GetKind(a.ObjectKind), a.ObjectIndex)) ClearAnimatedMark(L, a.ObjectKind, a.ObjectIndex);
    L.Changes.MarkStructure();
    Framework::YieldToFramework();
  }
}

int32_t TLayer::GetNewAnimatedObject() {
  for (size_t i = 0; i < AnimatedObject.size(); ++i) {
    if (SlotTable::Slot(AnimatedObject, static_cast<int64_t>(i)).CanBeErased) {
      AnimatedObjectIndex = static_cast<int32_t>(AnimatedObject.size()) - 1;
      NbrAnimatedObjects = AnimatedObjectIndex + 1;
      return static_cast<int32_t>(i);
    }
    Framework::YieldToFramework();
  }
  int32_t result = -1;
  try {
    AnimatedObject.push_back(FreshAnimation());
    result = static_cast<int32_t>(AnimatedObject.size()) - 1;
    Framework::YieldToFramework();
  } catch (const std::bad_alloc&) {
    SlotTable::ReportNoMemory();
  } catch (const std::length_error&) {
    SlotTable::ReportNoMemory();
  }
  AnimatedObjectIndex = static_cast<int32_t>(AnimatedObject.size()) - 1;
  if (result >= 0) NbrAnimatedObjects = AnimatedObjectIndex + 1;
  return result;
}

void TLayer::SetAnimatedObject(int32_t n) {
  const std::shared_ptr<TAnim> fresh = FreshAnimation();
  TAnim& a = SlotTable::Slot(AnimatedObject, n);
  a.Set(*fresh);
  // Not stepped until its caller has filled it.
  a.CanBeErased = true;
}

int32_t TLayer::AddAnimatedObject() {
  const int32_t n = GetNewAnimatedObject();
  if (n > -1) SetAnimatedObject(n);
  return n;
}

void TLayer::ResetInitialZoom(int32_t n) {
  const int32_t i = SlotTable::Slot(AnimatedObject, n).ObjectIndex;
  const uint64_t kind = SlotTable::Slot(AnimatedObject, n).ObjectKind;
  const double zoom = SlotTable::Slot(AnimatedObject, n).ZoomInitial;
  ChangeMarks::MarkMoved(*this, kind, i);
  if (kind != Group) {
    PutBackSingle(*this, kind, i, zoom);
    return;
  }
  PutBack(SlotTable::Slot(Groups, i), 1.0);
  for (int32_t k = 0; k < SlotTable::Slot(Groups, i).NbrElementsInGroup; ++k) {
    const TGroup& g = SlotTable::Slot(Groups, i);
    PutBackSingle(*this, GetKind(At(g.ElementKind, k)), At(g.ElementIndex, k), zoom);
    Framework::YieldToFramework();
  }
}

void CGraphModule::DeleteAnimations() {
  LayerModule::StopAnimatedObjects();
  LayerModule::AnimationIsLaunched = false;
  for (size_t k = 1; k < LayerModule::Layers.size(); ++k) {
    if (!LayerModule::Layers[k]) continue;
    TLayer& L = *LayerModule::Layers[k];
    for (const std::shared_ptr<TAnim>& a : L.AnimatedObject) {
      if (!a || a->CanBeErased) continue;
      // An element that no longer exists has no mark to clear.
      try {
        ClearAnimatedMark(L, a->ObjectKind, a->ObjectIndex);
      } catch (const FrameworkException&) {
      }
    }
    L.AnimatedObject.clear();
    L.AnimatedObjectIndex = -1;
    L.NbrAnimatedObjects = 0;
  }
}
