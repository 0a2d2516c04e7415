#pragma once
// The sections of a layer's block of the listing, shared by the writer's
// files.
#include "model/layers/LayerWalks.h"
#include "listing/DrawingListing.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TLayer;

namespace CGraphModule::Listing {
// Calls f(slot, element) for each live element of a table, slots 0 up to
// `highest` (never beyond the table).
template <typename T, typename F>
void ForEachLive(std::vector<std::shared_ptr<T>>& table, int32_t highest, F&& f) {
  const int32_t last = LayerWalks::LastSlot(table, highest);
  for (int32_t i = 0; i <= last; ++i) {
    T* e = table[static_cast<size_t>(i)].get();
    if (e && !IsOfKind(e->Kind, CanbeDeleted)) f(i, *e);
  }
}

// An element's remarks, with the note that the drawing does not show it
// when it does not (the layer's own line says whether the layer is shown).
QString WithHiddenNote(const TLayer& L, uint64_t type, int32_t index, const QString& remarks);

// Polygons, paths and groups.
void AddCompounds(DrawingListing& out, TLayer& L);
// Constructions, then animations.
void AddConstructionsAndAnimations(DrawingListing& out, TLayer& L);
// One line per entry of the drawing-order list.
void AddDrawingOrder(DrawingListing& out, TLayer& L);
}  // namespace CGraphModule::Listing
