// Moving, scaling, turning, mirroring and locking a segment: a segment has no
// coordinates of its own, so each transform is that of its two end points.
// The points guard themselves (a point already moved in the current walk
// stays), so a point shared by several transformed elements moves once.
#include "elements/TPoint.h"
#include "elements/TSegment.h"
#include "geometry/KindWord.h"
#include "layers/LayerModule.h"
#include "layers/TLayer.h"

#include <algorithm>

using namespace CGraphModule;

template <typename Move>
void TSegment::MovePoints(Move move) {
  TLayer& L = LayerModule::Current();
  move(L.PointAt(Org));
  move(L.PointAt(Ext));
}

void TSegment::Shift(const TPt& d) {
  MovePoints([&](TPoint& p) { p.Shift(d); });
}

void TSegment::Shift(const TPtDbl& d) {
  MovePoints([&](TPoint& p) { p.Shift(d); });
}

void TSegment::Zoom(const TPtDbl& factors, const TRectDbl& frame) {
  MovePoints([&](TPoint& p) { p.Zoom(factors, frame); });
  // Multiplied on every call, even when the points had already moved in
  // this walk.
  Zoom_ = Zoom_ * std::max(factors.xx, factors.yy);
  LayerModule::Current().AddModif();
}

void TSegment::Rotate(double angle, const TPtDbl& centre) {
  MovePoints([&](TPoint& p) { p.Rotate(angle, centre); });
  LayerModule::Current().AddModif();
}

void TSegment::Flip(int32_t direction, const TRectDbl& frame) {
  MovePoints([&](TPoint& p) { p.Flip(direction, frame); });
  LayerModule::Current().AddModif();
}

void TSegment::LockUnlock(bool lock) {
  TLayer& L = LayerModule::Current();
  TPoint& O = L.PointAt(Org);
  TPoint& E = L.PointAt(Ext);
  if (lock) {
    Kind = SetBit(Kind, PointLocked);
    O.Kind = SetBit(O.Kind, PointLocked);
    E.Kind = SetBit(E.Kind, PointLocked);
  } else {
    Kind = ResetBit(Kind, PointLocked);
    O.Kind = ResetBit(O.Kind, PointLocked);
    E.Kind = ResetBit(E.Kind, PointLocked);
  }
}

TPtDbl TSegment::GetCDg() const {
  const TLayer& L = LayerModule::Current();
  const TPtDbl& O = L.PointAt(Org).PP;
  const TPtDbl& E = L.PointAt(Ext).PP;
  return TPtDbl(O.xx / 2.0 + E.xx / 2.0, O.yy / 2.0 + E.yy / 2.0);
}
