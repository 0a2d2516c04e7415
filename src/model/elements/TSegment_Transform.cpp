// Moving, scaling, turning, mirroring and locking a segment: a segment has no
// coordinates of its own, so each transform is that of its two end points.
// The points guard themselves (a point already moved in the current walk
// stays), so a point shared by several transformed elements moves once.
#include "model/elements/TPoint.h"
#include "model/elements/TSegment.h"
#include "geometry/KindWord.h"
#include "model/layers/TLayer.h"

#include <algorithm>

using namespace CGraphModule;

template <typename Move>
void TSegment::MovePoints(TLayer& L, Move move) {
  move(L.PointAt(Org));
  move(L.PointAt(Ext));
}

void TSegment::Shift(TLayer& L, const TPt& d, const TEchelle& E) {
  MovePoints(L, [&](TPoint& p) { p.Shift(L, d, E); });
}

void TSegment::Shift(TLayer& L, const TPtDbl& d) {
  MovePoints(L, [&](TPoint& p) { p.Shift(L, d); });
}

void TSegment::Zoom(TLayer& L, const TPtDbl& factors, const TRectDbl& frame) {
  MovePoints(L, [&](TPoint& p) { p.Zoom(L, factors, frame); });
  // Multiplied on every call, even when the points had already moved in
  // this walk.
  Zoom_ = Zoom_ * std::max(factors.xx, factors.yy);
  L.AddModif();
}

void TSegment::Rotate(TLayer& L, double angle, const TPtDbl& centre) {
  MovePoints(L, [&](TPoint& p) { p.Rotate(L, angle, centre); });
  L.AddModif();
}

void TSegment::Flip(TLayer& L, int32_t direction, const TRectDbl& frame) {
  MovePoints(L, [&](TPoint& p) { p.Flip(L, direction, frame); });
  L.AddModif();
}

void TSegment::LockUnlock(TLayer& L, bool lock) {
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

TPtDbl TSegment::GetCDg(const TLayer& L) const {
  const TPtDbl& O = L.PointAt(Org).PP;
  const TPtDbl& E = L.PointAt(Ext).PP;
  return TPtDbl(O.xx / 2.0 + E.xx / 2.0, O.yy / 2.0 + E.yy / 2.0);
}
