#pragma once
// A number that changes whenever what an element would draw changes: its
// kind word, style, label, picture, size factor, side count and the places
// and kind words of the points it is drawn from. Equal numbers mean the
// element draws the same pixels as long as the view stays as it is (the view
// has a number of its own). Collisions are as unlikely as for any 64-bit hash.
#include <cstdint>
#include <functional>

class SlotKind;
class TLayer;
class TStroke;
class TPoint;

namespace DisplayKeys {
// The element of drawing-order type `type` at slot `index` of `L`; 0 for a
// deleted one (it draws nothing).
uint64_t OfElement(const TLayer& L, uint64_t type, int32_t index);
uint64_t OfPoint(const TPoint& p);
// The same numbers split in two: what the element draws with its hover
// marks (the Selected bits of it and its members) left out, and a number of
// those marks alone (0: none), so that a change of marks alone can be told
// from any other change.
struct Split {
  uint64_t key = 0;
  uint64_t marks = 0;
};
Split OfElementSplit(const TLayer& L, uint64_t type, int32_t index);
// Working out many numbers is mostly waiting for memory: each element, its
// style and its points lie apart. Asking for them some numbers ahead lets
// the loads overlap. Stage 0 asks for the element itself, stage 1 (once it
// has come) for its style and its points. Reads nothing that may be missing.
void Prefetch(const TLayer& L, uint64_t type, int32_t index, int stage);
Split OfPointSplit(const TPoint& p);
// Calls `f` on every kind word a hover mark of the element of drawing-order
// type `type` at slot `index` of `L` may be set on (the element, its
// members, their points), for painting it unmarked a while. Its marks, as
// OfElementSplit reads them, are those of the element and its members: its
// points carry their own. Slots that are missing are passed over.
void ForEachMarkWord(TLayer& L, uint64_t type, int32_t index, const std::function<void(SlotKind&)>& f);
// The view every element is drawn in: the live canvas's scale, scroll,
// zoom and backdrop, the display switches and colours, and the layers (each
// one's identity, place and visibility). 0 when the view cannot be kept
// (no live canvas, a background picture, frames shown).
// Without `withScroll`, two views that differ only by a scroll get one
// number, also when the backdrop was made anew, at its size or another (a
// scroll that changes the visible part of the paper resizes it).
uint64_t OfView(bool withScroll = true);
// Whether an element of any layer shows an arrow head with its outline: the
// elements whose pixels the style dialog's highlight changes.
bool AnyOutlinedHead();
// Whether stroke `s` shows an arrow head with its outline.
bool ShowsAnOutlinedHead(const TStroke* s);

// Accumulates values into a key.
class Hasher {
public:
  void Add(uint64_t v);
  void Add(int64_t v) { Add(static_cast<uint64_t>(v)); }
  void Add(int32_t v) { Add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
  void Add(bool v) { Add(uint64_t{v}); }
  void Add(double v);
  // An element's kind word: its hover mark goes to the marks, the rest to
  // the value.
  void AddKind(uint64_t kind);
  // Never 0: 0 means "draws nothing".
  uint64_t Value() const { return h_ == 0 ? 1 : h_; }
  // The marks met, in order; 0 when none was set.
  uint64_t Marks() const { return marked_ ? (m_ == 0 ? 1 : m_) : 0; }

private:
  uint64_t h_ = 0x9E3779B97F4A7C15ULL;
  uint64_t m_ = 0x9E3779B97F4A7C15ULL;
  bool marked_ = false;
};
}  // namespace DisplayKeys
