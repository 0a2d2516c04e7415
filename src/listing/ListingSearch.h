#pragma once
// One step of the search in the listing: from the 1-based position `pos`,
// the next occurrence of `needle`, as typed (no pattern, case counts).
// Found: its 0-based start, and `pos` just after it. Not found (an empty
// needle never is): -1, and `pos` back to 1, so that the next step starts
// again from the beginning.
#include <QString>
#include <cstdint>

namespace ListingSearch {
int32_t FindNext(const QString& text, const QString& needle, int32_t& pos);
}  // namespace ListingSearch
