#pragma once
// The cells of the hover index (hover/HoverIndex.h) and how an element is
// listed in them, shared by the files that place elements, look them up and
// check the index.
#include "hover/HoverIndex.h"
#include "geometry/KindWord.h"
#include "geometry/TPt.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"

#include <cstddef>
#include <cstdint>

namespace CGraphModule::HoverIndexCells {
// Cells of 32 pixels: the reach of a point (a squared distance below 1000)
// spans three of them, that of a line (below 250) two.
constexpr int64_t kCell = 32;
constexpr uint64_t kNoCell = ~uint64_t{0};
// An element listed in more cells than this, or whose ring spans more, is
// measured at every move instead: a line across far more than the paper.
constexpr size_t kMostCells = size_t{1} << 14;
// Pixels beyond any screen: such a place is measured at every move.
constexpr double kFarPixels = 1e8;
// A cell lists an element as (table << 30) | slot; a slot beyond that is
// measured at every move.
constexpr int32_t kMostSlots = int32_t{1} << 30;
inline uint32_t Packed(HoverIndex::Table t, int32_t slot) { return (uint32_t{t} << 30) | static_cast<uint32_t>(slot); }
inline HoverIndex::Entry Unpacked(uint32_t packed) { return (HoverIndex::Entry{packed >> 30} << 32) | (packed & (kMostSlots - 1)); }

inline int64_t CellOf(int64_t v) { return v >= 0 ? v / kCell : -((-v + kCell - 1) / kCell); }
inline uint64_t Key(int64_t cx, int64_t cy) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy);
}
inline uint64_t CellOfPixel(const TPt& p) { return Key(CellOf(p.x), CellOf(p.y)); }

template <typename T>
const T* LiveSlot(const Table<T>& table, int32_t highest, int32_t slot) {
  if (slot < 0 || slot > LayerWalks::LastSlot(table, highest)) return nullptr;
  const T* e = table[static_cast<size_t>(slot)].get();
  return e && !IsOfKind(e->Kind, CanbeDeleted) ? e : nullptr;
}
}  // namespace CGraphModule::HoverIndexCells
