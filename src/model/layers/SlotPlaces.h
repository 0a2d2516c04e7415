#pragma once
// Where each slot's record of a layer begins in a document being written:
// whoever wants to read single records back later (a drag's Undo, which
// reads back only what the drag changed) hands a list here for the length
// of one write. Places are offsets from the start of the device written
// to; each table's list has one more place than slots, its end.
#include <array>
#include <cstdint>
#include <vector>

namespace SlotPlaces {
// The tables of a layer, in the order the layer record holds them.
enum Table : int {
  kHead,
  kPoints,
  kSegments,
  kCircles,
  kEllipses,
  kBeziers,
  kPolygones,
  kPolyBeziers,
  kGroups,
  kFunctions,
  kAnimations,
  kTables
};

struct OfLayer {
  uint64_t serial = 0;  // the layer's (TLayer::Serial)
  std::array<std::vector<uint32_t>, kTables> starts;
};

// Filled by every layer written while it is set (in the order written).
inline std::vector<OfLayer>* Sink = nullptr;
}  // namespace SlotPlaces
