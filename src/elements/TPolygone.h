#pragma once
// The polygon, an ordered list of segments of a layer. Only its kind word is needed by the layer
// for now; its geometry, drawing and record come with its own module.
#include <cstdint>

class TPolygone {
public:
  uint64_t Kind = 0;
};
