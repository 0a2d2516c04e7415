#pragma once
// The rules by which a waiting construction takes or refuses the element
// under the mouse, one per family of tokens. Each answers true while the
// construction still waits and false once it no longer does; a refused
// candidate changes nothing and makes no sound. The type of the candidate is
// compared as a whole word with the type a rule takes, so that a polygon,
// a path, a group or no element never passes for a member; only the
// animation goes by the type bit.
#include <cstdint>

class TFunction;
class TLayer;

namespace PickingRules {
struct Candidate {
  uint64_t type = ~uint64_t{0};  // every bit set: no element within reach
  int32_t index = -1;
};

// Alignment (token 0): argument 1, then argument 2, by the layer's
// FunctionArgumentsDefined; each a point other than those already taken.
// The alignment and the union are refused, with a message, when their last
// argument would make a point depend on itself: the construction is given
// up as a cancel would, and nothing changes.
bool Alignment(TLayer& L, TFunction& f, const Candidate& c);
// Union of two points (token 1): a point other than argument 0.
bool Union(TLayer& L, TFunction& f, const Candidate& c);
// Intersections (2..17): the second curve, put in the order segment,
// circle, ellipse, curve; the element itself again is refused.
bool Intersection(TFunction& f, const Candidate& c);
// Perpendicular, parallel, perpendicular segment, tangents (18, 19, 22..25):
// the segment, circle, ellipse or curve of argument 1.
bool SecondElement(TFunction& f, const Candidate& c);
// N-sectors (20): the second segment, then the number of parts. Both
// stages with a dialog answer false after OK and after Cancel alike, which
// abandons the construction: the layer is then the one the undo snapshot
// brought back, and neither L nor f may be used any more.
bool NSectors(TLayer& L, TFunction& f, const Candidate& c);
// Division (21): the number of parts, without a press.
bool Divide(TLayer& L, TFunction& f);
// Animation (26): the trajectory, or none.
bool Trajectory(const TLayer& L, TFunction& f, const Candidate& c);
}  // namespace PickingRules
