/*
 * Resets the clipboard's entry and flags, and carries the clipboard layer across a rebuild of the
 * layer stack: make a ClipboardKept before it, call PutBack after.
 */
#include "model/editing/ClipboardLayer.h"

#include "model/editing/TObject.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"

#include <cstddef>
#include <cstdint>

namespace CGraphModule {
void ClipBoardEmptied() {
  ClipBoardEmpty = true;
  ShowClipBoardRect = false;
  TLayer* clip = LayerModule::ClipLayer;
  if (!clip || clip->CopiedObject.empty()) return;
  // The list is not empty here, so this only shortens it; the remaining slot may still be null.
  clip->CopiedObject.resize(1);
  if (TObject* entry = clip->CopiedObject.front().get()) {
    entry->Type = ~uint64_t{0};
    entry->Index = -1;
  }
}

ClipboardKept::ClipboardKept()
    : layer_(static_cast<size_t>(LayerModule::kClipLayer) < LayerModule::Layers.size()
                 ? LayerModule::Layers[static_cast<size_t>(LayerModule::kClipLayer)]
                 : nullptr),
      empty_(ClipBoardEmpty),
      shown_(ShowClipBoardRect) {}

void ClipboardKept::PutBack() const {
  const auto k = static_cast<size_t>(LayerModule::kClipLayer);
  if (!layer_ || k >= LayerModule::Layers.size()) return;
  LayerModule::Layers[k] = layer_;
  // ClipLayer is a bare pointer, so it must follow the slot or it would still name the replaced
  // layer.
  LayerModule::ClipLayer = layer_.get();
  ClipBoardEmpty = empty_;
  ShowClipBoardRect = shown_;
}
}  // namespace CGraphModule
