#pragma once
// A handle on one object of a layer: its type, its index in the table of that
// type, the layer that owns it and its extent.
#include "geometry/TRectDbl.h"

#include <cstdint>

class TLayer;

class TObject {
public:
  int32_t Index = -1;
  uint64_t Type = 0;
  TLayer* OwnedBy = nullptr;  // not owned
  TRectDbl Extrema;

  void Set(uint64_t type, int32_t index) {
    Type = type;
    Index = index;
    Extrema.Set(0, 0, 0, 0);
  }
};
