/*
 * Exchanges two places of the current layer's drawing order, keeping the list and the elements in
 * step: entry k names an element by type and index, and that element's DrawingOrder is k.
 * DrawingOrderField reaches the element's half of this link. SwapponsMod makes all its checks
 * before the first write.
 */
#include "model/style/DrawingOrderSwap.h"

#include "model/ElementNames.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/TLayer.h"
#include "model/style/StyleSlots.h"

namespace CGraphModule {

int32_t* DrawingOrderField(TLayer& layer, uint64_t kind, int32_t index) {
  using StyleSlots::Existing;
  auto field = [](auto* e) -> int32_t* { return e ? &e->DrawingOrder : nullptr; };
  if (kind == Segment) return field(Existing(layer.Segments, index));
  if (kind == Polygone) return field(Existing(layer.Polygones, index));
  if (kind == Circle) return field(Existing(layer.Circles, index));
  if (kind == Ellipse) return field(Existing(layer.Ellipses, index));
  if (kind == Bezier) return field(Existing(layer.Beziers, index));
  if (kind == PolyBezier) return field(Existing(layer.PolyBeziers, index));
  return nullptr;
}

void SwapponsMod(uint64_t kind, int32_t newOrder, int32_t index) {
  TLayer& layer = LayerModule::Current();
  auto& list = layer.DrawingOrderList;
  // Gives null for an empty slot as well as for a place out of range.
  auto entryAt = [&list](int64_t k) -> TDrawingOrder* {
    return k >= 0 && k < static_cast<int64_t>(list.size()) ? list[static_cast<size_t>(k)].get() : nullptr;
  };
  TDrawingOrder* target = entryAt(newOrder);
  int32_t* moved = DrawingOrderField(layer, kind, index);
  if (!target || !moved) return;
  const int32_t former = *moved;
  TDrawingOrder* formerEntry = entryAt(former);
  // The element must hold the place its field names, or the exchange would
  // leave two entries naming one element.
  if (!formerEntry || formerEntry->Index != index || GetKind(formerEntry->Type) != GetKind(kind)) return;

  // Copied out because target is overwritten first. Moving an element from place 2 to 5 puts it in
  // entry 5 and these values in entry 2; the fields become 5 and 2.
  const uint64_t occupantType = GetKind(target->Type);
  const int32_t occupantIndex = target->Index;
  const QString occupantName = target->Name;
  int32_t* occupant = DrawingOrderField(layer, occupantType, occupantIndex);

  target->Index = index;
  target->Type = GetKind(kind);
  target->Name = GetElementName(kind);
  *moved = newOrder;
  formerEntry->Index = occupantIndex;
  formerEntry->Type = occupantType;
  formerEntry->Name = occupantName;
  // Without a live occupant, its entry still moves and there is no field to update.
  if (occupant) *occupant = former;
}

}  // namespace CGraphModule
