#include "platform/PaintScratch.h"

#include "platform/BandCover.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace {
struct ScratchRegistry {
  std::mutex mutex;
  std::vector<PaintScratch::Registered*> kept;
  // Paintings under way, and whether the main thread is walking the
  // buffers: a painting begun meanwhile waits for the walk to end.
  std::atomic<int> painting{0};
  std::atomic<bool> walking{false};
};
// Never destroyed: pool threads may outlive the program's statics.
ScratchRegistry& TheScratchRegistry() {
  static ScratchRegistry* registry = new ScratchRegistry;
  return *registry;
}

// Runs `walk` over the buffers with no painting under way; false (and
// `walk` not run) when one is and `wait` is not set. The registry is not
// held while waiting: a painting may be registering a buffer of its own.
template <typename Walk>
bool WalkScratchQuiet(bool wait, Walk&& walk) {
  ScratchRegistry& r = TheScratchRegistry();
  for (;;) {
    {
      std::lock_guard lock(r.mutex);
      r.walking.store(true);
      const bool quiet = r.painting.load() == 0;
      if (quiet) walk(r.kept);
      r.walking.store(false);
      if (quiet) return true;
    }
    if (!wait) return false;
    std::this_thread::yield();
  }
}
}  // namespace

PaintScratch::Registered::Registered() {
  ScratchRegistry& r = TheScratchRegistry();
  std::lock_guard lock(r.mutex);
  r.kept.push_back(this);
}

PaintScratch::Registered::~Registered() {
  ScratchRegistry& r = TheScratchRegistry();
  std::lock_guard lock(r.mutex);
  r.kept.erase(std::remove(r.kept.begin(), r.kept.end(), this), r.kept.end());
}

size_t PaintScratch::BytesOf(const QImage& image) { return static_cast<size_t>(image.sizeInBytes()); }

size_t PaintScratch::BytesOf(const BandCover& cover) { return cover.HeldBytes(); }

PaintScratch::Painting::Painting() {
  ScratchRegistry& r = TheScratchRegistry();
  for (;;) {
    r.painting.fetch_add(1);
    if (!r.walking.load()) return;
    r.painting.fetch_sub(1);
    while (r.walking.load()) std::this_thread::yield();
  }
}

PaintScratch::Painting::~Painting() { TheScratchRegistry().painting.fetch_sub(1); }

size_t PaintScratch::Release() {
  size_t freed = 0;
  WalkScratchQuiet(false, [&](const std::vector<Registered*>& kept) {
    for (Registered* k : kept) {
      freed += k->Bytes();
      k->Drop();
    }
  });
  return freed;
}

size_t PaintScratch::HeldBytes() {
  size_t held = 0;
  WalkScratchQuiet(true, [&](const std::vector<Registered*>& kept) {
    for (const Registered* k : kept) held += k->Bytes();
  });
  return held;
}
