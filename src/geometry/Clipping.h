#pragma once
// Cutting the long lines of the constructions to the user window, in the
// manner of Cohen-Sutherland. All coordinates are user units.
#include "geometry/TPt.h"
#include "geometry/TPtDbl.h"
#include "geometry/TRectDbl.h"

class TEchelle;

namespace CGraphModule {
// Region code of (x, y): 1 left of xmin, 2 right of xmax, 4 below ymin,
// 8 above ymax; the border counts as inside.
void Code(double x, double y, int& c, double xmin, double xmax, double ymin, double ymax);
// Cuts the segment to `window`. A segment that misses the window comes back
// unchanged; no coordinate is ever made infinite or not a number.
void Ecrete(double& x1, double& y1, double& x2, double& y2, const TRectDbl& window);
// The segment of 5000 user units on each side of P along the direction
// (cos angle, -sin angle), cut to `window`.
void GetClippedSegment(const TPtDbl& P, double angle, double& x1, double& y1, double& x2, double& y2,
                       const TRectDbl& window);
// The pixel ends, at scale E, of the line from a to b: those TPtDbl::Scale
// gives, unless an end lies beyond about a billion pixels. Scale clamps
// each coordinate apart to the Integer range, which turns such a line (a
// segment typed a huge length) away from its direction; that end is
// brought back along the line to the border of that reach instead, so the
// line is drawn, and found under the mouse, where it runs.
void ScaleLine(const TPtDbl& a, const TPtDbl& b, const TEchelle& E, TPt& A, TPt& B);
// That reach, in pixels of a scale either way from its origin: far enough
// that no view reaches it, near enough that the shift of the view and half
// a pen taken from it stay within the Integer range.
inline constexpr double kPixelReach = 1073741824.0;
// Whether user point p lies within that reach at scale E: a point beyond it
// could only be drawn clamped, off its place.
bool WithinPixelReach(const TPtDbl& p, const TEchelle& E);
}  // namespace CGraphModule
