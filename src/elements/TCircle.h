#pragma once
// The circle or circular arc of a layer. Only its kind word is needed by the layer
// for now; its geometry, drawing and record come with its own module.
#include <cstdint>

class TCircle {
public:
  uint64_t Kind = 0;
};
