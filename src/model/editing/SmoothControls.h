#pragma once
// The control points that make a chain of cubic Bézier curves pass through
// its vertices without a corner: both control points of a vertex lie on one
// line through it, at the stiffness factor (CGraphModule::Stiffness, 1 / k)
// times a neighbour's distance.
#include "model/editing/TControl.h"
#include "geometry/TPtDbl.h"
#include "model/elements/MemberChain.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace LayerModule {
// The results of the last GetControls: gCTM on the side of the previous
// vertex (the second control point of the curve that ends at the vertex),
// gCTP on the side of the next one (the first control point of the curve
// that starts there).
inline TPtDbl gCTM;
inline TPtDbl gCTP;

// The two control points of vertex P0 between its previous vertex P1 and
// its next vertex P2, for the stiffness in force, into gCTM and gCTP.
// Angles are taken from the y axis, so the direction through P0 is the
// bisector of P0P1 and P0P2 turned a quarter turn; on a right turn (seen
// going P1, P0, P2) gCTM lies at k |P0P1| and gCTP at k |P0P2|, on a left
// turn the two distances are exchanged. A neighbour on top of P0 makes the
// control point built from its distance P0 itself. Never fails: infinite
// or NaN input gives such output.
void GetControls(const TPtDbl& P0, const TPtDbl& P1, const TPtDbl& P2);

// The spans of the closed chain through `vertices` (span i from vertex i to
// vertex i + 1, the last back to vertex 0), each with the gCTP of its first
// vertex as Control1 and the gCTM of its last vertex as Control2. Only the
// positions are filled. Every position is computed before the caller moves
// or adds any point.
std::vector<TControl> ClosedChainControls(const std::vector<TPtDbl>& vertices);

// The spans of the members of a polygon or a path, `ends` and `reversed`
// as MemberChain gives them, `position` the place of a point: the closed
// chain through the vertex each member is entered by, in the figure's
// order, as ClosedChainControls makes it, whether the figure is closed or
// not (an end that leads nowhere plays no part). One span per member, in
// list order, from that vertex to the next one's; a member swapped against
// the figure gets its span turned round (Org and Ext, Control1 and
// Control2 exchanged), so that it keeps its direction.
std::vector<TControl> MemberChainControls(const MemberChain::Ends& ends, const std::vector<bool>& reversed,
                                          const std::function<TPtDbl(int32_t)>& position);

// The stiffness k that a factor stands for (1 / factor, rounded); 1 / k
// gives k back exactly for every k the program sets.
int32_t StiffnessOf(double factor);
}  // namespace LayerModule
