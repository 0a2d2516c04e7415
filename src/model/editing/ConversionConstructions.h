#pragma once
// What the shape conversions do to the constructions built on the sides or
// curves they replace. The vertices stay the same points, so whatever is
// built on them keeps following by itself. A construction that takes a
// replaced side or curve either moves over to the element that takes its
// place, when it means the same on it (a division: the new element joins
// the same two points), or it goes, with its results and whatever stands
// on them, as a deletion takes them (TLayer::MarkFunctionsWithLostArguments):
// nothing is left frozen where the old element last put it.
#include <cstdint>
#include <vector>

class TLayer;

namespace ConversionConstructions {
// The constructions that take element from[i] of type fromType and can take
// to[i] of type toType in its place now take it: a division, when to[i]
// runs between the same two points the same way. Called while both are
// still live; the two lists run side by side.
void CarryOver(TLayer& L, uint64_t fromType, const std::vector<int32_t>& from, uint64_t toType,
               const std::vector<int32_t>& to);
}  // namespace ConversionConstructions
