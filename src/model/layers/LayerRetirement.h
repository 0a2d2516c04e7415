#pragma once
// What goes with a deleted element beside what stands on it: the whole
// construction that made it, and the animations that name it.
#include <cstdint>

class TAnim;
class TLayer;

namespace LayerRetirement {
// Retires the live construction in `slot` of L with its results and what
// stands on them, as the loss of an argument retires it (a result that is
// also an argument stays, freed); nothing for a slot that is not a live
// construction (layers/TLayer_Functions.cpp).
void RetireFunction(TLayer& L, int32_t slot);

// Every live animation of L whose element, or whose trajectory when it
// follows one, no longer stands goes: its slot is freed (it would
// otherwise take over the next element given that slot), a run under way
// puts back what is left of its element, and an element still there loses
// its animated mark. An element an animation hides meanwhile stands
// (animation/AnimationTable.cpp).
void RetireAnimationsOfDeleted(TLayer& L);
// Whether animation `a` of L names only elements that stand (a free slot
// always does).
bool NamesOnlyStanding(const TLayer& L, const TAnim& a);
}  // namespace LayerRetirement
