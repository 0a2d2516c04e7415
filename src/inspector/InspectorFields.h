#pragma once
// What the inspector window is asked: the element (its type constant and its
// slot in the current layer), whether it is shown as an arc, the coordinate
// system (0 Cartesian, 1 polar) and its lock; after OK the system and the
// lock as the user left them.
#include <cstdint>

struct InspectorFields {
  uint64_t type = 0;
  int32_t elementIndex = -1;
  bool arc = false;
  int32_t geometry = 1;
  bool locked = false;
};
