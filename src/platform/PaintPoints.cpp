// The points of a kept painting's polygons, in blocks that never move (see
// PaintPoints.h).
#include "platform/PaintPoints.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

namespace {
// Twice `v` as a whole number in `twice`, when it is one that fits (and is
// not the mark of a polygon kept as given).
bool Halves(double v, int32_t& twice) {
  const double d = v * 2;
  // Also false for NaN.
  if (!(d > double(INT32_MIN) && d <= double(INT32_MAX))) return false;
  twice = static_cast<int32_t>(d);
  return double(twice) == d;
}
}  // namespace

void PaintPoints::Free::operator()(Packed* p) const { ::operator delete(static_cast<void*>(p)); }

PaintPoints::Block PaintPoints::NewBlock(uint32_t points) {
  // Left as it comes: a block is written before it is read, and pages never
  // written are never touched.
  Block b;
  b.points.reset(static_cast<Packed*>(::operator new(size_t{points} * sizeof(Packed))));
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
    std::memcpy(static_cast<void*>(grown.points.get()), blocks_[0].points.get(), size_t{end_} * sizeof(Packed));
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
  // Packed as they come; at the first point that does not pack, the polygon
  // is kept as given in places of its own.
  uint32_t packed = 0;
  Room(count);
  const uint32_t first = end_;
  Packed* to = count > 0 ? At(first) : nullptr;
  for (; packed < count; ++packed)
    if (!Halves(points[packed].x(), to[packed].x2) || !Halves(points[packed].y(), to[packed].y2)) break;
  uint32_t places = count;
  if (packed < count) {
    if (count > (UINT32_MAX - 1) / 2) throw std::length_error("PaintPoints");
    places = 1 + 2 * count;
    Room(places);
    Packed* wide = At(end_);
    wide[0] = Packed{kWide, kWide};
    std::memcpy(static_cast<void*>(wide + 1), points, size_t{count} * sizeof(QPointF));
  }
  const uint32_t place = end_;
  end_ += places;
  used_ += places;
  count_ += count;
  return place;
}

const QPointF* PaintPoints::Read(uint32_t place, uint32_t count, std::vector<QPointF>& into) const {
  into.resize(count);
  Read(place, count, into.data());
  return into.data();
}

void PaintPoints::Read(uint32_t place, uint32_t count, QPointF* into) const {
  if (count == 0) return;
  const Packed* from = At(place);
  if (from[0].x2 == kWide && from[0].y2 == kWide) {
    std::memcpy(static_cast<void*>(into), from + 1, size_t{count} * sizeof(QPointF));
    return;
  }
  for (uint32_t i = 0; i < count; ++i) into[i] = QPointF(from[i].x2 * 0.5, from[i].y2 * 0.5);
}

bool PaintPoints::Same(uint32_t a, uint32_t b, uint32_t count) const {
  if (count == 0 || a == b) return true;
  const Packed *p = At(a), *q = At(b);
  const bool wide = p[0].x2 == kWide && p[0].y2 == kWide;
  // A polygon kept as given holds a point no packed one can.
  if (wide != (q[0].x2 == kWide && q[0].y2 == kWide)) return false;
  if (!wide) {
    for (uint32_t i = 0; i < count; ++i)
      if (p[i].x2 != q[i].x2 || p[i].y2 != q[i].y2) return false;
    return true;
  }
  // Compared as numbers: a NaN is the same as nothing.
  for (uint32_t i = 0; i < count; ++i) {
    QPointF u, v;
    std::memcpy(static_cast<void*>(&u), p + 1 + 2 * size_t{i}, sizeof u);
    std::memcpy(static_cast<void*>(&v), q + 1 + 2 * size_t{i}, sizeof v);
    if (u.x() != v.x() || u.y() != v.y()) return false;
  }
  return true;
}

void PaintPoints::Clear() {
  // A small list keeps its one block, as a vector keeps its room.
  if (blocks_.size() == 1 && blocks_[0].size < kBlock) {
    end_ = 0;
    count_ = 0;
    used_ = 0;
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
  used_ = 0;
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
    std::memcpy(static_cast<void*>(At(shift)), other.starts_[0], size_t{n} * sizeof(Packed));
    end_ += n;
    used_ += n;
    count_ += other.count_;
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
  used_ += other.used_;
  other.blocks_.clear();
  other.starts_.clear();
  other.end_ = other.limit_ = 0;
  other.count_ = 0;
  other.used_ = 0;
  return shift;
}
