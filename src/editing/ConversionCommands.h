#pragma once
// Turning a polygon into a path of curves and back, and changing a path's
// stiffness, on the element on which the context menu was opened (the
// current layer's SelectedObject). Each ends the tool in use, takes an undo
// snapshot just before the drawing changes and redraws `canvas` after.
class TCanvas;

namespace CanvasCommands {
// Asks the stiffness (starting from the one in force); OK makes the k
// chosen the stiffness in force. The polygon is converted either way, with
// the stiffness then in force (ShapeConversion::ConvertToBezier).
void CMPolyToBezier(TCanvas& canvas);
// The path becomes a polygon (ShapeConversion::ConvertToPolygone); no
// dialog.
void CMBezierToPoly(TCanvas& canvas);
// Asks the stiffness starting from the path's own k (or the one in force
// when its control points were placed by hand). After OK the chosen k is
// the stiffness in force and, when it differs from the path's, the control
// points are placed anew (ShapeConversion::ChangeStiffness). Cancel changes
// nothing and takes no snapshot.
void CMChangeRaideur(TCanvas& canvas);
}  // namespace CanvasCommands
