#include "platform/PictureMemory.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {
struct Block {
  void* memory = nullptr;
  size_t bytes = 0;
};
// The backdrop, the picture it replaced, the repair's picture aside and the
// copy a hover mark is drawn ahead on may all be resized by one scroll.
constexpr size_t kKept = 4;
constexpr size_t kAlignment = 64;

// Never destroyed: a picture may go after the program's statics.
std::mutex& Lock() {
  static auto* lock = new std::mutex;
  return *lock;
}
std::vector<Block>& Free() {
  static auto* free = new std::vector<Block>;
  return *free;
}
std::vector<Block>& Lent() {
  static auto* lent = new std::vector<Block>;
  return *lent;
}

void* Take(size_t bytes) {
  std::lock_guard<std::mutex> hold(Lock());
  std::vector<Block>& free = Free();
  // The smallest kept block that holds it.
  auto best = free.end();
  for (auto b = free.begin(); b != free.end(); ++b)
    if (b->bytes >= bytes && (best == free.end() || b->bytes < best->bytes)) best = b;
  Block block;
  if (best != free.end()) {
    block = *best;
    free.erase(best);
  } else {
    block.bytes = (bytes + kAlignment - 1) / kAlignment * kAlignment;
    block.memory = std::aligned_alloc(kAlignment, block.bytes);
    if (!block.memory) return nullptr;
  }
  Lent().push_back(block);
  return block.memory;
}

void Given(void* memory) {
  std::lock_guard<std::mutex> hold(Lock());
  std::vector<Block>& lent = Lent();
  const auto b = std::find_if(lent.begin(), lent.end(), [&](const Block& k) { return k.memory == memory; });
  if (b == lent.end()) return std::free(memory);
  const Block block = *b;
  lent.erase(b);
  std::vector<Block>& free = Free();
  free.push_back(block);
  if (free.size() > kKept) {
    const auto smallest =
        std::min_element(free.begin(), free.end(), [](const Block& x, const Block& y) { return x.bytes < y.bytes; });
    std::free(smallest->memory);
    free.erase(smallest);
  }
}
}  // namespace

QImage PictureMemory::Picture(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  const qsizetype stride = qsizetype(width) * 4;
  const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
  void* memory = Take(bytes);
  if (!memory) return QImage(width, height, QImage::Format_ARGB32_Premultiplied);
  return QImage(static_cast<uchar*>(memory), width, height, stride, QImage::Format_ARGB32_Premultiplied, &Given, memory);
}

QImage& PictureMemory::Like(QImage& kept, const QImage& like) {
  if (kept.size() == like.size() && kept.devicePixelRatio() == like.devicePixelRatio() &&
      kept.format() == like.format() && !kept.isNull())
    return kept;
  kept = QImage();  // its memory is free for the new one
  kept = like.format() == QImage::Format_ARGB32_Premultiplied ? Picture(like.width(), like.height())
                                                                 : QImage(like.size(), like.format());
  kept.setDevicePixelRatio(like.devicePixelRatio());
  return kept;
}

size_t PictureMemory::FreeBlocks() {
  std::lock_guard<std::mutex> hold(Lock());
  return Free().size();
}

size_t PictureMemory::FreeBytes() {
  std::lock_guard<std::mutex> hold(Lock());
  size_t bytes = 0;
  for (const Block& b : Free()) bytes += b.bytes;
  return bytes;
}
