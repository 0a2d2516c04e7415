#pragma once
// The animation of a layer. Only its kind word is needed by the layer
// for now; its geometry, drawing and record come with its own module.
#include <cstdint>

class TAnim {
public:
  uint64_t Kind = 0;
  bool CanBeErased = false;  // the slot is free
};
