/*
 * One atomic flag, set by Note and swapped out by Take, so refusals between two takes merge into
 * one.
 */
#include "platform/MemoryShortage.h"

#include <atomic>

namespace {
std::atomic<bool>& Noted() {
  static std::atomic<bool> noted{false};
  return noted;
}
}  // namespace

void MemoryShortage::Note() { Noted().store(true, std::memory_order_relaxed); }

bool MemoryShortage::Take() { return Noted().exchange(false, std::memory_order_relaxed); }
