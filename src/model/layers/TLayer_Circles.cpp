// The layer's circle table: finding a slot, setting a circle up in it and
// adding it to the drawing order.
#include "model/layers/MetaFileVersion.h"
#include "model/elements/ConicOrientation.h"
#include "model/elements/ConicShared.h"
#include "geometry/Angles.h"
#include "geometry/KindWord.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"

#include <cmath>

using namespace CGraphModule;

int32_t TLayer::GetNewCirclesIndex() {
  return SlotTable::GetNewSlot(
      Circles, CirclesIndex, Free.Circles, [](const TCircle& c) { return IsOfKind(c.Kind, CanbeDeleted); },
      [] {
        auto c = std::make_shared<TCircle>();
        c->Org = c->Ext = c->Center = c->PtConnect = -1;
        c->Kind = SetBit(Circle, CanbeDeleted);
        c->Extrema.Set(0, 0, 0, 0);
        c->BelongToPaths.clear();
        c->BelongToPathsIndex = -1;
        c->BelongToNbrPaths = 0;
        c->NbrApproxSeg = 100;
        return c;
      });
}

void TLayer::SetCircle(int32_t i, int32_t org, int32_t ext, int32_t center, uint64_t kind) {
  // Checked first: a bad slot leaves the table as it was.
  At(Circles, i);
  auto c = std::make_shared<TCircle>();
  c->Org = org;
  c->Ext = ext;
  c->Center = center;
  c->Extrema.Set(0, 0, 0, 0);
  c->AnimatedBy = -1;
  c->BelongingTo = std::make_unique<TBelong>();
  // Every defining point is read before the connection point is added, so
  // that a bad index leaves the point table as it was.
  const TPtDbl m = PointAt(center).PP;
  const TPtDbl v = PointAt(org).PP - m;
  c->Rayon = v.Len();
  c->Phi = myAtan2(v.xx, v.yy);
  c->Alpha = Conic::kFullTurn;
  if (org != ext) {
    const TPtDbl w = PointAt(ext).PP - m;
    const double beta = myAtan2(w.xx, w.yy);
    // On the circle in the extremity's direction, whatever its distance.
    c->PtConnect = AddPoint(m.xx + c->Rayon * std::cos(beta), m.yy + c->Rayon * std::sin(beta),
                            Point | Calculated | CircleConnexion);
    c->Alpha = Conic::ArcExtent(c->Phi, beta, TrigoOrientation);
  }
  // A sense bit already in the kind word stays, whatever the tools' sense.
  c->Kind = TrigoOrientation ? SetBit(kind, SensTrigonometrique) : kind;
  c->FromFunction = -1;
  c->FunctionToken = -1;
  c->BelongToNbrPaths = 0;
  c->BelongToPathsIndex = -1;
  c->BelongToPaths.clear();
  c->NbrApproxSeg = 100;
  c->DrawingOrder = -1;
  c->Set(*c);
  Changes.MarkElement(Circle, i);
  Changes.MarkStructure();
  Circles[static_cast<size_t>(i)] = std::move(c);
  AddModif();
}

int32_t TLayer::AddCircle(int32_t org, int32_t ext, int32_t center, uint64_t kind) {
  const int32_t slot = GetNewCirclesIndex();
  if (slot < 0) return slot;
  SetCircle(slot, org, ext, center, kind);
  // While a document is read, the reader gives the elements their places.
  if (ReadingMode) return slot;
  Circles[static_cast<size_t>(slot)]->DrawingOrder = AppendDrawingOrder(Circle, slot, QStringLiteral("Circle"));
  return slot;
}
