#pragma once
// What the display list keeps of one layer as the backdrop shows it (used by
// the display list's own files and MarkOverlay.cpp only): for every
// drawing-order entry, point and the tool handle, the numbers that say what
// it draws and the pixels it may have painted.
#include "render/DisplayKeys.h"

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

class Graphics;

namespace DisplayList {

// A region made ready for many questions of whether a rectangle meets it:
// its bounding box first, then its rectangles, which come in rows from the
// top down, up to the first row below the rectangle.
class RegionTest {
public:
  explicit RegionTest(const QRegion& region);
  bool Meets(const QRect& r) const;

private:
  QRect box_;
  std::vector<QRect> rects_;
};

// The pieces of an item's frame its pixels lie in: none for most (the
// frame says as much), so they are held apart, and an item without any
// takes one pointer. They are held from the frame's top-left corner, so
// that a scroll, which moves the frame, need not reach them: a scroll moves
// every item of the drawing, and the pieces of a large one lie elsewhere in
// memory.
//
// They are held in one block with their count, each corner in 16 bits when
// every piece's does (pieces lie within their frame, which is seldom as
// wide as that), else in 32: at 100,000 elements tens of thousands of
// items have some, and a list of rectangles of their own (with the list
// in a block of its own) held twice the memory, the more so for the
// threads' heaps they are made on.
class Pieces {
public:
  Pieces() = default;
  // `pieces` placed in the pixels `origin` is in, held from it.
  Pieces(const std::vector<QRect>& pieces, QPoint origin);
  Pieces(const Pieces& other);
  Pieces& operator=(const Pieces& other) {
    if (this != &other) *this = Pieces(other);
    return *this;
  }
  Pieces(Pieces&&) noexcept = default;
  Pieces& operator=(Pieces&&) noexcept = default;

  bool empty() const { return !held_; }
  size_t size() const { return held_ ? Read<uint32_t>(held_.get()) : 0; }
  void clear() { held_.reset(); }
  // The bytes of the block they are held in (none without pieces).
  size_t Bytes() const { return held_ ? BytesFor(size(), Narrow()) : 0; }
  // Each piece placed from `origin` (its item's frame's top-left corner),
  // handed to `f` until it returns true; whether one did.
  template <typename F>
  bool Any(QPoint origin, F&& f) const {
    if (!held_) return false;
    const size_t n = size();
    const int ox = origin.x(), oy = origin.y();
    const unsigned char* c = held_.get() + kHead;
    if (Narrow()) {
      for (size_t i = 0; i < n; ++i, c += 4 * sizeof(int16_t))
        if (f(QRect(QPoint(Read<int16_t>(c) + ox, Read<int16_t>(c + 2) + oy),
                    QPoint(Read<int16_t>(c + 4) + ox, Read<int16_t>(c + 6) + oy))))
          return true;
    } else {
      for (size_t i = 0; i < n; ++i, c += 4 * sizeof(int32_t))
        if (f(QRect(QPoint(Read<int32_t>(c) + ox, Read<int32_t>(c + 4) + oy),
                    QPoint(Read<int32_t>(c + 8) + ox, Read<int32_t>(c + 12) + oy))))
          return true;
    }
    return false;
  }

private:
  // The block: the count (32 bits), whether the corners are in 16 bits,
  // then the corners (left, top, right, bottom) of each piece.
  static constexpr size_t kHead = 8;
  static size_t BytesFor(size_t count, bool narrow) {
    return kHead + count * 4 * (narrow ? sizeof(int16_t) : sizeof(int32_t));
  }
  template <typename T>
  static T Read(const unsigned char* at) {
    T v;
    std::memcpy(&v, at, sizeof v);
    return v;
  }
  bool Narrow() const { return held_[4] != 0; }
  std::unique_ptr<unsigned char[]> held_;  // null: no piece
};

struct Item {
  uint64_t key = 0;    // 0: draws nothing; without its hover marks
  uint64_t marks = 0;  // its hover marks (0: none)
  QRect frame;         // null: painted nothing
  // Rectangles within the frame that cover every pixel it may have painted
  // on the backdrop (see GraphicsPieces.h); none: the whole frame.
  Pieces pieces;
  // Pixels it paints whole in an opaque colour whatever lies below (see
  // Graphics::NoteCore), held from the frame's top-left corner so that a
  // scroll moves them with it, in small numbers (a core that does not fit
  // them is not kept); width 0: none.
  struct {
    int16_t x = 0, y = 0, width = 0, height = 0;
  } core;
  QRect Core() const {
    return core.width <= 0 ? QRect() : QRect(frame.x() + core.x, frame.y() + core.y, core.width, core.height);
  }

  // Each of its pieces, placed where the frame is, handed to `f` until it
  // returns true; whether one did.
  template <typename F>
  bool AnyPiece(F&& f) const {
    return pieces.Any(frame.topLeft(), f);
  }
  template <typename F>
  void ForEachPiece(F&& f) const {
    pieces.Any(frame.topLeft(), [&](const QRect& r) {
      f(r);
      return false;
    });
  }

  bool SameDrawing(const DisplayKeys::Split& k) const { return key == k.key && marks == k.marks; }
  // Whether what the item painted may reach into `r` or `region`.
  bool Meets(const QRect& r) const;
  bool Meets(const QRegion& region) const;
  bool Meets(const RegionTest& region) const;
  // The pixels it may have painted, within `bounds`.
  QRegion Area(const QRect& bounds) const;
};

struct Entry {
  uint64_t type = 0;
  int32_t index = -1;
  // Its element was evaluated for the view the record was made in (its
  // scroll aside) with the hover marks the item holds, and nothing it reads
  // changed since: drawn again after a scroll alone, or by a repair that
  // did not find it changed, it need not be evaluated first.
  bool evaluated = false;
  Item item;
};

struct Record {
  uint64_t serial = 0;
  bool complete = false;
  std::vector<Entry> entries;
  std::vector<Item> points;
  Item handle;
};

// The frame just closed on `g` with its pieces, which are kept only when
// they cover clearly less than the frame (a long slanted line, the outline
// of a large circle).
Item Closed(Graphics& g, const DisplayKeys::Split& keys);
}  // namespace DisplayList
