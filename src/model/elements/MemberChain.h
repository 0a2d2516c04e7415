#pragma once
// The members of a polygon or a path as a chain of vertices. A member keeps
// the direction it was drawn or swapped in (its label and arrow heads follow
// it), so its Org is not always where the previous member ended: whatever
// walks the figure around (its fill, its conversions, its stiffness) takes
// each member in the direction that continues the chain, from the end it
// shares with the member before it.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace MemberChain {
// The two end points (Org, Ext) of each member, in list order.
using Ends = std::vector<std::pair<int32_t, int32_t>>;

// For each member, whether the chain runs through it from its Ext to its
// Org. Member k continues from where member k - 1 left the chain; where
// it does not touch it (the first member, or a gap an opening cut), it is
// taken so that it leads into member k + 1 (the first member for the last
// one), and forwards when it touches neither.
std::vector<bool> Reversals(const Ends& ends);

// The end of member k that the chain enters it by, and the one it leaves
// it by.
inline int32_t EntryOf(const Ends& ends, const std::vector<bool>& reversed, size_t k) {
  return reversed[k] ? ends[k].second : ends[k].first;
}
inline int32_t ExitOf(const Ends& ends, const std::vector<bool>& reversed, size_t k) {
  return reversed[k] ? ends[k].first : ends[k].second;
}
}  // namespace MemberChain
