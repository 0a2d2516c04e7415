// The layer's curve table: finding a slot, setting a curve up in it and
// adding it to the drawing order.
#include "model/layers/MetaFileVersion.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"

using namespace CGraphModule;

int32_t TLayer::GetNewBeziersIndex() {
  return SlotTable::GetNewSlot(
      Beziers, BeziersIndex, Free.Beziers, [](const TBezier& b) { return IsOfKind(b.Kind, CanbeDeleted); },
      [] {
        auto b = std::make_shared<TBezier>();
        b->Org = -1;
        b->Ext = -1;
        b->Tend1 = -1;
        b->Tend2 = -1;
        b->Extrema.Set(0, 0, 0, 0);
        b->NbrApproxSeg = 100;
        b->Kind = CanbeDeleted;
        return b;
      });
}

void TLayer::SetBezier(int32_t i, int32_t org, int32_t ext, int32_t tend1, int32_t tend2, uint64_t kind) {
  // Checked first: a bad slot leaves the table as it was.
  At(Beziers, i);
  auto b = std::make_shared<TBezier>();
  b->Org = org;
  b->Ext = ext;
  b->Tend1 = tend1;
  b->Tend2 = tend2;
  b->Kind = kind;
  b->FromFunction = -1;
  b->FunctionToken = -1;
  b->Extrema.Set(0, 0, 0, 0);
  b->NbrApproxSeg = 100;
  b->FillThisBezier = true;
  b->AnimatedBy = -1;
  b->DrawingOrder = -1;
  b->Set(*b);
  Changes.MarkElement(Bezier, i);
  Changes.MarkStructure();
  Beziers[static_cast<size_t>(i)] = std::move(b);
  AddModif();
}

int32_t TLayer::AddBezier(int32_t org, int32_t ext, int32_t tend1, int32_t tend2, uint64_t kind) {
  const int32_t slot = GetNewBeziersIndex();
  if (slot < 0) return slot;
  SetBezier(slot, org, ext, tend1, tend2, kind);
  // While a document is read, the reader gives the elements their places.
  if (ReadingMode) return slot;
  TBezier& e = SlotTable::Slot(Beziers, slot);
  // The curves of a path being built are drawn with the path.
  if (LayerModule::CurrentLayer && LayerModule::CurrentLayer->PolyBezierIsOpen) {
    e.DrawingOrder = -1;
    return slot;
  }
  e.DrawingOrder = AppendDrawingOrder(Bezier, slot, QStringLiteral("Bezier"));
  return slot;
}
