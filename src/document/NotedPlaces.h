#pragma once
// Where each slot's record lies in a file that a copy of the program writes
// (DrawingAside::StartBehind): the copy notes the places as it writes
// (SlotPlaces) and puts them into memory it shares with the program, made
// before the copy with room for as many places as the drawing's tables can
// give; the program takes them once the copy has written the file.
#include "model/layers/SlotPlaces.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace NotedPlaces {
class Shared {
public:
  // Room for the places of the drawing as it stands; null when the memory
  // cannot be had.
  static std::shared_ptr<Shared> ForTheDrawing();
  ~Shared();
  Shared(const Shared&) = delete;
  Shared& operator=(const Shared&) = delete;

  // In the copy, once the file of `size` bytes is written whole: puts the
  // places in (nothing when they do not fit).
  void Put(const std::vector<SlotPlaces::OfLayer>& places, int64_t size);
  // Whether the copy put its places in.
  bool Put() const;
  // The places the copy put in, and the size of the file it wrote; false
  // when it put none.
  bool Take(std::vector<SlotPlaces::OfLayer>& places, int64_t& size) const;

private:
  Shared(uint32_t* words, size_t count) : words_(words), count_(count) {}
  std::atomic<uint32_t>& State() const;
  uint32_t* words_;
  size_t count_;
};
}  // namespace NotedPlaces
