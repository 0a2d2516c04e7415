#pragma once
// The segment element between two points of the layer.
#include <cstdint>

class TSegment {
public:
  uint64_t Kind = 0;
  int32_t Org = 0;
  int32_t Ext = 0;
};
