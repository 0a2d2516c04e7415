// The cases of the evaluation that act on points and segments: alignment of
// a point, union of two points, the crossing of two segments and the two
// perpendiculars.
#include "geometry/Clipping.h"
#include "model/LiveView.h"
#include "model/constructions/ConstructionMath.h"
#include "model/constructions/EvaluationSupport.h"
#include "model/elements/TCircle.h"
#include "model/elements/TEllipse.h"
#include "model/PaintContext.h"
#include "model/ToolFeedback.h"

#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <limits>

using namespace CGraphModule;
namespace CM = ConstructionMath;

namespace {
// Whether P lies on the line through A and B as nearly as a projection
// onto it can put it: within a few roundings of the largest coordinate.
bool OnTheLine(const TPtDbl& P, const TPtDbl& A, const TPtDbl& B) {
  const double dx = B.xx - A.xx, dy = B.yy - A.yy;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0.0) return false;
  const double cross = dx * (P.yy - A.yy) - dy * (P.xx - A.xx);
  const double scale = std::max({1.0, std::fabs(P.xx), std::fabs(P.yy), std::fabs(A.xx), std::fabs(A.yy),
                                 std::fabs(B.xx), std::fabs(B.yy)});
  return std::fabs(cross) / length <= 256 * std::numeric_limits<double>::epsilon() * scale;
}

// Whether one of p and q is the connection point of an arc that the other
// defines: united, the arc would be drawn from its own end, which it moves
// at every redraw.
bool EndOfItsOwnArc(const TLayer& L, int32_t p, int32_t q) {
  const auto ties = [&](int32_t connection, std::initializer_list<int32_t> defining) {
    if (connection != p && connection != q) return false;
    const int32_t other = connection == p ? q : p;
    return std::find(defining.begin(), defining.end(), other) != defining.end();
  };
  for (const auto& c : L.Circles)
    if (c && !IsOfKind(c->Kind, CanbeDeleted) && c->IsArc() && ties(c->PtConnect, {c->Center, c->Org, c->Ext}))
      return true;
  for (const auto& e : L.Ellipses)
    if (e && !IsOfKind(e->Kind, CanbeDeleted) && e->IsArc() &&
        ties(e->PtConnect, {e->Foyer1, e->Foyer2, e->Org, e->Ext}))
      return true;
  return false;
}
// Whether P lies within what the live view's scale can draw; everywhere
// while there is no live view.
bool WithinTheViewsReach(const TPtDbl& P) {
  LiveView::View* live = LiveView::Find();
  const TEchelle* scale = live ? live->Scale() : nullptr;
  return !scale || WithinPixelReach(P, *scale);
}
}  // namespace

