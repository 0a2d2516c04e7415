// The layer's polygon table: finding a slot, setting an empty polygon up in
// it and adding it to the drawing order. The creator appends the sides.
#include "model/layers/MetaFileVersion.h"
#include "geometry/KindWord.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"

using namespace CGraphModule;

int32_t TLayer::GetNewPolygonesIndex() {
  return SlotTable::GetNewSlot(
      Polygones, PolygonesIndex, Free.Polygones, [](const TPolygone& p) { return IsOfKind(p.Kind, CanbeDeleted); },
      [] {
        auto p = std::make_shared<TPolygone>();
        p->Kind = SetBit(Polygone, CanbeDeleted);
        p->NbrSegsInPolygone = 0;
        p->Segments.clear();
        return p;
      });
}

void TLayer::SetPolygone(int32_t i) {
  At(Polygones, i);
  auto p = std::make_shared<TPolygone>();
  p->NbrSegsInPolygone = 0;
  p->Segments.clear();
  p->Extrema.Set(0, 0, 0, 0);
  p->Kind = Polygone;
  Changes.MarkElement(Polygone, i);
  Changes.MarkStructure();
  Polygones[static_cast<size_t>(i)] = std::move(p);
  AddModif();
}

int32_t TLayer::AddPolygone() {
  const int32_t slot = GetNewPolygonesIndex();
  if (slot < 0) return slot;
  SetPolygone(slot);
  if (ReadingMode) return slot;
  SlotTable::Slot(Polygones, slot).DrawingOrder = AppendDrawingOrder(Polygone, slot, QStringLiteral("Polygone"));
  return slot;
}
