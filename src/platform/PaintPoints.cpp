// The points of a kept painting's polygons, in blocks that never move (see
// PaintPoints.h).
#include "platform/PaintPoints.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

void PaintPoints::Free::operator()(QPointF* p) const { ::operator delete(static_cast<void*>(p)); }

PaintPoints::Block PaintPoints::NewBlock(uint32_t points) {
  // Left as it comes: a block is written before it is read, and pages never
  // written are never touched.
  Block b;
  b.points.reset(static_cast<QPointF*>(::operator new(size_t{points} * sizeof(QPointF))));
  b.size = points;
  return b;
}

void PaintPoints::Room(uint32_t count) {
  if (!blocks_.empty() && uint64_t{end_} + count <= limit_) return;
  // A small list's one block grows by doubling, moved as a vector is.
  if (starts_.size() == 1 && blocks_[0].size < kBlock && uint64_t{end_} + count <= kBlock) {
    Block grown;
    if (!spare_.empty()) {
      grown = std::move(spare_.back());
      spare_.pop_back();
    } else {
      grown = NewBlock(std::min(kBlock, std::max(2 * blocks_[0].size, end_ + count)));
      held_ += grown.size;
    }
    std::memcpy(static_cast<void*>(grown.points.get()), blocks_[0].points.get(), size_t{end_} * sizeof(QPointF));
    held_ -= blocks_[0].size;
    blocks_[0] = std::move(grown);
    starts_[0] = blocks_[0].points.get();
    limit_ = blocks_[0].size;
    return;
  }
  const uint32_t size = count > kBlock                   ? (count + kBlock - 1) & ~(kBlock - 1)
                        : !blocks_.empty() || !spare_.empty() ? kBlock
                                                             : std::max(kFirst, count);
  const size_t spans = (size + kBlock - 1) / kBlock;
  if (starts_.size() + spans > (size_t{1} << (32 - kShift))) throw std::length_error("PaintPoints");
  Block block;
  if (size == kBlock && !spare_.empty()) {
    block = std::move(spare_.back());
    spare_.pop_back();
  } else {
    block = NewBlock(size);
    held_ += size;
  }
  end_ = static_cast<uint32_t>(starts_.size() << kShift);
  limit_ = uint64_t{end_} + size;
  for (size_t k = 0; k < spans; ++k) starts_.push_back(block.points.get() + k * kBlock);
  blocks_.push_back(std::move(block));
}

uint32_t PaintPoints::Add(const QPointF* points, uint32_t count) {
  Room(count);
  const uint32_t first = end_;
  if (count > 0) std::memcpy(static_cast<void*>(At(first)), points, size_t{count} * sizeof(QPointF));
  end_ += count;
  count_ += count;
  return first;
}

void PaintPoints::Clear() {
  // A small list keeps its one block, as a vector keeps its room.
  if (blocks_.size() == 1 && blocks_[0].size < kBlock) {
    end_ = 0;
    count_ = 0;
    return;
  }
  for (Block& b : blocks_)
    if (b.size == kBlock)
      spare_.push_back(std::move(b));
    else
      held_ -= b.size;
  blocks_.clear();
  starts_.clear();
  end_ = limit_ = 0;
  count_ = 0;
}

uint32_t PaintPoints::Append(PaintPoints& other) {
  if (other.count_ == 0) {
    other.Clear();
    return 0;
  }
  uint32_t shift = 0;
  if (other.starts_.size() == 1) {
    // One block: its points follow, copied.
    const uint32_t n = other.end_;
    Room(n);
    shift = end_;
    std::memcpy(static_cast<void*>(At(shift)), other.starts_[0], size_t{n} * sizeof(QPointF));
    end_ += n;
    count_ += n;
    other.Clear();
    return shift;
  }
  // Its blocks are handed over, from the next block's places on.
  if (starts_.size() + other.starts_.size() > (size_t{1} << (32 - kShift))) throw std::length_error("PaintPoints");
  shift = static_cast<uint32_t>(starts_.size() << kShift);
  starts_.insert(starts_.end(), other.starts_.begin(), other.starts_.end());
  for (Block& b : other.blocks_) {
    held_ += b.size;
    other.held_ -= b.size;
    blocks_.push_back(std::move(b));
  }
  end_ = shift + other.end_;
  limit_ = shift + other.limit_;
  count_ += other.count_;
  other.blocks_.clear();
  other.starts_.clear();
  other.end_ = other.limit_ = 0;
  other.count_ = 0;
  return shift;
}
