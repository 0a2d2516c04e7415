#pragma once
// A side or curve that two figures list at once: two polygons on one
// segment, two paths on one curve (made so by an older conversion, or read
// from a file saved then). What one of the figures does to its members, a
// deletion or a conversion, must leave the other one whole: such a member
// stays, and only leaves the figure that gave it up.
#include <cstdint>

class TLayer;

namespace SharedMembers {
// Whether a live polygon (ownerType Polygone: member is a segment) or a
// live path (PolyBezier: member is a curve) other than `owner` lists
// `member`. The member's own membership list names the candidates; each is
// checked against the figure's list of members. A figure an animation hides
// for a while still counts.
bool ListedByAnother(const TLayer& L, uint64_t ownerType, int32_t owner, int32_t member);

// Takes the entries of figure (ownerType, owner) out of the membership list
// of `member`, which stays with the figures that still list it.
void Leave(TLayer& L, uint64_t ownerType, int32_t owner, int32_t member);
}  // namespace SharedMembers
