/*
 * Builds the stack of layers and sums up what it holds. InitLayers empties the stack and calls
 * AddLayer twice, which puts the clipboard at index 0 and the first drawing layer at 1; the loops
 * over the drawing start at 1 for that reason. Layers and LayerOrder run in parallel, and AddLayer
 * keeps the counters in step with them.
 */
#include "model/layers/LayerModule.h"

#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Shell.h"
#include "strings/ParlanBasic.h"
#include "strings/ParlanCanvasContainer.h"

#include <limits>

void SlotTable::ReportNoMemory() {
  ShellModule::Get().MsgBox(ParlanCanvasContainer::NotEnoughMemoryToAddElement, 0, QString());
}

TLayer& LayerModule::Current() {
  if (!CurrentLayer) throw NilObjectException("no current layer");
  return *CurrentLayer;
}

namespace {
std::unique_ptr<TObject> MakeHandle(TLayer* owner, uint64_t type) {
  auto h = std::make_unique<TObject>();
  h->OwnedBy = owner;
  h->Set(type, -1);
  return h;
}
}  // namespace

std::shared_ptr<TLayer> LayerModule::NewLayer(const QString& name, int32_t index) {
  auto layer = std::make_shared<TLayer>();
  layer->Extrema.Set(0, 0, 0, 0);
  layer->Name = name;
  layer->IndexDuCalque = index;
  layer->SelectedObject = MakeHandle(layer.get(), std::numeric_limits<uint64_t>::max());
  layer->CopiedObject.push_back(MakeHandle(layer.get(), std::numeric_limits<uint64_t>::max()));
  layer->LastSelectedObject = MakeHandle(layer.get(), std::numeric_limits<uint64_t>::max() - 1);
  return layer;
}

int32_t LayerModule::AddLayer(const QString& name) {
  std::shared_ptr<TLayer> L;
  try {
    L = NewLayer(name, static_cast<int32_t>(Layers.size()));
    // Both reserves come before any change, so the push and the resize below need no new memory. A
    // failed allocation returns -1 with the layers and counters as they were.
    Layers.reserve(Layers.size() + 1);
    LayerOrder.reserve(Layers.size() + 1);
  } catch (const std::bad_alloc&) {
    SlotTable::ReportNoMemory();
    return -1;
  }
  Layers.push_back(std::move(L));
  LayersIndex = static_cast<int32_t>(Layers.size()) - 1;
  NbrLayers = LayersIndex + 1;
  LayerOrder.resize(static_cast<size_t>(NbrLayers));
  LayerOrder.back() = LayerDrawingOrder++;
  return LayersIndex;
}

void LayerModule::InitLayers() {
  // These are plain pointers to layers that the stack owns, so they are dropped before clear() can
  // destroy what they point to.
  CurrentLayer = nullptr;
  ClipLayer = nullptr;
  Layers.clear();
  LayerOrder.clear();
  NbrLayers = 0;
  LayersIndex = -1;
  LayerDrawingOrder = 0;
  kClipLayer = AddLayer(ParlanCanvasContainer::StrClipBoard);
  kMainLayer = AddLayer(ParlanCanvasContainer::StrLayer + " 1");
  // Had AddLayer returned -1, the cast would give a huge index and at() would throw rather than
  // read out of bounds.
  ClipLayer = Layers.at(static_cast<size_t>(kClipLayer)).get();
  CurrentLayer = Layers.at(static_cast<size_t>(kMainLayer)).get();
  CGraphModule::CurrentLayerIndex = kMainLayer;
}

bool LayerModule::IsDrawingEmpty() {
  // Stays false when the stack holds nothing beyond the clipboard, as the loop then never runs.
  bool result = false;
  for (size_t i = 1; i < Layers.size(); ++i) {
    result = Layers[i]->IsLayerEmpty();
    if (!result) break;
    Framework::YieldToFramework();
  }
  return result;
}

void LayerModule::GlobalDrawingStatistics() {
  // Zeroed first because the loop only adds: otherwise a second call over 4 segments would report
  // 8.
  gNbrPoints = gNbrCalculatedPoints = gNbrSegments = gNbrCircles = gNbrEllipses = gNbrBeziers = 0;
  gNbrFunctions = gNbrGroups = gNbrAnimations = 0;
  for (size_t i = 1; i < Layers.size(); ++i) {
    TLayer& L = *Layers[i];
    L.Statistics();
    gNbrPoints += L.NbrPoints;
    gNbrCalculatedPoints += L.NbrCalculatedPoints;
    gNbrSegments += L.NbrSegments;
    gNbrCircles += L.NbrCircles;
    gNbrEllipses += L.NbrEllipses;
    gNbrBeziers += L.NbrBeziers;
    gNbrFunctions += L.NBrFunctions;
    gNbrGroups += L.NbrGroups;
    gNbrAnimations += L.NbrAnimatedObjects;
    Framework::YieldToFramework();
  }
  // Points, functions and groups do not count here: a drawing of three lone points leaves this
  // false.
  CGraphModule::GlobalImageExist = gNbrSegments + gNbrCircles + gNbrEllipses + gNbrBeziers > 0;
}

void LayerModule::ErrorCatched() {}
