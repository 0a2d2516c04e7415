#pragma once
// Element kind queries on the current layer, and the names of element types
// for titles, information texts and the listing.
#include <QString>
#include <cstdint>

namespace CGraphModule {
// The kind word of element `index` of the current layer's table for `kind`,
// which must be exactly one of Segment, Circle, Ellipse, Bezier, Polygone or
// PolyBezier; any other value gives 0.
uint64_t GetElementKind(uint64_t kind, int32_t index);
// The element of the table chosen by GetKind(kind) has every bit of wanted.
bool IsObjectOfKind(uint64_t kind, int32_t index, uint64_t wanted);
// The name of the element type: the first type bit found decides.
QString GetElementName(uint64_t kind);
// The type name the listing gives a group member: the last type bit found
// decides; groups have none.
QString GetElementInfo(uint64_t kind);
}  // namespace CGraphModule
