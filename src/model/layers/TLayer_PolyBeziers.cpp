// The layer's path table: finding a slot, setting an empty path up in it and
// adding it to the drawing order. The creator appends the curves.
#include "model/layers/MetaFileVersion.h"
#include "geometry/KindWord.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"

using namespace CGraphModule;

int32_t TLayer::GetNewPolyBezierIndex() {
  return SlotTable::GetNewSlot(
      PolyBeziers, PolyBeziersIndex, Free.PolyBeziers, [](const TPolyBezier& p) { return IsOfKind(p.Kind, CanbeDeleted); },
      [] {
        auto p = std::make_shared<TPolyBezier>();
        p->Kind = CanbeDeleted;
        p->NbrBeziersInPolygone = 0;
        p->Beziers.clear();
        return p;
      });
}

void TLayer::SetPolyBezier(int32_t i) {
  At(PolyBeziers, i);
  auto p = std::make_shared<TPolyBezier>();
  p->NbrBeziersInPolygone = 0;
  p->Beziers.clear();
  p->Extrema.Set(0, 0, 0, 0);
  p->Kind = PolyBezier;
  p->Raideur = -1;
  Changes.MarkElement(PolyBezier, i);
  Changes.MarkStructure();
  PolyBeziers[static_cast<size_t>(i)] = std::move(p);
  AddModif();
}

int32_t TLayer::AddPolyBezier() {
  const int32_t slot = GetNewPolyBezierIndex();
  if (slot < 0) return slot;
  SetPolyBezier(slot);
  if (ReadingMode) return slot;
  SlotTable::Slot(PolyBeziers, slot).DrawingOrder = AppendDrawingOrder(PolyBezier, slot, QStringLiteral("Polybezier"));
  return slot;
}
