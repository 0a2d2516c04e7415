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
constexpr size_t kAlignment = 64;

// Blocks lent and blocks kept free for the next picture; the largest few
// are kept.
struct KeptBlocks {
  size_t kept = 4;
  std::mutex lock;
  std::vector<Block> free, lent;
  // Blocks lent whose memory goes back to the system, not here, once given.
  std::vector<void*> letGo;

  void* Take(size_t bytes) {
    std::lock_guard<std::mutex> hold(lock);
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
    lent.push_back(block);
    return block.memory;
  }

  void Given(void* memory) {
    std::lock_guard<std::mutex> hold(lock);
    const auto b = std::find_if(lent.begin(), lent.end(), [&](const Block& k) { return k.memory == memory; });
    if (b == lent.end()) return std::free(memory);
    const Block block = *b;
    lent.erase(b);
    if (const auto go = std::find(letGo.begin(), letGo.end(), memory); go != letGo.end()) {
      letGo.erase(go);
      return std::free(memory);
    }
    free.push_back(block);
    if (free.size() > kept) {
      const auto smallest =
          std::min_element(free.begin(), free.end(), [](const Block& x, const Block& y) { return x.bytes < y.bytes; });
      std::free(smallest->memory);
      free.erase(smallest);
    }
  }

  // Frees the kept blocks but the `keep` largest; gives the bytes freed.
  size_t Trim(size_t keep) {
    std::lock_guard<std::mutex> hold(lock);
    std::sort(free.begin(), free.end(), [](const Block& x, const Block& y) { return x.bytes > y.bytes; });
    size_t bytes = 0;
    while (free.size() > keep) {
      bytes += free.back().bytes;
      std::free(free.back().memory);
      free.pop_back();
    }
    return bytes;
  }

  size_t FreeBytes() {
    std::lock_guard<std::mutex> hold(lock);
    size_t bytes = 0;
    for (const Block& b : free) bytes += b.bytes;
    return bytes;
  }
};

// Never destroyed: a picture may go after the program's statics.
// The backdrop, the picture it replaced, the repair's picture aside and the
// copy a hover mark is drawn ahead on may all be resized by one scroll.
KeptBlocks& Pictures() {
  static auto* pool = new KeptBlocks;
  return *pool;
}
// The pixels under a hover mark and those of the mark shown, for the mark
// that goes and the one that comes: apart from the pictures of the
// backdrop's size, which a small block must not take the place of.
KeptBlocks& Blocks() {
  static auto* pool = new KeptBlocks;
  return *pool;
}

void GivenPicture(void* memory) { Pictures().Given(memory); }
void GivenBlock(void* memory) { Blocks().Given(memory); }

QImage OnMemory(KeptBlocks& pool, void (*given)(void*), int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  const qsizetype stride = qsizetype(width) * 4;
  const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
  void* memory = pool.Take(bytes);
  if (!memory) return QImage(width, height, QImage::Format_ARGB32_Premultiplied);
  return QImage(static_cast<uchar*>(memory), width, height, stride, QImage::Format_ARGB32_Premultiplied, given, memory);
}
}  // namespace

QImage PictureMemory::Picture(int width, int height) { return OnMemory(Pictures(), &GivenPicture, width, height); }

QImage PictureMemory::Block(size_t bytes) {
  // Rows of a fixed width: the shape is the picture's user's, not this one's.
  constexpr size_t kWidth = 1024;
  const size_t rows = std::max<size_t>(1, (bytes + kWidth * 4 - 1) / (kWidth * 4));
  return OnMemory(Blocks(), &GivenBlock, int(kWidth), int(rows));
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

void PictureMemory::LetGo(QImage& picture) {
  if (picture.isNull()) return;
  KeptBlocks& pool = Pictures();
  {
    std::lock_guard<std::mutex> hold(pool.lock);
    void* memory = const_cast<uchar*>(picture.constBits());
    if (std::any_of(pool.lent.begin(), pool.lent.end(), [&](const auto& b) { return b.memory == memory; }) &&
        std::find(pool.letGo.begin(), pool.letGo.end(), memory) == pool.letGo.end())
      pool.letGo.push_back(memory);
  }
  picture = QImage();
}

size_t PictureMemory::FreeBlocks() {
  KeptBlocks& pool = Pictures();
  std::lock_guard<std::mutex> hold(pool.lock);
  return pool.free.size();
}

size_t PictureMemory::FreeBytes() { return Pictures().FreeBytes(); }

size_t PictureMemory::HeldBytes() {
  KeptBlocks& pool = Pictures();
  std::lock_guard<std::mutex> hold(pool.lock);
  size_t bytes = 0;
  for (const auto* blocks : {&pool.free, &pool.lent})
    for (const auto& b : *blocks) bytes += b.bytes;
  return bytes;
}

size_t PictureMemory::FreeBlockBytes() { return Blocks().FreeBytes(); }

size_t PictureMemory::GiveBackSpare() { return Pictures().Trim(kKeptWhenQuiet) + Blocks().Trim(kKeptWhenQuiet); }
