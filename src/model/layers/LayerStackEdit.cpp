/*
 * Edits the layer stack through the shared globals of LayerModule and CGraphModule. Removal,
 * switching the current layer and restoring a copy each have to leave the layer vector, the
 * drawing order, the counts, every layer's IndexDuCalque and the current layer with its index in
 * agreement. A LayerStackCopy taken before an edit is what puts all of these back afterwards.
 */
#include "model/layers/LayerStackEdit.h"

#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"

#include <algorithm>

bool LayerModule::RemoveLayer(int32_t d) {
  if (d < 1 || d >= static_cast<int32_t>(Layers.size()) || Layers.size() <= 2) return false;
  // Read before the erase, which may destroy the layer and leave CurrentLayer pointing at freed
  // memory.
  const bool wasCurrent = Layers[static_cast<size_t>(d)].get() == CurrentLayer;
  Layers.erase(Layers.begin() + d);
  for (size_t i = static_cast<size_t>(d); i < Layers.size(); ++i) Layers[i]->IndexDuCalque = static_cast<int32_t>(i);
  LayersIndex = static_cast<int32_t>(Layers.size()) - 1;
  NbrLayers = LayersIndex + 1;
  // With d = 2, the order {0, 3, 2, 1} first becomes {0, 3, 1} and then {0, 2, 1}.
  std::erase(LayerOrder, d);
  for (int32_t& entry : LayerOrder)
    if (entry > d) --entry;
  LayerOrder.resize(static_cast<size_t>(NbrLayers), 0);
  LayerDrawingOrder = NbrLayers;
  if (kMainLayer > LayersIndex) kMainLayer = LayersIndex;
  if (wasCurrent) {
    const int32_t next = std::min(d, LayersIndex);
    CurrentLayer = Layers[static_cast<size_t>(next)].get();
    CGraphModule::CurrentLayerIndex = next;
  } else {
    const auto it = std::find_if(Layers.begin(), Layers.end(), [](const auto& L) { return L.get() == CurrentLayer; });
    CGraphModule::CurrentLayerIndex = static_cast<int32_t>(it - Layers.begin());
  }
  return true;
}

bool LayerModule::MakeCurrentIfLive(int32_t i) {
  if (i < 1 || i >= static_cast<int32_t>(Layers.size()) || !Layers[static_cast<size_t>(i)]) return false;
  CurrentLayer = Layers[static_cast<size_t>(i)].get();
  CGraphModule::CurrentLayerIndex = i;
  return true;
}

LayerModule::LayerStackCopy::LayerStackCopy()
    : layers_(Layers),
      layerOrder_(LayerOrder),
      layersIndex_(LayersIndex),
      nbrLayers_(NbrLayers),
      layerDrawingOrder_(LayerDrawingOrder),
      clipIndex_(kClipLayer),
      mainIndex_(kMainLayer),
      currentIndex_(CGraphModule::CurrentLayerIndex),
      clip_(ClipLayer),
      current_(CurrentLayer) {
  // A stack taken in the middle of a read may hold slots not filled yet.
  for (const auto& L : layers_) indices_.push_back(L ? L->IndexDuCalque : 0);
}

void LayerModule::LayerStackCopy::Restore() const {
  // The copy's shared pointers kept removed layers alive, so the raw clip and current pointers put
  // back below still point at existing objects.
  Layers = layers_;
  // The layers are shared with the stack, so RemoveLayer's renumbering reached them too and has to
  // be undone in each one.
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i]) layers_[i]->IndexDuCalque = indices_[i];
  LayerOrder = layerOrder_;
  LayersIndex = layersIndex_;
  NbrLayers = nbrLayers_;
  LayerDrawingOrder = layerDrawingOrder_;
  kClipLayer = clipIndex_;
  kMainLayer = mainIndex_;
  ClipLayer = clip_;
  CurrentLayer = current_;
  CGraphModule::CurrentLayerIndex = currentIndex_;
}
