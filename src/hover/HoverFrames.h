#pragma once
// Frames for the hover search. Every mouse move measures each element of the
// current layer, and measuring a circle, an ellipse or a curve walks its
// whole polygon. An element whose frame (a box in drawing pixels holding
// every chord its measure could find) lies no nearer to the mouse than the
// best distance so far cannot become the candidate, since only a strictly
// nearer chord replaces it; its measure then stops after the steps that leave
// something behind in the element, and the search finds what the full walk
// finds.
#include "geometry/TPt.h"
#include "geometry/TPtDbl.h"

#include <cstdint>
#include <initializer_list>
#include <limits>

class TEchelle;

namespace CGraphModule {
// Whether the hover measures pass over elements by their frames. Only a
// comparison with the plain walk (tests, benchmarks) turns it off.
inline bool HoverFrameRejection = true;

class HoverFrame {
public:
  // The box of two pixels exactly as the measure rounds them, grown by one
  // pixel for the rounding of the foot of the perpendicular.
  static HoverFrame OfPixels(const TPt& a, const TPt& b);
  // The box [xMin, xMax] x [yMin, yMax] in user units seen at scale E, grown
  // by two pixels for the rounding of each vertex to its pixel and by a
  // billionth of the coordinates for the last bits of the curve's own
  // evaluation. A box with a coordinate that is not finite, or too large for
  // the evaluations to stay finite, rejects nothing.
  static HoverFrame OfUserBox(double xMin, double xMax, double yMin, double yMax, const TEchelle& E);
  // The box of user-unit points seen at scale E, grown as above. Every
  // coordinate counts: one that is not a number makes the frame reject
  // nothing (a min or max would pass over it, while the curve's vertices
  // would all round that coordinate to pixel 0).
  static HoverFrame OfUserPoints(std::initializer_list<TPtDbl> points, const TEchelle& E);

  // True when no point of the frame is strictly nearer to the mouse than
  // `best` (squared pixels).
  bool Rejects(const TPt& mouse, double best) const;

private:
  bool usable_ = false;
  double left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
};

// The last parameter of Conic::PolygonParams(n) (the end of the polygon's
// last side), without building the others.
double LastPolygonParam(int32_t n);
}  // namespace CGraphModule
