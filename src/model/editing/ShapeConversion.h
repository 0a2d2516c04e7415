#pragma once
// Turning a polygon into a smooth closed path of Bézier curves and a path
// back into a polygon, and placing a path's control points anew for another
// stiffness. Each works on the current layer, on the element whose slot it
// is given (the context menu's element), and hands the element's place over
// to the one it makes: stroke style side by side, point roles, group,
// animation and drawing-order place. The element given up and what only it
// used are marked deleted in their slots. Nothing here stores an undo
// snapshot or redraws: the commands do.
#include <cstdint>

namespace ShapeConversion {
// Polygon `polygon` becomes a closed path through its vertices (vertex i is
// the origin of side i; the last curve runs back to vertex 0), one curve per
// side with its style, and two new control points per vertex from
// CGraphModule::Stiffness; the path's Raideur is the k of that stiffness.
// The path's slot; -1 when the polygon has no side or a table could not
// grow, and then the drawing is as it was.
int32_t ConvertToBezier(int32_t polygon);

// Path `path` becomes a polygon whose side i is a new segment joining the
// ends of curve i (never another figure's segment between the same points),
// with the curve's style. The control points go unless something else uses
// them. The polygon's slot; -1 when the path has no curve or a table
// could not grow, and then the drawing is as it was.
int32_t ConvertToPolygone(int32_t path);

// Moves every control point of path `path` to where CGraphModule::Stiffness
// puts it, the path taken as closed through the origins of its curves, and
// keeps the new k in its Raideur. Vertices, slots and indices stay.
void ChangeStiffness(int32_t path);
}  // namespace ShapeConversion