namespace Evaluation {

void AlignPoint(TFunction& f, TLayer& L, int32_t i) {
  const int32_t p = Argument(f, 0);
  TPoint& P = L.PointAt(p);
  const TPtDbl& A = L.PointAt(Argument(f, 1)).PP;
  const TPtDbl& B = L.PointAt(Argument(f, 2)).PP;
  // While A and B coincide there is no line: the point stays where it is.
  // A point already on the line stays too: projected again, it would move
  // by its last bits at every evaluation, and so would all that is drawn
  // from it, although nothing moved.
  if (!OnTheLine(P.PP, A, B))
    if (const std::optional<TPtDbl> foot = CM::ProjectOnLine(P.PP, A, B)) P.PP.Set(*foot);
  if (!f.Creation) return;
  P.FromFunction = i;
  P.FunctionToken = 0;
  P.Kind |= Calculated;
  At(f.ResultatsIndex, 0) = p;
  f.Creation = false;
}

void UnitePoints(TFunction& f, TLayer& L, int32_t) {
  const int32_t i0 = Argument(f, 0);
  const int32_t i1 = Argument(f, 1);
  const bool first = IsOfKind(L.PointAt(i0).Kind, Calculated);
  const bool second = IsOfKind(L.PointAt(i1).Kind, Calculated);
  // A calculated point survives a union with a free one, whichever was
  // picked first; two calculated points are left alone, and so is an arc's
  // end with a point the arc is drawn from.
  if (!(first && second) && i0 != i1 && !EndOfItsOwnArc(L, i0, i1)) {
    const bool keepSecond = second && !first;
    const int32_t gone = keepSecond ? i0 : i1;
    const int32_t kept = keepSecond ? i1 : i0;
    L.ReplacePointBy(gone, kept);
    L.DeletePoint(gone);
  }
  f.Kind |= CanbeDeleted;
  if (EndToolInUse) EndToolInUse();
  L.LastCreatedFunction = -1;
}

void CrossSegments(TFunction& f, TLayer& L, int32_t i) {
  if (f.Creation) {
    BeginCreation(f);
    NewResultPoint(f, L, i, 0, ResultPoint(Virtual));
    f.Creation = false;
  }
  const TSegment& S1 = L.SegmentAt(Argument(f, 0));
  const TSegment& S2 = L.SegmentAt(Argument(f, 1));
  TPoint& R = L.PointAt(Result(f, 0));
  // A crossing on an end of either segment counts: two segments drawn from a
  // common point show their common point. A construction's line runs on
  // past the ends it is cut to at the view: two perpendicular bisectors meet
  // where the lines do, in the paper or out of it.
  const std::optional<TPtDbl> I =
      CM::SegmentCrossing(L.PointAt(S1.Org).PP, L.PointAt(S1.Ext).PP, IsALine(L, Argument(f, 0)),
                          L.PointAt(S2.Org).PP, L.PointAt(S2.Ext).PP, IsALine(L, Argument(f, 1)));
  // Lines that do not meet, or meet beyond what the view can draw (lines
  // as nearly parallel as the rounding of their ends lets them meet, the
  // bisectors of a triangle a hair from flat), have no crossing: it is
  // hidden, and all that stands on it with it, rather than drawn clamped
  // as a stray line across the paper.
  if (!I || !WithinTheViewsReach(*I)) {
    Hide(R.Kind);
    return;
  }
  Place(R, *I);
  R.Draw(PaintContext::Live(L));
}

void PerpendicularLine(TFunction& f, TLayer& L, int32_t i) {
  if (f.Creation) {
    BeginCreation(f);
    const int32_t a = NewResultPoint(f, L, i, 0, ResultPoint());
    const int32_t b = NewResultPoint(f, L, i, 1, ResultPoint());
    NewResultSegment(f, L, i, 2, a, b, ResultSegment(DrawingTool));
    f.Creation = false;
  }
  const TSegment& S = L.SegmentAt(Argument(f, 1));
  const TPtDbl& A = L.PointAt(S.Org).PP;
  const TPtDbl& B = L.PointAt(S.Ext).PP;
  const TPtDbl& P = L.PointAt(Argument(f, 0)).PP;
  // A segment of no length has no direction: there is no perpendicular to
  // it (the bisector of a side whose ends were brought together), and the
  // line is hidden where it stands until the segment has a length again.
  if (!ShowLineOf(L, f, 2, A != B)) return;
  const CM::LineEnds e = CM::ClippedLine(P, CM::PerpendicularAngle(A, B), LiveView::Scale().xRect);
  PlaceSegmentEnds(L, Result(f, 2), e.org, e.ext);
}

void PerpendicularSegment(TFunction& f, TLayer& L, int32_t i) {
  if (f.Creation) {
    BeginCreation(f);
    // The start of the perpendicular is an ordinary point that the run puts
    // back on the given point; only the foot is computed.
    const int32_t a = NewResultPoint(f, L, i, 0, Point | Standard, false);
    const int32_t b = NewResultPoint(f, L, i, 1, ResultPoint());
    NewResultSegment(f, L, i, 2, a, b, ResultSegment());
    f.Creation = false;
  }
  const TSegment& S = L.SegmentAt(Argument(f, 1));
  const TPtDbl P = L.PointAt(Argument(f, 0)).PP;
  const TPtDbl D = CM::PerpendicularFoot(P, L.PointAt(S.Org).PP, L.PointAt(S.Ext).PP);
  PlaceSegmentEnds(L, Result(f, 2), P, D);
}

}  // namespace Evaluation
