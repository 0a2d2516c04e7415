#include "document/SlotRecords.h"

#include "document/DrawingAside.h"
#include "geometry/KindWord.h"
#include "model/GraphModuleDefaults.h"
#include "model/animation/TAnim.h"
#include "model/layers/ChangeMarks.h"
#include "model/layers/LayerModule.h"
#include "platform/BinaryStream.h"
#include "platform/RecordReader.h"

#include <QBuffer>
#include <QByteArray>

using namespace CGraphModule;

namespace SlotRecords {
std::shared_ptr<DrawingAside::Writing> WriteNotingPlaces(const QString& folder, std::vector<SlotPlaces::OfLayer>& places) {
  SlotPlaces::Sink = &places;
  std::shared_ptr<DrawingAside::Writing> writing;
  try {
    writing = DrawingAside::Start(folder);
  } catch (...) {
    SlotPlaces::Sink = nullptr;
    throw;
  }
  SlotPlaces::Sink = nullptr;
  return writing;
}

bool PlacesOfTheLayers(const std::vector<SlotPlaces::OfLayer>& places) {
  if (places.size() + 1 != LayerModule::Layers.size()) return false;
  for (size_t i = 1; i < LayerModule::Layers.size(); ++i)
    if (!LayerModule::Layers[i] || LayerModule::Layers[i]->Serial != places[i - 1].serial) return false;
  return true;
}

bool ReadInPlace(size_t layer, SlotPlaces::Table t, int32_t slot, const char* data, qsizetype size, int32_t version,
                 bool unmarkDeleted) {
  TLayer& L = *LayerModule::Layers[layer + 1];
  LayerModule::CurrentLayer = &L;
  CurrentLayerIndex = static_cast<int32_t>(layer + 1);
  QByteArray copy(data, size);
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  BinaryStream s(&buffer);
  RecordReader r(s, version);
  WithSlot(L, t, slot, [&](auto& e) {
    const bool marked = IsOfKind(e.Kind, Selected) && !(unmarkDeleted && IsOfKind(e.Kind, CanbeDeleted));
    e.Read(r);
    e.Kind = marked ? SetBit(e.Kind, Selected) : ResetBit(e.Kind, Selected);
  });
  if (t == SlotPlaces::kAnimations) SlotTable::Slot(L.AnimatedObject, slot).IndexDuCalque = L.IndexDuCalque;
  return s.BytesLeft() == 0;
}

void MarkPutBack(size_t layer, SlotPlaces::Table t, int32_t slot) {
  TLayer& L = *LayerModule::Layers[layer + 1];
  ChangeJournal& j = L.Changes;
  const auto element = [&](uint64_t type) {
    j.MarkElement(type, slot);
    L.MarkFrameWritten(type, slot);
  };
  switch (t) {
    case SlotPlaces::kPoints: return j.MarkPoint(slot);
    case SlotPlaces::kFunctions: return j.MarkConstruction(slot);
    case SlotPlaces::kSegments: return element(Segment);
    case SlotPlaces::kCircles: return element(Circle);
    case SlotPlaces::kEllipses: return element(Ellipse);
    case SlotPlaces::kBeziers: return element(Bezier);
    case SlotPlaces::kPolygones: return element(Polygone);
    case SlotPlaces::kPolyBeziers: return element(PolyBezier);
    case SlotPlaces::kGroups: return element(Group);
    case SlotPlaces::kHead:
    case SlotPlaces::kAnimations:
    case SlotPlaces::kTables: return;
  }
}
}  // namespace SlotRecords
