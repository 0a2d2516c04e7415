#include "model/elements/TEllipse.h"

#include "model/elements/ConicShared.h"
#include "model/PaintContext.h"
#include "model/elements/TPoint.h"
#include "geometry/Angles.h"
#include "geometry/KindWord.h"
#include "model/layers/LayerModule.h"
#include "model/layers/LayerWalks.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "platform/FrameworkErrors.h"
#include "strings/ParlanCanvasContainer.h"

#include <algorithm>
#include <cmath>

using namespace CGraphModule;

TEllipse::TEllipse() = default;
TEllipse::~TEllipse() = default;

void TEllipse::FixeEllipseIn(TLayer& L, const TEchelle* E) {
  const TPtDbl f1 = L.PointAt(Foyer1).PP;
  const TPtDbl f2 = L.PointAt(Foyer2).PP;
  PCenter = (f1 + f2) * 0.5;
  const TPtDbl v = f2 - f1;
  // Coincident foci give the direction 0: a circle about the focus.
  Theta = myAtan2(v.xx, v.yy);
  CosTheta = std::cos(Theta);
  SinTheta = std::sin(Theta);
  DistanceFoyers = v.Len();
  const TPtDbl o = L.PointAt(Org).PP;
  GrandAxe = ((o - f1).Len() + (o - f2).Len()) / 2.0;
  try {
    DeriveFromAxes(L, E, o);
  } catch (const FrameworkException&) {
    GiveWayToCircle(L);
  }
}

void TEllipse::DeriveFromAxes(TLayer& L, const TEchelle* scale, const TPtDbl& o) {
  // An origin on the focal segment makes a flat ellipse; rounding may put it
  // a hair inside, where the radicand would turn negative.
  PetitAxe = std::sqrt(std::max(0.0, GrandAxe * GrandAxe - DistanceFoyers * DistanceFoyers / 4.0));
  // All points together leave no axis: a point, not an eccentricity of 0 / 0.
  Excentricity = GrandAxe > 0 ? std::min(1.0, (DistanceFoyers / 2.0) / GrandAxe) : 0.0;
  ExcentricitySquare = Excentricity * Excentricity;
  const TPtDbl w = o - PCenter;
  Phi = myAtan2(w.xx, w.yy) - Theta;
  Alpha = Conic::kFullTurn;
  const TPtDbl e = L.PointAt(Ext).PP;
  if (IsArc()) {
    const TPtDbl u = e - PCenter;
    Alpha = Conic::ArcExtent(Phi, myAtan2(u.xx, u.yy) - Theta, IsOfKind(Kind, SensTrigonometrique));
  }
  if (!scale) throw NilObjectException("no view to derive the ellipse in");
  const TEchelle& E = *scale;
  Focus1 = L.PointAt(Foyer1).PP.Scale(E);
  Focus2 = L.PointAt(Foyer2).PP.Scale(E);
  PO = o.Scale(E);
  PE = e.Scale(E);
  PC = PCenter.Scale(E);
  Updated = true;
  if (IsArc()) {
    const TPtDbl end = At(1.0);
    TPtDbl& at = L.PointAt(PtConnect).PP;
    const TPtDbl was = at;
    at.Set(end);
    if (!(was == at)) L.Changes.MarkPoint(PtConnect);
  }
}

void TEllipse::GiveWayToCircle(TLayer& L) {
  LayerWalks::MarkDeleted(Kind);
  Updated = false;
  // Once only: a later failed derivation of the same element adds no further
  // circle.
  if (gaveWay_) return;
  gaveWay_ = true;
  // The points keep every role they have and gain those of the circle.
  TPoint& centre = L.PointAt(Foyer1);
  centre.Kind = SetBit(centre.Kind, CircleCenter);
  TPoint& origin = L.PointAt(Org);
  origin.Kind = SetBit(origin.Kind, CircleOrg);
  if (IsArc()) {
    TPoint& end = L.PointAt(Ext);
    end.Kind = SetBit(end.Kind, CircleExt);
  }
  L.AddCircle(Org, Ext, Foyer1, Circle | Standard);
  Updated = false;
}

TPtDbl TEllipse::Evaluate(const PaintContext& ctx, TLayer& L, double t) {
  if (!Updated) FixeEllipseIn(L, &ctx.Scale);
  return At(t);
}

TPtDbl TEllipse::At(double t) {
  TPtDbl tangent;
  const TPtDbl p = PointAt(t, tangent);
  Tang = tangent;
  return p;
}

TPtDbl TEllipse::PointAt(double t) const {
  // PointAt(t, tangent) without the tangent (the drawing's outline asks for
  // the point alone, vertex by vertex): the same operations, in the same
  // order, for the point.
  const double th = Phi + Alpha * t;
  const double c = std::cos(th);
  const double s = std::sin(th);
  const double e2 = ExcentricitySquare;
  const double k = std::sqrt(1 - e2);
  const double D = std::sqrt(1 - e2 * c * c);
  double r = GrandAxe;
  if (D > 0) r = GrandAxe * k / D;
  const TPtDbl q(r * c, r * s);
  const TPtDbl turned(q.xx * CosTheta - q.yy * SinTheta, q.xx * SinTheta + q.yy * CosTheta);
  return {PCenter.xx + turned.xx, PCenter.yy + turned.yy};
}

