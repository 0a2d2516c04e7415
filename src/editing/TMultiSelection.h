#pragma once
// The shift-click multiple selection: (kind, index) pairs of the current layer.
#include <cstdint>
#include <vector>

class TMultiSelection {
 public:
  int32_t NbrMultiSelected = 0;
  std::vector<int32_t> ObjectIndex;
  std::vector<uint64_t> ObjectKind;

  // Clears the InAMultipleSelection mark of every listed element of the
  // current layer (and of the sides or curves of a listed polygon or path),
  // then empties the selection.
  void Reset();
};
