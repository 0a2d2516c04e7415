#pragma once
// The cells of the hover index (hover/HoverIndex.h) and how an element is
// listed in them, shared by the files that place elements, look them up and
// check the index.
#include "hover/HoverIndex.h"
#include "geometry/KindWord.h"
#include "geometry/TPt.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/TLayer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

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
// A cell lists an element in four bytes: (table << 30) | (slot << 8) | part,
// the part being the quarters of the cell that its pieces there lie in (see
// PartOf); a slot beyond kMostSlots is measured at every move.
constexpr int32_t kMostSlots = int32_t{1} << 22;
inline uint32_t Packed(HoverIndex::Table t, int32_t slot, uint8_t part) {
  return (uint32_t{t} << 30) | (static_cast<uint32_t>(slot) << 8) | part;
}
// The element a listing names, its part left out.
inline uint32_t Named(uint32_t packed) { return packed >> 8; }
inline HoverIndex::Entry Unpacked(uint32_t packed) {
  return (HoverIndex::Entry{packed >> 30} << 32) | ((packed >> 8) & (kMostSlots - 1));
}
inline uint8_t PartOfListing(uint32_t packed) { return static_cast<uint8_t>(packed & 0xFF); }

inline int64_t CellOf(int64_t v) { return v >= 0 ? v / kCell : -((-v + kCell - 1) / kCell); }
inline uint64_t Key(int64_t cx, int64_t cy) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy);
}
inline uint64_t CellOfPixel(const TPt& p) { return Key(CellOf(p.x), CellOf(p.y)); }

// std::floor and std::ceil of a finite value below 2^62 in magnitude (every
// pixel here lies far within), worked out in place: the library's own are
// calls, made some ten times for each piece of every chord of a build.
inline double FloorOf(double v) {
  const double t = static_cast<double>(static_cast<int64_t>(v));
  return t > v ? t - 1.0 : t;
}
inline double CeilOf(double v) {
  const double t = static_cast<double>(static_cast<int64_t>(v));
  return t < v ? t + 1.0 : t;
}

// The part of cell (cx, cy) that the box [x0, x1] x [y0, y1] (pixels) lies
// in, by quarters of the cell along each axis (two bits each: first and
// last quarter across, then down). Taken outward, the part holds every
// point of the box within the cell grown by a pixel (PartBox).
inline uint8_t PartOf(int64_t cx, int64_t cy, double x0, double x1, double y0, double y1) {
  constexpr double kQuarter = double(kCell) / 4.0;
  auto first = [](double lo, double at) {
    return static_cast<uint8_t>(std::clamp(FloorOf((lo - at + 1.0) / kQuarter), 0.0, 3.0));
  };
  auto last = [](double hi, double at) {
    return static_cast<uint8_t>(std::clamp(CeilOf((hi - at - 1.0) / kQuarter) - 1.0, 0.0, 3.0));
  };
  const double l = double(cx * kCell), t = double(cy * kCell);
  return static_cast<uint8_t>(first(x0, l) | (last(x1, l) << 2) | (first(y0, t) << 4) | (last(y1, t) << 6));
}
// The part that holds two parts of one cell.
inline uint8_t Joined(uint8_t a, uint8_t b) {
  auto field = [](uint8_t p, int k) { return (p >> (2 * k)) & 3; };
  return static_cast<uint8_t>(std::min(field(a, 0), field(b, 0)) | (std::max(field(a, 1), field(b, 1)) << 2) |
                              (std::min(field(a, 2), field(b, 2)) << 4) | (std::max(field(a, 3), field(b, 3)) << 6));
}
// The squared distance from `mouse` to the box of `part` of cell (cx, cy):
// its quarters grown by a pixel, every point of the element listed there
// that lies in the cell grown by a pixel lies in it.
inline double PartDistance2(int64_t cx, int64_t cy, uint8_t part, const TPt& mouse) {
  constexpr int64_t kQuarter = kCell / 4;
  const int64_t l = cx * kCell, t = cy * kCell;
  const double left = double(l + kQuarter * (part & 3) - 1), right = double(l + kQuarter * (((part >> 2) & 3) + 1) + 1);
  const double top = double(t + kQuarter * ((part >> 4) & 3) - 1),
               bottom = double(t + kQuarter * (((part >> 6) & 3) + 1) + 1);
  const double mx = mouse.x, my = mouse.y;
  const double dx = std::max({left - mx, 0.0, mx - right}), dy = std::max({top - my, 0.0, my - bottom});
  return dx * dx + dy * dy;
}

using Listing = HoverIndex::Listing;

// The largest turn of a side, seen from the centre, for parameters `t` of
// a curve whose direction runs at most a full turn from 0 to 1.
inline double TurnBound(const std::vector<double>& t) {
  double step = 0;
  for (size_t k = 1; k < t.size(); ++k) step = std::max(step, std::fabs(t[k] - t[k - 1]));
  return std::min(std::numbers::pi, 2.0 * std::numbers::pi * step);
}

template <typename T>
const T* LiveSlot(const Table<T>& table, int32_t highest, int32_t slot) {
  if (slot < 0 || slot > LayerWalks::LastSlot(table, highest)) return nullptr;
  const T* e = table[static_cast<size_t>(slot)].get();
  return e && !IsOfKind(e->Kind, CanbeDeleted) ? e : nullptr;
}
}  // namespace CGraphModule::HoverIndexCells
