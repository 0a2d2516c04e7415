#pragma once
// The slot rules shared by every table of a layer: a slot once given out is
// never removed; adding takes the lowest free slot, or grows the table by five
// slots that share one placeholder (whose kind word reads as free) and takes
// the first of them. A stored element is always a new object, so the
// placeholder is never written through.
#include "geometry/KindWord.h"
#include "geometry/SlotKind.h"
#include "platform/FrameworkErrors.h"
#include "platform/Framework.h"

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace SlotTable {
inline constexpr int kGrowth = 5;

// Tells the user that the table could not grow.
void ReportNoMemory();

// Where the free-slot search starts. The layer reader, which fills a fresh
// table slot after slot, knows that every slot below the one it creates is
// live, and sets the start there so that reading stays linear.
inline thread_local size_t ScanFrom = 0;

// Freeing a slot anywhere voids every table's FreeHint. Element kind words
// (SlotKind) report it themselves when they turn free; MarkFreed is for the
// rare code that frees slots some other way.
inline void MarkFreed() { SlotFreeing::Note(); }

// What one table remembers of its last search: no slot below `from` was free
// then. Valid while no slot has been freed since, so that adding element
// after element does not search the whole table each time.
struct FreeHint {
  size_t from = 0;
  uint64_t epoch = ~uint64_t{0};
};

class ScanHint {
public:
  explicit ScanHint(size_t from) : previous_(ScanFrom) { ScanFrom = from; }
  ~ScanHint() { ScanFrom = previous_; }
  ScanHint(const ScanHint&) = delete;
  ScanHint& operator=(const ScanHint&) = delete;

private:
  size_t previous_;
};

// The slot the next element is to take, or -1 (after telling the user) when
// the table cannot grow. `highest` is set to the table's upper bound.
template <typename T, typename IsFree, typename MakePlaceholder>
int32_t GetNewSlot(std::vector<std::shared_ptr<T>>& table, int32_t& highest, FreeHint& hint, IsFree isFree,
                   MakePlaceholder makePlaceholder) {
  int32_t result = -1;
  size_t start = ScanFrom;
  if (hint.epoch == SlotFreeing::Epoch && hint.from > start) start = hint.from;
  for (size_t k = start; k < table.size(); ++k) {
    // An element that an animation hides carries the free mark, but its
    // slot stays its own until the animations stop.
    if (isFree(*table[k]) && !CGraphModule::IsOfKind(table[k]->Kind, CGraphModule::HiddenByAnimation)) {
      result = static_cast<int32_t>(k);
      break;
    }
    Framework::YieldToFramework();
  }
  if (result < 0) {
    try {
      // The placeholder's kind word turns free as it is made; it goes into
      // new slots above every other table's hint, so that is no freeing.
      const uint64_t epoch = SlotFreeing::Epoch;
      const std::shared_ptr<T> placeholder = makePlaceholder();
      SlotFreeing::Epoch = epoch;
      const size_t first = table.size();
      table.resize(first + kGrowth);
      for (size_t k = first; k < table.size(); ++k) {
        table[k] = placeholder;
        Framework::YieldToFramework();
      }
      result = static_cast<int32_t>(first);
    } catch (const std::bad_alloc&) {
      ReportNoMemory();
      result = -1;
    } catch (const std::length_error&) {
      ReportNoMemory();
      result = -1;
    }
  }
  highest = static_cast<int32_t>(table.size()) - 1;
  // Every slot below the result is live; the result itself is free until
  // the caller stores its element there.
  if (result >= 0) hint = FreeHint{static_cast<size_t>(result), SlotFreeing::Epoch};
  return result;
}

// Checked access to a slot: the out-of-bounds error outside the table.
template <typename T>
T& Slot(const std::vector<std::shared_ptr<T>>& table, int64_t i) {
  const std::shared_ptr<T>& p = At(const_cast<std::vector<std::shared_ptr<T>>&>(table), i);
  if (!p) throw NilObjectException("empty table slot");
  return *p;
}

// The first slot from `from` up to `highest` whose element is free (wantFree)
// or live (!wantFree), -1 when there is none.
template <typename T>
int32_t FirstSlot(const std::vector<std::shared_ptr<T>>& table, int32_t highest, int32_t from, bool wantFree) {
  for (int32_t i = from; i <= highest; ++i) {
    // A start below 0 is the caller's error: the out-of-bounds error.
    const bool free = CGraphModule::IsOfKind(Slot(table, i).Kind, CGraphModule::CanbeDeleted);
    if (free == wantFree) return i;
    Framework::YieldToFramework();
  }
  return -1;
}
}  // namespace SlotTable
