#pragma once
// The multiple selection: the elements collected, one press at a time, for a
// new group, as (type bit, slot) pairs of the current layer. A listed
// element carries InAMultipleSelection and BelongToAGroup (a listed polygon's
// sides and a listed path's curves too), so that it is drawn as collected
// and is not collected twice.
#include <cstdint>
#include <memory>
#include <vector>

class TMultiSelection {
 public:
  int32_t NbrMultiSelected = 0;
  std::vector<int32_t> ObjectIndex;
  std::vector<uint64_t> ObjectKind;

  // Appends (kind, index), marks the element (MarkObject) and clicks.
  void Add(uint64_t kind, int32_t index);
  // Sets InAMultipleSelection and BelongToAGroup on the element (kind,
  // index) of the current layer and on its sides or curves; a kind other
  // than a segment, circle, ellipse, curve, polygon or path, or a slot that
  // holds no live element, marks nothing.
  void MarkObject(uint64_t kind, int32_t index) const;
  // Clears the InAMultipleSelection mark of every listed element of the
  // current layer (and of the sides or curves of a listed polygon or path),
  // and the BelongToAGroup mark too where no live group lists the element:
  // a selection given up leaves nothing looking grouped. Then empties the
  // selection.
  void Reset();
};

namespace CGraphModule {
// The one multiple selection; a new document and every undo start it anew.
inline std::unique_ptr<TMultiSelection> AMultiSelection = std::make_unique<TMultiSelection>();
}  // namespace CGraphModule
