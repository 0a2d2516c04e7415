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
#include <vector>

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

// The hull test for the chords of a curve whose every point lies within the
// hull of its four control points (user units): the chords join points of
// the curve, so they lie in the hull too. True when, at scale E and after
// the rounding of each chord's ends to their pixels, the mouse lies outside
// the hull and no chord can be strictly nearer to it than `best` (squared
// pixels); false whenever it cannot tell (inside the hull, numbers that are
// not usable).
bool HullRejects(const TPtDbl (&points)[4], const TEchelle& E, const TPt& mouse, double best);

// The ring test for the polygon of a circle or an ellipse, which the frame
// cannot reject from inside: every vertex lies on the curve around `centre`
// (user units) with semi-axes `major` and `minor`, and each side joins two
// points whose directions from the centre differ by at most `turn` radians.
// Such a side is the image of a chord of a circle that stays cos(turn' / 2)
// of the radius away from its centre, turn' the turn grown by major / minor
// for the ellipse's squeeze, so no point of it lies nearer to the centre
// than minor * cos(turn' / 2), nor farther than `major`. True when, at scale
// E and after the rounding of each vertex to its pixel, no side can then be
// strictly nearer to the mouse than `best` (squared pixels); false whenever
// it cannot tell (numbers that are not usable, a side turning half a turn or
// more).
bool RingRejects(const TPtDbl& centre, double major, double minor, double turn, const TEchelle& E,
                 const TPt& mouse, double best);

// The same polygon measured against the ellipse itself, whose major axis
// points (cosTheta, sinTheta) from `centre`: the ring cannot reject a mouse
// inside a flat ellipse, between its minor and its major axis. Let s be the
// mouse's elliptic radius (1 on the curve, 2 on the ellipse grown twice
// about its centre). The ellipse holds the disc of radius `minor` about its
// centre, so the ellipse grown by t/minor holds every point within t of the
// curve, and the ellipse shrunk by t/minor misses every such point: at s
// above 1 the mouse lies at least (s - 1) * minor from the curve. The sides
// are the images of chords of a circle, which stay outside the ellipse
// shrunk to cos(turn' / 2) (turn' as for the ring), and inside the curve: at
// s below that factor c the mouse lies at least (c - s) * minor from them.
// At scale E the minor axis counts its smaller factor; the rounding of the
// vertices as for the ring. True when no side can then be strictly nearer
// to the mouse than `best`; false whenever it cannot tell.
bool EllipseRejects(const TPtDbl& centre, double major, double minor, double cosTheta, double sinTheta, double turn,
                    const TEchelle& E, const TPt& mouse, double best);

// The largest turn, seen from the centre, between consecutive parameters of
// `t` for a curve whose direction runs `alpha` radians over the parameter
// from 0 to 1; with `closed`, also between the last and the first.
double LargestTurn(const std::vector<double>& t, double alpha, bool closed);

// The last parameter of Conic::PolygonParams(n) (the end of the polygon's
// last side), without building the others.
double LastPolygonParam(int32_t n);
}  // namespace CGraphModule
