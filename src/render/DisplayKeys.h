#pragma once
// A number that changes whenever what an element would draw changes: its
// kind word, style, label, picture, size factor, side count and the places
// and kind words of the points it is drawn from. Equal numbers mean the
// element draws the same pixels as long as the view stays as it is (the view
// has a number of its own). Collisions are as unlikely as for any 64-bit hash.
#include <cstdint>

class TLayer;
class TPoint;

namespace DisplayKeys {
// The element of drawing-order type `type` at slot `index` of `L`; 0 for a
// deleted one (it draws nothing).
uint64_t OfElement(const TLayer& L, uint64_t type, int32_t index);
uint64_t OfPoint(const TPoint& p);
// The view every element is drawn in: the live canvas's scale, scroll,
// zoom and backdrop, the display switches and colours, and the layers (each
// one's identity, place and visibility). 0 when the view cannot be kept
// (no live canvas, a background picture, frames shown).
// Without `withScroll`, two views that differ only by a scroll get one
// number, also when the backdrop was made anew at the same size (a scroll
// that changes the visible part of the paper does so).
uint64_t OfView(bool withScroll = true);

// Accumulates values into a key.
class Hasher {
public:
  void Add(uint64_t v);
  void Add(int64_t v) { Add(static_cast<uint64_t>(v)); }
  void Add(int32_t v) { Add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
  void Add(bool v) { Add(uint64_t{v}); }
  void Add(double v);
  // Never 0: 0 means "draws nothing".
  uint64_t Value() const { return h_ == 0 ? 1 : h_; }

private:
  uint64_t h_ = 0x9E3779B97F4A7C15ULL;
};
}  // namespace DisplayKeys
