// The layer's segment table: finding a slot, setting a segment up in it and
// adding it to the drawing order.
#include "model/layers/MetaFileVersion.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"

using namespace CGraphModule;

TSegment& TLayer::SegmentAt(int32_t i) const { return SlotTable::Slot(Segments, i); }

int32_t TLayer::GetNewSegmentsIndex() {
  return SlotTable::GetNewSlot(
      Segments, SegmentsIndex, Free.Segments, [](const TSegment& s) { return IsOfKind(s.Kind, CanbeDeleted); },
      [] {
        auto s = std::make_shared<TSegment>();
        s->Org = -1;
        s->Ext = -1;
        s->Extrema = std::make_unique<TRectDbl>();
        s->Extrema->Set(0, 0, 0, 0);
        s->Kind = CanbeDeleted;
        return s;
      });
}

void TLayer::SetSegment(int32_t i, int32_t org, int32_t ext, uint64_t kind) {
  // Checked first: a bad slot leaves the table as it was.
  At(Segments, i);
  auto s = std::make_shared<TSegment>();
  s->Org = org;
  s->Ext = ext;
  s->Kind = kind;
  s->FromFunction = -1;
  s->FunctionToken = -1;
  s->Extrema = std::make_unique<TRectDbl>();
  s->Extrema->Set(0, 0, 0, 0);
  s->Set(*s);
  s->DrawingOrder = -1;
  s->AnimatedBy = -1;
  Changes.MarkElement(Segment, i);
  Changes.MarkStructure();
  Segments[static_cast<size_t>(i)] = std::move(s);
  AddModif();
}

int32_t TLayer::AddSegment(int32_t org, int32_t ext, uint64_t kind) {
  return AddSegment(org, ext, kind, LayerModule::CurrentLayer);
}

int32_t TLayer::AddSegment(int32_t org, int32_t ext, uint64_t kind, const TLayer* building) {
  const int32_t slot = GetNewSegmentsIndex();
  if (slot < 0) return slot;
  SetSegment(slot, org, ext, kind);
  // While a document is read, the reader gives the elements their places.
  if (ReadingMode) return slot;
  TSegment& e = SegmentAt(slot);
  // The sides of a polygon being built are drawn with the polygon.
  if (building && building->PolygoneIsOpen) {
    e.DrawingOrder = -1;
    return slot;
  }
  e.DrawingOrder = AppendDrawingOrder(Segment, slot, QStringLiteral("Segment"));
  return slot;
}
