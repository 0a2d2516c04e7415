// Sorting a long list of slots that names most of them many times.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace DisplayList {
// Sorts `list` and leaves each slot once. The marks of a path name each of
// its points for every curve drawn from it: the slots below `bound` are
// made unique first, in one walk, and only what is left is sorted.
template <typename T>
void SortUniqueSlots(std::vector<T>& list, size_t bound) {
  if (list.size() > 256) {
    std::vector<bool> named(bound, false);
    size_t kept = 0;
    for (const T v : list) {
      bool below = static_cast<size_t>(v) < bound;
      if constexpr (std::is_signed_v<T>) below = below && v >= 0;
      if (below) {
        if (named[static_cast<size_t>(v)]) continue;
        named[static_cast<size_t>(v)] = true;
      }
      list[kept++] = v;
    }
    list.resize(kept);
  }
  std::sort(list.begin(), list.end());
  list.erase(std::unique(list.begin(), list.end()), list.end());
}
}  // namespace DisplayList
