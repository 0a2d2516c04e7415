#pragma once
// What one rubber-band drag step caught in the current layer: the type and
// slot of each element, its display name and the group it was found in, and
// the distinct groups met. It tells whether the catch may form a new group,
// may complete an existing one, or amounts to one element or one group.
// Elements are named by type bit and slot only, always in the current layer.
#include <QString>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

class TSelection {
public:
  std::vector<uint64_t> Kind;  // type bit of each entry
  std::vector<int32_t> Index;  // its slot in the table of that type
  int32_t NbrSelections = 0;
  // Per-kind counters: cleared by Init, counted by nothing.
  int32_t NbrSegments = 0;
  int32_t NbrCircles = 0;
  int32_t NbrEllipses = 0;
  int32_t NbrBeziers = 0;
  int32_t NbrPolygones = 0;
  int32_t NbrPolybeziers = 0;
  int32_t NbrBelongingToAgroup = 0;  // entries of GroupIndex
  std::vector<int32_t> GroupIndex;   // distinct groups met, first met first
  std::vector<QString> KindName;     // display name of each entry's type
  std::vector<int32_t> IsInGroupIndex;  // group of each entry, -1 for none

  // Records the element of kind word `kind` (its state bits included) in slot
  // `index`, with the group it belongs to (for a polygon or path, the groups
  // of its members: the last grouped member names the entry's group); an
  // element already recorded changes nothing.
  void Add(uint64_t kind, int32_t index);
  // Empties the record. KindName and IsInGroupIndex keep their old entries
  // until the next Add cuts them to size; readers stop at NbrSelections.
  void Init();
  // The record holds (type bit, index).
  bool DataIsNotNew(uint64_t kind, int32_t index) const;
  // At least two elements, none of them in a group.
  bool CanCreateAGroup() const;
  // Adds g to the groups met unless it is there.
  void AddGroupIndex(int32_t g);
  // The band holds grouped and ungrouped elements, and the last element (in
  // recording order) not in the group of the first grouped one belongs to
  // no group: g is then that group. Otherwise false and g = -1.
  bool CanCompleteAGroup(int32_t& g) const;
  // The band amounts to one object: the only element caught, else the only
  // group met. That object becomes the current layer's selected object (type,
  // slot and frame); otherwise false and the selected object is left alone.
  bool HasOneChoice() const;

private:
  // The group that the element of `type` in slot `index` is listed in first,
  // -1 for none.
  static int32_t FirstGroupOf(uint64_t type, int32_t index);
  // Gives entry n the group of the element, when it has one.
  void NoteGroup(size_t n, uint64_t type, int32_t index);

  // The (type bit, index) of the entries of Kind and Index up to
  // recordedUpTo_, so that a band over n elements asks DataIsNotNew in
  // log n rather than n: the lists are public, and a list that shrank is
  // taken again.
  mutable std::set<std::pair<uint64_t, int32_t>> recorded_;
  mutable size_t recordedUpTo_ = 0;
};
