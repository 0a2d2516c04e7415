#pragma once
// What the copies of every element kind into another layer share: the kind
// word a copy starts from, its stroke and arrow turns, and the report into
// the target layer's copy handle.
#include "model/editing/TObject.h"
#include "geometry/KindWord.h"
#include "geometry/TRectDbl.h"
#include "model/layers/TLayer.h"

#include <cstdint>

namespace ElementCopy {
// The bits that tie an element to owners of its layer: a group, a polygon or
// path (on its sides), a construction. A copy lives in another layer, where
// those owners are others or none; the owner that takes the copy in (a
// copied polygon, path or group) gives it its bits and entries again.
inline constexpr uint64_t kMemberships =
    CGraphModule::BelongToAGroup | CGraphModule::Calculated | CGraphModule::Polygone | CGraphModule::PolyBezier;

// The kind word of an element's copy: the source's, without the copy mark
// and without its memberships.
constexpr uint64_t KindOfCopy(uint64_t kind) { return kind & ~(kMemberships | CGraphModule::AlreadyCopied); }

// The copy takes the source's stroke, with heads of its own, and its arrow
// turns.
template <typename T>
void TakeStyle(T& copy, const T& source) {
  copy.StrokeRef().SetWithOwnHeads(source.StrokeRef());
  copy.AdjustRotLeft = source.AdjustRotLeft;
  copy.AdjustRotRight = source.AdjustRotRight;
}

// The copy handle at `slot` of `to` names the copy and the source's frame.
inline void Report(TLayer& to, int32_t slot, int32_t index, const TRectDbl& frame) {
  TObject& E = to.CopiedAt(slot);
  E.Index = index;
  E.Extrema.Set(frame);
}
}  // namespace ElementCopy
