#pragma once
// The inputs of the real-window lane's later rows (bench/lane_rows.py) made
// offscreen for BM_TableRows, and where the lane sends them: scrolls every
// way with the mouse over figures or over empty paper, runs of quick
// notches, a zoom through the context menu, the first step of a drag on a
// large figure, the listing opened and closed. Each input is watched as the
// lane watches the screen: `first` ends with the first paint of the canvas
// control after it, `last` with the last one before the program went quiet,
// `answer` when the window has served a mouse move of 6 pixels posted right
// after the input (the move handled, and the tool window's position line
// painted after it when the move changed it).
#include <QPoint>
#include <QRect>
#include <map>
#include <string>
#include <vector>

class QScrollBar;

namespace LaneInputs {
using Rows = std::map<std::string, std::vector<double>>;

// The middle of a scroll bar's arrow, forth (down, right) or back, and the
// bar's groove, in the bar's pixels.
QPoint ArrowOf(QScrollBar& bar, bool forth);
QRect GrooveOf(QScrollBar& bar);
// A right click at `at` of the canvas, the context menu shown, its `tag`
// item chosen and the menu closed and destroyed, as the user does.
void ThroughTheContextMenu(QPoint at, const char* tag);

// The margin, in the canvas's pixels: the drawing pane beside the paper
// (left of the canvas, half-way down) where the canvas leaves one, else a
// place near a corner of the canvas with no element under the mouse there
// nor 20 pixels about it (the paper's empty corner); (-1, -1) when there is
// none.
QPoint EmptyCorner();
// A vertex of the polygon of the current layer that spans the most of the
// canvas, well inside it, where a press takes that vertex; (-1, -1) when
// there is none.
QPoint LargeFigureGrip();

// The middle of a segment near the middle of the canvas, off the tool
// window, where the Delete key takes that segment (the mouse left there);
// (-1, -1) when there is none.
QPoint SegmentToDelete();

// Zoom = through the context menu at the middle: the view the lane's rows
// at zoom 1 start from.
void BackToZoom1();

// Prints, for the lane, zoomed in once about the middle (the view the
// table's rows leave): the grip of a large figure, the horizontal bar's
// arrows, the grooves of both bars (in the main window's pixels), the tool
// window's size with its position line's place in it, the empty corner
// ("corner_zoomed"); then, back at zoom 1 (BackToZoom1), "corner_zoom1".
void PrintPoints();

// The lane's later rows, offscreen, in the lane's order (lane_rows.Rows.run):
// started where the table's rows leave the view (zoomed in once).
void MoreRows(Rows& rows, int repeats);
}  // namespace LaneInputs
