// The handle's inline copy: the object and its points copied into another
// layer with the steps of the element copies (ElementCopy.h), less what
// the clipboard's copy adds to them.
#include "model/editing/TObject.h"

#include "model/elements/ElementCopy.h"
#include "model/elements/TSegment.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"

#include <optional>

namespace {
namespace G = CGraphModule;

// The way of the inline copy: the members added as the current layer's own
// building flag says, no side's picture, no curve's frame, no stiffness.
constexpr ElementCopy::CompoundWay kInline{false, false, false, false};
}  // namespace

TObject& TObject::XPasteTo(TLayer& to, int32_t slot, bool atMouse) {
  if (!OwnedBy) throw NilObjectException("object handle without its layer");
  TLayer& from = *OwnedBy;
  TObject& E = to.CopiedAt(slot);
  // Read before the entry is written: this handle may be the entry itself.
  const uint64_t type = Type;
  const int32_t index = Index;
  const TPtDbl offset = CopyOffset(Extrema, atMouse);
  E.Type = type;
  E.Index = -1;
  // A single element already copied in this walk leaves the entry at -1.
  auto report = [&E](const std::optional<int32_t>& n) {
    if (n) E.Index = *n;
  };
  TRectDbl unused;
  if (type == G::Point) {
    E.Index = from.CopyPointToLayer(to, index, offset);
  } else if (type == G::Segment) {
    const std::optional<int32_t> k = ElementCopy::SegmentItself(from, to, index, offset);
    if (k && *k >= 0) to.SegmentAt(*k).CopyFilePictureFrom(from.SegmentAt(index));
    report(k);
  } else if (type == G::Polygone) {
    E.Index = ElementCopy::Polygon(from, to, slot, index, offset, kInline, unused);
  } else if (type == G::Circle) {
    report(ElementCopy::CircleItself(from, to, index, offset));
  } else if (type == G::Ellipse) {
    report(ElementCopy::EllipseItself(from, to, index, offset));
  } else if (type == G::Bezier) {
    report(ElementCopy::BezierItself(from, to, index, offset));
  } else if (type == G::PolyBezier) {
    E.Index = ElementCopy::Path(from, to, slot, index, offset, kInline, unused);
  }
  return E;
}
