// The layer's ellipse table: finding a slot, setting an ellipse up in it and
// adding it to the drawing order.
#include "model/layers/MetaFileVersion.h"
#include "model/elements/ConicOrientation.h"
#include "model/elements/ConicShared.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"

using namespace CGraphModule;

int32_t TLayer::GetNewEllipsesIndex() {
  return SlotTable::GetNewSlot(
      Ellipses, EllipsesIndex, Free.Ellipses, [](const TEllipse& e) { return IsOfKind(e.Kind, CanbeDeleted); },
      [] {
        auto e = std::make_shared<TEllipse>();
        e->Foyer1 = e->Foyer2 = e->Org = e->Ext = e->PtConnect = -1;
        e->Kind = CanbeDeleted;
        e->Extrema.Set(0, 0, 0, 0);
        e->BelongToPaths.clear();
        e->BelongToPathsIndex = -1;
        e->BelongToNbrPaths = 0;
        e->NbrApproxSeg = 100;
        return e;
      });
}

bool TLayer::SetEllipse(int32_t i, int32_t foyer1, int32_t foyer2, int32_t org, int32_t ext, uint64_t kind) {
  // Checked first: a bad slot leaves the table as it was.
  At(Ellipses, i);
  auto e = std::make_shared<TEllipse>();
  e->Foyer1 = foyer1;
  e->Foyer2 = foyer2;
  e->Org = org;
  e->Ext = ext;
  e->Extrema.Set(0, 0, 0, 0);
  e->AnimatedBy = -1;
  e->BelongingTo = std::make_unique<TBelong>();
  // The ellipse takes the tools' sense, whatever the kind word carried.
  e->Kind = TrigoOrientation ? SetBit(kind, SensTrigonometrique) : ResetBit(kind, SensTrigonometrique);
  e->FromFunction = -1;
  e->FunctionToken = -1;
  e->BelongToNbrPaths = 0;
  e->BelongToPathsIndex = -1;
  e->NbrApproxSeg = 100;
  e->DrawingOrder = -1;
  e->BelongToPaths.clear();
  e->PtConnect = -1;
  // Provisional place: the derivation puts the point at the arc's end.
  if (org != ext) e->PtConnect = AddPoint(int32_t{0}, int32_t{0}, Point | Calculated | EllipseConnexion);
  // A connection point made for an ellipse that is not stored would be left
  // lying at its provisional place.
  auto dropConnection = [&] {
    const int32_t c = e->PtConnect;
    if (org != ext && c >= 0 && c <= PointsIndex) LayerWalks::MarkDeleted(PointAt(c).Kind);
  };
  try {
    e->FixeEllipse(*this, nullptr);
    e->Set(*e);
  } catch (...) {
    dropConnection();
    throw;
  }
  if (!e->Updated) {
    dropConnection();
    return false;
  }
  Changes.MarkElement(Ellipse, i);
  Changes.MarkStructure();
  Ellipses[static_cast<size_t>(i)] = std::move(e);
  AddModif();
  return true;
}

int32_t TLayer::AddEllipse(int32_t foyer1, int32_t foyer2, int32_t org, int32_t ext, uint64_t kind) {
  const int32_t slot = GetNewEllipsesIndex();
  if (slot < 0) return slot;
  // A failed set-up leaves the slot (maybe the shared placeholder of free
  // slots) untouched and gets no drawing-order entry.
  if (!SetEllipse(slot, foyer1, foyer2, org, ext, kind)) return -1;
  if (ReadingMode) return slot;
  Ellipses[static_cast<size_t>(slot)]->DrawingOrder = AppendDrawingOrder(Ellipse, slot, QStringLiteral("Ellipse"));
  return slot;
}
