#pragma once
// Lines that are parallel as nearly as their ends' coordinates can tell.
// Two lines worked out from points exactly on one line (the perpendicular
// bisectors of the sides of a flat triangle, laid through a turn's sine and
// cosine and cut to the view) come out a hair off parallel, not exactly
// parallel: taken at their word they meet at 10^18.
#include "geometry/TPtDbl.h"

namespace CGraphModule {
// Whether pieces of directions u and v, whose ends' coordinates reach
// `size` at most in magnitude, are parallel within the rounding of those
// coordinates: their determinant `det` is no more than a few hundred
// roundings of the ends make of it.
bool ParallelWithinRounding(double det, const TPtDbl& u, const TPtDbl& v, double size);
// The largest coordinate of the four ends, in magnitude.
double SizeOfEnds(const TPtDbl& A, const TPtDbl& B, const TPtDbl& M, const TPtDbl& N);
}  // namespace CGraphModule
