#pragma once
// Turning a polygon into a path of curves and back, and changing a path's
// stiffness, on the element under the mouse of the live canvas. The
// conversions are not there yet: these commands change nothing for now.
class TCanvas;

namespace CanvasCommands {
void CMPolyToBezier(TCanvas& canvas);
void CMBezierToPoly(TCanvas& canvas);
void CMChangeRaideur(TCanvas& canvas);
}  // namespace CanvasCommands