TPtDbl TEllipse::PointAt(double t, TPtDbl& tangent) const {
  const double th = Phi + Alpha * t;
  const double c = std::cos(th);
  const double s = std::sin(th);
  const double e2 = ExcentricitySquare;
  const double k = std::sqrt(1 - e2);  // b / a
  const double D = std::sqrt(1 - e2 * c * c);
  // r: distance from the centre to the curve in the direction th from the
  // major axis; dr its derivative. A flat ellipse (e = 1) reaches its ends
  // along its axis, where the formula would give 0 / 0.
  // The point's part is PointAt(t)'s, operation for operation.
  double r = GrandAxe;
  double dr = 0;
  if (D > 0) {
    r = GrandAxe * k / D;
    dr = (((-(GrandAxe * k) / D) / D) / D) * e2 * s * c;
  }
  const TPtDbl q(r * c, r * s);
  const TPtDbl g(dr * c - r * s, dr * s + r * c);
  const TPtDbl h(g.xx * CosTheta - g.yy * SinTheta, g.xx * SinTheta + g.yy * CosTheta);
  // The tangent points the way the arc runs; a full ellipse, whose parameter
  // always runs counter-clockwise, lets the sense bit alone decide.
  tangent = IsOfKind(Kind, SensTrigonometrique) ? h : h * -1.0;
  // The turned vector first, then the centre: the order fixes the last bits
  // of everything derived from the curve and stored in documents.
  const TPtDbl turned(q.xx * CosTheta - q.yy * SinTheta, q.xx * SinTheta + q.yy * CosTheta);
  return {PCenter.xx + turned.xx, PCenter.yy + turned.yy};
}

std::vector<TPtDbl> TEllipse::ApproxVertices(TLayer& L, int32_t n) {
  std::vector<TPtDbl> v = Conic::PointsWith([&](double t) { return Evaluate(L, t); }, Conic::PolygonParams(n));
  Conic::CloseSeam(v, Org == Ext);
  return v;
}

std::vector<TPtDbl> TEllipse::DrawnVertices(int32_t n) const {
  return Conic::PolygonPointsWith([&](double t) { return PointAt(t); }, n);
}

void TEllipse::Set(const TEllipse& source) {
  Org = source.Org;
  Ext = source.Ext;
  Foyer1 = source.Foyer1;
  Foyer2 = source.Foyer2;
  PtConnect = source.PtConnect;
  FromFunction = source.FromFunction;
  FunctionToken = source.FunctionToken;
  Kind = source.Kind;
  Extrema.Set(source.Extrema);
  BelongToNbrPaths = source.BelongToNbrPaths;
  NbrApproxSeg = source.NbrApproxSeg;
  Alpha = source.Alpha;
  Phi = source.Phi;
  AdjustRotLeft = 0;
  AdjustRotRight = 0;
  std::vector<int32_t> paths(static_cast<size_t>(std::max(BelongToNbrPaths, 0)), 0);
  for (size_t i = 0; i < paths.size() && i < source.BelongToPaths.size(); ++i) {
    paths[i] = source.BelongToPaths[i];
    Framework::YieldToFramework();
  }
  BelongToPaths = std::move(paths);
  Conic::GiveCurrentStyle(Stroke);
}

int32_t TEllipse::GetFirstEmpty(const TLayer& L) const {
  return SlotTable::FirstSlot(L.Ellipses, L.EllipsesIndex, 0, true);
}

int32_t TEllipse::GetFirstNonEmpty(const TLayer& L, int32_t from) const {
  return SlotTable::FirstSlot(L.Ellipses, L.EllipsesIndex, from, false);
}

TPtDbl TEllipse::GetCdg(const TLayer& L) const {
  const TPtDbl f1 = L.PointAt(Foyer1).PP;
  const TPtDbl f2 = L.PointAt(Foyer2).PP;
  return {f1.xx / 2 + f2.xx / 2, f1.yy / 2 + f2.yy / 2};
}

std::vector<int32_t> TEllipse::DefiningPoints() const {
  if (IsArc()) return {Foyer1, Foyer2, Org, Ext};
  return {Foyer1, Foyer2, Org};
}

void TEllipse::LockUnlock(TLayer& L, bool lock) { Conic::LockUnlock(L, Kind, {Foyer1, Foyer2, Org, Ext}, lock); }

QString TEllipse::GetInfos() const {
  return Conic::Infos(ParlanCanvasContainer::MenuEllipse, Kind, BelongingTo.get(), DrawingOrder);
}

TStroke& TEllipse::StrokeRef() const { return Conic::StrokeOf(Stroke); }
