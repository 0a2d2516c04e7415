#pragma once
// The ties between a group and its members: building a group in a slot of a
// layer from the multiple selection, marking its members (the group bit and
// the group's entry in their membership lists, on the sides of a polygon and
// the curves of a path too) and taking those marks back when the group is
// dissolved. A member that names a slot its table does not have, or a slot
// that is free, is passed over: nothing is read or written outside a table,
// nor through the placeholder that free slots share.
#include <cstdint>
#include <set>
#include <utility>

class TLayer;

namespace CGraphModule {
// A free slot of L's group table (the table grows by five when none is
// free) holding a new group of the elements the multiple selection lists,
// in list order, marked as its members; L is marked modified. -1 (after the
// out-of-memory message) when the table cannot grow: then nothing changes.
int32_t AddGroup(TLayer& L);

// Group k of L takes the multiple selection's entries as its members (the
// list is left as it is), then FillGroupFinish; its frame is zeroed until
// the layer is next drawn.
void FillGroup(int32_t k, TLayer& L);
// Marks every member of group k of L as MarkGroup does, and clears their
// InAMultipleSelection mark.
void FillGroupFinish(int32_t k, TLayer& L);
// Every member of group g, every side of a member polygon and every curve of
// a member path gets BelongToAGroup and the entry (Group, g, its own type);
// sides and curves also get back the entry of their polygon or path. An
// entry already there is not added twice, so a second call changes nothing.
void MarkGroup(TLayer& L, int32_t g);
// Dissolves group g of L: its members and their sides and curves lose the
// group bit and the group's entry (their polygon's or path's entry stays),
// and the slot is marked free; L is marked modified. A slot that holds no
// live group changes nothing.
void CMUnGroup(TLayer& L, int32_t g);

// A live group of L lists the element (type, index); for a side or a
// curve, also when a live group lists a polygon or path it belongs to.
bool ListedByALiveGroup(const TLayer& L, uint64_t type, int32_t index);
// The same question asked of many elements: what the live groups list is
// gathered once, so that clearing a selection of n elements against groups
// of n members costs n lookups rather than n times n comparisons. Valid while
// no group changes.
class GroupListing {
public:
  explicit GroupListing(const TLayer& L);
  bool Listed(const TLayer& L, uint64_t type, int32_t index) const;

private:
  std::set<std::pair<uint64_t, int32_t>> listed_;
};
}  // namespace CGraphModule
