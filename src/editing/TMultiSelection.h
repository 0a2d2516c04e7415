#pragma once
// The shift-click multiple selection: (kind, index) pairs of the current layer.
#include <cstdint>
#include <vector>

class TMultiSelection {
public:
  int32_t NbrMultiSelected = 0;
  std::vector<int32_t> ObjectIndex;
  std::vector<uint64_t> ObjectKind;
};
