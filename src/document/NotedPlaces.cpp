/*
 * Sizes and maps a block of 32-bit words that a process and its forked copy both see, and passes
 * the places of the slots' records through it once. The block is sized from the layers' tables
 * before the copy exists; the copy then writes the layers, the head and last the state word, and
 * the reader unpacks them only after seeing that state. Writer and reader must walk the words in
 * the same order.
 */
#include "document/NotedPlaces.h"

#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"

#include <sys/mman.h>
#include <new>

namespace NotedPlaces {
namespace {
// The words: the state (1 once the places are in), the file's size (two
// words), the number of layers; then for each layer its serial (two words)
// and, table by table, the number of places and the places.
constexpr size_t kHeadWords = 4, kLayerHeadWords = 2;

size_t PlaceWordsForTheDrawing() {
  // Starting from the head keeps the count above zero even without layers; a mapping of length
  // zero would fail.
  size_t words = kHeadWords;
  for (const auto& L : LayerModule::Layers) {
    if (!L) continue;
    words += kLayerHeadWords + SlotPlaces::kTables;
    // A table of n slots gives at most n + 1 places.
    for (const size_t n : {L->Points.size(), L->Segments.size(), L->Circles.size(), L->Ellipses.size(),
                           L->Beziers.size(), L->Polygones.size(), L->PolyBeziers.size(), L->Groups.size(),
                           L->Functions.size(), L->AnimatedObject.size()})
      words += n + 1;
    words += 2;  // the head's start and end
  }
  return words;
}
}  // namespace

std::shared_ptr<Shared> Shared::ForTheDrawing() {
  const size_t count = PlaceWordsForTheDrawing();
  // Shared and anonymous, the pages stay common to both processes after a fork, and they begin
  // zeroed, so the state reads as not put in.
  void* memory = ::mmap(nullptr, count * sizeof(uint32_t), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return nullptr;
  auto* words = static_cast<uint32_t*>(memory);
  try {
    return std::shared_ptr<Shared>(new Shared(words, count));
  } catch (const std::bad_alloc&) {
    ::munmap(memory, count * sizeof(uint32_t));
    return nullptr;
  }
}

Shared::~Shared() { ::munmap(words_, count_ * sizeof(uint32_t)); }

std::atomic<uint32_t>& Shared::State() const {
  // The atomic is laid over a plain word and used across processes, so it must have the same size
  // and need no lock.
  static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t) && std::atomic<uint32_t>::is_always_lock_free);
  return *reinterpret_cast<std::atomic<uint32_t>*>(words_);
}

void Shared::Put(const std::vector<SlotPlaces::OfLayer>& places, int64_t size) {
  size_t at = kHeadWords;
  for (const SlotPlaces::OfLayer& layer : places) {
    size_t need = kLayerHeadWords + SlotPlaces::kTables;
    for (const auto& starts : layer.starts) need += starts.size();
    // Leaving here keeps the state at 0, so layers already written are never taken.
    if (at + need > count_) return;
    // Low word first: a serial of 0x100000002 is stored as 2, then 1.
    words_[at++] = static_cast<uint32_t>(layer.serial);
    words_[at++] = static_cast<uint32_t>(layer.serial >> 32);
    for (const auto& starts : layer.starts) {
      words_[at++] = static_cast<uint32_t>(starts.size());
      for (const uint32_t s : starts) words_[at++] = s;
    }
  }
  words_[1] = static_cast<uint32_t>(uint64_t(size));
  words_[2] = static_cast<uint32_t>(uint64_t(size) >> 32);
  words_[3] = static_cast<uint32_t>(places.size());
  // Must stay the last write: its release pairs with the acquire in the const Put, making all
  // earlier words visible to the reader.
  State().store(1, std::memory_order_release);
}

bool Shared::Put() const { return State().load(std::memory_order_acquire) == 1; }

bool Shared::Take(std::vector<SlotPlaces::OfLayer>& places, int64_t& size) const {
  if (!Put()) return false;
  size = static_cast<int64_t>(uint64_t{words_[1]} | uint64_t{words_[2]} << 32);
  const uint32_t layers = words_[3];
  // Filled aside, so that a failed bound check leaves the caller's places untouched; size is
  // already set by then.
  std::vector<SlotPlaces::OfLayer> taken(layers);
  size_t at = kHeadWords;
  for (SlotPlaces::OfLayer& layer : taken) {
    if (at + kLayerHeadWords > count_) return false;
    layer.serial = uint64_t{words_[at]} | uint64_t{words_[at + 1]} << 32;
    at += kLayerHeadWords;
    for (auto& starts : layer.starts) {
      if (at >= count_) return false;
      const size_t n = words_[at++];
      // Compared by subtraction, which cannot wrap since at is at most count_ here.
      if (n > count_ - at) return false;
      starts.assign(words_ + at, words_ + at + n);
      at += n;
    }
  }
  places = std::move(taken);
  return true;
}
}  // namespace NotedPlaces
