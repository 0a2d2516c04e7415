#pragma once
// The elements that animations animate, as the animation commands see
// them: the animated mark of an element's kind word, the link from an
// element to its animation slot, and the zoom an animation starts from.
#include <cstdint>
#include <optional>

class TLayer;

namespace CGraphModule {
// Puts the animated mark on element (kind, index) of the current layer, or
// takes it off. Only the type bit of `kind` is used (a curve of a path is a
// curve); a word without any element type, or an index outside the table,
// changes nothing. Nothing else of the element changes.
void SetResetAnimation(bool set, uint64_t kind, int32_t index);
// The slot of the animation of element `index` of type `kind` in the current
// layer's animation table, or -1 when no live animation moves it.
int32_t GetAnimatedIndex(uint64_t kind, int32_t index);
}  // namespace CGraphModule

namespace AnimatedElements {
// The element of (type, index) of `L` exists (live or not).
bool Exists(const TLayer& L, uint64_t type, int32_t index);
// The element's own size factor, which a new animation starts from; none
// for a point, which has no size.
std::optional<double> ZoomOf(const TLayer& L, uint64_t type, int32_t index);
// Links the element to animation slot `slot` (its AnimatedBy).
void Link(TLayer& L, uint64_t type, int32_t index, int32_t slot);
}  // namespace AnimatedElements
