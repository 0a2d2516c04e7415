#pragma once
// Angles and the intersection of two segments: the one intersection
// primitive that every curve intersection runs on the sides of the curves'
// approximating polygons.
#include "geometry/TPtDbl.h"

namespace CGraphModule {
// Direction angle of the vector (a, b), from 0 up to 6.2831853.
double myAtan2(double a, double b);
// Angle of the vector (q, p) in -pi..pi; near-zero arguments are replaced by
// 1e-30 so that it never fails.
double myAtan(double p, double q);
double Det(const TPtDbl& P, const TPtDbl& Q);
// Intersection of AB and MN (of the lines through them when limited is
// false). Returns false, leaving I alone, when the pieces are parallel, lie on
// one line or one has no length, and when limited and the meeting point lies
// outside either piece (ends included). I is always finite on success.
bool SegSegIntersection(bool limited, const TPtDbl& A, const TPtDbl& B, const TPtDbl& M, const TPtDbl& N,
                        TPtDbl& I);
}  // namespace CGraphModule
