#pragma once
// What a layer's walk keeps while it draws its drawing-order entries in
// stretches side by side (EntriesApart.cpp): a context of its own for each
// stretch of a round, its record, and where the stretch lies.
#include "platform/Graphics.h"
#include "render/DisplayRecord.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace DisplayList {
struct EntriesApart {
  struct Stretch {
    std::unique_ptr<Graphics> g;
    size_t begin = 0, end = 0;
    std::vector<Entry> entries;
    bool failed = false;
  };
  std::vector<Stretch> stretches;
};
}  // namespace DisplayList
