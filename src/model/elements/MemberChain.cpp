/*
 * Walks the members once, carrying the point where the chain last came out, to settle each one's
 * direction.
 */
#include "model/elements/MemberChain.h"

std::vector<bool> MemberChain::Reversals(const Ends& ends) {
  const size_t n = ends.size();
  std::vector<bool> reversed(n, false);
  auto touches = [&](size_t k, int32_t p) { return ends[k].first == p || ends[k].second == p; };
  bool linked = false;
  int32_t at = -1;  // where the chain left the member before
  for (size_t k = 0; k < n; ++k) {
    const auto [org, ext] = ends[k];
    if (linked && org == at) reversed[k] = false;
    else if (linked && ext == at) reversed[k] = true;
    else if (n > 1) {
      // Members (1, 2) and (1, 3): the second touches only Org 1, so the first is reversed.
      const size_t next = k + 1 < n ? k + 1 : 0;
      reversed[k] = !touches(next, ext) && touches(next, org);
    }
    at = reversed[k] ? org : ext;
    linked = true;
  }
  return reversed;
}
