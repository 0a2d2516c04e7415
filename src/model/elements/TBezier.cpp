/*
 * Keeps a curve as four point indices and resolves them into a cubic from the layer handed in.
 * ControlPoints feeds At, which returns the position and leaves Tang and angleTg behind; the form
 * taking a context also fills the pixel fields while Updated is false. ApproxVertices and the
 * hover test step through t alike, so both see the same polygon. The transforms act on the layer's
 * points, which other elements may name too.
 */
#include "model/elements/TBezier.h"
#include "model/PaintContext.h"

#include "model/HoverFrames.h"
#include "model/elements/ConicShared.h"
#include "model/elements/TArrow.h"
#include "geometry/Angles.h"
#include "geometry/KindWord.h"
#include "model/layers/SlotTable.h"
#include "model/layers/TLayer.h"
#include "platform/Framework.h"
#include "model/style/CurrentStyle.h"

#include <algorithm>

using namespace CGraphModule;

void TBezier::Set(const TBezier& source) {
  // Indices are copied, not coordinates: within one layer both curves then hang on the same four
  // points, and moving a point moves both.
  Org = source.Org;
  Ext = source.Ext;
  Tend1 = source.Tend1;
  Tend2 = source.Tend2;
  FromFunction = source.FromFunction;
  FunctionToken = source.FunctionToken;
  Kind = source.Kind;
  Extrema.Set(source.Extrema);
  NbrApproxSeg = source.NbrApproxSeg;
  AdjustRotLeft = 0.0;
  AdjustRotRight = 0.0;
  // The curve belongs to nothing: memberships are not copied.
  BelongingTo = std::make_unique<TBelong>();
  Conic::GiveCurrentStyle(Stroke);
}

int32_t TBezier::GetFirstNonEmpty(const TLayer& L, int32_t from) const {
  return SlotTable::FirstSlot(L.Beziers, L.BeziersIndex, from, false);
}

int32_t TBezier::GetFirstEmpty(const TLayer& L) const {
  return SlotTable::FirstSlot(L.Beziers, L.BeziersIndex, 0, true);
}

// Exchanging both pairs keeps the figure and turns t into 1 - t: what lay at 0.25 is now at 0.75.
// Exchanging the ends alone would bend the curve differently.
void TBezier::Swap(TLayer& L) {
  std::swap(Org, Ext);
  std::swap(Tend1, Tend2);
  Kind = ToggleBit(Kind, Swapped);
  L.AddModif();
}

BezierMath::Cubic TBezier::ControlPoints(const TLayer& L) const {
  return {L.PointAt(Org).PP, L.PointAt(Tend1).PP, L.PointAt(Tend2).PP, L.PointAt(Ext).PP};
}

TPtDbl TBezier::Evaluate(const PaintContext& ctx, double t) {
  const BezierMath::Cubic c = ControlPoints(ctx.L());
  if (!Updated) PlacePixels(c, ctx.Scale, ctx.Shift);
  return At(c, t);
}

void TBezier::PlacePixels(const BezierMath::Cubic& c, const TEchelle& E, const TPt& shift) {
  PO = c.P0.Scale(E) - shift;
  PE = c.P3.Scale(E) - shift;
  P1 = c.P1.Scale(E) - shift;
  P2 = c.P2.Scale(E) - shift;
  Updated = true;
}

TPtDbl TBezier::At(const BezierMath::Cubic& c, double t) {
  const TPtDbl p = BezierMath::PointAt(c, t);
  Tang = BezierMath::DerivativeAt(c, t);
  angleTg = myAtan2(Tang.xx, Tang.yy);
  return p;
}

std::vector<TPtDbl> TBezier::ApproxVertices(const TLayer& L) {
  std::vector<TPtDbl> v;
  const int32_t n = UsedApproxSeg();
  v.reserve(n > 0 ? static_cast<size_t>(n) + 1 : 1);
  v.push_back(Evaluate(L, 0.0));
  // A count of zero makes step infinite, but the loop then never runs and the result is the origin
  // alone.
  const double step = 1.0 / n;
  for (int32_t j = 1; j <= n; ++j) {
    // Multiplying rather than adding step up keeps rounding from piling up along the walk.
    v.push_back(Evaluate(L, j * step));
    Framework::YieldToFramework();
  }
  return v;
}

