/*
 * Searches plain text onwards from a position: "ab" in "abab" from 1 gives 0 and moves pos to 3.
 */
#include "listing/ListingSearch.h"

int32_t ListingSearch::FindNext(const QString& text, const QString& needle, int32_t& pos) {
  const qsizetype from = pos < 1 ? 0 : pos - 1;
  const qsizetype found = needle.isEmpty() || from > text.size() ? -1 : text.indexOf(needle, from);
  if (found < 0) {
    pos = 1;
    return -1;
  }
  pos = static_cast<int32_t>(found + needle.size()) + 1;
  return static_cast<int32_t>(found);
}
