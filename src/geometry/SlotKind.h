#pragma once
// The kind word of an element that lives in a table slot. It behaves as a
// plain UInt64, and in addition counts every time the CanbeDeleted bit goes
// from clear to set, however that happens: a deletion, a record read over a
// live slot, a whole-element copy, a bit set by hand. The tables' free-slot
// search hints are valid only while that count stays the same, so a slot
// freed anywhere is found again by the next add, lowest first, without any
// caller having to remember to say so.
#include "geometry/KindWord.h"

#include <cstdint>

namespace SlotFreeing {
// Bumped whenever a kind word becomes free; see SlotTable::FreeHint.
inline uint64_t Epoch = 0;
inline void Note() { ++Epoch; }
}  // namespace SlotFreeing

namespace SlotCounting {
// Bumped whenever a kind word stored over another changes a bit that the
// layers' counts or extents read (free or live, calculated or not, a
// drawing tool or not), however that happens: the counts and the parts of
// the extent a layer keeps (TLayer::Tallied, TLayer::Extents) hold while it
// stays the same.
inline uint64_t Epoch = 0;
inline constexpr uint64_t kCountedBits =
    CGraphModule::CanbeDeleted | CGraphModule::Calculated | CGraphModule::DrawingTool | CGraphModule::UserDrawingTool;
}  // namespace SlotCounting

class SlotKind {
public:
  constexpr SlotKind() = default;
  // A new element already free (a copy of a free element) may be stored over
  // a live slot: counted as a freeing to be safe.
  SlotKind(uint64_t v) : value_(v) {  // NOLINT(google-explicit-constructor): a kind word is a number
    if (v & CGraphModule::CanbeDeleted) SlotFreeing::Note();
  }
  SlotKind(const SlotKind& other) : SlotKind(other.value_) {}

  SlotKind& operator=(uint64_t v) {
    if ((v & CGraphModule::CanbeDeleted) && !(value_ & CGraphModule::CanbeDeleted)) SlotFreeing::Note();
    if ((v ^ value_) & SlotCounting::kCountedBits) ++SlotCounting::Epoch;
    value_ = v;
    return *this;
  }
  SlotKind& operator=(const SlotKind& other) { return *this = other.value_; }
  SlotKind& operator|=(uint64_t v) { return *this = value_ | v; }
  SlotKind& operator&=(uint64_t v) { return *this = value_ & v; }
  SlotKind& operator^=(uint64_t v) { return *this = value_ ^ v; }

  constexpr operator uint64_t() const { return value_; }  // NOLINT(google-explicit-constructor)

private:
  uint64_t value_ = 0;
};