void TBezier::ClosestDistanceSquare(const TLayer& L, const TEchelle& E, const TPt& mouse, int32_t index, double& best,
                                    uint64_t& kind, int32_t& winner) {
  Kind = ResetBit(Kind, Selected);
  TPtDbl prev = Evaluate(L, 0.0);
  const int32_t n = UsedApproxSeg();
  const double step = 1.0 / n;
  // The curve lies within the box of its four points.
  if (HoverFrameRejection) {
    const BezierMath::Cubic c = ControlPoints(L);
    // And within their hull, which passes over more of what lies about a
    // bent curve.
    const TPtDbl hull[4] = {c.P0, c.P1, c.P2, c.P3};
    if (HoverFrame::OfUserPoints({c.P0, c.P1, c.P2, c.P3}, E).Rejects(mouse, best) ||
        HullRejects(hull, E, mouse, best)) {
      if (n >= 1) Evaluate(L, n * step);  // Tang and angleTg as the walk's last chord leaves them
      return;
    }
  }
  for (int32_t j = 1; j <= n; ++j) {
    const double t = j * step;
    const TPtDbl cur = Evaluate(L, t);
    const TPt A = prev.Scale(E), B = cur.Scale(E);
    double u = 0;
    const double d = mouse.D2ToS(A, B, u);
    // A chord of one pixel gives no foot (u is not a number) and never counts.
    if (u >= 0 && u <= 1 && d < best) {
      best = d;
      winner = index;
      kind = Bezier;
      // This is the chord's later end, not the foot itself: with 100 chords, a foot between 0.41
      // and 0.42 gives 0.42.
      TArg = t;
    }
    prev = cur;
    Framework::YieldToFramework();
  }
}

TPtDbl TBezier::GetCdg(const TLayer& L) const {
  const TPtDbl& o = L.PointAt(Org).PP;
  const TPtDbl& e = L.PointAt(Ext).PP;
  const TPtDbl& t1 = L.PointAt(Tend1).PP;
  const TPtDbl& t2 = L.PointAt(Tend2).PP;
  return {o.xx / 4.0 + e.xx / 4.0 + t1.xx / 4.0 + t2.xx / 4.0, o.yy / 4.0 + e.yy / 4.0 + t1.yy / 4.0 + t2.yy / 4.0};
}

namespace {
// The four points in the order the transforms visit them.
template <typename Op>
void ForEachPoint(TLayer& L, const TBezier& b, Op op) {
  // An index held in two roles is visited twice, so moving it only once per walk is up to the
  // point's own operation.
  for (int32_t i : {b.Org, b.Ext, b.Tend1, b.Tend2}) op(L.PointAt(i));
}
}  // namespace

void TBezier::Shift(TLayer& L, const TPt& v, const TEchelle& E) {
  ForEachPoint(L, *this, [&](TPoint& p) { p.Shift(L, v, E); });
}

void TBezier::Shift(TLayer& L, const TPtDbl& v) {
  ForEachPoint(L, *this, [&](TPoint& p) { p.Shift(L, v); });
}

void TBezier::Zoom(TLayer& L, const TPtDbl& factors, const TRectDbl& frame) {
  ForEachPoint(L, *this, [&](TPoint& p) { p.Zoom(L, factors, frame); });
  // Pen and heads have a single size factor, so an uneven zoom takes the larger: factors 2 and 0.5
  // double it.
  Zoom_ *= std::max(factors.xx, factors.yy);
  L.AddModif();
}

void TBezier::Rotate(TLayer& L, double angle, const TPtDbl& centre) {
  ForEachPoint(L, *this, [&](TPoint& p) { p.Rotate(L, angle, centre); });
  L.AddModif();
}

void TBezier::Flip(TLayer& L, int32_t mode, const TRectDbl& frame) {
  ForEachPoint(L, *this, [&](TPoint& p) { p.Flip(L, mode, frame); });
  L.AddModif();
}

void TBezier::LockUnlock(TLayer& L, bool lock) {
  auto apply = [lock](uint64_t k) { return lock ? SetBit(k, PointLocked) : ResetBit(k, PointLocked); };
  Kind = apply(Kind);
  // The lock bit is set on the points themselves, so another element naming one of them finds it
  // locked or unlocked too.
  for (int32_t i : {Tend1, Tend2, Org, Ext}) {
    TPoint& p = L.PointAt(i);
    p.Kind = apply(p.Kind);
  }
}

TStroke& TBezier::StrokeRef() const { return Conic::StrokeOf(Stroke); }
