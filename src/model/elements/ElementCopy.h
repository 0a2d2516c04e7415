#pragma once
// What the copies of every element kind into another layer share: the kind
// word a copy starts from, its stroke and arrow turns, and the report into
// the target layer's copy handle.
#include "model/editing/TObject.h"
#include "geometry/KindWord.h"
#include "geometry/TRectDbl.h"
#include "model/layers/TLayer.h"

#include <cstdint>
#include <optional>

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

// What every copy of a single element does, whichever copy of the object
// asks for it. A source already copied in this walk is left alone: nullopt.
// Otherwise its points are copied once per walk (moved by `offset`, user
// units), the source is marked AlreadyCopied, and the copy is added to `to`
// with KindOfCopy of the source's kind and takes its style (TakeStyle); a
// circle, ellipse or curve also takes its chord count, a segment with the
// Texte bit and a label its label (which takes the heads off its stroke).
// The copy's index in `to`, negative when its table has no room.
std::optional<int32_t> SegmentItself(TLayer& from, TLayer& to, int32_t index, const TPtDbl& offset);
std::optional<int32_t> CircleItself(TLayer& from, TLayer& to, int32_t index, const TPtDbl& offset);
std::optional<int32_t> EllipseItself(TLayer& from, TLayer& to, int32_t index, const TPtDbl& offset);
std::optional<int32_t> BezierItself(TLayer& from, TLayer& to, int32_t index, const TPtDbl& offset);

// How a polygon or a path is copied. The clipboard's copy (the defaults)
// draws the copied members through their new compound only, copies the
// sides' pictures, gives each copied curve its source's frame and the path
// its stiffness; the handle's inline copy does none of these.
struct CompoundWay {
  // The target's building flag is raised while the members are added, so
  // that a member added to the current layer gets no drawing-order entry of
  // its own; without it, only the current layer's own flag keeps them out.
  bool drawnThroughCompound = true;
  bool sidePictures = true;
  bool curveFrames = true;
  bool stiffness = true;
};

// Copies polygon (path) `index` of `from` into a new polygon (path) of
// `to`, made whatever was copied before, whose index goes at once into the
// handle at `slot` of `to`. Each member not yet copied in this walk is
// copied as a single element is (its points once per walk, the member
// marked), keeps its compound's bit and belongs to the new compound only;
// a member copied before is left out. A side with a label gets its stroke
// back after the label; a path's joint ties are made again between the
// copied points. `frame` receives the union of the copied members' source
// frames (four zeros when none was). The new compound's index.
int32_t Polygon(TLayer& from, TLayer& to, int32_t slot, int32_t index, const TPtDbl& offset, const CompoundWay& way,
                TRectDbl& frame);
int32_t Path(TLayer& from, TLayer& to, int32_t slot, int32_t index, const TPtDbl& offset, const CompoundWay& way,
             TRectDbl& frame);
}  // namespace ElementCopy
