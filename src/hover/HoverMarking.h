#pragma once
// The second half of the hover search: what it found becomes visible state.
#include <cstdint>

namespace CGraphModule {
// With `found`, marks the element of type `kind` (a type constant: a point,
// segment, polygon, circle, ellipse, curve, path or group) in slot `index`
// of the current layer as Selected (a polygon: its sides; a path: itself and
// its curves; a group: itself and its members), makes it the layer's
// selected object with its frame, describes it, and makes a segment, circle,
// ellipse or curve the carrier of the partner point (a polygon or path
// switches the partner point off). Without `found`, the selected object
// designates nothing, the description and the padlock go and the partner
// point is off. Only sets marks: the caller has cleared them first.
void MarkSelectedAndShowData(uint64_t kind, int32_t index, bool found);
// Takes off the marks MarkSelectedAndShowData put on the element of type
// `kind` in slot `index` of the current layer (its members' too), and notes
// them changed; a slot not there is left alone.
void UnmarkElement(uint64_t kind, int32_t index);
// Describes the current layer's selected object again as it stands now (a
// point the arrow keys or a drag moved shows its new place at once), its
// marks left as they are; nothing when it names nothing live.
void DescribeSelectedAgain();
}  // namespace CGraphModule
