/*
 * Turns a circle's defining points into a radius, start angle and signed extent, then answers
 * positions, tangents and polygon vertices from that cached shape. FixeCircle fills the cache, and
 * Evaluate calls it whenever Updated is clear. The const readers PointAt and EvaluateTg never
 * derive, so they need an earlier derivation to have filled the cache.
 */
#include "model/elements/TCircle.h"

#include "model/elements/ConicShared.h"
#include "model/PaintContext.h"
#include "model/elements/TPoint.h"
#include "geometry/Angles.h"
#include "geometry/KindWord.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "platform/FrameworkErrors.h"

#include <cmath>

using namespace CGraphModule;

TCircle::TCircle() = default;
TCircle::~TCircle() = default;

void TCircle::FixeCircle(TLayer& L, const TEchelle& E, const TPt& shift) {
  const TPtDbl o = L.PointAt(Org).PP;
  const TPtDbl c = L.PointAt(Center).PP;
  const TPtDbl e = L.PointAt(Ext).PP;
  PO = Conic::PlainPixel(o, E, shift);
  PC = Conic::PlainPixel(c, E, shift);
  PE = Conic::PlainPixel(e, E, shift);
  const TPtDbl v = o - c;
  Rayon = v.Len();
  // myAtan2 takes x before y, the reverse of std::atan2.
  Phi = myAtan2(v.xx, v.yy);
  Alpha = Conic::kFullTurn;
  if (IsArc()) {
    TPoint& connection = L.PointAt(PtConnect);
    const TPtDbl w = e - c;
    // Only the extremity's direction counts: the arc ends on the circle.
    const double beta = Conic::ArcEnd(Phi, myAtan2(w.xx, w.yy), IsOfKind(Kind, SensTrigonometrique));
    // The sign carries the sense of travel. With Phi = 6.0 and an extremity at direction 0.5, a
    // counter-clockwise arc has Alpha of about 0.783 and a clockwise one -5.5.
    Alpha = beta - Phi;
    const TPtDbl was = connection.PP;
    connection.PP.Set(c.xx + Rayon * std::cos(beta), c.yy + Rayon * std::sin(beta));
    // Deriving an unchanged arc again lands on the same coordinates and so marks nothing as
    // changed.
    if (!(was == connection.PP)) L.Changes.MarkPoint(PtConnect);
    PCnt = Conic::PlainPixel(connection.PP, E, shift);
  }
  Updated = true;
}

TPtDbl TCircle::Evaluate(const PaintContext& ctx, TLayer& L, double t) {
  // While Updated holds, a different scale or scroll in ctx does not refresh the pixel fields.
  if (!Updated) FixeCircle(L, ctx.Scale, ctx.Shift);
  return At(L, t);
}

TPtDbl TCircle::At(const TLayer& L, double t) {
  Theta = Phi + Alpha * t;
  return OnCircle(L, Theta);
}

TPtDbl TCircle::OnCircle(const TLayer& L, double theta) const {
  // The centre is read afresh: while the cache holds, a moved centre carries
  // the circle with it.
  const TPtDbl c = L.PointAt(Center).PP;
  return {c.xx + Rayon * std::cos(theta), c.yy + Rayon * std::sin(theta)};
}

TPtDbl TCircle::PointAt(const TLayer& L, double t) const { return OnCircle(L, Phi + Alpha * t); }

double TCircle::EvaluateTg(double t) const {
  const double theta = Phi + Alpha * t;
  // This is the derivative of the position by t. The factor Alpha turns the direction round for a
  // clockwise arc: with Phi = 0 and Alpha negative, t = 0 gives three quarters of a turn, not one
  // quarter.
  return myAtan2(-Rayon * std::sin(theta) * Alpha, Rayon * std::cos(theta) * Alpha);
}

std::vector<TPtDbl> TCircle::ApproxVertices(TLayer& L, int32_t n) {
  std::vector<TPtDbl> v = Conic::PointsWith([&](double t) { return Evaluate(L, t); }, Conic::PolygonParams(n));
  // On a full circle t = 0 and t = 1 are one point, but rounding can make their computed
  // coordinates differ slightly.
  Conic::CloseSeam(v, Org == Ext);
  return v;
}

std::vector<TPtDbl> TCircle::ApproxVertices(const PaintContext& ctx, int32_t n) const {
  return Conic::PolygonPointsWith([&](double t) { return PointAt(ctx.L(), t); }, n);
}

void TCircle::Set(const TCircle& source) {
  Org = source.Org;
  Ext = source.Ext;
  Center = source.Center;
  PtConnect = source.PtConnect;
  FromFunction = source.FromFunction;
  FunctionToken = source.FunctionToken;
  Kind = source.Kind;
  Extrema.Set(source.Extrema);
  BelongToNbrPaths = source.BelongToNbrPaths;
  NbrApproxSeg = source.NbrApproxSeg;
  // The derived shape is copied too, while Updated and the pixel fields keep this circle's own
  // values.
  Alpha = source.Alpha;
  Phi = source.Phi;
  Rayon = source.Rayon;
  AdjustRotLeft = 0;
  AdjustRotRight = 0;
  Conic::GiveCurrentStyle(Stroke);
}

int32_t TCircle::GetFirstEmpty(const TLayer& L) const {
  return SlotTable::FirstSlot(L.Circles, L.CirclesIndex, 0, true);
}

int32_t TCircle::GetFirstNonEmpty(const TLayer& L, int32_t from) const {
  return SlotTable::FirstSlot(L.Circles, L.CirclesIndex, from, false);
}

TPtDbl TCircle::GetCdg(const TLayer& L) const { return L.PointAt(Center).PP; }

std::vector<int32_t> TCircle::DefiningPoints() const {
  // The shared point of a full circle is visited once.
  if (IsArc()) return {Center, Org, Ext};
  return {Center, Org};
}

// PtConnect is left out because FixeCircle places it. For a full circle, Org and Ext pass the same
// point twice.
void TCircle::LockUnlock(TLayer& L, bool lock) { Conic::LockUnlock(L, Kind, {Center, Org, Ext}, lock); }

QString TCircle::GetInfos() const { return Conic::Infos(QString(), Kind, BelongingTo.get(), DrawingOrder); }

TStroke& TCircle::StrokeRef() const { return Conic::StrokeOf(Stroke); }
