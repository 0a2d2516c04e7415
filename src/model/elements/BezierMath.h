#pragma once
// The mathematics of a cubic Bézier curve and of the polygon that stands for
// it, as pure functions of their inputs: the point and the derivative at a
// parameter, the crossings of straight pieces with a polygon's chords, and
// the points where lines from a point touch a polygon. The curve element
// fetches its control points, calls these and stores what they give.
// Degenerate input (coinciding points, parallel pieces) gives no result,
// never an exception or a point that is not finite.
#include "geometry/TPtDbl.h"

#include <cstdint>
#include <vector>

namespace BezierMath {
// The four control points of a cubic in curve order: origin (t = 0), the
// origin's handle, the extremity's handle, extremity (t = 1).
struct Cubic {
  TPtDbl P0, P1, P2, P3;
};

// The Bernstein form, term by term: s³P0 + 3ts²P1 + 3t²sP2 + t³P3, s = 1 - t.
// t is not limited: outside 0..1 the polynomial runs on past the ends.
TPtDbl PointAt(const Cubic& c, double t);
// The derivative with respect to t.
TPtDbl DerivativeAt(const Cubic& c, double t);

// The box (left, top, right, bottom) of the control points of the stretch
// of the curve from t0 to t1, which holds that stretch.
void StretchBox(const Cubic& c, double t0, double t1, double box[4]);

// The n + 1 vertices of the approximating polygon, at t = j × (1 / n) with
// the step computed once; a count of 0 or less gives the origin alone (no
// chord).
std::vector<TPtDbl> Vertices(const Cubic& c, int32_t n);

// Crossings of the piece PQ with each chord of the polygon `v` (chord j joins
// v[j - 1] to v[j]), in chord order. When `pieceFirst`, each point is computed
// on PQ, otherwise on the chord. `limited` keeps only crossings inside both
// pieces, ends included, so a crossing on a shared vertex comes from both
// chords that meet there.
std::vector<TPtDbl> PieceCrossings(bool limited, const TPtDbl& P, const TPtDbl& Q, const std::vector<TPtDbl>& v,
                                   bool pieceFirst);

// Angular distance between two directions, modulo a full turn: 0 .. half a
// turn.
double AngleGap(double a1, double a2);

// Points of contact of the lines from M with the polygon `v` (the curve's
// vertices from t = 0), whose last vertex is replaced by `end`, the exact
// extremity, on the way back. A forward walk from the origin gives the
// contact where the curve runs away from M along the line, a backward walk
// from the extremity the one where the curve, followed backwards, runs away
// from M. Each walk gives at most one point: the first chord whose direction
// is within 0.01 rad of the direction from M to the chord's midpoint, else
// the best chord under 0.1 rad. The forward point comes first; a point equal
// to one already found is not given twice.
std::vector<TPtDbl> TangentContacts(const TPtDbl& M, const std::vector<TPtDbl>& v, const TPtDbl& end);
}  // namespace BezierMath
