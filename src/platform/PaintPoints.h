#pragma once
// The points of a kept painting's polygons. A list of a zoom's painting
// grows to tens of megabytes; kept in one vector grown by doubling, it held
// its old room and twice it at once while it copied. Here the points lie in
// blocks that never move once a second block is made: a polygon lies whole
// in one block, and is found again by the place of its first point. Places
// are counted in blocks of kBlock: place p is point p % kBlock of the block
// of place p / kBlock (a polygon of more than kBlock points gets a block of
// its own over as many places as it takes). The first block of a list
// grows by doubling up to kBlock points, so that a small list stays small.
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

  // Keeps `count` points (one after the other) and gives the place of the
  // first.
  uint32_t Add(const QPointF* points, uint32_t count);
  const QPointF* At(uint32_t place) const { return starts_[place >> kShift] + (place & (kBlock - 1)); }
  QPointF* At(uint32_t place) { return starts_[place >> kShift] + (place & (kBlock - 1)); }
  // How many points were given.
  size_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  // How many points the blocks held have room for, those kept spare
  // included.
  size_t Capacity() const { return held_; }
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
  struct Free {
    void operator()(QPointF* p) const;
  };
  struct Block {
    std::unique_ptr<QPointF, Free> points;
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
  std::vector<QPointF*> starts_;
  // Full blocks kept for the next points.
  std::vector<Block> spare_;
  // The place of the next point, and where the last block's room ends.
  uint32_t end_ = 0;
  uint64_t limit_ = 0;
  size_t count_ = 0;
  size_t held_ = 0;
};
