#pragma once
// The mathematics that circles and ellipses share, as pure functions of
// their inputs: the extent of an arc, the crossings of two approximating
// polygons, and the points of contact of the tangents from a point. None of
// them reads the layer or the canvas; the elements fetch the inputs and put
// the results into the graph module's result buffers.
//
// Degenerate input (sides of no length, parallel sides, a polygon without
// sides) gives no result, never an exception or a point that is not finite.
#include "geometry/InterBuffers.h"
#include "geometry/TPtDbl.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Conic {
// The full turn as stored drawings know it (not 2 pi to full precision): the
// extent of a full circle or ellipse and the amount of every angle wrap.
inline constexpr double kFullTurn = 6.2831853;
inline constexpr double kQuarterTurn = 1.570796325;
// Degrees to radians, with the half turn the arrow adjustments have always
// used.
inline constexpr double kDegree = 3.14159265 / 180;

// The end angle of an arc that starts at the angle phi and ends in the
// direction beta, unwrapped by a full turn so that the arc runs the given
// way: counter-clockwise the end lies in [phi, phi + kFullTurn), clockwise
// in (phi - kFullTurn, phi]; an end in the start's very direction stays
// there either way.
double ArcEnd(double phi, double beta, bool counterClockwise);
// The signed extent of that arc.
inline double ArcExtent(double phi, double beta, bool counterClockwise) {
  return ArcEnd(phi, beta, counterClockwise) - phi;
}

// Where the sides of two polylines cross, in walk order: the sides of `a`
// from its start and, within one side of `a`, the sides of `b` from its
// start. Each test hands the side of `a` first to SegSegIntersection, or
// the side of `b` first when bFirst, so that the point is measured along
// that side. A polyline of fewer than two vertices has no side.
std::vector<TPtDbl> Crossings(bool limited, const std::vector<TPtDbl>& a, const std::vector<TPtDbl>& b, bool bFirst);

// Stores the crossings into a result buffer after the `count` points it
// already holds, until it is full. A crossing equal to one already stored
// (the shared end of two consecutive sides is met by both) counts once, so
// that it cannot take the slot of another crossing. True when this call
// stored at least one point.
bool StoreCrossings(TPtDblSlots& pts, FlagSlots& flags, int32_t& count, const std::vector<TPtDbl>& crossings);

// The points of contact of the tangents from P to the polyline v (vertices
// 0..N of a curve's approximating polygon), at most two: the midpoint of the
// side whose direction, walked forwards, best agrees with the direction from
// P to that midpoint, then the same walking backwards from `end` (the
// curve's point at parameter 1). A side within 0.01 radian is taken at once;
// otherwise the walk's best candidate (closer than 1 radian) stands in, and
// a walk that found none gives no point. Directions are compared modulo a
// full turn. `limited` is the constructions' usual argument; the sight line
// meets each side at its middle whatever it says.
std::vector<TPtDbl> TangentContacts(bool limited, const TPtDbl& P, const std::vector<TPtDbl>& v, const TPtDbl& end);

// The sides of the star outline of n vertices, as pairs of vertex indices in
// drawing order: for odd n one closed walk that skips one vertex each time;
// for even n every chord from a vertex to the one two places further on,
// the first twice. n of 0 or less has no side.
std::vector<std::pair<int32_t, int32_t>> StarWalk(int32_t n);
}  // namespace Conic
