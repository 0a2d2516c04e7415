#pragma once
// The points of a kept painting's polygons. A list of a zoom's painting
// grows to tens of megabytes; kept in one vector grown by doubling, it held
// its old room and twice it at once while it copied. Here the points lie in
// blocks that never move once a second block is made: a polygon lies whole
// in one block, and is found again by the place of its first point. Places
// are counted in blocks of kBlock: place p is point p % kBlock of the block
// of place p / kBlock (a polygon of more than kBlock places gets a block of
// its own over as many places as it takes). The first block of a list
// grows by doubling up to kBlock places, so that a small list stays small.
//
// The polygons a drawing keeps (the pens' bands, the filled figures) lie on
// whole or half pixels, so a point is kept in one place of 8 bytes: twice
// its coordinates as whole numbers, half the room of the point itself. A
// polygon with a point that does not fit so (a coordinate off the half
// pixels or beyond the range) is kept as it is, in a marking place and two
// places for each point, and reads back as it was given.
#include <QPointF>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class PaintPoints {
public:
  static constexpr uint32_t kShift = 16;
  static constexpr uint32_t kBlock = uint32_t{1} << kShift;

  PaintPoints() = default;
  PaintPoints(PaintPoints&&) noexcept = default;
  PaintPoints& operator=(PaintPoints&&) noexcept = default;

  // Keeps the polygon of `count` points (one after the other) and gives
  // its place.
  uint32_t Add(const QPointF* points, uint32_t count);
  // The `count` points of the polygon at `place`, as they were given: in
  // `into`, whose data it returns (valid until `into` changes).
  const QPointF* Read(uint32_t place, uint32_t count, std::vector<QPointF>& into) const;
  // The same into `into`, room for `count` points.
  void Read(uint32_t place, uint32_t count, QPointF* into) const;
  // Whether the polygons of `count` points at places `a` and `b` have the
  // same points (as compared point by point).
  bool Same(uint32_t a, uint32_t b, uint32_t count) const;
  // How many points were given.
  size_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  // The bytes of the places given, and of those the blocks held have room
  // for (spare ones included).
  size_t Bytes() const { return used_ * sizeof(Packed); }
  size_t HeldBytes() const { return held_ * sizeof(Packed); }
  // How many places the blocks held have room for, and where a place lies
  // (to check that blocks never move).
  size_t Capacity() const { return held_; }
  const void* Where(uint32_t place) const { return At(place); }
  // Forgets the points; the blocks of kBlock points are kept for the next
  // (as a vector keeps its room).
  void Clear();
  // Forgets the points and gives back every block.
  void Release() { *this = PaintPoints(); }
  // Takes in the points of `other` after those given here, and forgets
  // them there: a place given by `other` is the place it returns plus what
  // this returns. A list of one block is copied (into the room left in the
  // last block, when it fits); the blocks of a longer one are handed over.
  uint32_t Append(PaintPoints& other);

private:
  // A point as twice its coordinates; kWide in both marks a polygon kept
  // as given.
  struct Packed {
    int32_t x2, y2;
  };
  static constexpr int32_t kWide = INT32_MIN;
  const Packed* At(uint32_t place) const { return starts_[place >> kShift] + (place & (kBlock - 1)); }
  Packed* At(uint32_t place) { return starts_[place >> kShift] + (place & (kBlock - 1)); }
  struct Free {
    void operator()(Packed* p) const;
  };
  struct Block {
    std::unique_ptr<Packed, Free> points;
    uint32_t size = 0;
  };
  static Block NewBlock(uint32_t points);
  // The first block's room while the list is small.
  static constexpr uint32_t kFirst = 64;
  // Makes room for `count` points after `end_`, in a new block when the
  // last one cannot take them.
  void Room(uint32_t count);

  std::vector<Block> blocks_;
  // Where each kBlock of places starts (a larger block spans several).
  std::vector<Packed*> starts_;
  // Full blocks kept for the next points.
  std::vector<Block> spare_;
  // The place of the next point, and where the last block's room ends.
  uint32_t end_ = 0;
  uint64_t limit_ = 0;
  size_t count_ = 0;
  size_t used_ = 0;
  size_t held_ = 0;
};
