#pragma once
// The geometry of the constructions, as pure functions of the argument
// positions: the evaluation of a construction fetches its arguments, calls
// one of these and stores or hides its results. A degenerate case answers
// "no result" (an empty optional, found false), never an exception.
#include "geometry/TPtDbl.h"
#include "geometry/TRectDbl.h"

#include <optional>
#include <vector>

namespace ConstructionMath {
// The foot of the perpendicular from P on the unbounded line AB; none while A
// and B coincide (the line is undefined, so an aligned point stays put).
std::optional<TPtDbl> ProjectOnLine(const TPtDbl& P, const TPtDbl& A, const TPtDbl& B);

// The same foot for the perpendicular segment, which always has one: with A
// and B at one place the parameter is 10000 and the foot is that place.
TPtDbl PerpendicularFoot(const TPtDbl& P, const TPtDbl& A, const TPtDbl& B);

// The crossing of segments AB and DE, ends included; none for parallel
// (within the rounding of their ends' coordinates), collinear or zero-length
// segments and for lines that meet outside either.
std::optional<TPtDbl> SegmentCrossing(const TPtDbl& A, const TPtDbl& B, const TPtDbl& D, const TPtDbl& E);
// The same where AB (abLine) or DE (deLine), or both, stand for the whole
// line through their ends: the crossing may then lie anywhere on it.
std::optional<TPtDbl> SegmentCrossing(const TPtDbl& A, const TPtDbl& B, bool abLine, const TPtDbl& D, const TPtDbl& E,
                                      bool deLine);

// Direction of A->B in [0, 6.2831853), and the angle handed to the clipping
// for the perpendicular to it (the quarter turn is 1.570796325, as stored
// drawings were computed with it).
double DirectionAngle(const TPtDbl& A, const TPtDbl& B);
double PerpendicularAngle(const TPtDbl& A, const TPtDbl& B);

// The two ends of the line through P, 5000 units each way along
// (cos angle, -sin angle), cut back to window.
struct LineEnds {
  TPtDbl org, ext;
};
LineEnds ClippedLine(const TPtDbl& P, double angle, const TRectDbl& window);

// The angle made by two segments: their crossing (ends included), the
// direction of the first side and the n-th part of the turn, within a
// half-turn, from the first side to the second. Each side runs from the
// vertex to the segment's origin, or to its extremity when the origin lies
// on the vertex. found false: vertex (0, 0), both angles 0.
struct AngleParts {
  bool found = false;
  TPtDbl vertex;
  double start = 0.0;
  double step = 0.0;
};
AngleParts SplitAngle(const TPtDbl& A1, const TPtDbl& B1, const TPtDbl& A2, const TPtDbl& B2, int n);

// The most parts a division or the n-sectors of an angle are made of: far
// more than a screen shows apart, and few enough that each redraw placing
// every part costs nothing. A document asking for more is not read.
inline constexpr int kMaxParts = 4096;

// The parameters of the division points of an element into n parts: 0, 1/n,
// ..., (n - 1)/n. The first point is the element's start.
std::vector<double> DivisionParameters(int n);
}  // namespace ConstructionMath

class TLayer;

namespace CGraphModule {
// SplitAngle on segments `first` and `second` of `L`; the first flag plays
// no part. The vertex object is only written.
bool GetPtInterAndAngle(const TLayer& L, bool unused, int n, int first, int second, TPtDbl& vertex, double& start,
                        double& step);
}  // namespace CGraphModule
