#pragma once
// Which drawing-order entries of a layer are drawn from which slots: from a
// point, from an element (the entry's own, or a side of a polygon, a curve
// of a path); and which arcs place which points (their connection points).
// Built from the drawing order when the layer's shape changed, not at every
// redraw: a move of one point then finds the few entries to look at again
// without walking the others. Of the drawing alone, not of the view: a
// redraw of everything (a zoom) keeps it while it holds.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class TDrawingOrder;
class TLayer;

namespace DisplayList {
class DrawnFrom {
public:
  // False (and not valid) when an entry is missing.
  bool Build(const TLayer& L);
  void Forget() { valid_ = false; }
  // Makes room for entries that came back into the drawing order at
  // `places` (ChangeJournal::EntriesBack), when it was built for the layer
  // as it stood before them (its shape then `shapeBefore`, its tables of
  // the same sizes): the other entries keep their slots. False, and
  // unchanged, otherwise.
  bool MakeRoom(const TLayer& L, const std::vector<size_t>& places, uint64_t shapeBefore);
  // Follows members that came back into figures (ChangeJournal::MembersBack)
  // when it was built for the layer as it stood before them (its shape then
  // `shapeBefore`, its entries and tables of the same sizes): the entries
  // drawn from an element the journal marks, the figures among them, are
  // read again, every other keeps its slots. False, and unchanged,
  // otherwise.
  bool FollowMembersBack(const TLayer& L, uint64_t shapeBefore);
  // Lets go the entries that went out of the drawing order at `places` of
  // the order as it stood (ChangeJournal::EntriesOut), when it was built
  // for the layer as it stood before (its shape then `shapeBefore`, its
  // tables of the same sizes): every other entry keeps its slots, but those
  // drawn from an element the journal marks (the figures a deleted member
  // leaves) are read again, and their places in the order as it now stands
  // are added to `reread`. False, and unchanged, otherwise.
  bool TakeOut(const TLayer& L, const std::vector<size_t>& places, uint64_t shapeBefore, std::vector<size_t>& reread);
  bool Valid(const TLayer& L) const;
  // Whether it still holds after what the layer's journal lists since it
  // was last looked at: the layer's shape the same, and every entry drawn
  // from an element marked still drawn from the same slots (each entry
  // read once). Forgotten when it does not.
  bool HoldsThrough(const TLayer& L);

  // Calls f on the place in the drawing order of every entry drawn from
  // point `slot` (or from the element of type `type` at `slot`).
  template <typename F>
  void UsersOfPoint(int32_t slot, F&& f) const {
    Users(Id(0, slot), f);
  }
  template <typename F>
  void UsersOf(uint64_t type, int32_t slot, F&& f) const {
    Users(Id(TableOf(type), slot), f);
  }
  // Calls f on the place of every arc whose connection point is `slot`:
  // evaluating it puts the point back at the arc's end.
  template <typename F>
  void PlacersOf(int32_t slot, F&& f) const {
    if (!valid_) return;
    auto at = std::lower_bound(placers_.begin(), placers_.end(), std::pair<int32_t, uint32_t>{slot, 0});
    for (; at != placers_.end() && at->first == slot; ++at) f(static_cast<size_t>(at->second));
  }
  // Whether the entry at `place` is still drawn from the slots it was built
  // with, and places the same point.
  bool SameParts(const TLayer& L, size_t place) const;

  // The connection point of the live arc (of a circle or an ellipse) that
  // `entry` draws, which evaluating the arc places; -1 for none.
  static int32_t ConnectionOf(const TLayer& L, const TDrawingOrder& entry);

private:
  static constexpr size_t kNone = ~size_t{0};
  static int TableOf(uint64_t type);  // -1 for a type without entries
  size_t Id(int table, int32_t slot) const;
  template <typename F>
  void Users(size_t id, F& f) const {
    if (id == kNone) return;
    for (uint32_t k = userStart_[id]; k < userStart_[id + 1]; ++k) f(static_cast<size_t>(users_[k]));
  }
  // The slots of entry `place` as ids: its own first, then its parts.
  void PartsOf(const TLayer& L, size_t place, std::vector<uint32_t>& out) const;
  // The arcs' places and the users of each slot, from the parts.
  void Invert();
  // The sizes of the layer's tables of elements, in the order of the ids.
  static std::array<size_t, 7> TableSizes(const TLayer& L);
  // Whether the layer's tables kept the sizes the ids were given for.
  bool SameTables(const TLayer& L) const;
  // The places of the entries drawn from an element the layer's journal
  // marks, in order, each once.
  std::vector<size_t> UsersOfMarked(const TLayer& L) const;
  // Takes the parts worked out anew as the layer's, one entry a connection.
  void Adopt(const TLayer& L, std::vector<uint32_t> start, std::vector<uint32_t> parts,
             std::vector<int32_t> connections);

  bool valid_ = false;
  uint64_t serial_ = 0;
  uint64_t shapeChanges_ = 0;  // the layer's, when it was built
  size_t entries_ = 0;
  size_t base_[8] = {};  // where each table's ids start; base_[7]: all ids
  std::vector<uint32_t> userStart_, users_;
  std::vector<uint32_t> partStart_, parts_;
  std::vector<int32_t> connections_;  // by place, -1 for none
  std::vector<std::pair<int32_t, uint32_t>> placers_;  // (connection point, place), in order
};
}  // namespace DisplayList
